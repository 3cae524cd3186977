#include "ui/common/message_box_notifier.h"

#include <QMessageBox>

#include "core/lang/message_ids.h"
#include "ui/common/captions.h"
#include "ui/common/message_boxes.h"

namespace krv::ui {

MessageBoxNotifier::MessageBoxNotifier(const AppContext& context, QWidget* parent)
    : context_(context), parent_(parent) {}

void MessageBoxNotifier::Notify(const Notice& notice) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (notice.icon) {
    case NoticeIcon::Information:
        icon = QMessageBox::Information;
        break;
    case NoticeIcon::Warning:
        icon = QMessageBox::Warning;
        break;
    case NoticeIcon::Critical:
        icon = QMessageBox::Critical;
        break;
    case NoticeIcon::Question:
        icon = QMessageBox::Question;
        break;
    case NoticeIcon::None:
        break;
    }
    const QString text = notice.messageId != 0 ? Text(context_, notice.messageId)
                                               : QString::fromStdString(notice.fixedText);
    Show(context_, parent_, text, icon);
}

} // namespace krv::ui
