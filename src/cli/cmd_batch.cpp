// batch: one batch channel set-up run over a file, as the program's batch
// window applies it. Each option switches its item on; every value is
// checked as the window's box would take it (keys and length) and then
// normalised as leaving that box does.

#include "cli/commands.h"
#include "core/channels/batch.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/shell/document_file.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <random>

namespace krv::cli {
namespace {

// Always returns at least one part, since an empty text gives one empty part. Empty parts stay in
// place: "a,,b" gives three parts, and a trailing comma adds an empty last part. On the last part
// comma is npos, and substr clamps the length to the text's end.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// Throws CLI11's ValidationError, which the parser reports against the option, for example "'x1'
// is not up to 6 digits". Being noreturn lets callers fall through without a return.
[[noreturn]] void Malformed(const std::string& option, const std::string& value,
                            const std::string& expected) {
    throw CLI::ValidationError(option, "'" + value + "' is not " + expected);
}

// A value as the window's box takes it: only its keys, at most its length.
std::string Input(const std::string& option, const std::string& value, const BatchInputRule& rule,
                  bool required = true) {
    // An empty value passes only when required is false, which only the name texts use. Any value
    // must then pass FitsInput for the rule's keys and length.
    if ((required && value.empty()) || !FitsInput(rule, value)) {
        const char* keys = rule.Keys == BatchKeys::Digits           ? "digits"
                           : rule.Keys == BatchKeys::DigitsAndPoint ? "digits and '.'"
                                                                    : "letters and digits";
        Malformed(option, value, "up to " + std::to_string(rule.MaxLength) + " " + keys);
    }
    return value;
}

int Number(const std::string& option, const std::string& value, int low, int high) {
    // The digits-only test refuses signs such as "-1". At most 6 digits keeps std::stoi inside
    // int, and "007" reads as 7.
    if (value.empty() || value.size() > 6 ||
        value.find_first_not_of("0123456789") != std::string::npos || std::stoi(value) < low ||
        std::stoi(value) > high) {
        Malformed(option, value,
                  "a number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return std::stoi(value);
}

// The optional last part of a stepped value: "down", or "up" (the default).
bool Down(const std::string& option, const std::vector<std::string>& parts, std::size_t at) {
    // No part at that position means "up". A word other than up or down, or any part after it, is
    // refused. For example {"145","12.5","down"} at 2 gives true.
    if (parts.size() <= at) {
        return false;
    }
    if (parts.size() > at + 1 || (parts[at] != "down" && parts[at] != "up")) {
        Malformed(option, parts[at], "'up' or 'down' at the end");
    }
    return parts[at] == "down";
}

void Arity(const std::string& option, const std::vector<std::string>& parts, std::size_t least,
           std::size_t most, const std::string& form) {
    if (parts.size() < least || parts.size() > most) {
        throw CLI::ValidationError(option, "expects " + form);
    }
}

void ParseRange(BatchSettings& s, const std::string& value) {
    // The split is at the first dash. A given range switches AllChannels off, and both ends must
    // pass as channel numbers.
    const std::size_t dash = value.find('-');
    if (dash == std::string::npos) {
        Malformed("--range", value, "FIRST-LAST");
    }
    s.AllChannels = false;
    s.FirstChannel = Input("--range", value.substr(0, dash), kChannelNumberRule);
    s.LastChannel = Input("--range", value.substr(dash + 1), kChannelNumberRule);
}

void ParseRx(BatchSettings& s, const std::string& value) {
    const auto parts = SplitCommas(value);
    Arity("--rx", parts, 2, 3, "START,STEP[,down]");
    s.RxStart = Input("--rx", parts[0], kFrequencyRule);
    s.RxStep = Input("--rx", parts[1], kStepRule);
    s.RxDown = Down("--rx", parts, 2);
}

void ParseTx(BatchSettings& s, const std::string& value) {
    const auto parts = SplitCommas(value);
    const std::string form = "default, offset,+MHZ, offset,-MHZ or start,MHZ,STEP[,down]";
    // parts[0] always exists because SplitCommas never returns an empty list.
    if (parts[0] == "default") {
        Arity("--tx", parts, 1, 1, form);
        s.TxMode = BatchTxMode::Default;
    } else if (parts[0] == "offset") {
        Arity("--tx", parts, 2, 2, form);
        const std::string& signed_ = parts[1];
        if (signed_.empty() || (signed_[0] != '+' && signed_[0] != '-')) {
            Malformed("--tx", signed_, "an offset with its sign (+ or -)");
        }
        s.TxMode = BatchTxMode::Offset;
        // The sign is split off the offset: "+0.6" gives OffsetMinus false and Offset "0.6".
        s.OffsetMinus = signed_[0] == '-';
        s.Offset = Input("--tx", signed_.substr(1), kOffsetRule);
    } else if (parts[0] == "start") {
        Arity("--tx", parts, 3, 4, form);
        s.TxMode = BatchTxMode::Start;
        s.TxStart = Input("--tx", parts[1], kFrequencyRule);
        s.TxStep = Input("--tx", parts[2], kStepRule);
        s.TxDown = Down("--tx", parts, 3);
    } else {
        Malformed("--tx", value, form);
    }
}

// POS,INTERVAL[,down] or random into one tone item's inputs.
void ParseTone(const std::string& option, const std::string& value, bool& random, int& start,
               std::string& interval, bool& down) {
    // "random" only sets the flag; start, interval and direction keep the values they had.
    if (value == "random") {
        random = true;
        return;
    }
    const auto parts = SplitCommas(value);
    Arity(option, parts, 2, 3, "random or POS,INTERVAL[,down]");
    random = false;
    // The position counts from 0, so the last valid one is kToneListSize - 1.
    start = Number(option, parts[0], 0, kToneListSize - 1);
    interval = Input(option, parts[1], kIntervalRule);
    down = Down(option, parts, 2);
}

void ParseName(BatchSettings& s, const std::string& value) {
    const auto parts = SplitCommas(value);
    const std::string form = "fixed,TEXT or number,PREFIX,START,STEP[,down]";
    if (parts[0] == "fixed") {
        Arity("--name", parts, 2, 2, form);
        s.NameMode = BatchNameMode::Fixed;
        // The fixed text and the number prefix may be empty; the start and step may not.
        s.NameText = Input("--name", parts[1], kNameTextRule, false);
    } else if (parts[0] == "number") {
        Arity("--name", parts, 4, 5, form);
        s.NameMode = BatchNameMode::Number;
        s.NameText = Input("--name", parts[1], kNameTextRule, false);
        s.NameStart = Input("--name", parts[2], kNameNumberRule);
        s.NameStep = Input("--name", parts[3], kNameNumberRule);
        s.NameDown = Down("--name", parts, 4);
    } else {
        Malformed("--name", value, form);
    }
}

// An empty optional means the option was not given. Each given option switches its batch item on.
struct BatchArgs {
    std::string file;
    std::optional<std::string> range, rx, tx, rxTone, txTone, name, id;
    bool clearOutside = false;
    // Items 6..13, then 14..20, as given.
    std::array<std::optional<std::string>, kBatchListCount> lists;
    std::array<std::optional<int>, kBatchCheckCount> checks;
    std::optional<std::uint32_t> seed;
};

constexpr std::array<const char*, kBatchListCount> kListOptions = {
    "--power",     "--opt-signal",   "--ptt-id", "--bandwidth",
    "--busy-lock", "--reverse-mode", "--call",   "--relation"};
constexpr std::array<const char*, kBatchCheckCount> kCheckOptions = {
    "--scan-skip", "--scramble", "--tx-inhibit", "--talkaround",
    "--reverse",   "--whisper",  "--compander"};

// The settings the options ask for; everything that needs no file is
// checked here, before the file is opened.
BatchSettings SettingsFromOptions(const BatchArgs& a, const BandContext& band) {
    BatchSettings s = DefaultBatchSettings(band, {});
    // A flag of 1 in Items is what switches an item on for ApplyBatch.
    const auto on = [&s](int item) { s.Items[static_cast<std::size_t>(item)] = 1; };
    if (a.range) {
        ParseRange(s, *a.range);
    }
    s.ClearOutside = a.clearOutside;
    if (a.rx) {
        on(BatchItemRxFreq);
        ParseRx(s, *a.rx);
    }
    if (a.tx) {
        on(BatchItemTxFreq);
        ParseTx(s, *a.tx);
    }
    if (a.rxTone) {
        on(BatchItemRxTone);
        ParseTone("--rx-tone", *a.rxTone, s.RxToneRandom, s.RxToneStart, s.RxToneInterval,
                  s.RxToneDown);
    }
    if (a.txTone) {
        on(BatchItemTxTone);
        // "default" skips the tone parsing, so the transmit tone's other fields keep their
        // defaults.
        s.TxToneDefault = *a.txTone == "default";
        if (!s.TxToneDefault) {
            ParseTone("--tx-tone", *a.txTone, s.TxToneRandom, s.TxToneStart, s.TxToneInterval,
                      s.TxToneDown);
        }
    }
    if (a.name) {
        on(BatchItemName);
        ParseName(s, *a.name);
    }
    for (int i = 0; i < kBatchListCount; ++i) {
        const int item = kFirstListItem + i;
        if (const auto& value = a.lists[static_cast<std::size_t>(i)];
            value && item != BatchItemCall) {
            on(item);
            // The list position must lie from 0 to the item's list size minus 1.
            s.List(item) = Number(kListOptions[static_cast<std::size_t>(i)], *value, 0,
                                  BatchListSize(item) - 1);
        }
    }
    for (int i = 0; i < kBatchCheckCount; ++i) {
        if (const auto& value = a.checks[static_cast<std::size_t>(i)]) {
            on(kFirstCheckItem + i);
            // CLI::Range already limits the value to 0 or 1, so this maps it to false or true.
            s.Check(kFirstCheckItem + i) = *value != 0;
        }
    }
    return s;
}

// The options whose valid values depend on the file: the start ID's length
// and the memories a channel can call.
void AddFileOptions(BatchSettings& s, const BatchArgs& a, const CodeplugRecord& record) {
    if (a.id) {
        s.Items[BatchItemIdCode] = 1;
        const auto parts = SplitCommas(*a.id);
        Arity("--id", parts, 2, 3, "START,INTERVAL[,down]");
        // The start ID's allowed length comes from the record, so it can only be checked once the
        // file is open.
        s.IdStart = Input("--id", parts[0], StartIdRule(record));
        s.IdInterval = Input("--id", parts[1], kIdIntervalRule);
        s.IdDown = Down("--id", parts, 2);
    }
    const auto& call = a.lists[BatchItemCall - kFirstListItem];
    if (call) {
        s.Items[BatchItemCall] = 1;
        const std::vector<int> choices = CallChoices(record);
        // The memory must first be a number from 0 to 16 and then one of the record's CallChoices.
        const int memory = Number("--call", *call, 0, 16);
        if (std::find(choices.begin(), choices.end(), memory) == choices.end()) {
            Malformed("--call", *call, "0 or an auto-dial memory that holds digits");
        }
        s.List(BatchItemCall) = memory;
    }
}

// Removed channels come first. Created and changed ones are then merged and sorted by channel
// number.
void PrintReport(const BatchReport& report) {
    for (int n : report.Removed) {
        std::cout << "channel " << n << ": removed\n";
    }
    std::vector<std::pair<int, const char*>> lines;
    for (int n : report.Created) {
        lines.emplace_back(n, "created");
    }
    for (int n : report.Changed) {
        lines.emplace_back(n, "changed");
    }
    std::sort(lines.begin(), lines.end());
    for (const auto& [n, what] : lines) {
        std::cout << "channel " << n << ": " << what << '\n';
    }
}

} // namespace

void AddBatchCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0) {
    auto* command = app.add_subcommand(
        "batch", "Set up a range of channels in one run, as the batch window does");
    // The callback runs after this function has returned, so the shared pointer keeps alive the
    // fields the parsed options write into.
    auto args = std::make_shared<BatchArgs>();
    command->add_option("FILE", args->file, "the .dat file to change")->required();
    command->add_option("--range", args->range,
                        "channels A-B (default: all; a reversed range is swapped)");
    command->add_flag("--clear-outside", args->clearOutside,
                      "delete the channels outside the range");
    command->add_option("--rx", args->rx,
                        "receive START,STEP[,down] (MHz, kHz); creates missing channels");
    command->add_option("--tx", args->tx,
                        "default | offset,+MHZ | offset,-MHZ | start,MHZ,STEP[,down]");
    command->add_option("--rx-tone", args->rxTone,
                        "random | POS,INTERVAL[,down] (tone list position 0-1074)");
    command->add_option("--tx-tone", args->txTone, "default | random | POS,INTERVAL[,down]");
    command->add_option("--name", args->name, "fixed,TEXT | number,PREFIX,START,STEP[,down]");
    command->add_option("--id", args->id, "ID codes START,INTERVAL[,down]");
    const char* listHelp[] = {"transmit power list position",
                              "optional signalling list position",
                              "PTT ID list position",
                              "bandwidth list position",
                              "busy channel lockout position",
                              "reverse / talkaround list position",
                              "auto-dial memory number, 0 for none",
                              "signalling relation list position"};
    for (std::size_t i = 0; i < kListOptions.size(); ++i) {
        command->add_option(kListOptions[i], args->lists[i], listHelp[i])->type_name("N");
    }
    for (std::size_t i = 0; i < kCheckOptions.size(); ++i) {
        command->add_option(kCheckOptions[i], args->checks[i], "switch the field off or on")
            ->check(CLI::Range(0, 1))
            ->type_name("0|1");
    }
    command->add_option("--seed", args->seed, "seed of the random tones, for a repeatable run");
    // options and exitCode are captured by reference, so they must outlive the parse that runs
    // this callback.
    command->callback([&options, &exitCode, argv0, args] {
        AppContext context = MakeContext(options, argv0);
        StderrNotifier notifier(context);
        // A malformed option is refused before the file is even read. The
        // band only decides the start frequencies' defaults, and an item
        // that steps frequencies always brings its own start.
        BatchSettings settings = SettingsFromOptions(*args, MakeBand(kWideBandText));
        // A non-zero result is already an exit code and has been reported by then.
        if (int opened = OpenCodeplug(context, args->file, notifier); opened != ExitDone) {
            exitCode = opened;
            return;
        }
        const BandContext& band = context.state.Band;
        // A fixed-plan file is refused with its band text, and nothing is changed or saved.
        if (band.IsFixedPlan()) {
            PrintError(context, msg::BatchFixedPlanRefused, {band.BandText});
            exitCode = ExitRefused;
            return;
        }
        AddFileOptions(settings, *args, context.codeplug.Working);
        // Normalising follows AddFileOptions so that the ID values are normalised too.
        NormaliseBatchInputs(settings, band);

        // Without --seed the clock seeds the generator, so two runs differ; with --seed, the same
        // seed gives the same random tones.
        const auto seed = args->seed.value_or(static_cast<std::uint32_t>(
            std::chrono::system_clock::now().time_since_epoch().count()));
        std::mt19937 generator(seed);
        // u in [0, 1) from 32 bits, the same on every platform for a seed.
        BatchRandom random = [&generator] {
            // mt19937 gives 0 to 2^32 - 1, so u stays below 1; for example 2147483648 gives 0.5.
            return static_cast<double>(generator()) / 4294967296.0;
        };
        ChannelEditContext edit{context.codeplug.Working, band, false, &notifier, nullptr};
        const BatchReport report = ApplyBatch(edit, settings, random);
        // The report goes to stdout only after the save succeeds, so a failed save prints no
        // channel lines.
        if (!SaveFile(context, &notifier).Ok()) {
            exitCode = ExitFile;
            return;
        }
        PrintReport(report);
        exitCode = ExitDone;
    });
}

} // namespace krv::cli
