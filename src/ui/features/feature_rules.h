#pragma once
// The rules of the feature windows over the record, without a widget: how a
// stored value is shown (which item of its list), what a chosen item
// stores, and what opening a window corrects. The windows only show what
// these say and forward the user's choices to them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/lists.h"
#include "core/model/record.h"

namespace krv::features {

// ---------------------------------------------------------------------------
// Optional features. Lists are known by their control id.

inline constexpr int kOptTotId = 19;
inline constexpr int kOptUhfWorkChannelId = 17;
inline constexpr int kOptFmWorkChannelId = 18;
inline constexpr int kOptDirectChannel1Id = 31;
inline constexpr int kOptDirectChannel2Id = 32;
inline constexpr int kOptPowerOnTextId = 200;
inline constexpr int kPowerOnTextCells = 12;

// The list settings stored as an item position, with their item counts.
struct OptListField {
    int id;
    std::int16_t OptFeatBlock::*field;
    int count;
    bool shown; // a hidden list still corrects its value
};
const std::vector<OptListField>& OptPositionFields();
// The check boxes by control id (100 + box number).
struct OptCheckField {
    int id;
    std::int16_t OptFeatBlock::*field;
};
const std::vector<OptCheckField>& OptCheckFields();

// The four channel selectors, by id, and the list each chooses from.
std::int16_t* OptNumberField(OptFeatBlock& opt, int id);
ListItems OptNumberItems(const CodeplugRecord& record, int id);

// The item a stored time-out timer shows: seconds ÷ 15; item 0 when past the list.
int TotPosition(int seconds);
inline constexpr int kTotItems = 13;

// The power-on text as the twelve cells show it, one character or ' ' each.
std::string PowerOnCells(const OptFeatBlock& opt);

// Everything opening the window corrects: positions past their lists
// become 0, the time-out timer falls on its 15 s raster, a channel number
// not listed becomes the first listed, the work modes fall back when their
// lists are empty, the channel lock goes with any display mode but channel
// numbers, and the power-on text is stored as its cells show it.
void NormaliseOptFeat(CodeplugRecord& record);
// A refill of the channel lists while the window is open (ReshowByCh): the
// four channel selectors and the work modes.
void NormaliseOptFeatChannels(CodeplugRecord& record);

// What choosing item position (or typing cells) stores; an id without a
// stored setting changes nothing.
void StoreOptList(CodeplugRecord& record, int id, int position);
void StoreOptNumber(CodeplugRecord& record, int id, int number);
void StoreOptCheck(CodeplugRecord& record, int id, bool checked);
void StorePowerOnText(CodeplugRecord& record, const std::string& cells);
// A cell takes a digit or a letter; nothing else.
bool PowerOnCharacter(char32_t character);

// ---------------------------------------------------------------------------
// DTMF.

inline constexpr int kDtmfTimingCount = 4;
// The items of timing list entry (0..3), in milliseconds; a value is stored as ms ÷ 50.
const std::vector<int>& DtmfTimingItems(int entry);
// The item a stored timing shows: the one equal to value × 50, else item 0.
int DtmfTimingPosition(int entry, int value);
// The item counts of the position lists (entries 4, 6..11); 0 for entries without one.
int DtmfListCount(int entry);
inline constexpr int kDtmfSideTone = 5;
inline constexpr int kDtmfSignalMode = 6;
inline constexpr int kDtmfCallAlert = 7;

// A code as its box shows it: the first Length digits; a Length below 0 or
// above 16 shows no digits.
std::string DtmfCodeText(const DtmfCode& code);
void StoreDtmfCode(DtmfCode& code, const std::string& text);
// A code box takes digits, A-D (either case, stored as capitals), * and #.
bool DtmfCharacter(char32_t character);

void NormaliseDtmf(CodeplugRecord& record);
void StoreDtmfTiming(CodeplugRecord& record, int entry, int position);
// A position list or the side tone check box; the signal mode also sets
// every channel's ID code length.
void StoreDtmfSetting(CodeplugRecord& record, int entry, int value);

// ---------------------------------------------------------------------------
// Scan. Byte positions in the Scan block.

enum ScanByte {
    kScanEnable = 0,
    kPriorityMode = 1,
    kReturnChannel = 2,
    kLookBackA = 3,
    kLookBackB = 4,
    kRxResumeDelay = 5,
    kTxResumeDelay = 6,
    kScanEnterTone = 7,
    kScanExitTone = 8,
    kPriority1Channel = 9,
    kPriority2Channel = 10,
    kScanWaitTime = 11,
};
// The time lists: first stored value and item count.
struct ScanTimeList {
    ScanByte byte;
    int first;
    int count;
};
const std::vector<ScanTimeList>& ScanTimeLists();
inline constexpr int kReturnChannelRows = 8;
// The return-channel rows (table positions) offered for a priority mode.
std::vector<int> ReturnChannelRows(int priorityMode);

void NormaliseScan(CodeplugRecord& record);
// Switching scanning off takes the scan function off every key.
void StoreScanEnable(CodeplugRecord& record, int position);
// The return channel stays when the new mode offers it, else the first row.
void StorePriorityMode(CodeplugRecord& record, int position);
void StoreScanByte(CodeplugRecord& record, ScanByte byte, int value);

// ---------------------------------------------------------------------------
// Alert. Byte positions in the Alert block.

enum AlertByte {
    kAlarmType = 0,
    kAlarmIdType = 1,
    kAlarmIdMemory = 2,
    kAlarmTime = 3,
    kAlarmTxTime = 4,
    kAlarmRxTime = 5,
    kAlarmChannelMode = 6,
    kAlarmChannel = 7,
    kAlarmCycles = 8,
};
// The auto-dial memories with digits, ascending: "M2", "M5" choose 2 and 5.
std::vector<int> DefinedAutoDialMemories(const CodeplugRecord& record);

void NormaliseAlert(CodeplugRecord& record);
// The ID code type rebuilds the memory choice.
void StoreAlarmIdType(CodeplugRecord& record, int position);
void StoreAlertByte(CodeplugRecord& record, AlertByte byte, int value);

// ---------------------------------------------------------------------------
// Programmable keys.

inline constexpr int kKeyCount = 6;
// Key k (0..5): its long-press and short-press entries of Keys.
struct KeyEntries {
    int longPress;
    int shortPress;
};
const std::array<KeyEntries, kKeyCount>& KeyEntryTable();
inline constexpr int kScanFunction = 5;
inline constexpr int kKeyFunctionCount = 27;
// The function codes a long-press or short-press list offers, in code order.
const std::vector<int>& OfferedFunctions(bool longPress);
inline constexpr int kLongPressFirst = 10;
inline constexpr int kLongPressItems = 16;

// What an entry keeps of a code: a code its list does not offer, or the
// scan function with scanning off, becomes 0.
int KeptFunction(const CodeplugRecord& record, int entry, int code);
void NormaliseKeys(CodeplugRecord& record);
void StoreKeyFunction(CodeplugRecord& record, int entry, int code);
void StoreLongPressTime(CodeplugRecord& record, int position);

// ---------------------------------------------------------------------------
// Embedded message.

inline constexpr int kEmbMsgLines = 4;
// A line as its box shows it.
std::string EmbMsgText(const CodeplugRecord& record, int line);
// A shorter line ends with a NUL, then spaces; 16 characters need none.
void StoreEmbMsgLine(CodeplugRecord& record, int line, const std::string& text);
void NormaliseEmbMsg(CodeplugRecord& record);

} // namespace krv::features
