#pragma once
// Whole-channel edits of the channel table: cut, copy, paste, insert,
// delete and the moves. A channel is its number, not its place in the
// unsorted table, so these work by renumbering, overwriting, appending and
// removing entries. Questions are the window's business: it asks, then calls
// these with the habits as they stand. Each changing operation re-checks the
// feature channels once it is done and says which rows the views refill.
// References of other blocks (priority, work and direct channels) keep their
// numbers; the re-check only repairs those whose number lost its channel.
// On the 80-channel band everything stays inside channels 1 to 80.
// Whether a row holds a channel is ChannelExists (core/model/record.h).

#include "core/channels/channel_update.h"
#include "core/model/band.h"
#include "core/model/record.h"

#include <vector>

namespace krv {

// The channel last copied or cut, all its fields. It lives for the whole
// run: opening or creating another codeplug keeps it.
struct ChannelClipboard {
    ChannelEntry Channel;
    bool Full = false; // set by the first copy or cut, never cleared
};

// The commands of the channel-edit menu, by the code a pending command keeps.
enum class ChannelCommand : int {
    None = 0,
    Cut = 1,
    Copy = 2,
    Paste = 3,
    Insert = 4,
    Delete = 5,
    MoveUp = 6,
    MoveDown = 7,
    Habits = 8,
};

// What an operation changed, for the open views.
struct ChannelListChange {
    std::vector<int> Rows;  // channel numbers whose rows to refill
    bool AllRows = false;   // channels were renumbered: refill every row
    int CurrentChannel = 0; // after a move: the row that becomes current; 0 keeps it
};

// Which channel commands a row of the grid offers.
struct ChannelCommandStates {
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool Insert = false;
    bool Delete = false;
    bool MoveUp = false;
    bool MoveDown = false;
    bool operator==(const ChannelCommandStates&) const = default;
};

// The channel numbers the band's grid has: 1 to 128, or 1 to 80.
bool IsChannelOfBand(const BandContext& band, int number);

// Copy and cut need a channel on the row, paste something copied or cut
// before, and every command a row of the band: insert, delete and the moves
// are offered on empty rows too.
ChannelCommandStates EnabledChannelCommands(const CodeplugRecord& record, const BandContext& band,
                                            const ChannelClipboard& clipboard, int row);

// Copies channel n's entry into the clipboard; without an entry nothing
// happens. The codeplug does not change.
void CopyChannel(const CodeplugRecord& record, ChannelClipboard& clipboard, int number);

// Copy, then delete (closing the gap when deleteWholeChannel).
ChannelListChange CutChannel(ChannelEditContext& context, ChannelClipboard& clipboard, int number,
                             bool deleteWholeChannel);

// Paste as the habit says: with pasteInsert the channels from n up first
// move one higher (the last channel of the band is dropped), then the
// clipboard channel is written into n. An empty clipboard changes nothing.
ChannelListChange PasteChannel(ChannelEditContext& context, const ChannelClipboard& clipboard,
                               int number, bool pasteInsert);

// Writes the clipboard channel into channel n: an invalid clipboard channel
// empties n, an existing entry is overwritten (keeping number n), otherwise
// the channel is appended.
ChannelListChange PasteToChannel(ChannelEditContext& context, const ChannelClipboard& clipboard,
                                 int number);

// Channels n and up move one higher, the band's last channel is dropped, and
// channel n is empty.
ChannelListChange InsertChannel(ChannelEditContext& context, int number);

// Empties channel n; with deleteWholeChannel the channels above it then move
// one lower, also when n was empty already.
ChannelListChange DeleteChannel(ChannelEditContext& context, int number, bool deleteWholeChannel);

// Removes channel n's entry.
ChannelListChange ClearChannel(ChannelEditContext& context, int number);

// The renumbering steps of insert and delete. Up: the band's last channel is
// removed and channels n to last - 1 become n + 1 to last. Down: channels
// n + 1 to last become n to last - 1; channel n should be empty first.
ChannelListChange ShiftChannelsUp(ChannelEditContext& context, int number);
ChannelListChange ShiftChannelsDown(ChannelEditContext& context, int number);

// Swaps channel n with channel n - 1 (up) or n + 1 (down), wrapping at the
// band's ends; the neighbour's row becomes current. Empty channels swap too.
ChannelListChange MoveChannelUp(ChannelEditContext& context, int number);
ChannelListChange MoveChannelDown(ChannelEditContext& context, int number);

} // namespace krv
