// set: change one channel value exactly as the channel editors do, then save.

#include "cli/commands.h"
#include "core/channels/channel_update.h"
#include "core/files/codeplug_file.h"

namespace krv::cli {

void AddSetCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand("set", "Change one channel value as the channel editors do");
    struct Args {
        std::string file;
        int channel = 0;
        int field = 0;
        std::string value;
        bool offsetFrequency = false;
    };
    auto args = std::make_shared<Args>();
    command->add_option("FILE", args->file, "the .dat file to change")->required();
    command->add_option("CHANNEL", args->channel, "channel number")->required()->check(CLI::Range(1, 128));
    command->add_option("FIELD", args->field, "field number 1-22")->required()->check(CLI::Range(1, 22));
    command->add_option("VALUE", args->value, "the value as an editor passes it (may be empty)")->required();
    command->add_flag("--offset-frequency", args->offsetFrequency,
                      "transmit frequencies are entered as offsets");
    command->callback([&options, &exitCode, argv0, args] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        if (int opened = OpenCodeplug(context, args->file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        CheckChannelOfBand(context, "CHANNEL", args->channel);
        ChannelEditContext edit{context.codeplug.Working, context.state.Band, args->offsetFrequency,
                                &notifier, nullptr};
        ApplyChannelValue(edit, args->channel, args->field, args->value);
        exitCode = SaveFile(context, &notifier).Ok() ? ExitDone : ExitFile;
    });
}

} // namespace krv::cli
