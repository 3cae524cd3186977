#pragma once
// The factory test-data window: the first eleven of the radio's 16 test-data
// bytes in boxes of up to three digits, each box normalised as it changes
// (not a number 0, above 255 255). OK takes the boxes into the test data and
// keeps bytes 11..15 as they came; Cancel changes nothing. Load and Save
// move the 16 bytes to and from .ted files.

#include "core/factory/test_data.h"
#include "core/shell/app_context.h"

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace krv::ui {

class FrmTestData : public QDialog {
    Q_OBJECT
  public:
    explicit FrmTestData(AppContext& context, QWidget* parent = nullptr);

    // The file dialogs; tests put their own answer here. An empty path is
    // a cancelled dialog.
    std::function<QString(bool save, const QString& preset)> askFileName;

    // "" -> "0", not a number -> "0", above 255 -> "255", no leading zeros.
    static QString NormalisedByte(const QString& text);

  private:
    QString AskFileNameWithDialog(bool save, const QString& preset);
    void ShowBuffer();
    void TakeBoxes();
    void Command1_Click(int index);
    void CommandOK_Click();

    AppContext& context_;
    factory::TestDataBytes buffer_{};
    std::array<QLineEdit*, factory::kShownTestBytes> boxes_{};
    bool chinese_ = false;
};

} // namespace krv::ui
