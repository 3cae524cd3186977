#include "ui/features/feature_edits.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace krv::ui {
namespace {

// A record is under 11 kB: keeping it whole before and after is exact and
// simpler than recording which fields a step touched.
class RecordStep final : public QUndoCommand {
public:
    RecordStep(FeatureEdits& edits, CodeplugRecord& working, const QString& name,
               CodeplugRecord before)
        : QUndoCommand(name), edits_(edits), working_(working), before_(std::move(before)),
          after_(working) {}

    void undo() override { Put(before_); }
    void redo() override {
        if (first_) {
            first_ = false; // the step has been made already
            return;
        }
        Put(after_);
    }

private:
    void Put(const CodeplugRecord& record) {
        working_ = record;
        emit edits_.recordChanged();
    }

    FeatureEdits& edits_;
    CodeplugRecord& working_;
    CodeplugRecord before_;
    CodeplugRecord after_;
    bool first_ = true;
};

} // namespace

FeatureEdits::FeatureEdits(AppContext& context, QObject* parent)
    : QObject(parent), context_(context), stack_(new QUndoStack(this)) {}

bool FeatureEdits::change(const QString& stepName,
                          const std::function<void(CodeplugRecord&)>& edit) {
    CodeplugRecord& working = context_.codeplug.Working;
    CodeplugRecord before = working;
    edit(working);
    if (working == before) {
        return false;
    }
    stack_->push(new RecordStep(*this, working, stepName, std::move(before)));
    emit recordChanged();
    return true;
}

} // namespace krv::ui
