/*
 * Builds the two shared button rows. MakeOkCancelButtons makes the OK and Cancel buttons, gives
 * them their object names, puts them in a button box and captions them through
 * SetOkCancelCaptions, which finds them among the dialog's children by those names. OK then runs
 * the caller's routine under RunRoutine. MakeCloseHelpButtons does the same for a right-aligned
 * Close and Help row. The names are set before the caption call because the captions are looked up
 * by name.
 */
#include "ui/common/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/common/captions.h"
#include "ui/common/child_window.h"
#include "ui/common/routine_guard.h"

namespace krv::ui {

void SmallDialogFrame(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog, const AppContext& context,
                                      std::function<void()> onOk) {
    auto* ok = new QPushButton(dialog);
    ok->setObjectName(QStringLiteral("CommandOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("CommandCancel"));
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    SetOkCancelCaptions(dialog, context);
    // OK never accepts the dialog by itself, so the dialog stays open unless onOk closes it. An
    // exception thrown inside onOk shows the routine error box and also leaves the dialog open.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, onOk = std::move(onOk)] {
        RunRoutine(dialog, QStringLiteral("CommandOK_Click"), onOk);
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    SmallDialogFrame(dialog);
    return buttons;
}

QHBoxLayout* MakeCloseHelpButtons(QWidget* window, const AppContext& context) {
    auto* close = new QPushButton(window);
    close->setObjectName(QStringLiteral("CommandClose"));
    auto* help = new QPushButton(window);
    help->setObjectName(QStringLiteral("CommandHelp"));
    help->setVisible(context.state.HelpEnabled);
    SetCloseHelpCaptions(window, context);
    // Close goes through CloseChildWindow, so a window inside an MDI frame closes its frame and
    // not just the inner widget.
    QObject::connect(close, &QPushButton::clicked, window, [window] { CloseChildWindow(window); });
    // The layout is made without a parent; the caller puts it into the window's own layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);
    return buttons;
}

} // namespace krv::ui
