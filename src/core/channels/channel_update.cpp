/*
 * Carries one value of one channel into the codeplug record. ApplyChannelValue band-checks
 * frequency text and creates an entry when a receive frequency arrives for an absent channel or
 * removes the entry when it is cleared. For other fields it turns a duplex choice or a typed
 * offset into a signed offset, then hands the value to SetChannelField, which writes the field and
 * keeps tones, busy lockout and offset consistent. AddChannelEntry and the removals keep the used
 * entries packed at the front of Channels, counted by ChannelCount. CheckEditorValue judges
 * outside text against what the editors offer before it reaches ApplyChannelValue.
 */
#include "core/channels/channel_update.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>

#include "core/features/feature_lists.h"
#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/decimal.h"

namespace krv {
namespace {

// Text that does not parse becomes 0, and numbers outside the int16 range saturate: "40000" is
// stored as 32767 and "-40000" as -32768.
std::int16_t ToInt16(std::string_view value) {
    int number = ParseIntOr(value, 0);
    return static_cast<std::int16_t>(std::clamp(number, -32768, 32767));
}

// The views are passed on so that an open features window re-checks its channel references; with
// no views only the record is re-checked.
void Refresh(ChannelEditContext& context) {
    RefreshFeatureChannels(context.record, context.views);
}

// Closes the gap an entry in use leaves: the entries after it move up one.
void ShiftOut(CodeplugRecord& record, int index) {
    // Precondition: index is below UsedCount. With 5 entries and index 1, entries 2..4 move to
    // 1..3 and the count becomes 4; slot 4 keeps its old bytes outside the used range, and
    // AddChannelEntry later reuses it.
    const int count = record.UsedCount();
    std::copy(record.Channels.begin() + index + 1, record.Channels.begin() + count,
              record.Channels.begin() + index);
    record.ChannelCount = static_cast<std::int16_t>(count - 1);
}

// With offsets shown, a direction or an offset entered for a channel becomes
// the direction's sign followed by the distance the transmit frequency
// really gets once it is band-checked.
std::string SignedOffsetAfterBandCheck(ChannelEditContext& context, const ChannelEntry& entry,
                                       char sign, std::int64_t txMinusRx) {
    // When the stored receive frequency does not parse, the entered distance is returned
    // unchecked. Otherwise the transmit frequency rx + txMinusRx is band-checked, and the distance
    // is measured from the checked result, so an offset that would leave the band shrinks to what
    // the band allows.
    auto rx = DigitsToUnits(entry.RxFreq.Raw());
    if (!rx) {
        return std::string(1, sign) + FormatShortest(std::llabs(txMinusRx), kFreqScale);
    }
    std::string checked =
        BandCheck(FormatFreq(*rx + txMinusRx), true, context.band, context.notifier);
    // If the checked text does not parse, transmit falls back to the receive frequency, which
    // yields an offset of 0 after the sign.
    std::int64_t tx = ParseScaled(checked, kFreqScale).value_or(*rx);
    return std::string(1, sign) + FormatShortest(std::llabs(tx - *rx), kFreqScale);
}

} // namespace

void ApplyChannelValue(ChannelEditContext& context, int number, int field, std::string_view value) {
    std::string v(value);
    // Only the receive frequency, and the Offset field when it holds an absolute transmit
    // frequency, are band-checked here; signed offsets are checked below through
    // SignedOffsetAfterBandCheck. Empty text is not checked, so that clearing stays a clear.
    if (!v.empty() &&
        (field == FieldRxFreq || (field == FieldOffset && !context.useOffsetFrequency))) {
        v = BandCheck(v, true, context.band, context.notifier);
    }
    const int index = FindChannel(context.record, number);
    // For an absent channel only a non-empty receive frequency creates it, and every other field
    // is dropped. AddChannelEntry appends at ChannelCount - 1, which is why that slot is the new
    // entry.
    if (index < 0) {
        if (field == FieldRxFreq && !v.empty() && AddChannelEntry(context, number, v)) {
            ChannelEntry& added =
                context.record.Channels[static_cast<std::size_t>(context.record.ChannelCount - 1)];
            SnapToRaster(added, context.band, context.notifier);
        }
    } else if (field == FieldRxFreq && v.empty()) {
        // The last remaining entry is never removed: clearing the only channel's receive frequency
        // leaves it in place.
        if (context.record.UsedCount() > 1) {
            RemoveChannelEntry(context, index);
        }
    } else {
        ChannelEntry& entry = context.record.Channels[static_cast<std::size_t>(index)];
        // A direction chosen from a duplex list always means that direction
        // with the stored offset, whichever way the transmit frequency is shown.
        if (field == FieldDuplex && (v == "-" || v == "+")) {
            // The distance comes from the stored offset and the sign from the chosen direction:
            // stored 0.6 with "-" gives -0.6 before the band check.
            const std::int64_t magnitude = OffsetUnits(entry.Offset.Raw());
            v = SignedOffsetAfterBandCheck(context, entry, v[0], v == "-" ? -magnitude : magnitude);
        } else if (field == FieldOffset && context.useOffsetFrequency && IsNumber(v) &&
                   (entry.Duplex == 1 || entry.Duplex == 2)) {
            const std::int64_t entered = ParseScaled(v, kFreqScale).value_or(0);
            const bool minus = entry.Duplex == 1;
            v = SignedOffsetAfterBandCheck(context, entry, minus ? '-' : '+',
                                           minus ? -entered : entered);
        }
        SetChannelField(context, entry, field, v);
    }
    // The views hear of the channel even when nothing changed, such as a field sent to an absent
    // channel.
    if (context.views != nullptr) {
        context.views->ChannelChanged(number);
    }
}

void SetChannelField(ChannelEditContext& context, ChannelEntry& entry, int field,
                     std::string_view value) {
    const BandContext& band = context.band;
    Notifier* notifier = context.notifier;
    const bool showOffset = context.useOffsetFrequency;
    switch (field) {
    case FieldRxFreq: {
        if (band.IsFixedPlan()) {
            return; // the 80-channel band keeps its fixed plan
        }
        // The transmit column text has to be read before RxFreq is overwritten, so that the offset
        // can be derived from the old transmit value against the new receive frequency. The
        // transmit frequency is then band-checked in absolute form and the offset derived again,
        // so that the stored offset matches the checked transmit frequency.
        std::string old = TxColumnText(entry.RxFreq.Raw(), entry.Offset.Raw(), entry.Duplex,
                                       showOffset, band, notifier);
        entry.RxFreq = FreqToDigits(value, band);
        entry.Offset = DeriveOffset(entry.RxFreq.Raw(), old, showOffset, entry.Offset.Raw(),
                                    entry.Duplex, band, notifier);
        std::string tx = BandCheck(TxColumnText(entry.RxFreq.Raw(), entry.Offset.Raw(),
                                                entry.Duplex, false, band, notifier),
                                   true, band, notifier);
        entry.Offset = DeriveOffset(entry.RxFreq.Raw(), tx, false, entry.Offset.Raw(), entry.Duplex,
                                    band, notifier);
        SnapToRaster(entry, band, notifier);
        return;
    }
    case FieldDuplex:
    case FieldOffset:
        if (band.IsFixedPlan() && !IsFixedPlanRepeater(entry.Number)) {
            return; // only the repeater channels of the fixed plan have an offset
        }
        // A duplex value is a signed offset (or "Off"), never a transmit frequency.
        entry.Offset = DeriveOffset(entry.RxFreq.Raw(), value, showOffset || field == FieldDuplex,
                                    entry.Offset.Raw(), entry.Duplex, band, notifier);
        SnapToRaster(entry, band, notifier);
        return;
    case FieldName:
        // Name and ScanSkip are written only for numbers up to kMaxChannels; higher numbers keep
        // their values.
        if (entry.Number <= kMaxChannels) {
            entry.Name = value;
        }
        return;
    case FieldRxTone: {
        const std::int16_t oldRx = entry.RxTone;
        entry.RxTone = ToInt16(value);
        // Without a receive tone, busy lockout on a tone (2) falls back to 1.
        if (entry.RxTone == 0 && entry.BusyLock == 2) {
            entry.BusyLock = 1;
        }
        // The tones are mirrored only when both were off: RxTone 0 and TxTone 0, then RxTone set
        // to 12, gives TxTone 12. A TxTone already set stays as it is.
        if (oldRx == 0 && entry.TxTone == 0) {
            entry.TxTone = entry.RxTone;
        }
        return;
    }
    case FieldTxTone: {
        const std::int16_t oldTx = entry.TxTone;
        entry.TxTone = ToInt16(value);
        if (oldTx == 0 && entry.RxTone == 0) {
            entry.RxTone = entry.TxTone;
        }
        return;
    }
    case FieldTxPower:
        entry.TxPower = ToInt16(value);
        return;
    case FieldScanSkip:
        if (entry.Number <= kMaxChannels) {
            entry.ScanSkip = ToInt16(value);
            Refresh(context); // a skipped channel cannot stay the priority channel
        }
        return;
    case FieldOptSignal:
        entry.OptSignal = ToInt16(value);
        // The same fallback as for RxTone applies here: any busy-lockout value above 1 drops to 1
        // while the channel has no receive tone.
        if (entry.RxTone == 0 && entry.BusyLock > 1) {
            entry.BusyLock = 1;
        }
        return;
    case FieldBandwidth:
        // On the fixed plan the bandwidth is part of the plan and is not changed.
        if (!band.IsFixedPlan()) {
            entry.Bandwidth = ToInt16(value);
        }
        return;
    case FieldPttId:
        entry.PttId = ToInt16(value);
        return;
    case FieldBusyLock:
        entry.BusyLock = ToInt16(value);
        return;
    case FieldReverseMode:
        entry.ReverseMode = ToInt16(value);
        return;
    case FieldAutoDialMemory:
        entry.AutoDialMemory = ToInt16(value);
        return;
    case FieldScramble:
        entry.Scramble = ToInt16(value);
        return;
    case FieldTxInhibit:
        entry.TxInhibit = ToInt16(value);
        return;
    case FieldTalkaround:
        entry.Talkaround = ToInt16(value);
        return;
    case FieldReverse:
        entry.Reverse = ToInt16(value);
        return;
    case FieldWhisper:
        entry.Whisper = ToInt16(value);
        return;
    case FieldCompander:
        entry.Compander = ToInt16(value);
        return;
    case FieldIdCode:
        entry.IdCode = TrimField(value);
        return;
    case FieldSignalRelation:
        entry.SignalRelation = ToInt16(value);
        return;
    // Unknown field numbers are ignored.
    default:
        return;
    }
}

bool AddChannelEntry(ChannelEditContext& context, int number, std::string_view rxText) {
    CodeplugRecord& record = context.record;
    // When the table is full, nothing changes and false is returned.
    if (record.UsedCount() >= kMaxChannels) {
        return false;
    }
    const int slot = record.UsedCount();
    record.ChannelCount = static_cast<std::int16_t>(slot + 1);
    ChannelEntry& entry = record.Channels[static_cast<std::size_t>(slot)];
    // Reserved38 survives the reset of the slot, whatever an earlier entry left there.
    const std::int16_t reserved = entry.Reserved38; // whatever the slot held
    entry = ChannelEntry{};
    entry.Reserved38 = reserved;
    entry.Number = static_cast<std::int16_t>(number);
    entry.RxFreq = FreqToDigits(rxText, context.band);
    entry.Offset = "0000000";
    entry.Name = ""; // six blanks, not the NULs of a field never written
    const bool fixed = context.band.IsFixedPlan();
    // Defaults: on the fixed plan, bandwidth 2 and power 0; on other bands, bandwidth 0 and power
    // 2.
    entry.Bandwidth = fixed ? 2 : 0;
    entry.TxPower = fixed ? 0 : 2;
    // Four bytes: the three characters "000" followed by a NUL.
    entry.IdCode = std::string_view("000\0", 4);
    entry.IdCodeMax = static_cast<std::int16_t>(IdCodeLimit(record));
    Refresh(context);
    return true;
}

void RemoveChannelEntry(ChannelEditContext& context, int index) {
    // On the fixed plan, and for an index outside the used entries, nothing is removed and no
    // re-check runs.
    if (context.band.IsFixedPlan()) {
        return;
    }
    if (index < 0 || index >= context.record.UsedCount()) {
        return;
    }
    ShiftOut(context.record, index);
    Refresh(context);
}

void RemoveChannelByNumber(ChannelEditContext& context, int number) {
    // Only the first entry with that number is shifted out; the list operations re-check the
    // feature channels once, after all their steps.
    const int index = FindChannel(context.record, number);
    if (index >= 0) {
        ShiftOut(context.record, index);
    }
}

void CheckBusyLock(ChannelEditContext& context, int number) {
    const int index = FindChannel(context.record, number);
    if (index < 0) {
        return;
    }
    ChannelEntry& entry = context.record.Channels[static_cast<std::size_t>(index)];
    // A reversed channel listens on its transmit tone, so that tone decides whether busy lockout 2
    // may stay.
    const int tone = entry.Reverse != 0 ? entry.TxTone : entry.RxTone;
    const int maxValue = tone != 0 ? 2 : 1;
    if (maxValue == 1 && entry.BusyLock == 2) {
        entry.BusyLock = 1;
    }
    if (context.views != nullptr) {
        context.views->BusyLockChoicesChanged(number, maxValue, entry.BusyLock);
    }
}

const ChannelFieldInfo* FindChannelField(std::string_view numberOrName) {
    // The number must match exactly ("05" finds nothing), while the name ignores case ("rxtone"
    // finds RxTone); the first row that matches is returned.
    for (const ChannelFieldInfo& info : kChannelFields) {
        const std::string number = std::to_string(static_cast<int>(info.field));
        const bool sameName = numberOrName.size() == info.name.size() &&
                              std::equal(numberOrName.begin(), numberOrName.end(),
                                         info.name.begin(), [](char a, char b) {
                                             return std::tolower(static_cast<unsigned char>(a)) ==
                                                    std::tolower(static_cast<unsigned char>(b));
                                         });
        if (numberOrName == number || sameName) {
            return &info;
        }
    }
    return nullptr;
}

// ChannelFieldOf finds a field's row by its number.
constexpr bool FieldsInNumberOrder() {
    // If the table's order breaks, the static_assert stops the build, which is what makes the
    // direct indexing in ChannelFieldOf hold.
    for (std::size_t i = 0; i < std::size(kChannelFields); ++i) {
        if (kChannelFields[i].field != static_cast<int>(i) + FieldRxFreq) {
            return false;
        }
    }
    return true;
}
static_assert(FieldsInNumberOrder());

const ChannelFieldInfo& ChannelFieldOf(ChannelField field) {
    // FieldRxFreq maps to row 0 and FieldSignalRelation (22) to row 21.
    return kChannelFields[static_cast<std::size_t>(field - FieldRxFreq)];
}

bool EditorChangesField(const BandContext& band, int number, ChannelField field) {
    // Off the fixed plan, every field may be changed.
    if (!band.IsFixedPlan()) {
        return true;
    }
    switch (field) {
    case FieldRxFreq:
    case FieldOffset:
    case FieldBandwidth:
    case FieldOptSignal:
        return false;
    case FieldDuplex:
        return IsFixedPlanRepeater(number);
    case FieldRxTone:
    case FieldTxTone:
        // Channels 5 and 35 are the emergency channels, whose tones stay off.
        return number != 5 && number != 35;
    case FieldTxInhibit:
        return number != 22 && number != 23;
    default:
        return true;
    }
}

namespace {

// What the frequency boxes take: digits and a point, and a leading sign
// where the transmit box shows an offset.
bool IsTypedFrequency(std::string_view text, bool signAllowed) {
    // The sign is stripped only where the transmit box shows an offset. "-" alone leaves empty
    // text, which IsNumber then judges.
    if (signAllowed && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    const bool typeable = std::all_of(text.begin(), text.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    return typeable && IsNumber(text);
}

// The name boxes: letters (shown as capitals), digits, and an empty box
// counts as a blank.
std::optional<std::string> TypedName(std::string_view text) {
    // The length is counted in bytes against the capacity of the Name field.
    if (text.size() > decltype(ChannelEntry::Name)::Size) {
        return std::nullopt;
    }
    std::string name;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The test uses unsigned char so that bytes above 127 are valid arguments to isalnum. "ab
        // 1" becomes "AB 1", and empty text yields an empty name, which is accepted.
        if (!std::isalnum(u) && c != ' ') {
            return std::nullopt;
        }
        name += static_cast<char>(std::toupper(u));
    }
    return name;
}

std::optional<std::string> TypedIdCode(std::string_view text, int limit) {
    if (text.size() > static_cast<std::size_t>(limit)) {
        return std::nullopt;
    }
    std::string code;
    for (const char c : text) {
        // DtmfCodeKey must accept each character; the character it returns, not the typed one, is
        // stored.
        const KeyResult key = DtmfCodeKey(static_cast<unsigned char>(c));
        if (key.action != KeyAction::Accept) {
            return std::nullopt;
        }
        code += key.character;
    }
    return code;
}

} // namespace

ChannelValueCheck CheckEditorValue(const ChannelEditContext& context, int number,
                                   ChannelField field, std::string_view value) {
    // The check starts as an acceptance of the value as given; refuse adds the notice and returns
    // a copy.
    ChannelValueCheck check{std::string(value), std::nullopt, false};
    const std::string channel = std::to_string(number);
    const std::string name(ChannelFieldOf(field).name);
    auto refuse = [&](int messageId, std::vector<std::string> arguments) {
        check.refusal = Notice{messageId, {}, NoticeIcon::Critical, std::move(arguments)};
        return check;
    };
    const bool frequency = field == FieldRxFreq || field == FieldOffset;
    // An empty receive frequency clears the channel; any other frequency
    // text must be a number, which the band check then brings into the band.
    if (frequency && !(field == FieldRxFreq && value.empty()) &&
        !IsTypedFrequency(value, field == FieldOffset && context.useOffsetFrequency)) {
        check.notAFrequency = true;
        return refuse(msg::ChannelValueNotAFrequency, {channel, name, std::string(value)});
    }
    const int index = FindChannel(context.record, number);
    if (index < 0) {
        // Only a receive frequency opens an empty channel's fields.
        return field == FieldRxFreq ? check
                                    : refuse(msg::ChannelValueWithoutChannel, {channel, name});
    }
    if (!EditorChangesField(context.band, number, field)) {
        return refuse(msg::ChannelFieldOfFixedPlan, {channel, name, context.band.BandText});
    }
    const ChannelEntry& entry = context.record.Channels[static_cast<std::size_t>(index)];
    const auto notOffered = [&](std::string offered) {
        return refuse(msg::ChannelValueNotOffered, {channel, name, std::string(value), offered});
    };
    switch (field) {
    case FieldRxFreq:
    case FieldOffset:
        return check;
    case FieldDuplex: {
        const bool fixed = context.band.IsFixedPlan();
        // "+" is always offered. "-" is offered only off the fixed plan, whose repeaters transmit
        // above the receive frequency. "off" in any case is normalised to "Off".
        if (value == "+" || (value == "-" && !fixed)) {
            return check;
        }
        if (SameName(value, "Off")) {
            check.value = "Off";
            return check;
        }
        return notOffered(fixed ? "Off, +" : "Off, -, +");
    }
    case FieldName: {
        auto typed = TypedName(value);
        if (!typed) {
            return refuse(
                msg::ChannelNameNotOffered,
                {channel, std::string(value), std::to_string(decltype(ChannelEntry::Name)::Size)});
        }
        check.value = *typed;
        return check;
    }
    case FieldIdCode: {
        const int limit = IdCodeLimit(context.record);
        auto typed = TypedIdCode(value, limit);
        if (!typed) {
            return refuse(msg::ChannelIdCodeNotOffered,
                          {channel, std::string(value), std::to_string(limit)});
        }
        check.value = *typed;
        return check;
    }
    default:
        break;
    }
    // Tones and choices take 0..highest. PttId "4" is refused and offers "0-3"; BusyLock "2" on a
    // channel without the relevant tone offers "0-1".
    int highest = ChannelFieldOf(field).highest;
    if (field == FieldBusyLock) {
        // Busy lockout on a tone is offered only when the channel has the tone.
        const int tone = entry.Reverse != 0 ? entry.TxTone : entry.RxTone;
        highest = tone != 0 ? highest : 1;
    }
    const std::optional<int> position = ParseInt(value);
    if (!position || *position < 0 || *position > highest) {
        return notOffered("0-" + std::to_string(highest));
    }
    // The accepted value is written back as the decimal text of the parsed number.
    check.value = std::to_string(*position);
    return check;
}

} // namespace krv
