#pragma once
// The button rows every small window shares: OK and Cancel for the modal
// dialogs, Close and Help for the child windows. The buttons carry the names
// the captions and the tests look for (CommandOK, CommandCancel,
// CommandClose, CommandHelp).

#include <QString>
#include <functional>

#include "core/shell/app_context.h"

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QWidget;

namespace krv::ui {

// OK runs onOk inside the window's routine guard (routine "CommandOK_Click");
// Cancel rejects the dialog. The dialog's frame becomes that of a small
// fixed dialog (SmallDialogFrame).
QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog, const AppContext& context,
                                      std::function<void()> onOk);

// A title and a close button only: a small fixed dialog has nothing to
// maximise or minimise, whatever the window manager would offer.
void SmallDialogFrame(QDialog* dialog);

// Close closes the child window; Help is shown only when help is enabled.
QHBoxLayout* MakeCloseHelpButtons(QWidget* window, const AppContext& context);

} // namespace krv::ui
