// read: the radio's codeplug into a .dat file.

#include "cli/commands.h"
#include "cli/radio_session.h"
#include "core/features/keys.h"
#include "core/files/codeplug_file.h"
#include "core/model/models.h"

namespace krv::cli {

void AddReadCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "read", "Read the codeplug from the radio; only what the radio holds is taken, the rest "
                "comes from --base or a new codeplug");
    auto radio = std::make_shared<RadioOptions>();
    auto base = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    AddPortOptions(command, *radio);
    AddAnswerOptions(command, *radio);
    command->add_option("--base", *base,
                        "the codeplug the radio's values go into (default: a new codeplug)");
    command->add_option("OUT", *out, "the .dat file to write; written only when the read succeeds")
        ->required();
    command->callback([&options, &exitCode, argv0, radio, base, out] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        if (!base->empty()) {
            if (int opened = OpenCodeplug(context, *base, notifier); opened != ExitDone) {
                exitCode = opened;
                return;
            }
        } else {
            InitNewCodeplug(context, &notifier);
        }
        const int transferred = RunTransfer(context, link::TransferKind::Read, *radio);
        if (transferred != ExitDone) {
            exitCode = transferred;
            return;
        }
        // The program opens the key window after a read, and opening it
        // normalises the keys; the tool saves the same bytes.
        NormaliseKeys(context.codeplug.Working);
        context.state.CurrentFile = *out;
        exitCode = SaveFile(context, &notifier).Ok() ? ExitDone : ExitFile;
    });
}

} // namespace krv::cli
