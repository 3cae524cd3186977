#include "ui/common/message_boxes.h"

#include <QAbstractButton>

#include "core/lang/message_ids.h"
#include "ui/common/captions.h"

namespace krv::ui {

QMessageBox::StandardButton Ask(const AppContext& context, QWidget* parent, const QString& text,
                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                const QString& title) {
    QMessageBox box(icon, title.isEmpty() ? Text(context, msg::AppTitle) : title, text, buttons,
                    parent);
    const std::pair<QMessageBox::StandardButton, int> captions[] = {
        {QMessageBox::Ok, msg::CommonOk},     {QMessageBox::Cancel, msg::CommonCancel},
        {QMessageBox::Yes, msg::CommonYes},   {QMessageBox::No, msg::CommonNo},
        {QMessageBox::Retry, msg::CommonRetry},
    };
    for (const auto& [button, id] : captions) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(Text(context, id));
        }
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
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
    return QMessageBox::NoIcon;
}

void Show(const AppContext& context, QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    Ask(context, parent, text, icon, QMessageBox::Ok);
}

QString BoxText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace krv::ui
