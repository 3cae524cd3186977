#include "ui/common/message_box_notifier.h"

#include "core/lang/message_ids.h"
#include "core/lang/messages.h"
#include "ui/common/captions.h"
#include "ui/common/message_boxes.h"

namespace krv::ui {

MessageBoxNotifier::MessageBoxNotifier(const AppContext& context, QWidget* parent)
    : context_(context), parent_(parent) {}

void MessageBoxNotifier::Notify(const Notice& notice) {
    // The text with its arguments filled in and its lines below it (a file
    // error names the file and the reason there).
    Show(context_, parent_, BoxText(MessageText(context_.messages, notice)), BoxIcon(notice.icon));
}

} // namespace krv::ui
