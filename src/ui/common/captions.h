#pragma once
// Window texts from the message catalogue, and the common button captions
// every dialog shares.

#include <QString>

#include "core/shell/app_context.h"

class QWidget;

namespace krv::ui {

QString Text(const AppContext& context, int id);

// Captions of the children named CommandOK / CommandCancel (OK and Cancel).
void SetOkCancelCaptions(QWidget* window, const AppContext& context);
// Captions of the children named CommandClose / CommandHelp.
void SetCloseHelpCaptions(QWidget* window, const AppContext& context);

// A menu label as a dialog title: no accelerator mark, no trailing dots.
QString AsTitle(QString label);

// A text with %1, %2 ... filled in.
QString Format(const AppContext& context, int id, const QStringList& arguments);

} // namespace krv::ui
