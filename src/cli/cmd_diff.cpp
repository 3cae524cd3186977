// diff: what differs between two codeplugs, field by field. Like git diff it
// exits 0 whenever it could compare; --exit-code makes a difference exit 1.

#include "cli/commands.h"
#include "core/files/codeplug_diff.h"
#include "core/files/codeplug_file.h"
#include "core/lang/message_ids.h"

#include <nlohmann/json.hpp>

namespace krv::cli {
namespace {

// Maps a change kind to the label used in the JSON "change" key. Any kind other than Created or
// Removed yields "changed".
const char* KindName(CodeplugChange::Kind kind) {
    switch (kind) {
    case CodeplugChange::Kind::Created:
        return "created";
    case CodeplugChange::Kind::Removed:
        return "removed";
    default:
        return "changed";
    }
}

} // namespace

// Registers diff. It loads both files and prints their field differences as text or as JSON.
void AddDiffCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand("diff", "Show what differs between two codeplugs");
    struct Args {
        std::string first;
        std::string second;
        bool json = false;
        bool exitCodeOnDifference = false;
    };
    auto args = std::make_shared<Args>();
    command->add_option("A", args->first, "the first .dat file")->required();
    command->add_option("B", args->second, "the second .dat file")->required();
    command->add_flag("--json", args->json, "print the differences as JSON");
    command->add_flag("--exit-code", args->exitCodeOnDifference,
                      "exit 1 when the codeplugs differ");
    command->callback([&options, &exitCode, argv0, args] {
        std::vector<CodeplugRecord> records;
        // Each path gets a fresh context, so nothing from opening the first file carries over into
        // the second.
        for (const std::string& path : {args->first, args->second}) {
            // The version test of an ordinary open first; then the record
            // as the file holds it, before any load-time rule.
            AppContext context = MakeContext(options, argv0);
            StderrNotifier notifier(context);
            if (int opened = OpenCodeplug(context, path, notifier); opened != ExitDone) {
                exitCode = opened;
                return;
            }
            std::error_code error;
            // After OpenCodeplug has accepted the file, the record is read again straight from the
            // path. That way the comparison sees the file's own values.
            auto record = ReadRecordFromFile(path, &error);
            if (!record) {
                PrintFileError(path, error);
                exitCode = ExitFile;
                return;
            }
            records.push_back(*record);
        }
        // records holds exactly two entries here, because any failure above returned early.
        const std::vector<CodeplugChange> changes = DiffCodeplugs(records[0], records[1]);
        if (args->json) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const CodeplugChange& change : changes) {
                list.push_back({{"block", change.block},
                                {"field", change.field},
                                {"change", KindName(change.kind)},
                                {"a", change.before},
                                {"b", change.after}});
            }
            // In JSON each change carries keys a and b for the values in the first and second
            // file.
            std::cout << list.dump(2) << '\n';
        } else {
            std::cout << FormatCodeplugChanges(changes);
        }
        // ExitDifferent is set only when --exit-code is given and changes is non-empty. Identical
        // files, or differences without the flag, give ExitDone.
        exitCode = args->exitCodeOnDifference && !changes.empty() ? ExitDifferent : ExitDone;
    });
}

} // namespace krv::cli
