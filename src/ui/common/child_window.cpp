/*
 * Closes an editor window through its MDI frame when it has one, otherwise directly.
 */
#include "ui/common/child_window.h"

#include <QMdiSubWindow>

namespace krv::ui {

void CloseChildWindow(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        frame->close();
    } else {
        window->close();
    }
}

} // namespace krv::ui
