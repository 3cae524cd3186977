#pragma once
// The single way a channel value enters the codeplug. Every channel editor
// passes one value of one channel through ApplyChannelValue, which creates
// the channel when a receive frequency is given, removes it when the
// frequency is cleared, band-checks and snaps frequencies, and keeps the
// values that depend on each other (tones, busy lockout, offset) consistent.

#include <optional>
#include <string>
#include <string_view>

#include "core/features/feature_channels.h"
#include "core/model/band.h"
#include "core/model/codecs.h"
#include "core/model/record.h"
#include "core/notice.h"

namespace krv {

// Field numbers of the channel value update.
enum ChannelField : int {
    FieldRxFreq = 1,
    FieldDuplex = 2,
    FieldOffset = 3,
    FieldName = 4,
    FieldRxTone = 5,
    FieldTxTone = 6,
    FieldTxPower = 7,
    FieldScanSkip = 8,
    FieldOptSignal = 9,
    FieldBandwidth = 10,
    FieldPttId = 11,
    FieldBusyLock = 12,
    FieldReverseMode = 13,
    FieldAutoDialMemory = 14,
    FieldScramble = 15,
    FieldTxInhibit = 16,
    FieldTalkaround = 17,
    FieldReverse = 18,
    FieldWhisper = 19,
    FieldCompander = 20,
    FieldIdCode = 21,
    FieldSignalRelation = 22,
};

// What a channel field holds, for tools that take or give it as text.
enum class ChannelFieldKind { Frequency, Offset, Text, Tone, Choice };

struct ChannelFieldInfo {
    ChannelField field;
    std::string_view name; // the record's name of the field, e.g. "RxTone"
    ChannelFieldKind kind;
    // Tone and Choice: the last position the field's list offers (1 for a
    // check box); the first is always 0.
    int highest = 0;
};

// Every field of the channel value update, in field-number order.
inline constexpr ChannelFieldInfo kChannelFields[] = {
    {FieldRxFreq, "RxFreq", ChannelFieldKind::Frequency},
    {FieldDuplex, "Duplex", ChannelFieldKind::Choice},
    {FieldOffset, "Offset", ChannelFieldKind::Offset},
    {FieldName, "Name", ChannelFieldKind::Text},
    {FieldRxTone, "RxTone", ChannelFieldKind::Tone, kToneListSize - 1},
    {FieldTxTone, "TxTone", ChannelFieldKind::Tone, kToneListSize - 1},
    {FieldTxPower, "TxPower", ChannelFieldKind::Choice, 2},
    {FieldScanSkip, "ScanSkip", ChannelFieldKind::Choice, 1},
    {FieldOptSignal, "OptSignal", ChannelFieldKind::Choice, 1},
    {FieldBandwidth, "Bandwidth", ChannelFieldKind::Choice, 2},
    {FieldPttId, "PttId", ChannelFieldKind::Choice, 3},
    {FieldBusyLock, "BusyLock", ChannelFieldKind::Choice, 2}, // 1 without the tone it needs
    {FieldReverseMode, "ReverseMode", ChannelFieldKind::Choice, 1},
    {FieldAutoDialMemory, "AutoDialMemory", ChannelFieldKind::Choice, 16},
    {FieldScramble, "Scramble", ChannelFieldKind::Choice, 1},
    {FieldTxInhibit, "TxInhibit", ChannelFieldKind::Choice, 1},
    {FieldTalkaround, "Talkaround", ChannelFieldKind::Choice, 1},
    {FieldReverse, "Reverse", ChannelFieldKind::Choice, 1},
    {FieldWhisper, "Whisper", ChannelFieldKind::Choice, 1},
    {FieldCompander, "Compander", ChannelFieldKind::Choice, 1},
    {FieldIdCode, "IdCode", ChannelFieldKind::Text},
    {FieldSignalRelation, "SignalRelation", ChannelFieldKind::Choice, 1},
};

// A field by its number ("5") or its name ("RxTone", any case); nullptr
// when the text names no field.
const ChannelFieldInfo* FindChannelField(std::string_view numberOrName);
const ChannelFieldInfo& ChannelFieldOf(ChannelField field);

// The open channel views, refreshed after a change. The desktop program's
// grid and edit window implement it; without windows nothing is refreshed.
class ChannelViews : public FeatureChannelsView {
  public:
    bool IsOpen() const override { return false; }
    void ReshowByCh() override {}
    virtual void ChannelChanged(int /*number*/) {}
    // The edit window's busy-lockout list now offers 0..maxValue and shows value.
    virtual void BusyLockChoicesChanged(int /*number*/, int /*maxValue*/, int /*value*/) {}
};

struct ChannelEditContext {
    CodeplugRecord& record;
    const BandContext& band;
    bool useOffsetFrequency = false; // the editing habit: transmit shown as an offset
    Notifier* notifier = nullptr;
    ChannelViews* views = nullptr;
};

void ApplyChannelValue(ChannelEditContext& context, int number, int field, std::string_view value);
void SetChannelField(ChannelEditContext& context, ChannelEntry& entry, int field,
                     std::string_view value);

// Appends channel n with the defaults of the band. A full table (128 entries
// in use) takes no more; returns whether the entry was added.
bool AddChannelEntry(ChannelEditContext& context, int number, std::string_view rxText);

// Removes the entry at a list position (not on the 80-channel band, whose
// plan is fixed), then re-checks the feature channels.
void RemoveChannelEntry(ChannelEditContext& context, int index);
// Removes the first entry of a channel on every band, without the re-check.
void RemoveChannelByNumber(ChannelEditContext& context, int number);

// Busy lockout on a tone needs that tone: without one, value 2 becomes 1.
void CheckBusyLock(ChannelEditContext& context, int number);

// Whether the grid or the edit window lets the user change the field of
// channel n on this band: the 80-channel band keeps its fixed plan (no
// frequencies, bandwidth or optional signalling, a direction only on the
// repeater channels, no tones on channels 5 and 35, channels 22 and 23
// always transmit).
bool EditorChangesField(const BandContext& band, int number, ChannelField field);

// What the editors could pass for a field of one channel, checked before
// a value from outside the program (the command-line tool) goes through
// ApplyChannelValue: a position of the field's list, a check box's 0 or 1,
// the characters its text boxes take, a frequency that is a number.
struct ChannelValueCheck {
    std::string value;             // as the editor passes it: a name in capitals, "Off"
    std::optional<Notice> refusal; // names the channel, the field and what the editors offer
    bool notAFrequency = false;    // the refusal is a frequency field given no number
    bool Ok() const { return !refusal.has_value(); }
};
ChannelValueCheck CheckEditorValue(const ChannelEditContext& context, int number,
                                   ChannelField field, std::string_view value);

} // namespace krv
