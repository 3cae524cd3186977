#pragma once
// The model window: the user picks the model and band of the codeplug. A
// change starts a new codeplug for them, so it is confirmed first.

#include <QDialog>
#include <functional>

#include "core/shell/app_context.h"

class QComboBox;

namespace krv::ui {

// What the main window does when the model or band changed.
struct ModelChangeActions {
    std::function<void()> closeOtherWindows;
    std::function<void()> startNewDocument;
};

class FrmModelInfo : public QDialog {
    Q_OBJECT
  public:
    FrmModelInfo(AppContext& context, ModelChangeActions actions, QWidget* parent = nullptr);

  private:
    void FillBands();
    void CommandOK_Click();

    AppContext& context_;
    ModelChangeActions actions_;
    QComboBox* models_;
    QComboBox* bands_;
};

} // namespace krv::ui
