#include "ui/common/lazy_icon.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

QIcon RedSquare() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// The icon is made when first drawn, once for all its copies, and then
// looks and measures as the icon made.
TEST(LazyIcon, IsMadeOnceWhenFirstDrawnAndLooksAsMade) {
    int made = 0;
    const QIcon icon = LazyIcon([&made] {
        ++made;
        return RedSquare();
    });
    const QIcon copy = icon;
    EXPECT_EQ(made, 0);

    EXPECT_EQ(copy.pixmap(16, 16).toImage(), RedSquare().pixmap(16, 16).toImage());
    EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(made, 1);

    // A copy given another picture goes its own way.
    QIcon changed = copy;
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    changed.addPixmap(blue, QIcon::Active);
    EXPECT_EQ(changed.pixmap(QSize(16, 16), QIcon::Active).toImage(), blue.toImage());
    EXPECT_EQ(icon.pixmap(QSize(16, 16), QIcon::Active).toImage(),
              RedSquare().pixmap(QSize(16, 16), QIcon::Active).toImage());
}

TEST(LazyIcon, AnIconMadeEmptyIsNull) {
    EXPECT_TRUE(LazyIcon([] { return QIcon(); }).isNull());
}

} // namespace
} // namespace krv::ui
