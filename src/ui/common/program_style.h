#pragma once
// The program's style: the platform's own, with its standard icons made
// once, when first shown. Each window frame in the main window asks for its
// title-bar icons when it is made, and the style would read them from image
// files again, also for icons that never appear.
// Under the Fusion style it also keeps the pictures of text box and group box
// frames: the first is a rounded, smoothed outline that took longer to draw
// than the rest of a text box, the second an image stretched to the box, and
// a window shows many of the same size.

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace krv::ui {

class ProgramStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    mutable QHash<int, QIcon> icons_; // by icon and direction
};

// Makes it the application's style, once.
void UseProgramStyle();

} // namespace krv::ui
