#include "ui/common/program_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <vector>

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

// A text box's ground and frame, drawn by style on the window's ground.
QImage TextBox(const QStyle& style, const QStyleOptionFrame& box) {
    QImage image(box.rect.size() + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(box.palette.color(QPalette::Window));
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelLineEdit, &box, &painter);
    return image;
}

// The pictures of text boxes that the style keeps are those the platform's
// style draws, for every look and size, also when one is asked for again
// after the others.
TEST(ProgramStyle, TextBoxesLookAsThePlatformDrawsThem) {
    ProgramStyle style;
    // One palette whose disabled ground is grey, as a disabled box gives it.
    QPalette active = QApplication::palette();
    active.setColor(QPalette::Disabled, QPalette::Base, Qt::lightGray);
    QPalette disabled = active;
    disabled.setCurrentColorGroup(QPalette::Disabled);
    QPalette red = active;
    red.setColor(QPalette::Base, Qt::red);
    struct Case {
        const char* name;
        QSize size;
        QStyle::State state;
        int lineWidth;
        QPalette palette;
    };
    const QStyle::State enabled = QStyle::State_Enabled;
    const std::vector<Case> cases = {
        {"plain", {120, 22}, enabled, 1, active},
        {"one character", {24, 22}, enabled, 1, active},
        {"disabled", {120, 22}, QStyle::State_None, 1, disabled},
        {"read only", {120, 22}, enabled | QStyle::State_ReadOnly, 1, active},
        {"focused", {120, 22}, enabled | QStyle::State_HasFocus, 1, active},
        {"no frame", {120, 22}, enabled, 0, active},
        {"other ground", {120, 22}, enabled, 1, red},
    };
    const auto option = [](const Case& c) {
        QStyleOptionFrame box;
        box.rect = QRect(QPoint(4, 4), c.size);
        box.state = c.state;
        box.lineWidth = c.lineWidth;
        box.palette = c.palette;
        return box;
    };
    for (const Case& c : cases) {
        (void)TextBox(style, option(c)); // the first of each makes its picture
    }
    for (const Case& c : cases) {
        EXPECT_EQ(TextBox(style, option(c)), TextBox(*style.baseStyle(), option(c))) << c.name;
    }
}

} // namespace
} // namespace krv::ui
