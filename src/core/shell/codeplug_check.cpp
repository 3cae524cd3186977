/*
 * Checks a codeplug record against what the editor windows would show and store, and produces a
 * finding for each difference. A Checker corrects the record it is given in three stages: first
 * the channel table, then the feature windows, reopened until the record stops changing, and last
 * the shown-only check boxes. Before that last stage it compares the result with the record as it
 * came in. CheckCodeplug runs the Checker on a copy to collect findings only, while FixCodeplug
 * runs it in place with no findings list and reports whether anything changed.
 */
#include "core/shell/codeplug_check.h"

#include "core/channels/channel_update.h"
#include "core/features/alert.h"
#include "core/features/dtmf.h"
#include "core/features/emb_msg.h"
#include "core/features/feature_channels.h"
#include "core/features/keys.h"
#include "core/features/opt_features.h"
#include "core/features/scan.h"
#include "core/lang/message_ids.h"
#include "core/link/radio_image.h"
#include "core/link/transfer_text.h"
#include "core/model/codecs.h"

#include <cstdio>

namespace krv {
namespace {

// Every window rule settles after its second opening; the rest is margin.
constexpr int kMostWindowPasses = 4;

// A stored text in quotes, with the bytes a reader cannot see spelled out:
// "AB\0  " shows where the NUL ends the line.
std::string Quoted(std::string_view raw) {
    // A NUL becomes \0, other control bytes and 127 become \x with two hex digits (a bell byte
    // gives \x07), and quotes and backslashes get a backslash. Every other byte goes through
    // Latin1ToUtf8 one at a time.
    std::string text = "\"";
    for (char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            text += "\\0";
        } else if (byte < 32 || byte == 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            text += hex;
        } else if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else {
            text += Latin1ToUtf8(std::string_view(&c, 1));
        }
    }
    return text + "\"";
}

std::string CodeText(const DtmfCode& code) {
    // The stored length is shown next to the whole raw text, so a length that disagrees with the
    // digits can be seen.
    return "length " + std::to_string(code.Length) + " " + Quoted(code.Digits.Raw());
}

// Collects the findings while the corrections are made on a copy.
class Checker {
  public:
    // Holds references, so the record and band must outlive the Checker. A null findings pointer
    // turns every Add into nothing while the corrections still happen.
    Checker(CodeplugRecord& record, const BandContext& band, std::vector<CheckFinding>* findings)
        : record_(record), band_(band), findings_(findings) {}

    void Run() {
        // The feature blocks are compared with the record as it came, so a
        // reference the channel corrections moved is listed too.
        const CodeplugRecord original = record_;
        FixChannels();
        // The windows in the order their rules depend on each other: the
        // scan switch decides the keys, the DTMF memories the alert's list.
        // A window opened a second time may store once more (a code cut at a
        // NUL loses its trailing blanks only the next time), so the windows
        // are opened until nothing moves and one correction is the last.
        for (int pass = 0; pass < kMostWindowPasses; ++pass) {
            // The state before this pass. Equality after all six windows means another pass would
            // change nothing.
            const CodeplugRecord before = record_;
            OpenOptFeatures(record_);
            OpenDtmf(record_);
            OpenScan(record_);
            OpenAlert(record_);
            NormaliseKeys(record_);
            OpenEmbMsg(record_);
            // When the fourth pass still moves something, the loop simply ends with that pass's
            // result.
            if (record_ == before) {
                break;
            }
        }
        // The reports run after every correction but compare against original, so a field changed
        // in any pass gives one finding holding its first and final values.
        if (findings_ != nullptr) {
            ReportOptFeat(original);
            ReportDtmf(original);
            ReportScan(original);
            ReportAlert(original);
            ReportKeys(original);
            ReportEmbMsg(original);
        }
        // Applied only after the reports, which judge check boxes by applying CheckValue to the
        // original value rather than by a stored difference.
        FixShownOnly();
    }

  private:
    void Add(std::string block, std::string field, std::string stored, std::string editor,
             ListItem item, int messageId) {
        if (findings_ != nullptr) {
            findings_->push_back(CheckFinding{std::move(block), std::move(field), std::move(stored),
                                              std::move(editor), std::move(item), messageId});
        }
    }

    // A grid cell shows item 0 for a value outside its list; the correction
    // stores what it shows.
    template <class T>
    void ShownAsFirst(const std::string& place, const std::string& name, T& value, int count,
                      int firstItemMessage) {
        // Only values from 0 to count - 1 are kept. With count 3, both -1 and 5 are reported with
        // "0" shown and are reset to 0.
        if (value >= 0 && value < count) {
            return;
        }
        Add("Channels", place + "." + name, std::to_string(value), "0",
            ListItem::Message(firstItemMessage), msg::CheckShownOnly);
        value = 0;
    }

    void FixChannels() {
        // A channel outside the band's plan has no row in the grid: nothing
        // can show or change it, so the correction removes it.
        bool removed = false;
        // Walks from the top down, so removing entry i shifts only entries already checked and no
        // entry is skipped.
        for (int i = record_.UsedCount() - 1; i >= 0; --i) {
            const int number = record_.Channels[static_cast<std::size_t>(i)].Number;
            // Numbers from 1 to the band's highest channel number have rows; 0 and negative
            // numbers count as outside too.
            if (number >= 1 && number <= band_.MaxChannelNumber()) {
                continue;
            }
            Add("Channels", "CH" + std::to_string(number), std::to_string(number), {}, {},
                msg::CheckChannelOutsidePlan);
            RemoveEntryAt(i);
            removed = true;
        }
        if (removed) {
            // Called once after all removals rather than once per removed entry.
            RefreshFeatureChannels(record_);
        }
        // ApplyIdCodeLimit moves no entry, so index i in this copy is the same channel as index i
        // afterwards, which the ID code comparison below relies on.
        const CodeplugRecord beforeLimit = record_;
        ApplyIdCodeLimit(record_);
        for (int i = 0; i < record_.UsedCount(); ++i) {
            ChannelEntry& entry = record_.Channels[static_cast<std::size_t>(i)];
            const std::string place = "CH" + std::to_string(entry.Number);
            const ChannelEntry& was = beforeLimit.Channels[static_cast<std::size_t>(i)];
            if (!(was.IdCode == entry.IdCode)) {
                Add("Channels", place + ".IdCode", Quoted(was.IdCode.Raw()),
                    Quoted(entry.IdCode.Raw()), {}, msg::CheckRewritten);
            }
            // Duplex is unsigned, so only values above 2 are out of range. They are stored as 0
            // and shown as Off.
            if (entry.Duplex > 2) {
                Add("Channels", place + ".Duplex", std::to_string(entry.Duplex), "0",
                    ListItem::Fixed("Off"), msg::CheckShownOnly);
                entry.Duplex = 0;
            }
            ShownAsFirst(place, "RxTone", entry.RxTone, kToneListSize, msg::ChannelListOff);
            ShownAsFirst(place, "TxTone", entry.TxTone, kToneListSize, msg::ChannelListOff);
            ShownAsFirst(place, "TxPower", entry.TxPower, 3, msg::GridPowerLow);
            ShownAsFirst(place, "ScanSkip", entry.ScanSkip, 2, msg::GridScanIncluded);
            ShownAsFirst(place, "OptSignal", entry.OptSignal, 2, msg::ChannelListOff);
            ShownAsFirst(place, "Bandwidth", entry.Bandwidth, 3, msg::GridBandwidthWide);
            ShownAsFirst(place, "BusyLock", entry.BusyLock, 3, msg::EditOff);
            // Taken after ShownAsFirst, so the finding below covers only what CheckBusyLock
            // changes, not the range correction already reported.
            const std::int16_t busyLock = entry.BusyLock;
            ChannelEditContext edit{record_, band_, false, nullptr, nullptr};
            CheckBusyLock(edit, entry.Number);
            if (entry.BusyLock != busyLock) {
                Add("Channels", place + ".BusyLock", std::to_string(busyLock),
                    std::to_string(entry.BusyLock), ListItem::Message(msg::BusyLockCarrier),
                    msg::CheckBusyLockNeedsTone);
            }
        }
    }

    // Closes the gap the entry leaves, as removing a channel does.
    void RemoveEntryAt(int index) {
        // Precondition: 0 <= index < UsedCount. With 5 entries and index 1, entries 2 to 4 move to
        // 1 to 3, slot 4 is reset to a default entry and the count becomes 4.
        const int used = record_.UsedCount();
        for (int i = index; i + 1 < used; ++i) {
            record_.Channels[static_cast<std::size_t>(i)] =
                record_.Channels[static_cast<std::size_t>(i + 1)];
        }
        record_.Channels[static_cast<std::size_t>(used - 1)] = ChannelEntry{};
        record_.ChannelCount = static_cast<std::int16_t>(used - 1);
    }

    void ReportOptFeat(const CodeplugRecord& original) {
        const OptFeatBlock& was = original.OptFeat;
        const OptFeatBlock& now = record_.OptFeat;
        // The priority channel is reported apart from the settings table, as a channel that does
        // not exist.
        if (was.PriorityChannel != now.PriorityChannel) {
            Add("OptFeat", "PriorityChannel", std::to_string(was.PriorityChannel),
                std::to_string(now.PriorityChannel), {}, msg::CheckNoSuchChannel);
        }
        for (const OptSetting& setting : OptSettings()) {
            const int old = was.*setting.member;
            const int value = now.*setting.member;
            const std::string field(setting.field);
            // A check box is reported when its original value is not what CheckValue makes of it.
            // The stored value changes only later, in FixShownOnly.
            if (setting.kind == OptKind::CheckBox) {
                if (CheckValue(old) != old) {
                    Add("OptFeat", field, std::to_string(old), "0", ListItem::Message(msg::OptOff),
                        msg::CheckShownOnly);
                }
                continue;
            }
            if (old == value) {
                continue;
            }
            const int count = OptItemCount(record_, setting);
            const int position = OptShownPosition(record_, setting);
            // The item at the position the window shows, or an empty item when that position falls
            // outside the list.
            ListItem item = position >= 0 && position < static_cast<int>(setting.items.size())
                                ? setting.items[static_cast<std::size_t>(position)]
                                : ListItem{};
            int message = msg::CheckNotAChoice;
            switch (setting.kind) {
            case OptKind::ChannelNumber:
                message = msg::CheckNoSuchChannel;
                break;
            case OptKind::FmPreset:
                message = msg::CheckNoSuchPreset;
                break;
            case OptKind::Seconds:
                // This catches a value that is in range but off the 15-second grid. With old 20,
                // 20 / 15 = 1 is below the count, so it is reported as not a step; a negative or
                // too-large value stays not a choice.
                if (old >= 0 && old / 15 < count) {
                    message = msg::CheckNotAStep;
                }
                break;
            default:
                // A choice of the list that a rule of the window takes back.
                if (old >= 0 && old < count) {
                    // The channel lock gets its own message. Any other in-range value that the
                    // window takes back is reported as a work mode without a list.
                    message = setting.member == &OptFeatBlock::ChannelLock
                                  ? msg::CheckChannelLockUnused
                                  : msg::CheckWorkModeNoList;
                }
                break;
            }
            Add("OptFeat", field, std::to_string(old), std::to_string(value), std::move(item),
                message);
        }
        if (!(was.PowerOnText == now.PowerOnText)) {
            Add("OptFeat", "PowerOnText", Quoted(was.PowerOnText.Raw()),
                Quoted(now.PowerOnText.Raw()), {}, msg::CheckRewritten);
        }
    }

    void ReportDtmf(const CodeplugRecord& original) {
        for (const DtmfSetting& setting : DtmfSettings()) {
            const auto index = static_cast<std::size_t>(setting.entry);
            const int old = original.Dtmf.Settings[index];
            const int value = record_.Dtmf.Settings[index];
            const std::string field(setting.field);
            if (setting.kind == DtmfKind::CheckBox) {
                if (CheckValue(old) != old) {
                    Add("Dtmf", field, std::to_string(old), "0", ListItem::Message(msg::DtmfOff),
                        msg::CheckShownOnly);
                }
                continue;
            }
            if (old == value) {
                continue;
            }
            const int position = DtmfShownPosition(record_, setting.entry);
            // Millisecond settings are reported as off the step; all others as not a choice.
            Add("Dtmf", field, std::to_string(old), std::to_string(value),
                setting.items[static_cast<std::size_t>(position)],
                setting.kind == DtmfKind::Milliseconds ? msg::CheckNotAStep : msg::CheckNotAChoice);
        }
        // Compares two code arrays element by element. The argument first is the number shown for
        // index 0.
        auto codes = [&](const auto& was, const auto& now, const std::string& name, int first) {
            for (std::size_t i = 0; i < was.size(); ++i) {
                if (!(was[i] == now[i])) {
                    Add("Dtmf", name + "[" + std::to_string(static_cast<int>(i) + first) + "]",
                        CodeText(was[i]), CodeText(now[i]), {}, msg::CheckRewritten);
                }
            }
        };
        codes(original.Dtmf.SpecialCode, record_.Dtmf.SpecialCode, "SpecialCode", 0);
        // Auto-dial memories are numbered from 1, so index 0 is reported as AutoDial[1]; special
        // codes keep index 0.
        codes(original.Dtmf.AutoDial, record_.Dtmf.AutoDial, "AutoDial", 1);
    }

    void ReportScan(const CodeplugRecord& original) {
        for (const ScanSetting& setting : ScanSettings()) {
            const auto index = static_cast<std::size_t>(setting.byte);
            const int old = original.Scan[index];
            const int value = record_.Scan[index];
            if (old == value) {
                continue;
            }
            const int position = ScanShownPosition(record_, setting.byte);
            ListItem item;
            int message = msg::CheckNotAChoice;
            switch (setting.kind) {
            case ScanKind::ChannelNumber:
                message = msg::CheckNoSuchChannel;
                break;
            case ScanKind::CheckBox:
                item = ListItem::Message(msg::ScanOff);
                break;
            case ScanKind::ReturnChannel:
                // The return-channel item is looked up by the new stored value itself, not by a
                // shown position.
                item = ReturnChannelTable()[static_cast<std::size_t>(value)];
                break;
            case ScanKind::Position:
                item = setting.items[static_cast<std::size_t>(position)];
                break;
            }
            Add("Scan", std::string(setting.field), std::to_string(old), std::to_string(value),
                std::move(item), message);
        }
    }

    void ReportAlert(const CodeplugRecord& original) {
        for (const AlertSetting& setting : AlertSettings()) {
            const auto index = static_cast<std::size_t>(setting.byte);
            const int old = original.Alert[index];
            const int value = record_.Alert[index];
            if (old == value) {
                continue;
            }
            ListItem item;
            int message = msg::CheckNotAChoice;
            switch (setting.kind) {
            case AlertKind::ChannelNumber:
                message = msg::CheckNoSuchChannel;
                break;
            case AlertKind::Memory:
                // A changed memory reference is reported as rewritten, with no item.
                message = msg::CheckRewritten;
                break;
            case AlertKind::Position:
                item =
                    setting
                        .items[static_cast<std::size_t>(AlertShownPosition(record_, setting.byte))];
                break;
            }
            Add("Alert", std::string(setting.field), std::to_string(old), std::to_string(value),
                std::move(item), message);
        }
    }

    void ReportKeys(const CodeplugRecord& original) {
        // The long-press time is reported with the first entry of its list as the item shown.
        if (original.Keys[kKeyTimeEntry] != record_.Keys[kKeyTimeEntry]) {
            Add("Keys", "LongPressTime", std::to_string(original.Keys[kKeyTimeEntry]),
                std::to_string(record_.Keys[kKeyTimeEntry]), KeyTimeItems().front(),
                msg::CheckNotAChoice);
        }
        const ItemList functions = KeyFunctionItems();
        for (int key = 0; key < kKeyCount; ++key) {
            const KeyEntries& entries = KeyLayout()[static_cast<std::size_t>(key)];
            // Each key has a long-press and a short-press entry in Keys, and both are checked the
            // same way.
            for (int entry : {entries.longPress, entries.shortPress}) {
                const int old = original.Keys[static_cast<std::size_t>(entry)];
                const int value = record_.Keys[static_cast<std::size_t>(entry)];
                if (old == value) {
                    continue;
                }
                // The long-press entry of key index 2 is named Key3LongPress.
                const std::string field = "Key" + std::to_string(key + 1) +
                                          (entry == entries.longPress ? "LongPress" : "ShortPress");
                // A key that held the scan function gets its own message. Any other change means
                // the function is not offered.
                const bool scanOff = old == kScanFunction;
                Add("Keys", field, std::to_string(old), std::to_string(value),
                    functions[static_cast<std::size_t>(value)],
                    scanOff ? msg::CheckScanKeyScanOff : msg::CheckKeyNotOffered);
            }
        }
    }

    void ReportEmbMsg(const CodeplugRecord& original) {
        for (std::size_t line = 0; line < original.EmbMsg.size(); ++line) {
            if (!(original.EmbMsg[line] == record_.EmbMsg[line])) {
                // Lines are numbered from 1 in the field name.
                Add("EmbMsg", "Line" + std::to_string(line + 1),
                    Quoted(original.EmbMsg[line].Raw()), Quoted(record_.EmbMsg[line].Raw()), {},
                    msg::CheckRewritten);
            }
        }
    }

    // The boxes the windows show clear without storing: the correction
    // stores what they show.
    void FixShownOnly() {
        // Every check-box option is stored as CheckValue of itself, so a value that CheckValue
        // leaves alone stays unchanged.
        for (const OptSetting& setting : OptSettings()) {
            if (setting.kind == OptKind::CheckBox) {
                std::int16_t& value = record_.OptFeat.*setting.member;
                value = static_cast<std::int16_t>(CheckValue(value));
            }
        }
        // The DTMF side tone is the only DTMF setting this normalises.
        std::int16_t& sideTone = record_.Dtmf.Settings[kSideTone];
        sideTone = static_cast<std::int16_t>(CheckValue(sideTone));
    }

    CodeplugRecord& record_;
    const BandContext& band_;
    std::vector<CheckFinding>* findings_;
};

} // namespace

std::vector<CheckFinding> CheckCodeplug(const CodeplugRecord& record, const BandContext& band) {
    // The caller's record is never changed: the Checker corrects the copy, and only its findings
    // are returned.
    CodeplugRecord copy = record;
    std::vector<CheckFinding> findings;
    Checker(copy, band, &findings).Run();
    return findings;
}

bool FixCodeplug(CodeplugRecord& record, const BandContext& band) {
    const CodeplugRecord before = record;
    Checker(record, band, nullptr).Run();
    // This compares the whole record, so a value changed during the passes and later restored does
    // not count as a change.
    return !(before == record);
}

bool GoesToRadio(const CheckFinding& finding) {
    // Key findings always count, and option findings only for fields that
    // link::OptFeatFieldWritten accepts. Every other block returns false.
    return finding.block == "Keys" ||
           (finding.block == "OptFeat" && link::OptFeatFieldWritten(finding.field));
}

std::string CheckFindingText(const CheckFinding& finding, const MessageCatalog& messages) {
    const MessageLookup lookup = [&messages](int id) { return messages.GetMessage(id); };
    // The arguments fill %1 to %4 in order: block.field, the stored value, the editor's value and
    // the item's text.
    return FillArguments(messages.GetMessage(finding.messageId),
                         {finding.block + "." + finding.field, finding.stored, finding.editor,
                          ItemText(finding.item, lookup)});
}

} // namespace krv
