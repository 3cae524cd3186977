#pragma once
// The memory hex tool: the radio image a write would send for the codeplug
// being edited, 48 lines of 16 bytes a page, and a button that saves the
// image's 5120 bytes to a file. It reads nothing from the radio and sends
// nothing to it.

#include "core/link/radio_image.h"
#include "core/shell/app_context.h"

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace krv::ui {

class FrmHex : public QDialog {
    Q_OBJECT
  public:
    explicit FrmHex(AppContext& context, QWidget* parent = nullptr);

    // The save dialog; tests put their own answer here. Empty: cancelled.
    std::function<QString(const QString& preset)> askFileName;
    // Today's date (year, month, day) for the proposed file name.
    std::function<std::array<int, 3>()> today;

    const link::RadioMemory& Memory() const { return memory_; }

  private:
    void VScroll1_Change(int firstLine);
    void Command1_Click();
    QString AskFileNameWithDialog(const QString& preset);

    AppContext& context_;
    link::RadioMemory memory_;
    QPlainTextEdit* addresses_;
    QPlainTextEdit* bytes_;
    QScrollBar* scroll_;
};

} // namespace krv::ui
