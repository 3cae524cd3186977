/*
 * Sizes a combo box for a set number of characters plus an icon. It computes the content size
 * itself and lets the style add the frame and arrow.
 */
#include "ui/common/sized_list.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

namespace krv::ui {

SizedList::SizedList(int characters, QWidget* parent) : QComboBox(parent) {
    setMinimumContentsLength(characters);
}

QSize SizedList::minimumSizeHint() const {
    // The combo box's own formula for that policy.
    const QFontMetrics metrics = fontMetrics();
    // For example, 10 characters with an 'X' 8 pixels wide and a 16-pixel icon give a width of
    // 10×8+16+4 = 100.
    QSize content(minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) +
                      iconSize().width() + 4,
                  std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    content.setHeight(std::max(content.height(), iconSize().height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this);
}

QSize SizedList::sizeHint() const {
    // The preferred size equals the minimum, so the list never widens to fit its items.
    return minimumSizeHint();
}

} // namespace krv::ui
