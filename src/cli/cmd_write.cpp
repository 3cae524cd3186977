// write: a .dat file's codeplug into the radio.

#include "cli/commands.h"
#include "cli/radio_session.h"

namespace krv::cli {

void AddWriteCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "write", "Write a codeplug to the radio (FM presets, optional features, keys, direct "
                 "channels, power-on text)");
    auto radio = std::make_shared<RadioOptions>();
    auto file = std::make_shared<std::string>();
    AddPortOptions(command, *radio);
    AddAnswerOptions(command, *radio);
    command->add_option("FILE", *file, "the .dat file")->required();
    command->callback([&options, &exitCode, argv0, radio, file] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        if (int opened = OpenCodeplug(context, *file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        exitCode = RunTransfer(context, link::TransferKind::Write, *radio);
    });
}

} // namespace krv::cli
