#pragma once
// The codeplug being edited, as every window sees it: the one way a window
// changes the working record. A change is a named function over the record;
// the document keeps the whole record before and after it (a record is under
// 11 kB, so snapshots are exact and cheap), makes it one step of Undo, and
// tells the open views what changed. Loading another record (New, Open,
// Initialise, a read) starts a new history.

#include "core/model/record.h"
#include "core/shell/app_context.h"
#include "core/shell/document_file.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QUndoStack;

namespace krv {
class Notifier;
}

namespace krv::ui {

// The parts of the record outside the channel table that a window may show.
enum class FeatureBlock {
    OptFeat,
    Dtmf,
    Scan,
    Alert,
    Keys,
    EmbMsg,
    FmPresets,
    TestFreqs,
    Model, // the model, its band and the version tag
};

class CodeplugDocument final : public QObject {
    Q_OBJECT
  public:
    explicit CodeplugDocument(AppContext& context, QObject* parent = nullptr);
    ~CodeplugDocument() override;

    AppContext& context() { return context_; }
    const CodeplugRecord& record() const { return context_.codeplug.Working; }
    QUndoStack* undoStack() const { return undoStack_; }

    // Where the channel rules report a corrected value (a frequency moved
    // into the band); nullptr keeps them silent.
    void setNotifier(Notifier* notifier) { notifier_ = notifier; }
    Notifier* notifier() const { return notifier_; }

    // Runs edit on the working record as one step named stepName. A change
    // that leaves the record as it was is no step. The views learn what
    // changed from a comparison of the two records, so an edit that also
    // corrects the feature channels reports that too. A change asked for
    // from inside another's edit belongs to that step; one asked for while
    // the views are being told of a change is refused, since a refresh must
    // not write. Returns whether the record changed.
    bool change(const QString& stepName, const std::function<void(CodeplugRecord&)>& edit);

    // One channel value through the channel rules, as one step: the grid's
    // cells and the edit window's fields come this way.
    bool applyChannelValue(const QString& stepName, int number, int field, const QString& value);

    // The working record was loaded or made anew outside the history (New,
    // Open, Initialise, a read): the history starts again and every view
    // refills.
    void resetHistory();

    // The undo and redo menu texts of the current step, in the program's
    // language ("Undo Delete Channel 5").
    QString undoText() const;
    QString redoText() const;

    // The file the document belongs to. A new document and what was read
    // from the radio are untitled: they carry the name "new.dat" but have no
    // file of their own, so Save asks for one.
    QString filePath() const;
    // The part of the path after its last folder separator, either kind.
    QString fileName() const;
    bool isUntitled() const { return context_.state.Untitled; }
    // The main window's title: model, band, program and file name, with the
    // place of the unsaved-changes mark.
    QString titleText() const;

    // Opens the file as the working record (the history is not touched: the
    // caller shows the new record). On failure the document keeps the file
    // it had, so a later Save cannot write the old record over the file
    // that failed to open.
    FileResult openFile(const QString& path);
    // Writes the document to its file, or to path as its new file; a failed
    // write keeps the file it had.
    FileResult save();
    FileResult saveAs(const QString& path);
    // What was read from the radio is a document of its own: untitled, with
    // its keys as the key window shows them.
    void finishRead();

  signals:
    // Rows whose channel changed, by channel number (a row that lost its
    // channel is among them).
    void channelsChanged(const QList<int>& numbers);
    // So many channels changed (a list renumbered) that every row refills.
    void allChannelsChanged();
    void featuresChanged(krv::ui::FeatureBlock block);
    // The whole record is another one now, and the history is empty.
    void recordReplaced();
    // Undo or redo became possible or impossible, or the step names changed.
    void historyChanged();
    // The document's file or its untitled state changed.
    void fileChanged();

  private:
    friend class RecordStep;
    // Makes Working equal to target and tells the views what differs from
    // what it was.
    void restore(const CodeplugRecord& target);
    void announce(const CodeplugRecord& before, const CodeplugRecord& after);
    // Runs a file operation on path; a failure puts the old file back.
    FileResult withFile(const QString& path,
                        const std::function<FileResult(AppContext&, Notifier*)>& operation);

    AppContext& context_;
    QUndoStack* undoStack_;
    Notifier* notifier_ = nullptr;
    bool changing_ = false;
    bool announcing_ = false;
};

} // namespace krv::ui
