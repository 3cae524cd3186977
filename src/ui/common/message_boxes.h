#pragma once
// Message boxes whose title and button captions come from the language file,
// so a question reads the same in either language.

#include <QMessageBox>
#include <QString>
#include <string>

#include "core/notice.h"
#include "core/shell/app_context.h"

namespace krv::ui {

// Captions that replace a button's common one ("Correct First" on Yes).
using ButtonCaptions = QList<QPair<QMessageBox::StandardButton, QString>>;

// Shows a modal message box over parent and returns the button chosen
// (the escape button when the box is closed without a choice). The title
// is the application title unless one is given; captions replace the
// common captions of the buttons they name.
QMessageBox::StandardButton Ask(const AppContext& context, QWidget* parent, const QString& text,
                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                const QString& title = {}, const ButtonCaptions& captions = {});

// The box's icon for a notice's.
QMessageBox::Icon BoxIcon(NoticeIcon icon);

// A language text for a box: its lines end with CR LF, a box wants LF.
QString BoxText(const std::string& text);

// A message with an OK button only.
void Show(const AppContext& context, QWidget* parent, const QString& text,
          QMessageBox::Icon icon = QMessageBox::NoIcon);

} // namespace krv::ui
