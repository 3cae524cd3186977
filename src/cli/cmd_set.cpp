// set: change one channel value exactly as the channel editors do, then save.
// A value no editor could give is refused and the file stays as it was.

#include "cli/commands.h"
#include "core/channels/channel_update.h"
#include "core/shell/document_file.h"

namespace krv::cli {

void AddSetCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand("set", "Change one channel value as the channel editors do");
    // One shared Args object holds every positional value and the flag for the callback; channel 0
    // and the empty strings are only defaults, because every positional is required.
    struct Args {
        std::string file;
        int channel = 0;
        std::string field;
        std::string value;
        bool offsetFrequency = false;
    };
    auto args = std::make_shared<Args>();
    command->add_option("FILE", args->file, "the .dat file to change")->required();
    // CLI11 accepts 1 to 128 here; the tighter limit of the opened codeplug's band is checked in
    // the callback, once the file is open.
    command->add_option("CHANNEL", args->channel, "channel number")
        ->required()
        ->check(CLI::Range(1, 128));
    command
        ->add_option("FIELD", args->field,
                     "the field's number 1-22 or its name (RxFreq, RxTone, ...)")
        ->required()
        ->check([](const std::string& text) {
            // The field is validated at parse time, so the callback can dereference
            // FindChannelField's result without a null check.
            return FindChannelField(text) != nullptr ? std::string()
                                                     : "not a channel field: " + text;
        });
    command
        ->add_option("VALUE", args->value,
                     "the value as an editor passes it: a list position, 0 or 1 for a check "
                     "box, a frequency, a name (may be empty)")
        ->required();
    command->add_flag("--offset-frequency", args->offsetFrequency,
                      "transmit frequencies are entered as offsets");
    command->callback([&options, &exitCode, argv0, args] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        if (int opened = OpenCodeplug(context, args->file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        // A channel beyond the band throws CLI::ValidationError from inside the callback; main
        // catches it as a CLI::ParseError and exits with ExitUsage, and nothing is saved.
        CheckChannelOfBand(context, "CHANNEL", args->channel);
        // The --offset-frequency flag travels in this context and decides how a transmit-frequency
        // VALUE is read.
        ChannelEditContext edit{context.codeplug.Working, context.state.Band, args->offsetFrequency,
                                &notifier, nullptr};
        const ChannelField field = FindChannelField(args->field)->field;
        // Only what an editor could give goes in; anything else leaves the
        // file as it was.
        const ChannelValueCheck check = CheckEditorValue(edit, args->channel, field, args->value);
        if (!check.Ok()) {
            PrintError(context, check.refusal->messageId, check.refusal->arguments);
            // A VALUE that is not a frequency counts as a usage error, and any other refusal gives
            // ExitRefused; either way the function returns before ApplyChannelValue, so the file
            // is left unchanged.
            exitCode = check.notAFrequency ? ExitUsage : ExitRefused;
            return;
        }
        ApplyChannelValue(edit, args->channel, field, check.value);
        exitCode = SaveFile(context, &notifier).Ok() ? ExitDone : ExitFile;
    });
}

} // namespace krv::cli
