#include "cli/commands.h"

#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/shell/document_file.h"
#include "core/versions/version_table.h"

namespace krv::cli {

int OpenCodeplug(AppContext& context, const std::string& path, StderrNotifier& notifier) {
    // A path that names nothing is a file error with its reason; the
    // program's "not a codeplug file" is kept for a file that is there.
    if (std::error_code error;
        !ReadFilePrefix(path, 0, &error) &&
        (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)) {
        PrintFileError(path, error);
        return ExitFile;
    }
    context.state.CurrentFile = path;
    FileResult result = OpenFile(context, &notifier);
    switch (result.outcome) {
    case FileOutcome::Done:
        return ExitDone;
    case FileOutcome::OtherVersion:
        // The tool never starts another program and asks nothing it cannot
        // take an answer to: it says whose file it is and refuses.
        PrintError(context, msg::FileOfOtherVersion,
                   {path, VersionDisplay(result.tag), VersionDisplay(kProgramVersion)});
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
