#include "ui/common/filled_grid_view.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <utility>

namespace krv::ui {

FilledGridView::FilledGridView(QWidget* parent) : QTableView(parent) {
    // The table keeps a pixel for each line but draws none there.
    setGridStyle(Qt::NoPen);
}

void FilledGridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (showGrid()) {
        FillGridLines(event->region());
    }
}

// The lines go where the table draws them: over each painted area, cut to the
// rows and columns there are, below each row and beside each column shown
// (right of it, or left in a right-to-left table). Where a header is hidden,
// the table draws no line along the first row or column either.
void FilledGridView::FillGridLines(const QRegion& region) {
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    if (rows->count() == 0 || columns->count() == 0) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    const int lastY = rows->length() - rows->offset() - 1;
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    QPainter painter(viewport());
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), lastY));
        if (rightToLeft) {
            area.setLeft(std::max(area.left(), viewport()->width() - lastX));
        } else {
            area.setRight(std::min(area.right(), lastX));
        }
        if (!area.isValid()) {
            continue;
        }
        int left = columns->visualIndexAt(area.left());
        int right = columns->visualIndexAt(area.right());
        if (rightToLeft) {
            std::swap(left, right);
        }
        left = left < 0 ? 0 : left;
        right = right < 0 ? columns->count() - 1 : right;
        const int top = rows->visualIndexAt(area.top());
        int bottom = rows->visualIndexAt(area.bottom());
        bottom = bottom < 0 ? rows->count() - 1 : bottom;
        if (top < 0 || top > bottom) {
            continue;
        }
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row)) {
                const int y = rowViewportPosition(row) + rowHeight(row) - 1;
                painter.fillRect(QRect(area.left(), y, area.width(), 1), color);
            }
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (!columns->isSectionHidden(column)) {
                const int x =
                    columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
                painter.fillRect(QRect(x, area.top(), 1, area.height()), color);
            }
        }
    }
}

} // namespace krv::ui
