/*
 * Describes every optional-features setting as an OptSetting entry: an OptFeatBlock field reached
 * by member pointer, a label message, a kind that decides how a list position maps to a stored
 * value, and its items. OptShownPosition turns a stored value into a list position, and OptValueAt
 * turns a position back into a value. Opening the window runs each list setting through both, then
 * applies the work-mode rule and the channel-lock rule and rewrites the power-on text. The channel
 * and FM-preset lists hold the numbers currently in use, so ReselectOptChannels re-runs only those
 * after the table or the presets change.
 */
#include "core/features/opt_features.h"

#include "core/lang/message_ids.h"
#include "core/model/codecs.h"

#include <algorithm>

namespace krv {
namespace {

// The label of list id n (0..28).
constexpr int Label(int id) {
    // Label(17) is OptLabelBase + 17, so a list's label text follows directly from its id.
    return msg::OptLabelBase + id;
}

OptSetting List(int id, std::string_view field, std::int16_t OptFeatBlock::*member, int label,
                ItemList items, OptKind kind = OptKind::Position) {
    // The values are given in positional order (id, field, member, kind, label, hidden, items), so
    // they must match the order of OptSetting's members.
    return OptSetting{id, field, member, kind, label, false, std::move(items)};
}

OptSetting Hidden(int id, std::string_view field, std::int16_t OptFeatBlock::*member,
                  ItemList items) {
    // A hidden list takes its label from its id, just as Label(id) does.
    return OptSetting{id,   field,           member, OptKind::Position, msg::OptLabelBase + id,
                      true, std::move(items)};
}

OptSetting Box(int id, std::string_view field, std::int16_t OptFeatBlock::*member, bool hidden) {
    // Check-box ids are 100 plus the box number: id 104 takes caption OptCheckBase + 4, and id 108
    // takes a caption of its own. Check boxes have no items.
    const int box = id - 100;
    const int caption = box == 8 ? msg::OptVoxEnableCheck : msg::OptCheckBase + box;
    return OptSetting{id, field, member, OptKind::CheckBox, caption, hidden, {}};
}

std::vector<OptSetting> BuildSettings() {
    using O = OptFeatBlock;
    const int off = msg::OptOff;
    // Ids and field names each appear once, because the finders return the first match. The order
    // here is the order OpenOptFeatures stores in. TotSeconds holds "off" plus 15..180, which is
    // 13 items.
    return {
        List(1, "SquelchLevel", &O::SquelchLevel, Label(1), NumberItems(0, 9)),
        List(3, "ChannelDisplayMode", &O::ChannelDisplayMode, Label(3),
             MessageItems({msg::OptDisplayFrequency, msg::OptDisplayChannelNumber,
                           msg::OptDisplayChannelName})),
        List(4, "ScreenColour", &O::ScreenColour, Label(4),
             MessageItems({msg::OptColourBlue, msg::OptColourOrange, msg::OptColourPurple})),
        List(5, "Backlight", &O::Backlight, Label(5),
             MessageItems({off, msg::OptOn, msg::OptAuto})),
        List(6, "BatterySave", &O::BatterySave, Label(6),
             MessageItems(
                 {off, msg::OptBatterySave1To1, msg::OptBatterySave1To2, msg::OptBatterySave1To4})),
        List(9, "VoicePrompt", &O::VoicePrompt, Label(9),
             MessageItems(
                 {msg::OptVoicePromptOff, msg::OptVoicePromptChinese, msg::OptVoicePromptEnglish})),
        List(10, "KeyBeep", &O::KeyBeep, Label(10), MessageItems({off, msg::OptOn})),
        List(11, "BeepVolume", &O::BeepVolume, Label(11), NumberItems(1, 5)),
        List(8, "CtcssTailMode", &O::CtcssTailMode, Label(8),
             MessageItems(
                 {msg::OptTailOff, msg::OptTail55Hz, msg::OptTailPhase120, msg::OptTailPhase180})),
        List(29, "FmRadio", &O::FmRadio, msg::OptFmRadioLabel, MessageItems({off, msg::OptOn})),
        List(17, "UhfWorkChannel", &O::UhfWorkChannel, Label(17), {}, OptKind::ChannelNumber),
        List(18, "FmWorkChannel", &O::FmWorkChannel, Label(18), {}, OptKind::FmPreset),
        List(12, "PowerOnDisplay", &O::PowerOnDisplay, Label(12),
             MessageItems({msg::OptPowerOnDefaultScreen, msg::OptPowerOnShowText,
                           msg::OptPowerOnBatteryVoltage})),
        List(31, "DirectChannel1", &O::DirectChannel1, msg::OptDirectChannel1Label, {},
             OptKind::ChannelNumber),
        List(32, "DirectChannel2", &O::DirectChannel2, msg::OptDirectChannel2Label, {},
             OptKind::ChannelNumber),
        List(19, "TotSeconds", &O::TotSeconds, Label(19),
             WithFirstItem(off, NumberItems(15, 180, 15)), OptKind::Seconds),
        List(21, "TotPreAlert", &O::TotPreAlert, Label(21), WithFirstItem(off, NumberItems(1, 15))),
        List(22, "TotRekey", &O::TotRekey, Label(22), NumberItems(0, 60)),
        List(23, "TotReset", &O::TotReset, Label(23), NumberItems(0, 30)),
        List(24, "VoxLevel", &O::VoxLevel, Label(24), WithFirstItem(off, NumberItems(1, 3))),
        List(25, "VoxDelay", &O::VoxDelay, Label(25), TenthsItems(5, 50, 5)),
        Box(100, "VoxTone", &O::VoxTone, false),
        Box(106, "ProhibitReset", &O::ProhibitReset, false),
        Box(104, "NoSignalTailElim", &O::NoSignalTailElim, false),
        Hidden(0, "Step", &O::Step,
               {ListItem::Fixed("5K"), ListItem::Fixed("6.25K"), ListItem::Fixed("10K"),
                ListItem::Fixed("12.5K"), ListItem::Fixed("15K"), ListItem::Fixed("20K"),
                ListItem::Fixed("25K"), ListItem::Fixed("30K"), ListItem::Fixed("50K")}),
        Hidden(13, "UhfWorkMode", &O::UhfWorkMode,
               MessageItems({msg::OptUhfFrequencyMode, msg::OptUhfChannelMode})),
        Hidden(14, "FmWorkMode", &O::FmWorkMode,
               MessageItems({msg::OptFmFrequencyMode, msg::OptFmPresetMode})),
        Hidden(
            15, "ScanMode", &O::ScanMode,
            MessageItems({msg::OptScanModeTime, msg::OptScanModeCarrier, msg::OptScanModeSearch})),
        Hidden(16, "ScramblerFreq", &O::ScramblerFreq,
               MessageItems({msg::OptScramblerFreqBase, msg::OptScramblerFreqBase + 1,
                             msg::OptScramblerFreqBase + 2, msg::OptScramblerFreqBase + 3})),
        Hidden(20, "ScanPause", &O::ScanPause,
               MessageItems({msg::OptScanPause5s, msg::OptScanPause10s, msg::OptScanPause15s})),
        Hidden(30, "ChannelLock", &O::ChannelLock,
               MessageItems({msg::OptChannelUnlocked, msg::OptChannelLocked})),
        Box(101, "WiredClone", &O::WiredClone, true),
        Box(102, "FactoryTestMode", &O::FactoryTestMode, true),
        Box(103, "Whisper", &O::Whisper, true),
        Box(107, "AlarmSwitch", &O::AlarmSwitch, true),
        Box(108, "VoxEnable", &O::VoxEnable, true),
    };
}

std::vector<int> NumberList(const CodeplugRecord& record, OptKind kind) {
    // Every number kind other than FmPreset lists channel numbers.
    return kind == OptKind::FmPreset ? FmPresetNumbersInUse(record) : ChannelNumbersInUse(record);
}

bool IsNumberKind(OptKind kind) {
    return kind == OptKind::ChannelNumber || kind == OptKind::FmPreset;
}

// Shows the setting's stored value and stores what the window selected, as
// the list's change event does. Returns whether the value changed.
bool ShowAndStore(CodeplugRecord& record, const OptSetting& setting) {
    // A negative position means nothing is shown, so the field keeps its value.
    const int position = OptShownPosition(record, setting);
    if (position < 0) {
        return false;
    }
    std::int16_t& field = record.OptFeat.*setting.member;
    const std::int16_t value = OptValueAt(record, setting, position);
    const bool changed = field != value;
    field = value;
    return changed;
}

bool SetIfDifferent(std::int16_t& field, std::int16_t value) {
    const bool changed = field != value;
    field = value;
    return changed;
}

// With no channel (or no preset) to choose, the radio cannot start on one:
// its work mode falls back to the first choice.
bool ApplyCurrentChannelRule(CodeplugRecord& record) {
    bool changed = false;
    // Only the work modes are reset; the work channel fields keep their numbers.
    if (ChannelNumbersInUse(record).empty()) {
        changed |= SetIfDifferent(record.OptFeat.UhfWorkMode, 0);
    }
    if (FmPresetNumbersInUse(record).empty()) {
        changed |= SetIfDifferent(record.OptFeat.FmWorkMode, 0);
    }
    return changed;
}

} // namespace

const std::vector<OptSetting>& OptSettings() {
    // The table is built once, on the first call.
    static const std::vector<OptSetting> settings = BuildSettings();
    return settings;
}

const OptSetting* FindOptSetting(int id) {
    return FindSettingBy(OptSettings(), &OptSetting::id, id);
}

const OptSetting* FindOptSetting(std::string_view field) {
    return FindSettingBy(OptSettings(), &OptSetting::field, field);
}

ListItems OptListTexts(const CodeplugRecord& record, const OptSetting& setting,
                       const MessageLookup& lookup) {
    if (IsNumberKind(setting.kind)) {
        // The number kinds show the numbers currently in use as text, so the lookup is not used.
        return NumberTexts(NumberList(record, setting.kind));
    }
    return ItemTexts(setting.items, lookup);
}

int OptItemCount(const CodeplugRecord& record, const OptSetting& setting) {
    if (IsNumberKind(setting.kind)) {
        return static_cast<int>(NumberList(record, setting.kind).size());
    }
    return static_cast<int>(setting.items.size());
}

int OptShownPosition(const CodeplugRecord& record, const OptSetting& setting) {
    const int value = record.OptFeat.*setting.member;
    if (setting.kind == OptKind::CheckBox) {
        return CheckValue(value);
    }
    if (IsNumberKind(setting.kind)) {
        // A number kind is located by the stored number within the numbers currently in use, not
        // by using the value as a position.
        return SelectListNumber(NumberList(record, setting.kind), value);
    }
    const int count = static_cast<int>(setting.items.size());
    // A Seconds value is divided by 15: 45 gives 3 ("45") and 50 also gives 3. A value of 195
    // gives 13, which is past the last of the 13 items, so it shows "off".
    const int position = setting.kind == OptKind::Seconds ? value / 15 : value;
    // An empty fixed list shows nothing, and ShowAndStore then skips the setting.
    if (count == 0) {
        return -1;
    }
    // Any value outside the item range selects the first item.
    return position >= 0 && position < count ? position : 0;
}

std::int16_t OptValueAt(const CodeplugRecord& record, const OptSetting& setting, int position) {
    switch (setting.kind) {
    case OptKind::Seconds:
        // This is the inverse of the division by 15, so a stored 50 that is shown and stored again
        // becomes 45.
        return static_cast<std::int16_t>(position * 15);
    case OptKind::ChannelNumber:
    case OptKind::FmPreset: {
        // The stored number is passed along with the list of numbers in use.
        return static_cast<std::int16_t>(ListNumberAt(NumberList(record, setting.kind), position,
                                                      record.OptFeat.*setting.member));
    }
    case OptKind::CheckBox:
        // Every position other than 1 stores 0.
        return static_cast<std::int16_t>(position == 1 ? 1 : 0);
    case OptKind::Position:
        break;
    }
    // A Position kind stores the list index itself.
    return static_cast<std::int16_t>(position);
}

void StoreOptSelection(CodeplugRecord& record, int id, int position) {
    const OptSetting* setting = FindOptSetting(id);
    // An unknown id or a negative position stores nothing.
    if (setting == nullptr || position < 0) {
        return;
    }
    record.OptFeat.*setting->member = OptValueAt(record, *setting, position);
}

OptEnables OptEnabledLists(const CodeplugRecord& record) {
    OptEnables enables;
    // A work-channel list is enabled only when there is a channel or preset to choose, and channel
    // lock appears only with ChannelDisplayMode 1.
    enables.uhfWorkChannel = !ChannelNumbersInUse(record).empty();
    enables.fmWorkChannel = !FmPresetNumbersInUse(record).empty();
    enables.channelLockShown = record.OptFeat.ChannelDisplayMode == 1;
    return enables;
}

bool OpenOptFeatures(CodeplugRecord& record) {
    bool changed = false;
    for (const OptSetting& setting : OptSettings()) {
        // A box is set without a click when it stays clear, so a stored
        // value above 1 is kept until the user clicks it.
        if (setting.kind != OptKind::CheckBox) {
            changed |= ShowAndStore(record, setting);
        }
    }
    // The rule runs after the lists are stored, so an empty table or preset set resets the mode
    // whatever was selected above.
    changed |= ApplyCurrentChannelRule(record);
    if (record.OptFeat.ChannelDisplayMode != 1) {
        // ChannelLock is kept only when display mode 1 shows its list, matching channelLockShown.
        changed |= SetIfDifferent(record.OptFeat.ChannelLock, 0);
    }
    // Filling a cell stores the whole text; twelve empty cells raise nothing.
    const auto cells = PowerOnCells(record.OptFeat.PowerOnText);
    if (std::any_of(cells.begin(), cells.end(), [](char c) { return c != ' '; })) {
        // The text is rebuilt from the cells, which hold its trimmed text padded with spaces.
        const FixedText<12> shown = PowerOnTextFromCells(cells);
        changed |= !(shown == record.OptFeat.PowerOnText);
        record.OptFeat.PowerOnText = shown;
    }
    return changed;
}

bool ReselectOptChannels(CodeplugRecord& record) {
    bool changed = false;
    for (const OptSetting& setting : OptSettings()) {
        if (IsNumberKind(setting.kind)) {
            // Only the number lists are shown and stored again, so fixed lists and check boxes
            // keep their values.
            changed |= ShowAndStore(record, setting);
        }
    }
    changed |= ApplyCurrentChannelRule(record);
    return changed;
}

std::array<char, kOptPowerOnCells> PowerOnCells(const FixedText<12>& text) {
    std::array<char, kOptPowerOnCells> cells{};
    // The cells start as spaces, and text longer than kOptPowerOnCells is cut to fit.
    cells.fill(' ');
    const std::string shown = text.Trimmed();
    std::copy_n(shown.begin(), std::min(shown.size(), cells.size()), cells.begin());
    return cells;
}

FixedText<12> PowerOnTextFromCells(const std::array<char, kOptPowerOnCells>& cells) {
    std::string text;
    for (char cell : cells) {
        // A NUL cell is stored as a space.
        text += cell == 0 ? ' ' : cell;
    }
    return FixedText<12>(text);
}

} // namespace krv
