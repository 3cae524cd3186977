#include "cli/commands.h"

#include "core/files/codeplug_file.h"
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

void CheckChannelOfBand(const AppContext& context, const std::string& argument, int number) {
    const BandContext& band = context.state.Band;
    if (number > band.MaxChannelNumber()) {
        throw CLI::ValidationError(argument, std::to_string(number) + ": the band " +
                                                 band.BandText + " has channels 1 to " +
                                                 std::to_string(band.MaxChannelNumber()));
    }
}

} // namespace krv::cli
