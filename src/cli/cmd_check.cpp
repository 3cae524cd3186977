// check: every stored value an editor of the program would show or store
// differently, before a codeplug from another source goes into a radio.

#include "cli/commands.h"
#include "core/shell/codeplug_check.h"
#include "core/shell/document_file.h"

#include <nlohmann/json.hpp>

namespace krv::cli {

// Registers check, which lists findings for the record as stored. Without --fix it exits ExitFound
// when there is at least one finding.
void AddCheckCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "check", "List every stored value the editors would show or store differently; exit 4 "
                 "when there is one");
    struct Args {
        std::string file;
        bool fix = false;
        bool json = false;
    };
    auto args = std::make_shared<Args>();
    command->add_option("FILE", args->file, "the .dat file")->required();
    command->add_flag("--fix", args->fix, "apply every correction and save the file");
    command->add_flag("--json", args->json, "print the findings as a JSON array");
    command->callback([&options, &exitCode, argv0, args] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        if (int opened = OpenCodeplug(context, args->file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        // The record as the file holds it, before the rules a load applies.
        const CodeplugRecord& stored = context.codeplug.Snapshot;
        const BandContext& band = context.state.Band;
        // Findings come from Snapshot rather than Working, so values that a load's rules would
        // already have changed still show up.
        const std::vector<CheckFinding> findings = CheckCodeplug(stored, band);
        if (args->json) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            // The lookup captures context by reference and is used only inside this callback,
            // while context is alive.
            const MessageLookup lookup = [&context](int id) {
                return context.messages.GetMessage(id);
            };
            for (const CheckFinding& finding : findings) {
                list.push_back({{"block", finding.block},
                                {"field", finding.field},
                                {"stored", finding.stored},
                                {"editor", finding.editor},
                                {"item", ItemText(finding.item, lookup)},
                                {"message", finding.messageId},
                                {"text", CheckFindingText(finding, context.messages)}});
            }
            // ordered_json keeps the keys of each finding in insertion order, and dump(2) indents
            // by two spaces.
            std::cout << list.dump(2) << '\n';
        } else {
            for (const CheckFinding& finding : findings) {
                std::cout << CheckFindingText(finding, context.messages) << '\n';
            }
        }
        // Without --fix, the exit code says only whether findings exist: none gives ExitDone, one
        // or more gives ExitFound.
        if (!args->fix) {
            exitCode = findings.empty() ? ExitDone : ExitFound;
            return;
        }
        // Working is reset to the stored snapshot, so the fixes apply to the same values that were
        // checked.
        context.codeplug.Working = stored;
        // When FixCodeplug returns false, nothing is saved and the exit is ExitDone.
        if (!FixCodeplug(context.codeplug.Working, band)) {
            exitCode = ExitDone;
            return;
        }
        // With --fix, the exit code comes from the save, not from how many findings there were.
        exitCode = SaveFile(context, &notifier).Ok() ? ExitDone : ExitFile;
    });
}

} // namespace krv::cli
