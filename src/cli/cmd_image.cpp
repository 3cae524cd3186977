// image: the radio image a write would send, for checking without a radio.

#include "cli/commands.h"
#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/link/radio_image.h"

namespace krv::cli {

void AddImageCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "image", "Write the 5120-byte radio image (addresses 0x0000-0x13FF) a write would send");
    auto file = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    command->add_option("FILE", *file, "the .dat file")->required();
    command->add_option("OUT", *out, "the image file to write")->required();
    command->callback([&options, &exitCode, argv0, file, out] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        if (int opened = OpenCodeplug(context, *file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        const CodeplugRecord& codeplug = context.codeplug.Working;
        // A value that does not fit its bits would not be written either.
        if (const auto outOfRange = link::OutOfRangeWriteFields(codeplug); !outOfRange.empty()) {
            std::string names;
            for (const std::string& name : outOfRange) {
                names += (names.empty() ? "" : ", ") + name;
            }
            PrintError(context, msg::WriteValuesOutOfRange, {names});
            exitCode = ExitRefused;
            return;
        }
        link::RadioMemory memory;
        link::FillImage(memory);
        link::BuildWriteImage(codeplug, memory);
        // Through a temporary file: a failed write leaves an earlier image whole.
        const std::string_view bytes(reinterpret_cast<const char*>(memory.RadioImage.data()),
                                     memory.RadioImage.size());
        if (std::error_code error; !WriteFileAtomically(*out, bytes, &error)) {
            PrintFileError(*out, error);
            exitCode = ExitFile;
            return;
        }
        exitCode = ExitDone;
    });
}

} // namespace krv::cli
