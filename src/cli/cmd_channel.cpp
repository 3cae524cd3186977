// channel: the channel list commands of the program's channel menu, run on a
// file and saved. The habits the program would ask about are options here.

#include "cli/commands.h"
#include "core/channels/list_operations.h"
#include "core/lang/message_ids.h"
#include "core/shell/document_file.h"

#include <functional>
#include <memory>

namespace krv::cli {
namespace {

// Holds the values that the channel subcommands parse into. All four actions share one instance,
// and each action reads only the fields its own options fill.
struct ChannelArgs {
    std::string file;
    int number = 0;
    int target = 0;
    std::string direction;
    bool closeGap = false;
    bool insert = false;
};

using ListOperation = std::function<int(AppContext&, ChannelEditContext&)>;

// Opens the file, checks the channel numbers against its band, runs the
// operation and saves the file in one atomic write.
int RunOnFile(const GlobalOptions& options, const char* argv0, const ChannelArgs& args,
              const std::vector<std::pair<const char*, int>>& numbers,
              const ListOperation& operation) {
    // Any code from OpenCodeplug other than ExitDone is returned as is, so the checks, the
    // operation and the save run only on a file that opened.
    AppContext context = MakeContext(options, argv0);
    StderrNotifier notifier(context);
    if (int opened = OpenCodeplug(context, args.file, notifier); opened != ExitDone) {
        return opened;
    }
    for (const auto& [argument, number] : numbers) {
        CheckChannelOfBand(context, argument, number);
    }
    // The edit context refers to context.codeplug.Working and the band from the open, so the save
    // below writes whatever the operation changed in place.
    ChannelEditContext edit{context.codeplug.Working, context.state.Band, false, &notifier,
                            nullptr};
    // An operation that refuses returns its own code and skips SaveFile, so the file on disk stays
    // as it was.
    if (int done = operation(context, edit); done != ExitDone) {
        return done;
    }
    // A failed save becomes ExitFile.
    return SaveFile(context, &notifier).Ok() ? ExitDone : ExitFile;
}

// Each channel number is required, and CLI11 limits it to 1..kMaxChannels before any callback
// runs; for example, 0 is rejected at parse time.
CLI::Option* AddNumber(CLI::App* command, const char* name, int& value, const char* what) {
    return command->add_option(name, value, what)->required()->check(CLI::Range(1, kMaxChannels));
}

} // namespace

void AddChannelCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "channel",
        "Insert, delete, move or copy whole channels as the channel menu does, then save");
    // Exactly one action must follow. FILE belongs to the parent command, so it is already set
    // when the action's callback runs.
    command->require_subcommand(1);
    // One shared ChannelArgs can serve every action because only one action runs per invocation.
    auto args = std::make_shared<ChannelArgs>();
    command->add_option("FILE", args->file, "the .dat file to change")->required();

    // Each action runs when its words are complete; the file was read first.
    auto run = [&options, &exitCode, argv0, args](std::vector<std::pair<const char*, int>> numbers,
                                                  ListOperation operation) {
        // Each pair of argument name and value in numbers is handed to CheckChannelOfBand inside
        // RunOnFile. The result becomes the process exit code.
        exitCode = RunOnFile(options, argv0, *args, numbers, operation);
    };

    auto* insert = command->add_subcommand(
        "insert",
        "Make channel N empty: channels N and up move one higher, the band's last is dropped");
    AddNumber(insert, "N", args->number, "channel number");
    insert->callback([run, args] {
        run({{"N", args->number}}, [args](AppContext&, ChannelEditContext& edit) {
            InsertChannel(edit, args->number);
            return int{ExitDone};
        });
    });

    auto* remove = command->add_subcommand("delete", "Empty channel N");
    AddNumber(remove, "N", args->number, "channel number");
    // closeGap stays false unless the flag is given, and DeleteChannel receives it as is.
    remove->add_flag("--close-gap", args->closeGap, "the channels above N then move one lower");
    remove->callback([run, args] {
        run({{"N", args->number}}, [args](AppContext&, ChannelEditContext& edit) {
            DeleteChannel(edit, args->number, args->closeGap);
            return int{ExitDone};
        });
    });

    auto* move = command->add_subcommand("move", "Swap channel N with its neighbour below (up) or "
                                                 "above (down), wrapping at the band's ends");
    AddNumber(move, "N", args->number, "channel number");
    move->add_option("DIRECTION", args->direction, "up or down")
        ->required()
        ->check(CLI::IsMember({"up", "down"}));
    move->callback([run, args] {
        run({{"N", args->number}}, [args](AppContext&, ChannelEditContext& edit) {
            // The IsMember check on DIRECTION lets only "up" or "down" through, so the else branch
            // always means down.
            if (args->direction == "up") {
                MoveChannelUp(edit, args->number);
            } else {
                MoveChannelDown(edit, args->number);
            }
            return int{ExitDone};
        });
    });

    auto* copy = command->add_subcommand("copy", "Copy channel N and paste it onto channel M");
    AddNumber(copy, "N", args->number, "the channel to copy");
    AddNumber(copy, "M", args->target, "the channel to paste onto");
    copy->add_flag("--insert", args->insert, "make room first: channels M and up move one higher");
    copy->callback([run, args] {
        run({{"N", args->number}, {"M", args->target}},
            [args](AppContext& context, ChannelEditContext& edit) {
                // The clipboard is local to this call, so copy and paste happen within one
                // command. When the source leaves it empty (Full false), the paste is skipped and
                // ExitRefused prevents the save.
                ChannelClipboard clipboard;
                CopyChannel(edit.record, clipboard, args->number);
                if (!clipboard.Full) {
                    PrintError(context, msg::ChannelNothingToCopy, {std::to_string(args->number)});
                    return int{ExitRefused};
                }
                // args->insert is passed through, so the --insert flag decides whether
                // PasteChannel makes room at M.
                PasteChannel(edit, clipboard, args->target, args->insert);
                return int{ExitDone};
            });
    });
}

} // namespace krv::cli
