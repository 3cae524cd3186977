#pragma once
// The channel edit window: every value of one channel as a form, the detail
// view beside the channel grid. It shows the grid's current channel, and a
// channel picked here becomes the grid's current one. Each field is written
// through the document as soon as it is committed (Enter, leaving the field,
// a choice in a list, a click on a box); there is no OK or Cancel.

#include "ui/common/child_window.h"

#include <QList>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace krv {
struct AppContext;
}

namespace krv::ui {

class CodeplugDocument;

class FrmCHInfoEdit : public QWidget, public PendingEditHolder {
    Q_OBJECT
  public:
    // Opens on channel `number` (the grid's current row).
    explicit FrmCHInfoEdit(CodeplugDocument& document, int number = 1, QWidget* parent = nullptr);

    // The channel shown (the position of the channel selector + 1).
    int channel() const;

    // Fills the window from the codeplug. With gridChange the channel is
    // the one the grid last asked for (ShowChannel); otherwise the one the
    // selector shows, which the grid is then asked to follow.
    void SetGridEditData(bool gridChange);

    // Writes the text still being typed in a frequency or name field.
    void CommitPendingEdit() override;

    // While false, the fields are being filled and nothing they report is
    // written to the codeplug.
    bool WandToSave = true;

  public slots:
    // The grid's current row moved to channel `number`.
    void ShowChannel(int number);
    // The offset habit changed: the transmit field is re-labelled and its
    // text converted; the codeplug changes only when the field is committed.
    void ReShowEditTxFre(bool useOffsetFrequency);

  signals:
    // The user picked another channel here; the grid makes it current.
    void channelChosen(int number);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildLists();
    void FillChannel(int number);
    void ClearFields();
    void Apply(int field, const QString& value);
    void CommitText1();
    void CommitText2();
    void CommitName();
    bool IsNameBox(const QObject* object) const;

    CodeplugDocument& document_;
    AppContext& context_;
    int gridChannel_;
    bool nameEdited_ = false;

    QComboBox* channels_;              // Combo1
    QLineEdit* rxFreq_;                // Text1
    QComboBox* duplex_;                // Combo4
    QLabel* txLabel_;                  // Label2(1)
    QLineEdit* txFreq_;                // Text2
    std::array<QLineEdit*, 6> name_{}; // Text3(0..5)
    // Combo2(k): receive tone, transmit tone, power, bandwidth, busy lockout.
    QComboBox* rxTone_;
    QComboBox* txTone_;
    QComboBox* power_;
    QComboBox* bandwidth_;
    QComboBox* busyLock_;
    // Check1(k): scan skip, scramble, transmit inhibit, whisper, compander.
    QCheckBox* scanSkip_;
    QCheckBox* scramble_;
    QCheckBox* txInhibit_;
    QCheckBox* whisper_;
    QCheckBox* compander_;
};

} // namespace krv::ui
