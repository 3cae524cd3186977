// write: a .dat file's codeplug into the radio.

#include <filesystem>
#include <system_error>

#include "cli/commands.h"
#include "cli/radio_session.h"
#include "core/lang/message_ids.h"

namespace krv::cli {

void AddWriteCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "write", "Write a codeplug to the radio (FM presets, optional features, keys, direct "
                 "channels, power-on text)");
    auto radio = std::make_shared<RadioOptions>();
    auto file = std::make_shared<std::string>();
    // guards collects --verify and --backup and goes to RunTransfer as a whole.
    auto guards = std::make_shared<io::WriteGuards>();
    AddPortOptions(command, *radio);
    AddAnswerOptions(command, *radio);
    command->add_flag("--verify", guards->verify,
                      "after writing, read the radio again and compare what it holds with what "
                      "was written; a difference fails the write (exit 6), naming its first "
                      "address");
    command->add_option("--backup", guards->copyFile,
                        "before writing, read the radio's codeplug as read does and save it to "
                        "this .dat file; if that read or save fails, nothing is written");
    command->add_option("FILE", *file, "the .dat file")->required();
    command->callback([&options, &exitCode, argv0, radio, file, guards] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        if (int opened = OpenCodeplug(context, *file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        // The codeplug file would be lost to the radio's copy before the write.
        std::error_code error;
        // equivalent checks whether both paths name the same file on disk. If either path does not
        // exist, it sets error and returns false, so a backup into a new file is allowed.
        if (!guards->copyFile.empty() &&
            std::filesystem::equivalent(*file, guards->copyFile, error)) {
            // The backup would overwrite FILE with the radio's codeplug before FILE is written, so
            // the command refuses with ExitFile and the radio is never contacted.
            PrintError(context, msg::CopyOverCodeplug, {*file});
            exitCode = ExitFile;
            return;
        }
        // The command's exit code is RunTransfer's; the guards make it read and save a backup
        // first and/or verify after writing.
        exitCode = RunTransfer(context, link::TransferKind::Write, *radio, nullptr, *guards);
    });
}

} // namespace krv::cli
