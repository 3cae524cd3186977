#pragma once
// How the feature windows change the codeplug: every change is one named
// step that Undo takes back whole, and every open window hears of changes
// made elsewhere (another window, Undo) so it can show the record again.

#include <QObject>
#include <QString>
#include <functional>

#include "core/model/record.h"
#include "core/shell/app_context.h"

class QUndoStack;

namespace krv::ui {

class FeatureEdits : public QObject {
    Q_OBJECT
public:
    explicit FeatureEdits(AppContext& context, QObject* parent = nullptr);

    const CodeplugRecord& record() const { return context_.codeplug.Working; }
    AppContext& context() const { return context_; }

    // Runs edit on the working record as one undo step named stepName; a
    // step that changes nothing is not recorded. Returns whether it changed
    // anything.
    bool change(const QString& stepName, const std::function<void(CodeplugRecord&)>& edit);

    QUndoStack* undoStack() const { return stack_; }

signals:
    // The record changed through a step, its undo or its redo.
    void recordChanged();

private:
    AppContext& context_;
    QUndoStack* stack_;
};

} // namespace krv::ui
