#include "ui/features/feature_window.h"

#include "core/lang/message_ids.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/routine_guard.h"
#include "ui/features/feature_form.h"

#include <QVBoxLayout>

namespace krv::ui {

FeatureWindow::FeatureWindow(CodeplugDocument& document, const char* name, int title, int helpTopic,
                             QWidget* parent)
    : QWidget(parent), document_(document), helpTopic_(helpTopic) {
    setObjectName(QLatin1String(name));
    setWindowTitle(T(title));
    // Whatever changed the record (this window, another one, Undo), the
    // window shows it again; its channel lists follow the channel table.
    const auto show = [this] {
        RunRoutine(this, QStringLiteral("ShowValues"), [this] { ShowValues(); });
    };
    connect(&document_, &CodeplugDocument::featuresChanged, this, show);
    connect(&document_, &CodeplugDocument::channelsChanged, this, show);
    connect(&document_, &CodeplugDocument::allChannelsChanged, this, show);
    connect(&document_, &CodeplugDocument::recordReplaced, this, show);
}

void FeatureWindow::Edit(const std::function<void(CodeplugRecord&)>& edit) {
    document_.change(windowTitle(), edit);
}

void FeatureWindow::Open(const std::function<void(CodeplugRecord&)>& normalise) {
    // A user who only looked at the window can take its corrections back.
    if (!document_.change(Format(context(), msg::FeatureCorrectionsStep, {windowTitle()}),
                          normalise)) {
        ShowValues();
    }
}

void FeatureWindow::AddButtonRow(QVBoxLayout* layout) {
    layout->addLayout(MakeCloseHelpButtons(this, context()));
    ConnectHelpTopic(this, context(), helpTopic_);
}

QString FeatureWindow::T(int id) const {
    return Text(context(), id);
}

} // namespace krv::ui
