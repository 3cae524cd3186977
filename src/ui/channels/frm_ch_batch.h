#pragma once
// The batch window: writes chosen fields of a whole range of channels in one
// step, as one step of Undo. Two views share one place: the values view (what
// to write) and the items view (which groups to write). The item switches
// outlive the window in BatchFun.ini, written the moment one changes.

#include "core/channels/batch.h"
#include "core/shell/app_context.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace krv::ui {

class CodeplugDocument;

class FrmCHBatch : public QDialog {
    Q_OBJECT
  public:
    FrmCHBatch(AppContext& context, CodeplugDocument& document, QWidget* parent = nullptr);

    void InitShowList();
    void ChangShowByLanguage();
    void SetShowData();
    void ShowBatchFun();

    // The values view's inputs and choices as one value, and back.
    BatchSettings CollectSettings() const;
    void ShowSettings(const BatchSettings& settings);

  private:
    // An up/down pair; the first choice is selected.
    struct Direction {
        QRadioButton* up;
        QRadioButton* down;
    };

    using TextRule = std::function<std::string(const std::string&)>;
    // A values input: its keys and length, what leaving it does to its text,
    // and what every change does (when anything).
    QLineEdit* AddInput(const char* name, const BatchInputRule& rule, TextRule onLeave,
                        TextRule onEdit = nullptr);
    Direction AddDirection(const char* name);
    QLabel* AddLabel(const char* name, QWidget* buddy);
    QWidget* BuildRangeRow();
    QWidget* BuildValuesView();
    QWidget* BuildItemsView();
    void BuildItemGroups();

    void UpdateEnabled();
    void ItemSwitched(int item, bool on);
    void SelectAll(bool on);
    void SwitchView();
    void CommandApply_Click();

    AppContext& context_;
    CodeplugDocument& document_;
    bool itemsViewShown_ = false; // the view flag
    bool built_ = false;          // every control exists
    std::vector<int> callChoices_;

    QStackedWidget* views_;
    QPushButton* viewSwitch_;
    QPushButton* apply_;
    QPushButton* close_;
    QPushButton* selectAll_;
    QPushButton* selectNone_;
    std::array<QCheckBox*, kBatchItems> itemBoxes_{};
    std::array<QWidget*, kBatchItems> groups_{};
    std::array<QLabel*, kBatchItems> groupLabels_{};

    QLabel* rangeLabel_;
    QRadioButton* allChannels_;
    QRadioButton* fromChannel_;
    QLabel* toLabel_;
    QLineEdit* firstChannel_;
    QLineEdit* lastChannel_;
    QCheckBox* clearOutside_;

    QLabel* rxStartLabel_;
    QLineEdit* rxStart_;
    QLabel* rxStepLabel_;
    QLineEdit* rxStep_;
    Direction rxDirection_;

    QRadioButton* txDefault_;
    QRadioButton* txOffsetMode_;
    QRadioButton* txStartMode_;
    QLineEdit* offset_;
    QRadioButton* offsetPlus_;
    QRadioButton* offsetMinus_;
    QLineEdit* txStart_;
    QLabel* txStepLabel_;
    QLineEdit* txStep_;
    Direction txDirection_;

    QLabel* rxToneLabel_;
    QComboBox* rxTone_;
    QLabel* rxIntervalLabel_;
    QLineEdit* rxInterval_;
    Direction rxToneDirection_;
    QCheckBox* rxRandom_;
    QLabel* txToneLabel_;
    QComboBox* txTone_;
    QLabel* txIntervalLabel_;
    QLineEdit* txInterval_;
    Direction txToneDirection_;
    QCheckBox* txRandom_;
    QCheckBox* txDefaultTone_;

    QRadioButton* nameFixed_;
    QRadioButton* nameNumber_;
    QLineEdit* nameText_;
    QLineEdit* nameStart_;
    QLabel* nameStepLabel_;
    QLineEdit* nameStep_;
    Direction nameDirection_;

    QLabel* idStartLabel_;
    QLineEdit* idStart_;
    QLabel* idIntervalLabel_;
    QLineEdit* idInterval_;
    Direction idDirection_;

    std::array<QComboBox*, kBatchListCount> lists_{};
    std::array<QCheckBox*, kBatchCheckCount> checks_{};
};

} // namespace krv::ui
