#pragma once
// The single way a channel value enters the codeplug. Every channel editor
// passes one value of one channel through ApplyChannelValue, which creates
// the channel when a receive frequency is given, removes it when the
// frequency is cleared, band-checks and snaps frequencies, and keeps the
// values that depend on each other (tones, busy lockout, offset) consistent.

#include <string>
#include <string_view>

#include "core/features/feature_channels.h"
#include "core/model/band.h"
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
};

// Every field of the channel value update, in field-number order.
inline constexpr ChannelFieldInfo kChannelFields[] = {
    {FieldRxFreq, "RxFreq", ChannelFieldKind::Frequency},
    {FieldDuplex, "Duplex", ChannelFieldKind::Choice},
    {FieldOffset, "Offset", ChannelFieldKind::Offset},
    {FieldName, "Name", ChannelFieldKind::Text},
    {FieldRxTone, "RxTone", ChannelFieldKind::Tone},
    {FieldTxTone, "TxTone", ChannelFieldKind::Tone},
    {FieldTxPower, "TxPower", ChannelFieldKind::Choice},
    {FieldScanSkip, "ScanSkip", ChannelFieldKind::Choice},
    {FieldOptSignal, "OptSignal", ChannelFieldKind::Choice},
    {FieldBandwidth, "Bandwidth", ChannelFieldKind::Choice},
    {FieldPttId, "PttId", ChannelFieldKind::Choice},
    {FieldBusyLock, "BusyLock", ChannelFieldKind::Choice},
    {FieldReverseMode, "ReverseMode", ChannelFieldKind::Choice},
    {FieldAutoDialMemory, "AutoDialMemory", ChannelFieldKind::Choice},
    {FieldScramble, "Scramble", ChannelFieldKind::Choice},
    {FieldTxInhibit, "TxInhibit", ChannelFieldKind::Choice},
    {FieldTalkaround, "Talkaround", ChannelFieldKind::Choice},
    {FieldReverse, "Reverse", ChannelFieldKind::Choice},
    {FieldWhisper, "Whisper", ChannelFieldKind::Choice},
    {FieldCompander, "Compander", ChannelFieldKind::Choice},
    {FieldIdCode, "IdCode", ChannelFieldKind::Text},
    {FieldSignalRelation, "SignalRelation", ChannelFieldKind::Choice},
};

// A field by its number ("5") or its name ("RxTone", any case); nullptr
// when the text names no field.
const ChannelFieldInfo* FindChannelField(std::string_view numberOrName);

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
void SetChannelField(ChannelEditContext& context, ChannelEntry& entry, int field, std::string_view value);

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

} // namespace krv
