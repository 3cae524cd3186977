#include "ui/common/program_style.h"

#include <QApplication>
#include <QGroupBox>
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

// A frame drawn by style on the window's ground.
QImage Framed(const QStyle& style, QStyle::PrimitiveElement element, const QStyleOptionFrame& box,
              const QWidget* widget = nullptr, QPainter::RenderHints hints = {}) {
    QImage image(box.rect.size() + QSize(8, 8), QImage::Format_RGB32);
    image.fill(box.palette.color(QPalette::Window));
    QPainter painter(&image);
    painter.setRenderHints(hints);
    style.drawPrimitive(element, &box, &painter, widget);
    return image;
}

QImage TextBox(const QStyle& style, const QStyleOptionFrame& box) {
    return Framed(style, QStyle::PE_PanelLineEdit, box);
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

// The same for group box frames, which sit lower under a title or a check
// box than on a bare box.
TEST(ProgramStyle, GroupBoxFramesLookAsThePlatformDrawsThem) {
    ProgramStyle style;
    QGroupBox titled(QStringLiteral("Key 1"));
    QGroupBox bare;
    QGroupBox checkable;
    checkable.setCheckable(true);
    QPalette disabled = QApplication::palette();
    disabled.setCurrentColorGroup(QPalette::Disabled);
    struct Case {
        const char* name;
        const QGroupBox* box;
        QSize size;
        QPalette palette;
        QPainter::RenderHints hints;
    };
    // A group box paints with smoothing on, which changes how the frame's
    // stretched image blends by a shade.
    const QPainter::RenderHints smooth = QPainter::SmoothPixmapTransform;
    const QPalette normal = QApplication::palette();
    const std::vector<Case> cases = {
        {"titled", &titled, {200, 80}, normal, {}},
        {"titled, smoothed", &titled, {200, 80}, normal, smooth},
        {"bare", &bare, {200, 80}, normal, smooth},
        {"check box, no title", &checkable, {200, 80}, normal, smooth},
        {"titled, taller", &titled, {200, 300}, normal, smooth},
        {"titled, disabled", &titled, {200, 80}, disabled, smooth},
    };
    const auto option = [](const Case& c) {
        QStyleOptionFrame frame;
        frame.initFrom(c.box);
        frame.rect = QRect(QPoint(4, 4), c.size);
        frame.palette = c.palette;
        return frame;
    };
    for (const Case& c : cases) {
        (void)Framed(style, QStyle::PE_FrameGroupBox, option(c), c.box, c.hints);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(Framed(style, QStyle::PE_FrameGroupBox, option(c), c.box, c.hints),
                  Framed(*style.baseStyle(), QStyle::PE_FrameGroupBox, option(c), c.box, c.hints))
            << c.name;
    }
}

} // namespace
} // namespace krv::ui
