#include "ui/common/routine_guard.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <exception>

namespace krv::ui {

QString RoutineLabel(const QWidget* window, const QString& routine) {
    return window->objectName() + QLatin1Char('_') + routine;
}

void RunRoutine(QWidget* window, const QString& routine, const std::function<void()>& body) {
    bool failed = false;
    try {
        body();
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // The label is the only text: it is what a dealer reads out to support.
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        RoutineLabel(window, routine), QMessageBox::Ok, window);
        box.setObjectName(QStringLiteral("RoutineErrorBox"));
        box.exec();
    }
}

} // namespace krv::ui
