// new: a codeplug as the program's New makes it.

#include "cli/commands.h"
#include "core/shell/document_file.h"
#include "core/shell/new_codeplug.h"

namespace krv::cli {

void AddNewCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand("new", "Create a codeplug as the program's New makes it");
    // The option values live in shared pointers because CLI11 fills them and runs the callback
    // later, during parse, after this function has returned; the band defaults to 1.
    auto band = std::make_shared<int>(1);
    auto out = std::make_shared<std::string>();
    command->add_option("--band", *band, "0: 400 - 480 MHz, 1: 476 - 477.995 MHz")
        ->check(CLI::IsMember({0, 1}));
    command->add_option("OUT", *out, "the .dat file to write")->required();
    command->callback([&options, &exitCode, argv0, band, out] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        // The band goes into the state before InitNewCodeplug, which receives the same context.
        context.state.Band = MakeBand(BandTextOf(*band));
        InitNewCodeplug(context, &notifier);
        context.state.CurrentFile = *out;
        // A failed save gives ExitFile; until SaveFile succeeds, the new codeplug exists only in
        // memory.
        exitCode = SaveFile(context, &notifier).Ok() ? ExitDone : ExitFile;
    });
}

} // namespace krv::cli
