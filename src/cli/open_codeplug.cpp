#include "cli/commands.h"

#include "core/shell/document_file.h"
#include "core/versions/version_table.h"

namespace krv::cli {

int OpenCodeplug(AppContext& context, const std::string& path, StderrNotifier& notifier) {
    context.state.CurrentFile = path;
    FileResult result = OpenFile(context, &notifier);
    switch (result.outcome) {
    case FileOutcome::Done:
        return ExitDone;
    case FileOutcome::OtherVersion:
        // The tool never starts another program: it shows the question's
        // text and refuses.
        std::cerr << VersionMismatchText(context.messages, kProgramVersion, result.tag, VersionKind::File)
                  << '\n';
        return ExitRefused;
    default:
        return ExitFile;
    }
}

} // namespace krv::cli
