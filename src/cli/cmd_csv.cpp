// export-csv and import-csv: the channel table in and out of spreadsheets,
// in this program's columns or the interchange columns other programmers use.

#include "cli/commands.h"
#include "core/channels/channel_csv.h"
#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/link/transfer_text.h"
#include "core/shell/document_file.h"

namespace krv::cli {

// Registers export-csv. It opens FILE, renders the channels of context.codeplug.Working in one of
// two column sets and writes that text to OUT.
void AddExportCsvCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand("export-csv", "Write the channel table as a CSV file");
    struct Args {
        std::string file;
        std::string out;
        bool interchange = false;
    };
    auto args = std::make_shared<Args>();
    command->add_option("FILE", args->file, "the .dat file")->required();
    command->add_option("OUT", args->out, "the CSV file to write")->required();
    command->add_flag("--chirp", args->interchange,
                      "write the interchange columns (Location,Name,Frequency,...) other radios' "
                      "programmers read");
    command->callback([&options, &exitCode, argv0, args] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        if (int opened = OpenCodeplug(context, args->file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        // Working is exported, so the record as loaded feeds the CSV rather than the raw Snapshot.
        // The band from the open is passed along with it.
        const std::string text = ExportChannelsCsv(context.codeplug.Working, context.state.Band,
                                                   args->interchange ? ChannelCsvFormat::Interchange
                                                                     : ChannelCsvFormat::Own);
        // error is scoped to the if statement and is read only to report a failed write.
        if (std::error_code error; !WriteFileAtomically(args->out, text, &error)) {
            PrintFileError(args->out, error);
            exitCode = ExitFile;
            return;
        }
        exitCode = ExitDone;
    });
}

// Registers import-csv. The channel table of FILE's working record is replaced by the rows of IN,
// and then the file is saved.
void AddImportCsvCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "import-csv",
        "Replace the channel table with the rows of a CSV file (either column set), then save");
    auto file = std::make_shared<std::string>();
    auto in = std::make_shared<std::string>();
    command->add_option("FILE", *file, "the .dat file to change")->required();
    command->add_option("IN", *in, "the CSV file to read")->required();
    command->callback([&options, &exitCode, argv0, file, in] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        // The .dat file is opened first, so a file that cannot be opened fails before IN is read.
        if (int opened = OpenCodeplug(context, *file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        std::error_code error;
        auto text = ReadTextFile(*in, &error);
        if (!text) {
            PrintFileError(*in, error);
            exitCode = ExitFile;
            return;
        }
        // ImportChannelsCsv changes Working in place and returns a list of warnings plus an
        // optional error.
        ChannelCsvImport result =
            ImportChannelsCsv(context.codeplug.Working, context.state.Band, *text);
        // Warnings go to stderr even when the import then fails. Each line shows the message id
        // followed by its text with the arguments filled in.
        for (const ChannelCsvIssue& warning : result.warnings) {
            std::cerr << "warning " << warning.messageId << ": "
                      << FillArguments(context.Text(warning.messageId), warning.arguments) << '\n';
        }
        // On an error nothing is saved, so FILE on disk keeps its old channel table.
        if (!result.Ok()) {
            PrintError(context, result.error->messageId, result.error->arguments);
            exitCode = ExitFile;
            return;
        }
        exitCode = SaveFile(context, &notifier).Ok() ? ExitDone : ExitFile;
    });
}

} // namespace krv::cli
