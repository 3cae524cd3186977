#pragma once
// The codeplug check in the program: a child window listing every stored
// value that an editor would show or store differently, with a button that
// makes all the corrections as one step of Undo, and the question a write
// asks first when such a value would go to the radio.

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace krv::ui {

class CodeplugDocument;

class FrmCheckCodeplug final : public QWidget {
  public:
    explicit FrmCheckCodeplug(CodeplugDocument& document, QWidget* parent = nullptr);

    // Lists the findings for the working record as it is now; the window
    // calls it whenever the record changes.
    void ShowFindings();
    QSize sizeHint() const override;

  private:
    CodeplugDocument& document_;
    QTreeWidget* list_;
    QLabel* summary_;
    QPushButton* correctAll_;
};

// Makes every correction of the check on the working record, as one step
// of Undo. Returns whether the record changed.
bool CorrectAll(CodeplugDocument& document);

// Runs before a write: when the check finds something in what goes to the
// radio, the user chooses to correct first (one step of Undo), to write as
// it is, or to cancel. Returns whether the write goes on.
bool CheckBeforeWrite(CodeplugDocument& document, QWidget* parent);

} // namespace krv::ui
