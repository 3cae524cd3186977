// build: a .dat file from the record given as JSON.

#include "cli/commands.h"
#include "core/files/codeplug_file.h"
#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "json/codeplug_json.h"

namespace krv::cli {

// Registers the build subcommand. Its callback reads the JSON text, turns it into a CodeplugRecord
// and writes that record to OUT. It stops at the first step that fails and sets ExitFile; ExitDone
// is set only after all three steps succeed.
void AddBuildCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand("build", "Write the record given as JSON as a .dat file");
    // The paths live in shared_ptrs because the callback runs after parsing, when this function
    // has already returned. The callback still sees the strings CLI11 filled in.
    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    command->add_option("JSON", *in, "the codeplug as show --json prints it")->required();
    command->add_option("OUT", *out, "the .dat file to write")->required();
    command->callback([&options, &exitCode, argv0, in, out] {
        AppContext context = MakeContext(options, argv0);
        std::error_code error;
        auto text = ReadTextFile(*in, &error);
        if (!text) {
            PrintFileError(*in, error);
            exitCode = ExitFile;
            return;
        }
        CodeplugRecord record;
        JsonError refused;
        // When a field is refused, the key and reason from JsonError go into the message, so the
        // user learns which field failed. No output file is written in that case.
        if (!RecordFromJsonText(*text, record, refused)) {
            PrintError(context, msg::JsonFieldError, {refused.key, refused.reason});
            exitCode = ExitFile;
            return;
        }
        if (!WriteRecordToFile(*out, record, &error)) {
            PrintFileError(*out, error);
            exitCode = ExitFile;
            return;
        }
        exitCode = ExitDone;
    });
}

} // namespace krv::cli
