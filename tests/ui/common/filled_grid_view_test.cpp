/*
 * Checks that FilledGridView, with the table's own grid pen turned off, paints the same pixels as
 * a plain QTableView drawing its grid. Each case gives both views the same model, size and setup,
 * then renders them into images and compares them. The cases cover scrolling, hidden rows and
 * columns, hidden headers in both scroll modes, right to left, a table smaller than its viewport,
 * and a partial repaint.
 */
#include "ui/common/filled_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace krv::ui {
namespace {

// What a table shows of a region of its cells: painted into an image the
// size of its viewport, on a ground no line has.
QImage Painted(QTableView& view, const QRegion& region) {
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    // Rendering only the region mimics a partial repaint, so lines painted outside it would show
    // as differences.
    view.viewport()->render(&image, QPoint(), region, QWidget::DrawChildren);
    return image;
}

// Both scroll modes are tested because the scroll bar values count items in one mode and pixels in
// the other.
std::function<void(QTableView&)> HeadersHidden(QAbstractItemView::ScrollMode mode) {
    return [mode](QTableView& view) {
        view.verticalHeader()->hide();
        view.horizontalHeader()->hide();
        view.setVerticalScrollMode(mode);
        view.setHorizontalScrollMode(mode);
    };
}

// The filled lines are the lines the table draws: same places, same colour,
// whatever is scrolled, hidden or repainted.
TEST(FilledGridView, FillsTheLinesTheTableDraws) {
    QStandardItemModel model(40, 9);
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            model.setItem(row, column,
                          new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
        }
    }
    struct Case {
        const char* name;
        std::function<void(QTableView&)> set;
        QRect region; // empty: the whole viewport
    };
    const std::vector<Case> cases = {
        {"as made", [](QTableView&) {}, {}},
        {"scrolled",
         [](QTableView& view) {
             // In the default per-item mode, these values move seven rows down and three columns
             // across.
             view.verticalScrollBar()->setValue(7);
             view.horizontalScrollBar()->setValue(3);
         },
         {}},
        {"rows and columns hidden",
         [](QTableView& view) {
             view.setRowHidden(0, true);
             view.setRowHidden(3, true);
             view.setColumnHidden(1, true);
         },
         {}},
        {"headers hidden, scrolled by items", HeadersHidden(QAbstractItemView::ScrollPerItem), {}},
        {"headers hidden, scrolled by pixels",
         HeadersHidden(QAbstractItemView::ScrollPerPixel),
         {}},
        {"right to left", [](QTableView& view) { view.setLayoutDirection(Qt::RightToLeft); }, {}},
        {"fewer cells than room",
         [](QTableView& view) {
             // Hiding rows 4 to 39 and the last column leaves empty space in the 420 by 260
             // viewport, so that space is compared too.
             for (int row = 4; row < 40; ++row) {
                 view.setRowHidden(row, true);
             }
             view.setColumnHidden(8, true);
         },
         {}},
        {"one cell repainted", [](QTableView&) {}, QRect(95, 28, 110, 35)},
    };
    for (const Case& c : cases) {
        FilledGridView filled;
        QTableView drawn;
        for (QTableView* view : {static_cast<QTableView*>(&filled), &drawn}) {
            view->setModel(&model);
            view->resize(420, 260);
            c.set(*view);
            view->show();
        }
        // With the pen off, every line comes from FilledGridView's own filling.
        ASSERT_EQ(filled.gridStyle(), Qt::NoPen);
        const QRegion region = c.region.isEmpty() ? QRegion(filled.viewport()->rect()) : c.region;
        EXPECT_EQ(Painted(filled, region), Painted(drawn, region)) << c.name;
    }
}

} // namespace
} // namespace krv::ui
