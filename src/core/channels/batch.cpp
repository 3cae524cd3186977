/*
 * Batch channel runs: ApplyBatch settles the channel range, normalises the inputs of the items
 * that are on, can clear channels outside the range, then walks each number in the range. For each
 * number it creates or updates the receive frequency and hands the entry to WriteValues for the
 * other groups that are switched on. Stepped values use k, the channel's distance from the first
 * number. Frequencies are clamped to the band, while tones, name numbers and ID codes wrap within
 * a counter's modulus. The normalisation functions are the rules the inputs apply when left,
 * reused so a run reads the texts in their final form.
 */
#include "core/channels/batch.h"

#include "core/model/codecs.h"
#include "core/model/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace krv {
namespace {

// Compared with a step parsed to two decimals of kHz, so 100000 units is 1000 kHz; a larger step
// is replaced by the text "1000" in LimitStep.
constexpr std::int64_t kMaxStepCentiKHz = 1000 * 100; // 1000 kHz, in 10 Hz units
// Longest texts taken for a numbered name and an ID code; the digits kept from a start also set
// the counter's width and so its modulus.
constexpr int kMaxNameLength = 6;
constexpr int kMaxIdLength = 10;

// Empty text is not all digits, so an empty start or step falls back to its default in
// NumberedName and NumberedId.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// 10 to the power width, the modulus of a counter of that many digits: width 3 gives 1000. Widths
// reaching here are at most kMaxIdLength digits.
std::int64_t PowerOfTen(std::size_t width) {
    std::int64_t value = 1;
    for (std::size_t i = 0; i < width; ++i) {
        value *= 10;
    }
    return value;
}

// start + step * k (or minus when down), brought into [0, modulus) the way a
// counter of fixed width wraps: the tone list, a name number, an ID code.
std::int64_t Wrapped(std::int64_t start, std::int64_t step, int k, bool down,
                     std::int64_t modulus) {
    // The double remainder turns a negative value into its positive residue: start 3, step 5, k 2,
    // down, modulus 10 gives -7, then -7 % 10 = -7, plus 10 is 3, and 3 % 10 = 3.
    const std::int64_t value = down ? start - step * k : start + step * k;
    return ((value % modulus) + modulus) % modulus;
}

// Never cuts: a value wider than width keeps all its digits.
std::string ZeroPadded(std::int64_t value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) {
        text.insert(0, width - text.size(), '0');
    }
    return text;
}

// Stepped frequencies stop at the band's edges rather than wrapping as the counters do.
std::int64_t Clamp(std::int64_t units, const BandContext& band) {
    return std::clamp(units, band.Low, band.High);
}

// A frequency text already normalised; the band's lower edge if it is not.
std::int64_t FreqUnits(std::string_view text, const BandContext& band) {
    return ParseScaled(text, kFreqScale).value_or(band.Low);
}

// kHz text read with two decimals gives 10 Hz units, so 12.5 kHz is 1250; a non-number is a step
// of 0.
std::int64_t StepUnits(std::string_view kHz) {
    return ParseScaled(kHz, 2).value_or(0);
}

// Stores the transmit frequency t of an entry as direction and offset
// magnitude from its receive frequency.
void StoreTransmit(ChannelEntry& entry, std::int64_t rx, std::int64_t tx) {
    // Duplex 2 when transmit lies above receive, 1 below, 0 when equal; the offset is the absolute
    // distance zero-padded to the Offset field's width. Example: rx 14600000 and tx 14540000 give
    // Duplex 1 and a distance of 60000.
    const std::int64_t d = tx - rx;
    entry.Duplex = d > 0 ? 2 : d < 0 ? 1 : 0;
    entry.Offset = ZeroPadded(std::llabs(d), ChannelEntry{}.Offset.Size);
}

int RandomTone(const BatchRandom& random) {
    // Without a random source every random tone is position 0; the clamp keeps a u of 1 or below 0
    // inside the list.
    const double u = random ? random() : 0.0;
    const int tone = static_cast<int>(std::floor(u * kToneListSize));
    return std::clamp(tone, 0, kToneListSize - 1);
}

std::int16_t SteppedTone(int start, std::string_view interval, int k, bool down) {
    // The interval text is parsed on each call; a non-number steps by 0, so every channel gets the
    // start tone.
    return static_cast<std::int16_t>(
        Wrapped(start, ParseIntOr(interval, 0), k, down, kToneListSize));
}

std::string NumberedName(const BatchSettings& s, int k) {
    // A non-digit start counts from "0" with width 1. Otherwise the digits kept set the width, so
    // "007" wraps at 1000 and keeps three digits. Example: NameText "CH", start "01", step "1", k
    // 4 give width 2, value 5 and the name "CH05"; the prefix is cut to 6 minus the width.
    const std::string start = AllDigits(s.NameStart) ? s.NameStart.substr(0, kMaxNameLength) : "0";
    const std::size_t width = start.size();
    const std::int64_t step = AllDigits(s.NameStep) ? std::stoll(s.NameStep) : 0;
    const std::int64_t v = Wrapped(std::stoll(start), step, k, s.NameDown, PowerOfTen(width));
    return s.NameText.substr(0, kMaxNameLength - width) + ZeroPadded(v, width);
}

std::string NumberedId(const BatchSettings& s, int k) {
    // The default start "000" gives width 3 and modulus 1000; start "999" with step 1 at k 1 wraps
    // to "000".
    const std::string start = AllDigits(s.IdStart) ? s.IdStart.substr(0, kMaxIdLength) : "000";
    const std::size_t width = start.size();
    const std::int64_t step = AllDigits(s.IdInterval) ? std::stoll(s.IdInterval) : 0;
    return ZeroPadded(Wrapped(std::stoll(start), step, k, s.IdDown, PowerOfTen(width)), width);
}

// The inputs a run checks again before it writes: those of the items that
// are on and that carry arithmetic.
void NormaliseForApply(BatchSettings& s, const BandContext& band) {
    if (s.On(BatchItemRxFreq)) {
        s.RxStart = NormaliseStartFrequency(s.RxStart, band);
        s.RxStep = StepData(s.RxStep);
    }
    if (s.On(BatchItemTxFreq)) {
        // The offset and the transmit start are only re-checked in the mode that reads them;
        // Default mode reads neither.
        if (s.TxMode == BatchTxMode::Offset) {
            s.Offset = StepDataFree(s.Offset);
        } else if (s.TxMode == BatchTxMode::Start) {
            s.TxStart = NormaliseStartFrequency(s.TxStart, band);
            s.TxStep = StepData(s.TxStep);
        }
    }
    if (s.On(BatchItemRxTone)) {
        s.RxToneInterval = DefaultData(s.RxToneInterval, "0");
    }
    if (s.On(BatchItemTxTone)) {
        s.TxToneInterval = DefaultData(s.TxToneInterval, "0");
    }
    if (s.On(BatchItemIdCode)) {
        s.IdStart = NormaliseStartId(s.IdStart);
        s.IdInterval = NormaliseNumberStep(s.IdInterval, s.IdStart);
    }
}

// Clears every channel of the plan outside [first, last], one entry after
// the other as a single removal does (the slots freed at the end keep what
// the shifts left there). Entries numbered beyond the plan stay.
void ClearOutside(ChannelEditContext& context, int first, int last, std::vector<int>& removed) {
    CodeplugRecord& record = context.record;
    // i advances only when the entry stays: a removal shifts the following entries down into slot
    // i, which is then read again.
    for (int i = 0; i < record.UsedCount();) {
        const int number = record.Channels[static_cast<std::size_t>(i)].Number;
        // Numbers above kMaxChannels are left in place whatever the range.
        if (number <= kMaxChannels && (number < first || number > last)) {
            removed.push_back(number);
            RemoveChannelByNumber(context, number); // the first entry of the number is this one
        } else {
            ++i;
        }
    }
    // Sorted because removals follow table order, not number order.
    std::sort(removed.begin(), removed.end());
}

// The fields items 6..13 (but busy lockout, which goes last) and 14..20 write.
using EntryField = std::int16_t ChannelEntry::*;
// Each list item copies its list position into its field as it stands; no range check happens
// here.
constexpr std::pair<int, EntryField> kListFields[] = {
    {BatchItemTxPower, &ChannelEntry::TxPower},
    {BatchItemOptSignal, &ChannelEntry::OptSignal},
    {BatchItemPttId, &ChannelEntry::PttId},
    {BatchItemBandwidth, &ChannelEntry::Bandwidth},
    {BatchItemReverseMode, &ChannelEntry::ReverseMode},
    {BatchItemCall, &ChannelEntry::AutoDialMemory},
    {BatchItemRelation, &ChannelEntry::SignalRelation},
};
// Check items store 1 or 0 from their box.
constexpr std::pair<int, EntryField> kCheckFields[] = {
    {BatchItemScanSkip, &ChannelEntry::ScanSkip},
    {BatchItemScramble, &ChannelEntry::Scramble},
    {BatchItemTxInhibit, &ChannelEntry::TxInhibit},
    {BatchItemTalkaround, &ChannelEntry::Talkaround},
    {BatchItemReverse, &ChannelEntry::Reverse},
    {BatchItemWhisper, &ChannelEntry::Whisper},
    {BatchItemCompander, &ChannelEntry::Compander},
};

void WriteValues(ChannelEditContext& context, ChannelEntry& entry, const BatchSettings& s, int k,
                 const BatchRandom& random) {
    const BandContext& band = context.band;
    if (s.On(BatchItemTxFreq)) {
        // When item 0 is on, this is the receive frequency ApplyBatch has just written, so an
        // offset follows the stepped receive frequency; unreadable digits count as the band's
        // lower edge.
        const std::int64_t rx = DigitsToUnits(entry.RxFreq.Trimmed()).value_or(band.Low);
        switch (s.TxMode) {
        case BatchTxMode::Default:
            entry.Duplex = 0;
            entry.Offset = "0000000";
            break;
        case BatchTxMode::Offset: {
            // A zero band makes a non-number offset 0 rather than some band's lower edge.
            const std::int64_t offset = FreqUnits(s.Offset, BandContext{"", 0, 0});
            StoreTransmit(entry, rx, Clamp(s.OffsetMinus ? rx - offset : rx + offset, band));
            break;
        }
        case BatchTxMode::Start: {
            const std::int64_t start = FreqUnits(s.TxStart, band);
            // The transmit start steps on its own, independent of the receive frequency: start
            // plus or minus step times k, then clamped to the band.
            const std::int64_t step = StepUnits(s.TxStep) * k;
            StoreTransmit(entry, rx, Clamp(s.TxDown ? start - step : start + step, band));
            break;
        }
        }
        // Runs after every transmit mode, Default included, once the transmit fields are final.
        SnapToRaster(entry, band, context.notifier);
    }
    if (s.On(BatchItemRxTone)) {
        entry.RxTone = s.RxToneRandom
                           ? static_cast<std::int16_t>(RandomTone(random))
                           : SteppedTone(s.RxToneStart, s.RxToneInterval, k, s.RxToneDown);
    }
    if (s.On(BatchItemTxTone)) {
        if (s.TxToneDefault) {
            // Copies the decode tone after item 2 has run, so it is the new tone when item 2 is on
            // and the entry's existing one otherwise.
            entry.TxTone = entry.RxTone;
        } else {
            entry.TxTone = s.TxToneRandom
                               ? static_cast<std::int16_t>(RandomTone(random))
                               : SteppedTone(s.TxToneStart, s.TxToneInterval, k, s.TxToneDown);
        }
    }
    if (s.On(BatchItemName)) {
        entry.Name = s.NameMode == BatchNameMode::Fixed ? s.NameText : NumberedName(s, k);
    }
    if (s.On(BatchItemIdCode)) {
        entry.IdCode = NumberedId(s, k);
    }
    for (const auto& [item, field] : kListFields) {
        if (s.On(item)) {
            entry.*field = static_cast<std::int16_t>(s.List(item));
        }
    }
    for (const auto& [item, field] : kCheckFields) {
        if (s.On(item)) {
            entry.*field = s.Check(item) ? 1 : 0;
        }
    }
    // Last, once the tones and Reverse are final: lockout on a tone needs
    // the tone the channel listens with.
    if (s.On(BatchItemBusyLock)) {
        entry.BusyLock = static_cast<std::int16_t>(s.List(BatchItemBusyLock));
        // With Reverse on, the channel listens on its transmit tone, so that is the tone tested.
        const int tone = entry.Reverse != 0 ? entry.TxTone : entry.RxTone;
        // Position 2 is the lockout on a tone described above; with no listening tone it drops to
        // position 1.
        if (entry.BusyLock == 2 && tone == 0) {
            entry.BusyLock = 1;
        }
    }
}

} // namespace

// List lengths of the list items; every other item, the check items included, has 0.
int BatchListSize(int item) {
    switch (item) {
    case BatchItemTxPower:
    case BatchItemBandwidth:
        return 3;
    case BatchItemPttId:
    case BatchItemBusyLock:
        return 4;
    case BatchItemCall:
        return 17;
    case BatchItemOptSignal:
    case BatchItemReverseMode:
    case BatchItemRelation:
        return 2;
    default:
        return 0;
    }
}

BatchSettings DefaultBatchSettings(const BandContext& band,
                                   const std::array<std::uint8_t, kBatchItems>& items) {
    // The items are copied in; every other field keeps its in-class default.
    BatchSettings settings;
    settings.Items = items;
    settings.RxStart = FormatFreq(band.Low);
    settings.TxStart = FormatFreq(band.Low);
    return settings;
}

BatchInputRule StartIdRule(const CodeplugRecord& record) {
    return {IdCodeLimit(record), BatchKeys::Digits};
}

// ASCII ranges only, so any other byte, a non-ASCII letter included, is refused.
bool KeyAllowed(BatchKeys keys, char c) {
    const bool digit = c >= '0' && c <= '9';
    switch (keys) {
    case BatchKeys::Digits:
        return digit;
    case BatchKeys::DigitsAndPoint:
        return digit || c == '.';
    case BatchKeys::LettersAndDigits:
        return digit || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    return false;
}

bool FitsInput(const BatchInputRule& rule, std::string_view text) {
    // An empty text fits any rule.
    return static_cast<int>(text.size()) <= rule.MaxLength &&
           std::all_of(text.begin(), text.end(),
                       [&rule](char c) { return KeyAllowed(rule.Keys, c); });
}

std::string DefaultData(std::string_view text, std::string_view fallback) {
    return std::string(IsNumber(text) ? text : fallback);
}

std::string NormaliseChannelNumber(std::string_view text) {
    // Parsing with the frequency scale lets a typed fraction through; the integer division below
    // then cuts "12.7" to 12.
    auto units = ParseScaled(text, kFreqScale);
    if (!units || *units < kUnitsPerMHz) {
        return "1";
    }
    if (*units > kMaxChannels * kUnitsPerMHz) {
        return std::to_string(kMaxChannels);
    }
    return std::to_string(*units / kUnitsPerMHz);
}

std::int64_t SnapUnits(std::int64_t units, std::int64_t base) {
    // Units are 10 Hz, so 500 is 5 kHz and 625 is 6.25 kHz. Counted from the base, 1250 (12.5 kHz)
    // is kept because it divides by 625, while 1300 leaves remainders 300 and 50 and moves to
    // 1000. A negative distance gives a negative remainder, so a value below the base moves up
    // toward it.
    const std::int64_t fromBase = units - base;
    const std::int64_t r = fromBase % 500;
    if (r != 0 && fromBase % 625 != 0) {
        return units - r;
    }
    return units;
}

std::int64_t StepDataFre(std::int64_t units, const BandContext& band) {
    return SnapUnits(units, band.Low);
}

std::string NormaliseStartFrequency(std::string_view text, const BandContext& band) {
    const std::int64_t clamped = FreqUnits(BandCheck(text, false, band, nullptr), band);
    return FormatFreq(StepDataFre(clamped, band));
}

std::string StepDataFree(std::string_view text) {
    // A non-number offset becomes 0 and stays 0 through the snap.
    return FormatFreq(SnapUnits(ParseScaled(text, kFreqScale).value_or(0), 0));
}

std::string LimitStep(std::string_view text) {
    auto units = ParseScaled(text, 2);
    // Only a readable step above 1000 kHz is replaced; anything else, a non-number included,
    // passes through for StepData to read.
    return units && *units > kMaxStepCentiKHz ? "1000" : std::string(text);
}

std::string StepData(std::string_view text) {
    // Example: "7" gives 700 units, with remainders 200 and 75, so it snaps to 500 and shows as
    // "5"; "12.5" is kept as typed.
    return FormatShortest(SnapUnits(StepUnits(LimitStep(text)), 0), 2);
}

std::string NormaliseStartId(std::string_view text) {
    if (!IsNumber(text) || text.size() <= 2) {
        return "000";
    }
    return std::string(text);
}

std::string NormaliseNumberStep(std::string_view text, std::string_view start) {
    // Example: start "000" and step "1234" give "123", so a step never has more digits than the
    // counter it steps.
    return DefaultData(text, "0").substr(0, start.size());
}

void NormaliseBatchInputs(BatchSettings& s, const BandContext& band) {
    // Each start is normalised before its step, because NameStep and IdInterval are cut to the
    // width of the normalised NameStart and IdStart.
    s.FirstChannel = NormaliseChannelNumber(s.FirstChannel);
    s.LastChannel = NormaliseChannelNumber(s.LastChannel);
    s.RxStart = NormaliseStartFrequency(s.RxStart, band);
    s.RxStep = StepData(s.RxStep);
    s.Offset = StepDataFree(s.Offset);
    s.TxStart = NormaliseStartFrequency(s.TxStart, band);
    s.TxStep = StepData(s.TxStep);
    s.RxToneInterval = DefaultData(s.RxToneInterval, "0");
    s.TxToneInterval = DefaultData(s.TxToneInterval, "0");
    s.NameStart = DefaultData(s.NameStart, "0");
    s.NameStep = NormaliseNumberStep(s.NameStep, s.NameStart);
    s.IdStart = NormaliseStartId(s.IdStart);
    s.IdInterval = NormaliseNumberStep(s.IdInterval, s.IdStart);
}

std::vector<int> CallChoices(const CodeplugRecord& record) {
    // 0 always comes first; memory k is listed by its 1-based position when its length is not
    // zero.
    std::vector<int> choices{0};
    for (int k = 1; k <= static_cast<int>(record.Dtmf.AutoDial.size()); ++k) {
        if (record.Dtmf.AutoDial[static_cast<std::size_t>(k - 1)].Length > 0) {
            choices.push_back(k);
        }
    }
    return choices;
}

std::pair<int, int> BatchRange(const BatchSettings& settings) {
    if (settings.AllChannels) {
        return {1, kMaxChannels};
    }
    // Both texts pass the channel-number rule first, so stoi always sees digits; a reversed range
    // is swapped.
    const int first = std::stoi(NormaliseChannelNumber(settings.FirstChannel));
    const int last = std::stoi(NormaliseChannelNumber(settings.LastChannel));
    return {std::min(first, last), std::max(first, last)};
}

BatchReport ApplyBatch(ChannelEditContext& context, BatchSettings& settings,
                       const BatchRandom& random) {
    BatchReport report;
    const BandContext& band = context.band;
    if (band.IsFixedPlan()) {
        return report; // the 80-channel band's channels are a fixed plan
    }
    CodeplugRecord& record = context.record;
    // The range is taken before NormaliseForApply; BatchRange normalises the channel numbers
    // itself.
    const auto [first, last] = BatchRange(settings);
    NormaliseForApply(settings, band);
    // With all channels the range already covers the whole plan, so no clearing is done.
    if (settings.ClearOutside && !settings.AllChannels) {
        ClearOutside(context, first, last, report.Removed);
    }
    // Read after the normalisation, so the run uses the snapped start and step.
    const std::int64_t rxStart = FreqUnits(settings.RxStart, band);
    const std::int64_t rxStep = StepUnits(settings.RxStep);
    for (int n = first; n <= last; ++n) {
        // k is the channel's position from the first number and drives every stepped value: with
        // start 14600000, step 1250 and first channel 5, channel 7 gets 14602500.
        const int k = n - first;
        int index = FindChannel(record, n);
        const bool existed = index >= 0;
        // The entry as it was before the run, so that only channels whose entry really changed are
        // reported.
        const ChannelEntry before =
            existed ? record.Channels[static_cast<std::size_t>(index)] : ChannelEntry{};
        if (settings.On(BatchItemRxFreq)) {
            const std::int64_t f =
                Clamp(settings.RxDown ? rxStart - rxStep * k : rxStart + rxStep * k, band);
            if (!existed) {
                // A damaged table may have no free slot left; the channel is
                // then skipped rather than written over another.
                if (AddChannelEntry(context, n, FormatFreq(f))) {
                    // The new entry is taken to be the last used slot of the table.
                    index = record.UsedCount() - 1;
                }
            } else {
                record.Channels[static_cast<std::size_t>(index)].RxFreq =
                    FreqToDigits(FormatFreq(f), band);
            }
            if (index >= 0) {
                SnapToRaster(record.Channels[static_cast<std::size_t>(index)], band,
                             context.notifier);
            }
        }
        if (index < 0) {
            continue; // only the receive frequencies create channels
        }
        ChannelEntry& entry = record.Channels[static_cast<std::size_t>(index)];
        WriteValues(context, entry, settings, k, random);
        if (!existed) {
            // Numbers rise through the loop, so both lists come out ascending.
            report.Created.push_back(n);
        } else if (!(entry == before)) {
            report.Changed.push_back(n);
        }
    }
    // Run once after the loop, so the feature views see the final table.
    RefreshFeatureChannels(record, context.views);
    return report;
}

} // namespace krv
