#include "ui/common/program_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>

#include "ui/common/lazy_icon.h"

namespace krv::ui {

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* /*widget*/) const {
    // The icon differs by direction only; its pixmaps follow the screen
    // they are drawn on when drawn.
    const bool rightToLeft =
        option != nullptr ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    const int key = static_cast<int>(icon) * 2 + (rightToLeft ? 1 : 0);
    auto found = icons_.constFind(key);
    if (found != icons_.constEnd()) {
        return *found;
    }
    // Made when first shown: most are asked for by widgets that show them
    // only on demand, and making one reads its image files.
    QIcon made = LazyIcon([base = QPointer<QStyle>(baseStyle()), icon, rightToLeft] {
        QStyleOption direction;
        direction.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        return base != nullptr ? base->standardIcon(icon, &direction) : QIcon();
    });
    icons_.insert(key, made);
    return made;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // Fusion draws a text box's ground and frame, and a group box's frame,
    // from the option alone (a group box with neither title nor check box
    // sits higher); a picture made once per look and size is then the same
    // to the pixel. A text box's smoothed corners blend with what lies below
    // them, which is the plain window ground except under the focused box,
    // which draws two outlines over each other, and under a cell editor,
    // which lies on the cell's colours: there a picture would blend a shade
    // apart.
    const bool inView =
        widget != nullptr && widget->parentWidget() != nullptr &&
        qobject_cast<const QAbstractItemView*>(widget->parentWidget()->parentWidget()) != nullptr;
    const bool textBox = element == PE_PanelLineEdit && frame != nullptr &&
                         !frame->state.testFlag(State_HasFocus) && !inView &&
                         frame->rect.width() <= 4096 && frame->rect.height() <= 256;
    const bool groupFrame = element == PE_FrameGroupBox && frame != nullptr &&
                            frame->rect.width() <= 2048 && frame->rect.height() <= 2048;
    const bool keep = (textBox || groupFrame) && baseStyle()->name() == QLatin1String("fusion") &&
                      painter->worldTransform().type() <= QTransform::TxTranslate &&
                      painter->opacity() == 1.0 &&
                      painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                      !frame->rect.isEmpty();
    if (!keep) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto* group = qobject_cast<const QGroupBox*>(widget);
    const bool bareGroup = group != nullptr && !group->isCheckable() && group->title().isEmpty();
    const qreal ratio = painter->device()->devicePixelRatio();
    const QString key = QStringLiteral("krv-frame-%1-%2-%3-%4-%5-%6-%7-%8-%9")
                            .arg(static_cast<int>(element))
                            .arg(static_cast<uint>(frame->state))
                            .arg(static_cast<int>(frame->palette.currentColorGroup()))
                            .arg(static_cast<int>(frame->direction))
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(static_cast<int>(frame->features))
                            .arg(static_cast<int>(frame->frameShape))
                            .arg(frame->fontMetrics.height()) +
                        QStringLiteral("-%1-%2-%3x%4-%5-%6")
                            .arg(static_cast<int>(painter->renderHints()))
                            .arg(bareGroup ? 1 : 0)
                            .arg(frame->rect.width())
                            .arg(frame->rect.height())
                            .arg(frame->palette.cacheKey())
                            .arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap(frame->rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        at.rect.moveTopLeft(QPoint(0, 0));
        QPainter onPicture(&picture);
        // A group box smooths its stretched image; so must the picture.
        onPicture.setRenderHints(painter->renderHints());
        QProxyStyle::drawPrimitive(element, &at, &onPicture, widget);
        onPicture.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
}

void UseProgramStyle() {
    if (dynamic_cast<ProgramStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new ProgramStyle);
    }
}

} // namespace krv::ui
