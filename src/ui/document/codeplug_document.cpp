/*
 * Keeps the undo history of the working codeplug record and tells the views what changed. change()
 * snapshots the record and runs the edit. If anything differs, it puts the old record back and
 * pushes a RecordStep; the push runs the step's redo, which goes through restore() and announce().
 * announce() compares the two records position by position and emits row signals and one
 * featuresChanged for each differing block. File operations run through withFile(), which puts
 * back the file path and untitled flag when the operation fails; each file operation emits
 * fileChanged.
 */
#include "ui/document/codeplug_document.h"

#include "core/channels/channel_update.h"
#include "core/lang/message_ids.h"
#include "io/program_folder.h"
#include "ui/common/captions.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <set>

namespace krv::ui {
namespace {

// Beyond this many rows a refill of every row is cheaper than row by row.
constexpr std::size_t kRowsBeforeFullRefill = 16;

// The menu text of a step: "&Undo %1" with the step's name, or the bare
// command when there is no step.
QString StepMenuText(const AppContext& context, int id, const QString& step) {
    // Format fills %1 with the step name. When the stack has no step the name is empty, and
    // trimmed() drops the space that is left over, so "&Undo " becomes "&Undo".
    return Format(context, id, {step}).trimmed();
}

} // namespace

// One step of the history: the whole record before and after it.
class RecordStep final : public QUndoCommand {
  public:
    RecordStep(CodeplugDocument& document, const QString& name, CodeplugRecord before,
               CodeplugRecord after)
        : QUndoCommand(name), document_(document), before_(std::move(before)),
          after_(std::move(after)) {}
    // Both directions go through restore, so an undo is announced to the views just as the
    // original change was.
    void undo() override { document_.restore(before_); }
    void redo() override { document_.restore(after_); }

  private:
    // A reference, so a step must not outlive the document; this is why the destructor clears the
    // stack.
    CodeplugDocument& document_;
    CodeplugRecord before_;
    CodeplugRecord after_;
};

CodeplugDocument::CodeplugDocument(AppContext& context, QObject* parent)
    : QObject(parent), context_(context), undoStack_(new QUndoStack(this)) {
    // A moved index and a changed clean state both alter what the menus and the title show, so
    // either one re-emits historyChanged.
    connect(undoStack_, &QUndoStack::indexChanged, this, &CodeplugDocument::historyChanged);
    connect(undoStack_, &QUndoStack::cleanChanged, this, &CodeplugDocument::historyChanged);
}

CodeplugDocument::~CodeplugDocument() {
    // The steps refer back to this document; they go first.
    undoStack_->disconnect(this);
    // The disconnect comes first so that the signals clear() emits do not reach a document that is
    // being destroyed; clearing deletes the steps, which hold a reference to it.
    undoStack_->clear();
}

bool CodeplugDocument::change(const QString& stepName,
                              const std::function<void(CodeplugRecord&)>& edit) {
    CodeplugRecord& working = context_.codeplug.Working;
    if (announcing_) {
        return false; // a view refreshing itself must not change what it shows
    }
    // This is a nested call: the outer change already holds the snapshot, so the inner edit writes
    // straight into the working record and becomes part of the outer step.
    if (changing_) {
        edit(working);
        return true;
    }
    // The snapshot is compared with the result, so an edit that writes the same values back makes
    // no step and announces nothing.
    CodeplugRecord before = working;
    changing_ = true;
    edit(working);
    changing_ = false;
    if (working == before) {
        return false;
    }
    // push() runs the step's redo, which announces the change.
    CodeplugRecord after = working;
    // Working goes back to the old record so that the redo run by push() finds a difference in
    // restore and announces it. Without this, restore would return early and no view would hear of
    // the change.
    working = before;
    undoStack_->push(new RecordStep(*this, stepName, std::move(before), std::move(after)));
    return true;
}

bool CodeplugDocument::applyChannelValue(const QString& stepName, int number, int field,
                                         const QString& value) {
    // The lambda captures by reference; this is fine because change runs it before returning.
    return change(stepName, [&](CodeplugRecord& record) {
        ChannelEditContext edit{record, context_.state.Band,
                                context_.state.habits.UseOffsetFrequency, notifier_, nullptr};
        ApplyChannelValue(edit, number, field, value.toLatin1().toStdString());
    });
}

void CodeplugDocument::resetHistory() {
    undoStack_->clear();
    // Emitted after the clear, so views refill from the new record while the history is already
    // empty.
    emit recordReplaced();
    emit historyChanged();
}

QString CodeplugDocument::undoText() const {
    return StepMenuText(context_, msg::UndoStep, undoStack_->undoText());
}

QString CodeplugDocument::redoText() const {
    return StepMenuText(context_, msg::RedoStep, undoStack_->redoText());
}

QString CodeplugDocument::filePath() const {
    return QString::fromStdString(context_.state.CurrentFile);
}

QString CodeplugDocument::fileName() const {
    const QString path = filePath();
    // Takes whichever separator comes last. With no separator both searches give -1 and mid(0)
    // keeps the whole path; "C:\\x/y.dat" gives "y.dat".
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString CodeplugDocument::titleText() const {
    const AppState& state = context_.state;
    // The trailing "[*]" is where Qt shows its modified mark when the window's modified flag is
    // set.
    return Text(context_, msg::MainTitlePrefix) + QLatin1Char('[') +
           QString::fromStdString(state.ModelWord) + QLatin1Char(':') +
           QString::fromStdString(state.Band.BandText) + QStringLiteral("][") +
           Text(context_, msg::AppTitle) + QLatin1Char(':') + fileName() + QStringLiteral("][*]");
}

FileResult
CodeplugDocument::withFile(const QString& path,
                           const std::function<FileResult(AppContext&, Notifier*)>& operation) {
    AppState& state = context_.state;
    // The operation gets no path, only the context, so the new path has to be in the state before
    // it runs. The old path and flag are kept so that a failure can restore both.
    const std::string previousFile = state.CurrentFile;
    const bool previousUntitled = state.Untitled;
    state.CurrentFile = io::ToPath(path).string();
    FileResult result = operation(context_, notifier_);
    if (!result.Ok()) {
        state.CurrentFile = previousFile;
        state.Untitled = previousUntitled;
    }
    // Emitted on success and failure alike, so the title is refreshed either way.
    emit fileChanged();
    return result;
}

FileResult CodeplugDocument::openFile(const QString& path) {
    return withFile(
        path, [](AppContext& context, Notifier* notifier) { return OpenFile(context, notifier); });
}

FileResult CodeplugDocument::save() {
    // The path is not changed here, so there is nothing to roll back.
    FileResult result = SaveFile(context_, notifier_);
    emit fileChanged();
    return result;
}

FileResult CodeplugDocument::saveAs(const QString& path) {
    return withFile(
        path, [](AppContext& context, Notifier* notifier) { return SaveFile(context, notifier); });
}

void CodeplugDocument::finishRead() {
    FinishRead(context_);
    emit fileChanged();
}

void CodeplugDocument::restore(const CodeplugRecord& target) {
    CodeplugRecord& working = context_.codeplug.Working;
    // Equal records: no assignment and no signals.
    if (working == target) {
        return;
    }
    const CodeplugRecord before = working;
    working = target;
    // While this is set, change() refuses every edit, so a view refreshing on these signals cannot
    // write into the record in the middle of a step.
    announcing_ = true;
    announce(before, working);
    announcing_ = false;
}

void CodeplugDocument::announce(const CodeplugRecord& before, const CodeplugRecord& after) {
    // A list position whose entry differs names the channel it held and the
    // one it holds now: the first row may have lost its channel.
    std::set<int> numbers;
    // Positions are compared up to the larger used count. With 3 used before and 2 after, position
    // 2 exists only in before, and its channel number is added.
    const auto usedBefore = static_cast<std::size_t>(before.UsedCount());
    const auto usedAfter = static_cast<std::size_t>(after.UsedCount());
    for (std::size_t i = 0; i < std::max(usedBefore, usedAfter); ++i) {
        const bool inBefore = i < usedBefore;
        const bool inAfter = i < usedAfter;
        // The same entry at the same position needs no row refresh.
        if (inBefore && inAfter && before.Channels[i] == after.Channels[i]) {
            continue;
        }
        if (inBefore) {
            numbers.insert(before.Channels[i].Number);
        }
        if (inAfter) {
            numbers.insert(after.Channels[i].Number);
        }
    }
    // With 17 or more distinct numbers one full-refill signal replaces the list; up to 16 are sent
    // by number.
    if (numbers.size() > kRowsBeforeFullRefill) {
        emit allChannelsChanged();
    } else if (!numbers.empty()) {
        emit channelsChanged(QList<int>(numbers.begin(), numbers.end()));
    }

    // Each block is compared as a whole; the Model block also counts a changed version tag.
    const std::pair<FeatureBlock, bool> blocks[] = {
        {FeatureBlock::OptFeat, before.OptFeat != after.OptFeat},
        {FeatureBlock::Dtmf, before.Dtmf != after.Dtmf},
        {FeatureBlock::Scan, before.Scan != after.Scan},
        {FeatureBlock::Alert, before.Alert != after.Alert},
        {FeatureBlock::Keys, before.Keys != after.Keys},
        {FeatureBlock::EmbMsg, before.EmbMsg != after.EmbMsg},
        {FeatureBlock::FmPresets, before.FmPresets != after.FmPresets},
        {FeatureBlock::TestFreqs, before.TestFreqs != after.TestFreqs},
        {FeatureBlock::Model, before.Model != after.Model || before.VersionTag != after.VersionTag},
    };
    // One signal for each changed block, in the order of the table.
    for (const auto& [block, changed] : blocks) {
        if (changed) {
            emit featuresChanged(block);
        }
    }
}

} // namespace krv::ui
