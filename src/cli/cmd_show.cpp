// show: print a codeplug as readable tables, or its record as JSON.

#include <cstdio>
#include <iomanip>

#include "cli/commands.h"
#include "core/files/codeplug_file.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "json/codeplug_json.h"

namespace krv::cli {
namespace {

// Stored text is trimmed by TrimField and converted from Latin-1 to UTF-8 before it is printed.
std::string Shown(const std::string& stored) {
    return Latin1ToUtf8(TrimField(stored));
}

// A stored list position as the grid shows it: the item at that position,
// item 0 for a value outside the list.
std::string ItemText(const AppContext& context, std::initializer_list<int> items, int position) {
    // Any position outside the list falls back to item 0; with the three power items, TxPower 5 or
    // -1 both print as the low-power text, and 2 prints the high-power text.
    const auto index = position >= 0 && position < static_cast<int>(items.size()) ? position : 0;
    return context.Text(*(items.begin() + index));
}

// Prints from the Working record, in the opened band: a summary line, one row per used channel,
// the FM presets, then the optional-feature values and the embedded message.
void PrintTables(const AppContext& context) {
    const CodeplugRecord& record = context.codeplug.Working;
    const BandContext& band = context.state.Band;
    std::cout << "Model " << context.state.ModelWord << ", band " << band.BandText << ", "
              << record.ChannelCount
              << (record.ChannelCount == 1 ? " channel\n\n" : " channels\n\n");
    // std::left stays set on cout, so every setw below pads its value on the right; each header's
    // width equals the width of its column in the rows (5, 11, 5, 11, 8, 8, 8, 7, 8, 9).
    std::cout << std::left << std::setw(5) << "CH" << std::setw(11) << "RX MHz" << std::setw(5)
              << "DUP" << std::setw(11) << "TX MHz" << std::setw(8) << "NAME" << std::setw(8)
              << "DECODE" << std::setw(8) << "ENCODE" << std::setw(7) << "POWER" << std::setw(8)
              << "BW" << std::setw(9) << "SCAN"
              << "TX INHIBIT\n";
    // Only the first UsedCount entries are listed, through pointers, so the record itself is never
    // reordered.
    std::vector<const ChannelEntry*> entries;
    for (int i = 0; i < record.UsedCount(); ++i) {
        entries.push_back(&record.Channels[static_cast<std::size_t>(i)]);
    }
    // Rows come out in channel-number order; stable_sort keeps the stored order of entries with
    // equal numbers.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const ChannelEntry* a, const ChannelEntry* b) { return a->Number < b->Number; });
    for (const ChannelEntry* e : entries) {
        std::cout << std::setw(5) << e->Number << std::setw(11)
                  << DigitsToFreq(e->RxFreq.Raw(), band, nullptr) << std::setw(5)
                  << DuplexToText(e->Duplex, band) << std::setw(11)
                  << TxColumnText(e->RxFreq.Raw(), e->Offset.Raw(), e->Duplex, false, band, nullptr)
                  << std::setw(8) << Shown(e->Name.Raw()) << std::setw(8)
                  << ToneText(e->RxTone, context.Text(msg::ChannelListOff)) << std::setw(8)
                  << ToneText(e->TxTone, context.Text(msg::ChannelListOff)) << std::setw(7)
                  << ItemText(context,
                              {msg::GridPowerLow, msg::GridPowerMiddle, msg::GridPowerHigh},
                              e->TxPower)
                  << std::setw(8)
                  << ItemText(context,
                              {msg::GridBandwidthWide, msg::GridBandwidthMiddle,
                               msg::GridBandwidthNarrow},
                              e->Bandwidth)
                  << std::setw(9)
                  << ItemText(context, {msg::GridScanIncluded, msg::GridScanSkipped}, e->ScanSkip)
                  << (e->TxInhibit != 0 ? "yes" : "no") << '\n';
    }
    std::cout << "\nFM presets:";
    bool any = false;
    // Only presets whose Empty is 0 are printed, with their 1-based position; if only the third is
    // set, the line reads "FM presets: 3=" followed by its frequency, and if none is set it reads
    // "FM presets: none".
    for (int k = 0; k < kFmPresetCount; ++k) {
        const FmPreset& preset = record.FmPresets[static_cast<std::size_t>(k)];
        if (preset.Empty == 0) {
            std::cout << ' ' << (k + 1) << '=' << DigitsToFreq(preset.Freq.Raw(), band, nullptr);
            any = true;
        }
    }
    std::cout << (any ? "\n" : " none\n");
    const OptFeatBlock& opt = record.OptFeat;
    std::cout << "Power-on text: \"" << Shown(opt.PowerOnText.Raw()) << "\"\n"
              << "Work channel " << opt.UhfWorkChannel << ", direct channels " << opt.DirectChannel1
              << " and " << opt.DirectChannel2 << ", FM work preset " << opt.FmWorkChannel << '\n'
              << "Embedded message:";
    // Each embedded-message line is printed trimmed and in quotes, so an empty line shows as "".
    for (const auto& line : record.EmbMsg) {
        std::cout << " \"" << Shown(line.Raw()) << '"';
    }
    std::cout << '\n';
}

} // namespace

void AddShowCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand("show", "Print a codeplug, or its record as JSON");
    // Shared pointers keep the option values alive for the callback that CLI11 runs during parse.
    auto json = std::make_shared<bool>(false);
    auto file = std::make_shared<std::string>();
    command->add_flag("--json", *json, "print the record as JSON");
    command->add_option("FILE", *file, "the .dat file")->required();
    command->callback([&options, &exitCode, argv0, json, file] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        // The file is opened through the version test even for --json, so a missing or foreign
        // file is refused the same way in both modes.
        if (int opened = OpenCodeplug(context, *file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        if (*json) {
            // The record as the file holds it, before any load-time rule.
            std::error_code error;
            // For JSON the file is read a second time, raw, instead of using the record that
            // OpenCodeplug loaded.
            auto record = ReadRecordFromFile(*file, &error);
            if (!record) {
                PrintFileError(*file, error);
                exitCode = ExitFile;
                return;
            }
            // dump(2) indents the JSON by two spaces.
            std::cout << RecordToJson(*record).dump(2) << '\n';
        } else {
            PrintTables(context);
        }
        exitCode = ExitDone;
    });
}

} // namespace krv::cli
