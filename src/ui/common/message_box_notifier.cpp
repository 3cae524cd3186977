#include "ui/common/message_box_notifier.h"

#include "core/lang/message_ids.h"
#include "ui/common/captions.h"
#include "ui/common/message_boxes.h"

namespace krv::ui {

MessageBoxNotifier::MessageBoxNotifier(const AppContext& context, QWidget* parent)
    : context_(context), parent_(parent) {}

void MessageBoxNotifier::Notify(const Notice& notice) {
    const QString text = notice.messageId != 0 ? Text(context_, notice.messageId)
                                               : QString::fromStdString(notice.fixedText);
    Show(context_, parent_, text, BoxIcon(notice.icon));
}

} // namespace krv::ui
