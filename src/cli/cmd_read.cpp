// read: the radio's codeplug into a .dat file.

#include "cli/commands.h"
#include "cli/radio_session.h"
#include "core/factory/test_data.h"
#include "core/lang/message_ids.h"
#include "core/shell/document_file.h"
#include "core/shell/new_codeplug.h"

namespace krv::cli {

void AddReadCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "read", "Read the codeplug from the radio; only what the radio holds is taken, the rest "
                "comes from --base or a new codeplug");
    // Each option lives in a shared pointer captured by value, so the callback can still reach it
    // after AddReadCommand has returned.
    auto radio = std::make_shared<RadioOptions>();
    auto base = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto testDataFile = std::make_shared<std::string>();
    AddPortOptions(command, *radio);
    AddAnswerOptions(command, *radio);
    command->add_option("--base", *base,
                        "the codeplug the radio's values go into (default: a new codeplug)");
    command->add_option("--test-data", *testDataFile,
                        "also ask the radio for its 16 bytes of factory test data first and "
                        "write them to this .ted file");
    command->add_option("OUT", *out, "the .dat file to write; written only when the read succeeds")
        ->required();
    command->callback([&options, &exitCode, argv0, radio, base, out, testDataFile] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        // With --base, the radio's values go into that opened codeplug, otherwise into a new one.
        // A base that fails to open ends the command with the open's exit code before the radio is
        // touched.
        if (!base->empty()) {
            if (int opened = OpenCodeplug(context, *base, notifier); opened != ExitDone) {
                exitCode = opened;
                return;
            }
        } else {
            InitNewCodeplug(context, &notifier);
        }
        // RunTransfer gets a place for the test data only when --test-data names a file; a null
        // pointer means the factory test data are not asked for.
        std::optional<link::TestDataBytes> testData;
        const int transferred = RunTransfer(context, link::TransferKind::Read, *radio,
                                            testDataFile->empty() ? nullptr : &testData);
        if (transferred != ExitDone) {
            exitCode = transferred;
            return;
        }
        // The same bytes as a read in the program would save.
        FinishRead(context);
        // OUT replaces the path of the opened base and Untitled is cleared, so SaveFile, which
        // receives only the context, writes to OUT.
        context.state.CurrentFile = *out;
        context.state.Untitled = false;
        if (!SaveFile(context, &notifier).Ok()) {
            exitCode = ExitFile;
            return;
        }
        // From here on the codeplug is saved; a later test-data failure changes only the exit code
        // and does not undo the save.
        exitCode = ExitDone;
        if (testDataFile->empty()) {
            return;
        }
        // The codeplug is kept either way; the test data only when they came.
        if (!testData) {
            // The test data were asked for but never arrived, so the exit code is ExitNoAnswer
            // even though the read itself succeeded.
            PrintError(context, msg::TestDataNotAnswered, {*testDataFile});
            exitCode = ExitNoAnswer;
        } else if (!factory::SaveTestFile(context.factory, *testDataFile, *testData)) {
            PrintError(context, msg::TestDataSaveFailed, {*testDataFile});
            exitCode = ExitFile;
        }
    });
}

} // namespace krv::cli
