#pragma once
// Window routines end at their own boundary when something unexpected goes
// wrong: the user sees which routine failed ("frmMain_mnuFileOpen_Click")
// and the program goes on with nothing half done beyond that routine.

#include <QString>
#include <functional>

class QWidget;

namespace krv::ui {

// Runs routine; an exception escaping it is shown in a message box whose
// text is the window's objectName, an underscore and the routine's name,
// with the exception's own text (a std::exception's what()) below it.
void RunRoutine(QWidget* window, const QString& routine, const std::function<void()>& body);

// The label a failed routine is reported under.
QString RoutineLabel(const QWidget* window, const QString& routine);

} // namespace krv::ui
