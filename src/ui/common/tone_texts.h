#pragma once
// The tone list's texts as the program's lists show them. The list has over
// a thousand items and every grid, edit and batch window shows it: it is
// built once per "off" text and shared, so opening a window costs nothing
// for it.

#include <QString>
#include <QStringList>

namespace krv::ui {

// The tone list with off standing for "no tone". Valid for the program's
// life; call from the GUI thread.
const QStringList& ToneTexts(const QString& off);

} // namespace krv::ui
