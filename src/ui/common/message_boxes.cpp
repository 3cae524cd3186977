/*
 * Builds and runs the program's modal message boxes. Ask makes a QMessageBox whose title is the
 * application title unless another is given. It captions the standard buttons from the language
 * texts, then applies any captions the caller names, widens the box to fit its title, runs it and
 * returns the standard button that was clicked. Show is Ask with OK alone. BoxIcon and BoxText
 * turn a notice's icon and its language text into what a box takes.
 */
#include "ui/common/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include "core/lang/message_ids.h"
#include "ui/common/captions.h"

namespace krv::ui {
namespace {

// Room the title bar takes beside the title: the window icon and the
// close button, with their margins.
constexpr int kTitleBarExtra = 160;

// A title bar cuts a title longer than the box ("KRV26T Pr… g Software"),
// so the box is made wide enough for its whole title.
void KeepTitleWhole(QMessageBox& box) {
    // With any layout other than a grid, the box keeps its own width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    // The title's width is measured in the font set for MDI title bars.
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
    // A spacer row that spans every column and has zero height sets the box's minimum width
    // without adding height. For example, a title 300 pixels wide asks for 460.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

QMessageBox::StandardButton Ask(const AppContext& context, QWidget* parent, const QString& text,
                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                const QString& title, const ButtonCaptions& captions) {
    // An empty title means the application title, so no box can be shown with an empty title.
    QMessageBox box(icon, title.isEmpty() ? Text(context, msg::AppTitle) : title, text, buttons,
                    parent);
    const std::pair<QMessageBox::StandardButton, int> common[] = {
        {QMessageBox::Ok, msg::CommonOk},       {QMessageBox::Cancel, msg::CommonCancel},
        {QMessageBox::Yes, msg::CommonYes},     {QMessageBox::No, msg::CommonNo},
        {QMessageBox::Retry, msg::CommonRetry},
    };
    // Only buttons the box actually has are captioned, because box.button returns null for the
    // others.
    for (const auto& [button, id] : common) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(Text(context, id));
        }
    }
    // The caller's captions are applied second, so they replace the common ones.
    for (const auto& [button, caption] : captions) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(caption);
        }
    }
    KeepTitleWhole(box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // The clicked button is mapped back to its standard button; when no button was clicked, the
    // result is NoButton.
    return clicked != nullptr ? box.standardButton(clicked) : QMessageBox::NoButton;
}

QMessageBox::Icon BoxIcon(NoticeIcon icon) {
    switch (icon) {
    case NoticeIcon::Information:
        return QMessageBox::Information;
    case NoticeIcon::Warning:
        return QMessageBox::Warning;
    case NoticeIcon::Critical:
        return QMessageBox::Critical;
    case NoticeIcon::Question:
        return QMessageBox::Question;
    case NoticeIcon::None:
        break;
    }
    // NoticeIcon::None, and any value not listed in the switch, give no icon.
    return QMessageBox::NoIcon;
}

void Show(const AppContext& context, QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    Ask(context, parent, text, icon, QMessageBox::Ok);
}

QString BoxText(const std::string& text) {
    // Each CR LF pair becomes LF; a lone CR is left as it is.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace krv::ui
