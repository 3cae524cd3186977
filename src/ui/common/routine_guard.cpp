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
    QString reason;
    try {
        body();
    } catch (const std::exception& error) {
        failed = true;
        reason = QString::fromLocal8Bit(error.what()).trimmed();
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // The label is what a dealer reads out to support; what went wrong,
        // when the exception says it, stands below it.
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        RoutineLabel(window, routine), QMessageBox::Ok, window);
        box.setObjectName(QStringLiteral("RoutineErrorBox"));
        box.setInformativeText(reason);
        box.exec();
    }
}

} // namespace krv::ui
