#include "ui/common/program_style.h"

#include <QApplication>
#include <QStyleOption>

namespace krv::ui {

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // The icon differs by direction only; its pixmaps follow the screen
    // they are drawn on when drawn.
    const bool rightToLeft =
        option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    const int key = static_cast<int>(icon) * 2 + (rightToLeft ? 1 : 0);
    auto found = icons_.constFind(key);
    if (found != icons_.constEnd()) {
        return *found;
    }
    QIcon made = QProxyStyle::standardIcon(icon, option, widget);
    icons_.insert(key, made);
    return made;
}

void UseProgramStyle() {
    if (dynamic_cast<ProgramStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new ProgramStyle);
    }
}

} // namespace krv::ui
