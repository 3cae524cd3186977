#include "core/channels/list_operations.h"

#include "core/features/feature_channels.h"

#include <cstdint>

namespace krv {
namespace {

// The steps below change the table only; the public operations re-check the
// feature channels once at their end, so that a reference is judged by the
// table the user sees afterwards and not by a half-renumbered one.

void ShiftUpSteps(ChannelEditContext& context, int number) {
    const int last = context.band.MaxChannelNumber();
    // The last channel goes before anything is renumbered, so that the
    // channel renumbered onto its number is never taken for it.
    RemoveChannelByNumber(context, last);
    CodeplugRecord& record = context.record;
    for (int i = 0; i < record.UsedCount(); ++i) {
        std::int16_t& n = record.Channels[static_cast<std::size_t>(i)].Number;
        if (n >= number && n < last) {
            ++n;
        }
    }
}

void ShiftDownSteps(ChannelEditContext& context, int number) {
    const int last = context.band.MaxChannelNumber();
    CodeplugRecord& record = context.record;
    for (int i = 0; i < record.UsedCount(); ++i) {
        std::int16_t& n = record.Channels[static_cast<std::size_t>(i)].Number;
        if (n > number && n <= last) {
            --n;
        }
    }
}

void PasteSteps(ChannelEditContext& context, const ChannelEntry& channel, int number) {
    CodeplugRecord& record = context.record;
    if (channel.Invalid != 0) {
        RemoveChannelByNumber(context, number);
        return;
    }
    int index = FindChannel(record, number);
    if (index < 0) {
        // Numbers are unique and within the band, so a slot is free; a
        // damaged table that is full anyway takes nothing.
        if (record.UsedCount() >= kMaxChannels) {
            return;
        }
        index = record.UsedCount();
        record.ChannelCount = static_cast<std::int16_t>(index + 1);
    }
    ChannelEntry& entry = record.Channels[static_cast<std::size_t>(index)];
    entry = channel;
    entry.Number = static_cast<std::int16_t>(number);
}

// Runs a command's steps on a channel of the band, then re-checks the
// feature channels once. A number the band's grid has no row for changes
// nothing.
template <typename Steps>
ChannelListChange OnChannelOfBand(ChannelEditContext& context, int number, Steps steps) {
    if (!IsChannelOfBand(context.band, number)) {
        return {};
    }
    ChannelListChange change = steps();
    RefreshFeatureChannels(context.record, context.views);
    return change;
}

ChannelListChange RowChanged(int number) {
    return ChannelListChange{{number}, false, 0};
}
ChannelListChange AllRowsChanged() {
    return ChannelListChange{{}, true, 0};
}

// Swaps the numbers n and t in one pass over the table: a channel with an
// empty neighbour is only renumbered, two empty channels stay empty.
ChannelListChange SwapChannels(ChannelEditContext& context, int number, int target) {
    return OnChannelOfBand(context, number, [&] {
        CodeplugRecord& record = context.record;
        for (int i = 0; i < record.UsedCount(); ++i) {
            std::int16_t& n = record.Channels[static_cast<std::size_t>(i)].Number;
            if (n == number) {
                n = static_cast<std::int16_t>(target);
            } else if (n == target) {
                n = static_cast<std::int16_t>(number);
            }
        }
        return ChannelListChange{{number, target}, false, target};
    });
}

} // namespace

bool IsChannelOfBand(const BandContext& band, int number) {
    return number >= 1 && number <= band.MaxChannelNumber();
}

ChannelCommandStates EnabledChannelCommands(const CodeplugRecord& record, const BandContext& band,
                                            const ChannelClipboard& clipboard, int row) {
    const bool onRow = IsChannelOfBand(band, row);
    const bool exists = onRow && ChannelExists(record, row);
    // Paste needs a row too: a paste without one would create a channel
    // with a number no grid shows.
    return ChannelCommandStates{exists, exists, onRow && clipboard.Full, onRow, onRow,
                                onRow,  onRow};
}

void CopyChannel(const CodeplugRecord& record, ChannelClipboard& clipboard, int number) {
    const int index = FindChannel(record, number);
    if (index < 0) {
        return;
    }
    clipboard.Channel = record.Channels[static_cast<std::size_t>(index)];
    clipboard.Full = true;
}

ChannelListChange CutChannel(ChannelEditContext& context, ChannelClipboard& clipboard, int number,
                             bool deleteWholeChannel) {
    CopyChannel(context.record, clipboard, number);
    return DeleteChannel(context, number, deleteWholeChannel);
}

ChannelListChange PasteChannel(ChannelEditContext& context, const ChannelClipboard& clipboard,
                               int number, bool pasteInsert) {
    if (!clipboard.Full) {
        return {};
    }
    return OnChannelOfBand(context, number, [&] {
        if (pasteInsert) {
            ShiftUpSteps(context, number);
        }
        PasteSteps(context, clipboard.Channel, number);
        return pasteInsert ? AllRowsChanged() : RowChanged(number);
    });
}

ChannelListChange PasteToChannel(ChannelEditContext& context, const ChannelClipboard& clipboard,
                                 int number) {
    return PasteChannel(context, clipboard, number, false);
}

ChannelListChange InsertChannel(ChannelEditContext& context, int number) {
    return ShiftChannelsUp(context, number);
}

ChannelListChange DeleteChannel(ChannelEditContext& context, int number, bool deleteWholeChannel) {
    return OnChannelOfBand(context, number, [&] {
        RemoveChannelByNumber(context, number);
        if (deleteWholeChannel) {
            ShiftDownSteps(context, number);
        }
        return deleteWholeChannel ? AllRowsChanged() : RowChanged(number);
    });
}

ChannelListChange ClearChannel(ChannelEditContext& context, int number) {
    return DeleteChannel(context, number, false);
}

ChannelListChange ShiftChannelsUp(ChannelEditContext& context, int number) {
    return OnChannelOfBand(context, number, [&] {
        ShiftUpSteps(context, number);
        return AllRowsChanged();
    });
}

ChannelListChange ShiftChannelsDown(ChannelEditContext& context, int number) {
    return OnChannelOfBand(context, number, [&] {
        ShiftDownSteps(context, number);
        return AllRowsChanged();
    });
}

ChannelListChange MoveChannelUp(ChannelEditContext& context, int number) {
    return SwapChannels(context, number, number > 1 ? number - 1 : context.band.MaxChannelNumber());
}

ChannelListChange MoveChannelDown(ChannelEditContext& context, int number) {
    return SwapChannels(context, number, number < context.band.MaxChannelNumber() ? number + 1 : 1);
}

} // namespace krv
