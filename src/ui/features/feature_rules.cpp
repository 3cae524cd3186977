/*
 * Gives the feature windows their record rules without any widget: each block has tables of lists,
 * a Store function that turns a chosen item or typed text into the stored value, and a Normalise
 * function that fixes what opening the window would not show. Every list lookup goes through
 * Clamped, which turns any position outside its list into item 0, and KeepListed, which snaps a
 * stored channel number to one the list offers. The Store functions ignore a negative position,
 * which means nothing is selected. Some settings depend on others, so each Normalise clamps a
 * setting before using it in a later step: the display mode before the channel lock, the priority
 * mode before the return channel, and the DTMF signal mode before ApplyIdCodeLimit.
 */
#include "ui/features/feature_rules.h"

#include <algorithm>

#include "core/model/fixed_text.h"

namespace krv::features {
namespace {

// Any value outside 0..count-1 falls back to item 0 rather than to the nearest end: Clamped(20,
// 13) gives 0, not 12.
template <typename T> int Clamped(T value, int count) {
    const int position = static_cast<int>(value);
    return position >= 0 && position < count ? position : 0;
}

// The number a list of channel numbers selects for a stored one: itself
// when listed, else the first listed; unchanged for an empty list.
template <typename T> void KeepListed(T& value, const ListItems& list) {
    // With nothing listed there is no number to snap to, so the stored value is kept.
    if (list.empty()) {
        return;
    }
    // The list holds texts, so the number is looked up as text and the text found is read back as
    // a number of the field's own type.
    const std::string text = FindListText(list, std::to_string(static_cast<int>(value)));
    value = static_cast<T>(std::stoi(text));
}

// Cuts or pads with spaces to exactly width characters: "ABC" at width 12 becomes "ABC" and nine
// spaces, and a 15-character text keeps its first 12.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// Optional features

const std::vector<OptListField>& OptPositionFields() {
    // Each row is a control id, the field it stores, and its item count. TotRekey's 61 items, for
    // example, allow positions 0..60. NormaliseOptFeat and StoreOptList both walk this table, and
    // no id appears twice.
    static const std::vector<OptListField> fields = {
        {0, &OptFeatBlock::Step, 9, false},
        {1, &OptFeatBlock::SquelchLevel, 10, true},
        {3, &OptFeatBlock::ChannelDisplayMode, 3, true},
        {4, &OptFeatBlock::ScreenColour, 3, true},
        {5, &OptFeatBlock::Backlight, 3, true},
        {6, &OptFeatBlock::BatterySave, 4, true},
        {8, &OptFeatBlock::CtcssTailMode, 4, true},
        {9, &OptFeatBlock::VoicePrompt, 3, true},
        {10, &OptFeatBlock::KeyBeep, 2, true},
        {11, &OptFeatBlock::BeepVolume, 5, true},
        {12, &OptFeatBlock::PowerOnDisplay, 3, true},
        {13, &OptFeatBlock::UhfWorkMode, 2, false},
        {14, &OptFeatBlock::FmWorkMode, 2, false},
        {15, &OptFeatBlock::ScanMode, 3, false},
        {16, &OptFeatBlock::ScramblerFreq, 4, false},
        {20, &OptFeatBlock::ScanPause, 3, false},
        {21, &OptFeatBlock::TotPreAlert, 16, true},
        {22, &OptFeatBlock::TotRekey, 61, true},
        {23, &OptFeatBlock::TotReset, 31, true},
        {24, &OptFeatBlock::VoxLevel, 4, true},
        {25, &OptFeatBlock::VoxDelay, 10, true},
        {29, &OptFeatBlock::FmRadio, 2, true},
        {30, &OptFeatBlock::ChannelLock, 2, false},
    };
    return fields;
}

// StoreOptCheck finds a box by id here; an id not listed changes nothing.
const std::vector<OptCheckField>& OptCheckFields() {
    static const std::vector<OptCheckField> fields = {
        {100, &OptFeatBlock::VoxTone},          {101, &OptFeatBlock::WiredClone},
        {102, &OptFeatBlock::FactoryTestMode},  {103, &OptFeatBlock::Whisper},
        {104, &OptFeatBlock::NoSignalTailElim}, {106, &OptFeatBlock::ProhibitReset},
        {107, &OptFeatBlock::AlarmSwitch},      {108, &OptFeatBlock::VoxEnable},
    };
    return fields;
}

// Returns null for any other id, so callers must check unless they pass one of these four, as
// NormaliseOptFeatChannels does.
std::int16_t* OptNumberField(OptFeatBlock& opt, int id) {
    switch (id) {
    case kOptUhfWorkChannelId: return &opt.UhfWorkChannel;
    case kOptFmWorkChannelId: return &opt.FmWorkChannel;
    case kOptDirectChannel1Id: return &opt.DirectChannel1;
    case kOptDirectChannel2Id: return &opt.DirectChannel2;
    default: return nullptr;
    }
}

// Only the FM work channel chooses from the FM presets; every other id, the three channel
// selectors included, gets the channel numbers.
ListItems OptNumberItems(const CodeplugRecord& record, int id) {
    return id == kOptFmWorkChannelId ? FillFmPresetList(record) : FillChannelNumberList(record);
}

// The stored seconds map to an item of 15 s each: 95 s gives item 6 (90 s), and 200 s gives 13,
// which is past the 13 items and so becomes item 0.
int TotPosition(int seconds) { return seconds >= 0 ? Clamped(seconds / 15, kTotItems) : 0; }

std::string PowerOnCells(const OptFeatBlock& opt) {
    return Padded(opt.PowerOnText.Trimmed(), kPowerOnTextCells);
}

void NormaliseOptFeatChannels(CodeplugRecord& record) {
    OptFeatBlock& opt = record.OptFeat;
    for (int id : {kOptUhfWorkChannelId, kOptFmWorkChannelId, kOptDirectChannel1Id,
                   kOptDirectChannel2Id}) {
        // Each selector's list is built from the record again, so the check follows the channels
        // as they are now.
        KeepListed(*OptNumberField(opt, id), OptNumberItems(record, id));
    }
    // A work mode needs a list to choose from; with none it falls back to mode 0.
    if (FillChannelNumberList(record).empty()) {
        opt.UhfWorkMode = 0;
    }
    if (FillFmPresetList(record).empty()) {
        opt.FmWorkMode = 0;
    }
}

void NormaliseOptFeat(CodeplugRecord& record) {
    OptFeatBlock& opt = record.OptFeat;
    // Positions are clamped first, so the ChannelDisplayMode test below sees a value from 0 to 2.
    for (const OptListField& list : OptPositionFields()) {
        opt.*list.field = static_cast<std::int16_t>(Clamped(opt.*list.field, list.count));
    }
    // Snaps the timer to its 15 s raster, for example 100 s becomes 90 s.
    opt.TotSeconds = static_cast<std::int16_t>(TotPosition(opt.TotSeconds) * 15);
    NormaliseOptFeatChannels(record);
    if (opt.ChannelDisplayMode != 1) {
        // ChannelLock was clamped to 0 or 1 above; it is also cleared unless the display mode is
        // 1.
        opt.ChannelLock = 0;
    }
    // Cells show the text up to its first NUL; an empty text stays as stored.
    if (!opt.PowerOnText.Trimmed().empty()) {
        opt.PowerOnText = PowerOnCells(opt);
    }
}

void StoreOptList(CodeplugRecord& record, int id, int position) {
    if (position < 0) {
        return; // nothing selected
    }
    OptFeatBlock& opt = record.OptFeat;
    // The timer is stored in seconds, not as a position, so it needs its own case: position 3
    // stores 45 s, and a position of 13 or more stores 0.
    if (id == kOptTotId) {
        opt.TotSeconds = static_cast<std::int16_t>(Clamped(position, kTotItems) * 15);
        return;
    }
    // There is no break; the ids in the table are distinct, so at most one field changes.
    for (const OptListField& list : OptPositionFields()) {
        if (list.id == id) {
            opt.*list.field = static_cast<std::int16_t>(Clamped(position, list.count));
        }
    }
}

// The number is stored as given; it is not checked against the selector's list here.
void StoreOptNumber(CodeplugRecord& record, int id, int number) {
    if (std::int16_t* field = OptNumberField(record.OptFeat, id)) {
        *field = static_cast<std::int16_t>(number);
    }
}

void StoreOptCheck(CodeplugRecord& record, int id, bool checked) {
    for (const OptCheckField& box : OptCheckFields()) {
        if (box.id == id) {
            record.OptFeat.*box.field = checked ? 1 : 0;
        }
    }
}

// Unlike NormaliseOptFeat, an empty input is also stored, as twelve spaces.
void StorePowerOnText(CodeplugRecord& record, const std::string& cells) {
    record.OptFeat.PowerOnText = Padded(cells, kPowerOnTextCells);
}

// Only ASCII digits and letters count; any other character, accented letters included, is refused.
bool PowerOnCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// ---------------------------------------------------------------------------
// DTMF

const std::vector<int>& DtmfTimingItems(int entry) {
    // The four lists are built once. Entry 0 has 50..500 ms in steps of 50 (10 items), entry 1 has
    // 0..1000 ms in steps of 100 (11 items), entry 2 has 100..2500 ms in steps of 100 (25 items),
    // and entry 3 has four fixed items.
    static const std::array<std::vector<int>, kDtmfTimingCount> items = [] {
        std::array<std::vector<int>, kDtmfTimingCount> lists;
        for (int ms = 50; ms <= 500; ms += 50) lists[0].push_back(ms);
        for (int ms = 0; ms <= 1000; ms += 100) lists[1].push_back(ms);
        for (int ms = 100; ms <= 2500; ms += 100) lists[2].push_back(ms);
        lists[3] = {0, 100, 500, 1000};
        return lists;
    }();
    // An entry out of range gets the nearest list: -1 uses list 0 and 9 uses list 3.
    return items[static_cast<std::size_t>(std::clamp(entry, 0, kDtmfTimingCount - 1))];
}

int DtmfTimingPosition(int entry, int value) {
    const std::vector<int>& items = DtmfTimingItems(entry);
    // A stored 4 means 200 ms, which is position 3 of entry 0; on entry 1 a stored 3 (150 ms) is
    // not an item, so it gives position 0.
    const auto found = std::find(items.begin(), items.end(), value * 50);
    return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

int DtmfListCount(int entry) {
    switch (entry) {
    // Entry 5, the side tone, is a check box, so it has no count here and StoreDtmfSetting treats
    // it on its own.
    case 4: return 17;
    case 6: return 2;
    case 7: return 3;
    case 8: return 3;
    case 9: return 16;
    case 10: return 7;
    case 11: return 16;
    default: return 0;
    }
}

std::string DtmfCodeText(const DtmfCode& code) {
    const int length = code.Length;
    // A Length of 0 also shows nothing, which is what NormaliseCode uses to leave an empty memory
    // alone.
    if (length <= 0 || length > static_cast<int>(code.Digits.Size)) {
        return {};
    }
    return code.Digits.Raw().substr(0, static_cast<std::size_t>(length));
}

void StoreDtmfCode(DtmfCode& code, const std::string& text) {
    const std::string digits = TrimField(text);
    code.Digits = digits;
    // The length never exceeds the digit cells: 20 typed digits into 16 cells store Length 16.
    code.Length = static_cast<std::int16_t>(std::min(digits.size(), code.Digits.Size));
}

bool DtmfCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'D') || (c >= U'a' && c <= U'd') ||
           c == U'*' || c == U'#';
}

namespace {

void NormaliseCode(DtmfCode& code) {
    const std::string shown = DtmfCodeText(code);
    if (!shown.empty()) {
        // Storing the digits again makes Length match what the box shows.
        StoreDtmfCode(code, shown);
    } else if (code.Length < 0 || code.Length > static_cast<int>(code.Digits.Size)) {
        // A length the box cannot show would still tell the channel editors
        // that the memory holds digits.
        code.Length = 0;
    }
}

} // namespace

void NormaliseDtmf(CodeplugRecord& record) {
    auto& settings = record.Dtmf.Settings;
    // A timing that is not an item becomes the list's first item: entry 0 then stores 50 ms as 1.
    for (int entry = 0; entry < kDtmfTimingCount; ++entry) {
        auto& value = settings[static_cast<std::size_t>(entry)];
        const int position = DtmfTimingPosition(entry, value);
        value = static_cast<std::int16_t>(DtmfTimingItems(entry)[static_cast<std::size_t>(position)] / 50);
    }
    // Entry 5 gives count 0 and is skipped, so the side tone is left as stored.
    for (int entry = 4; entry < 12; ++entry) {
        if (const int count = DtmfListCount(entry); count > 0) {
            auto& value = settings[static_cast<std::size_t>(entry)];
            value = static_cast<std::int16_t>(Clamped(value, count));
        }
    }
    // Runs after the signal mode (entry 6) has been clamped above.
    ApplyIdCodeLimit(record);
    for (DtmfCode& code : record.Dtmf.SpecialCode) NormaliseCode(code);
    for (DtmfCode& code : record.Dtmf.AutoDial) NormaliseCode(code);
}

void StoreDtmfTiming(CodeplugRecord& record, int entry, int position) {
    // An entry outside the timing lists, or no selection, changes nothing.
    if (entry < 0 || entry >= kDtmfTimingCount || position < 0) {
        return;
    }
    const std::vector<int>& items = DtmfTimingItems(entry);
    record.Dtmf.Settings[static_cast<std::size_t>(entry)] =
        static_cast<std::int16_t>(items[static_cast<std::size_t>(Clamped(position, static_cast<int>(items.size())))] / 50);
}

void StoreDtmfSetting(CodeplugRecord& record, int entry, int value) {
    if (entry == kDtmfSideTone) {
        // Any nonzero value switches the side tone on, stored as 1.
        record.Dtmf.Settings[kDtmfSideTone] = value != 0 ? 1 : 0;
        return;
    }
    const int count = DtmfListCount(entry);
    if (count == 0 || value < 0) {
        return;
    }
    record.Dtmf.Settings[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(Clamped(value, count));
    // Only a change of the signal mode touches the channels' ID code limit.
    if (entry == kDtmfSignalMode) {
        ApplyIdCodeLimit(record);
    }
}

// ---------------------------------------------------------------------------
// Scan

const std::vector<ScanTimeList>& ScanTimeLists() {
    // Each list stores first..first+count-1: the look-backs hold 5..50 and the wait time 4..255.
    static const std::vector<ScanTimeList> lists = {
        {kLookBackA, 5, 46},     {kLookBackB, 5, 46},     {kRxResumeDelay, 1, 50},
        {kTxResumeDelay, 1, 50}, {kScanWaitTime, 4, 252},
    };
    return lists;
}

std::vector<int> ReturnChannelRows(int priorityMode) {
    switch (priorityMode) {
    // Rows 0, 1, 4 and 5 are offered in every mode; modes 1 and 2 each add a pair, and mode 3 adds
    // both. An unknown mode offers no rows.
    case 0: return {0, 1, 4, 5};
    case 1: return {0, 1, 2, 4, 5, 6};
    case 2: return {0, 1, 3, 4, 5, 7};
    case 3: return {0, 1, 2, 3, 4, 5, 6, 7};
    default: return {};
    }
}

namespace {

void KeepReturnChannel(CodeplugRecord& record, int priorityMode) {
    auto& stored = record.Scan[kReturnChannel];
    const std::vector<int> rows = ReturnChannelRows(priorityMode);
    const int wanted = Clamped(stored, kReturnChannelRows);
    const bool shown = std::find(rows.begin(), rows.end(), wanted) != rows.end();
    // A row the mode does not offer becomes row 0: for example, row 6 under mode 2.
    stored = static_cast<std::uint8_t>(shown ? wanted : 0);
}

} // namespace

void NormaliseScan(CodeplugRecord& record) {
    auto& scan = record.Scan;
    scan[kScanEnable] = static_cast<std::uint8_t>(Clamped(scan[kScanEnable], 2));
    // The priority mode is clamped before KeepReturnChannel reads it.
    scan[kPriorityMode] = static_cast<std::uint8_t>(Clamped(scan[kPriorityMode], 4));
    const ListItems channels = FillChannelNumberList(record);
    KeepListed(scan[kPriority1Channel], channels);
    KeepListed(scan[kPriority2Channel], channels);
    KeepReturnChannel(record, scan[kPriorityMode]);
    for (const ScanTimeList& list : ScanTimeLists()) {
        auto& value = scan[list.byte];
        // The arithmetic is done in int, so a value below first can go negative and fall to item
        // 0. For the wait time, a stored 2 becomes 4, while 255 (position 251 of 252) is kept. A
        // look-back of 60 (position 55 of 46) becomes 5.
        value = static_cast<std::uint8_t>(Clamped(value - list.first, list.count) + list.first);
    }
    for (ScanByte box : {kScanEnterTone, kScanExitTone}) {
        // Any value but 1 switches the tone off.
        scan[box] = scan[box] == 1 ? 1 : 0;
    }
}

void StoreScanEnable(CodeplugRecord& record, int position) {
    if (position < 0) {
        return;
    }
    record.Scan[kScanEnable] = static_cast<std::uint8_t>(Clamped(position, 2));
    if (record.Scan[kScanEnable] == 0) {
        // Entry 0 holds the long-press time, not a function, so the sweep starts at entry 1.
        for (std::size_t entry = 1; entry < record.Keys.size(); ++entry) {
            if (record.Keys[entry] == kScanFunction) {
                record.Keys[entry] = 0;
            }
        }
    }
}

void StorePriorityMode(CodeplugRecord& record, int position) {
    if (position < 0) {
        return;
    }
    const int mode = Clamped(position, 4);
    // The return channel is checked against the new mode before that mode is stored.
    KeepReturnChannel(record, mode);
    record.Scan[kPriorityMode] = static_cast<std::uint8_t>(mode);
}

void StoreScanByte(CodeplugRecord& record, ScanByte byte, int value) {
    // Only the byte range is checked; whether the value fits its list is left to the caller.
    if (value < 0 || value > 255) {
        return;
    }
    record.Scan[byte] = static_cast<std::uint8_t>(value);
}

// ---------------------------------------------------------------------------
// Alert

std::vector<int> DefinedAutoDialMemories(const CodeplugRecord& record) {
    std::vector<int> memories;
    for (std::size_t k = 0; k < record.Dtmf.AutoDial.size(); ++k) {
        if (record.Dtmf.AutoDial[k].Length > 0) {
            // Memories are numbered from 1, so slot 0 with digits gives 1.
            memories.push_back(static_cast<int>(k) + 1);
        }
    }
    return memories;
}

void StoreAlarmIdType(CodeplugRecord& record, int position) {
    if (position < 0) {
        return;
    }
    auto& alert = record.Alert;
    const int type = Clamped(position, 2);
    int memory = 0;
    if (type == 1) {
        const std::vector<int> memories = DefinedAutoDialMemories(record);
        // With memories 2 and 5 defined, a stored 5 is kept and a stored 3 becomes 2. With no
        // memory defined, it becomes 0.
        if (std::find(memories.begin(), memories.end(), alert[kAlarmIdMemory]) != memories.end()) {
            memory = alert[kAlarmIdMemory];
        } else if (!memories.empty()) {
            memory = memories.front();
        }
    }
    // The memory is written before the type; type 0 always stores memory 0.
    alert[kAlarmIdMemory] = static_cast<std::uint8_t>(memory);
    alert[kAlarmIdType] = static_cast<std::uint8_t>(type);
}

void NormaliseAlert(CodeplugRecord& record) {
    auto& alert = record.Alert;
    alert[kAlarmType] = static_cast<std::uint8_t>(Clamped(alert[kAlarmType], 4));
    // Goes through StoreAlarmIdType so that the memory is checked as well.
    StoreAlarmIdType(record, Clamped(alert[kAlarmIdType], 2));
    for (AlertByte time : {kAlarmTime, kAlarmTxTime, kAlarmRxTime}) {
        alert[time] = std::max<std::uint8_t>(alert[time], 1); // the list starts at "1"
    }
    alert[kAlarmChannelMode] = static_cast<std::uint8_t>(Clamped(alert[kAlarmChannelMode], 2));
    // The alarm cycles byte is not corrected here.
    KeepListed(alert[kAlarmChannel], FillChannelNumberList(record));
}

void StoreAlertByte(CodeplugRecord& record, AlertByte byte, int value) {
    if (value < 0 || value > 255) {
        return;
    }
    // With no ID code type there is no memory to choose, so whatever value is given is stored as
    // 0.
    if (byte == kAlarmIdMemory && record.Alert[kAlarmIdType] == 0) {
        value = 0;
    }
    record.Alert[byte] = static_cast<std::uint8_t>(value);
}

// ---------------------------------------------------------------------------
// Keys

const std::array<KeyEntries, kKeyCount>& KeyEntryTable() {
    // Between them, the six keys use entries 1 to 12, each entry once. Entry 0 of Keys is the
    // long-press time.
    static const std::array<KeyEntries, kKeyCount> table = {
        {{1, 2}, {3, 4}, {5, 9}, {6, 10}, {7, 11}, {8, 12}}};
    return table;
}

const std::vector<int>& OfferedFunctions(bool longPress) {
    static const auto build = [](bool withEleven) {
        std::vector<int> codes;
        for (int code = 0; code < kKeyFunctionCount; ++code) {
            // Codes 1, 13 and 23 are never offered, and code 11 is offered on long press only.
            // That leaves 24 long-press codes and 23 short-press codes.
            if (code == 1 || code == 13 || code == 23 || (code == 11 && !withEleven)) {
                continue;
            }
            codes.push_back(code);
        }
        return codes;
    };
    static const std::vector<int> longCodes = build(true);
    static const std::vector<int> shortCodes = build(false);
    return longPress ? longCodes : shortCodes;
}

namespace {

bool IsLongPressEntry(int entry) {
    for (const KeyEntries& key : KeyEntryTable()) {
        if (key.longPress == entry) {
            return true;
        }
    }
    return false;
}

} // namespace

int KeptFunction(const CodeplugRecord& record, int entry, int code) {
    const std::vector<int>& offered = OfferedFunctions(IsLongPressEntry(entry));
    if (std::find(offered.begin(), offered.end(), code) == offered.end()) {
        return 0;
    }
    // The scan function is kept only while scanning is on (exactly 1).
    if (code == kScanFunction && record.Scan[kScanEnable] != 1) {
        return 0;
    }
    return code;
}

void StoreKeyFunction(CodeplugRecord& record, int entry, int code) {
    // Entry 0 is the long-press time and is refused here, as is any entry past the array.
    if (entry < 1 || entry >= static_cast<int>(record.Keys.size())) {
        return;
    }
    record.Keys[static_cast<std::size_t>(entry)] =
        static_cast<std::int16_t>(KeptFunction(record, entry, code));
}

void StoreLongPressTime(CodeplugRecord& record, int position) {
    if (position < 0) {
        return;
    }
    // Positions 0..15 store 10..25, and a position past the list stores 10.
    record.Keys[0] = static_cast<std::int16_t>(Clamped(position, kLongPressItems) + kLongPressFirst);
}

void NormaliseKeys(CodeplugRecord& record) {
    for (int entry = 1; entry < static_cast<int>(record.Keys.size()); ++entry) {
        StoreKeyFunction(record, entry, record.Keys[static_cast<std::size_t>(entry)]);
    }
    // A stored 30 is position 20, which is past the 16 items, so it becomes 10.
    StoreLongPressTime(record, Clamped(record.Keys[0] - kLongPressFirst, kLongPressItems));
}

// ---------------------------------------------------------------------------
// Embedded message

std::string EmbMsgText(const CodeplugRecord& record, int line) {
    return record.EmbMsg[static_cast<std::size_t>(line)].Trimmed();
}

void StoreEmbMsgLine(CodeplugRecord& record, int line, const std::string& text) {
    auto& stored = record.EmbMsg[static_cast<std::size_t>(line)];
    // The text is cut to the line's cells, and a shorter line gets a closing NUL: "HELLO" is
    // stored as "HELLO" followed by NUL.
    std::string form = text.substr(0, stored.Size);
    if (form.size() < stored.Size) {
        form.push_back('\0');
    }
    stored = form;
}

void NormaliseEmbMsg(CodeplugRecord& record) {
    for (int line = 0; line < kEmbMsgLines; ++line) {
        // A line that shows empty stays as stored; the rest take their stored form.
        if (const std::string shown = EmbMsgText(record, line); !shown.empty()) {
            // Re-storing the shown text gives the line its stored form with a NUL after the shown
            // characters.
            StoreEmbMsgLine(record, line, shown);
        }
    }
}

} // namespace krv::features
