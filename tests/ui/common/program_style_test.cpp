#include "ui/common/program_style.h"

#include <QApplication>
#include <QImage>
#include <QStyleOption>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

QImage ImageOf(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// The icons are built once, and kept apart by direction: a "back" arrow
// points the other way in a right-to-left window.
TEST(ProgramStyle, KeepsEachStandardIconOncePerDirection) {
    ProgramStyle style;
    QStyleOption leftToRight;
    leftToRight.direction = Qt::LeftToRight;
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;

    const QIcon close = style.standardIcon(QStyle::SP_TitleBarCloseButton, &leftToRight);
    EXPECT_EQ(style.standardIcon(QStyle::SP_TitleBarCloseButton, &leftToRight).cacheKey(),
              close.cacheKey());

    const QIcon back = style.standardIcon(QStyle::SP_ArrowBack, &leftToRight);
    const QIcon backRtl = style.standardIcon(QStyle::SP_ArrowBack, &rightToLeft);
    EXPECT_NE(ImageOf(back), ImageOf(backRtl));
    EXPECT_EQ(ImageOf(backRtl),
              ImageOf(style.baseStyle()->standardIcon(QStyle::SP_ArrowBack, &rightToLeft)));
    EXPECT_EQ(ImageOf(style.standardIcon(QStyle::SP_ArrowBack, &leftToRight)), ImageOf(back));
}

} // namespace
} // namespace krv::ui
