#pragma once
// The codeplug check: every stored value that an editor of the program would
// show differently from what is stored, or would correct when its window
// opens, found with the editors' own rules, so a codeplug from another
// source can be seen and corrected before it goes into a radio.

#include "core/features/feature_lists.h"
#include "core/lang/messages.h"
#include "core/model/band.h"
#include "core/model/record.h"

#include <string>
#include <vector>

namespace krv {

struct CheckFinding {
    std::string block;  // "OptFeat", "Dtmf", "Scan", "Alert", "Keys", "EmbMsg", "Channels"
    std::string field;  // "BatterySave", "AutoDial[5]", "Channel 12.Duplex"
    std::string stored; // the stored value as text
    std::string editor; // the value the editor shows and stores, as text
    ListItem item;      // the item the editor shows for it (may be empty)
    int messageId = 0;  // the sentence that explains it
    bool operator==(const CheckFinding&) const = default;
};

// Every finding, in block order: channels, optional features, DTMF, scan,
// alert, keys, embedded message. The record is not changed.
std::vector<CheckFinding> CheckCodeplug(const CodeplugRecord& record, const BandContext& band);

// Applies every correction the check lists: what the editors store when
// their windows open, what the grid shows for a channel, and a channel
// outside the band's plan removed. Afterwards the check finds nothing.
// Returns whether the record changed.
bool FixCodeplug(CodeplugRecord& record, const BandContext& band);

// Whether a finding is in what a write sends to the radio: most optional
// features (with the work and direct channels and the power-on text) and
// the keys. The channel table, DTMF, scan, alert, embedded message and a few
// optional features stay in the program, so what the editors make of them
// never reaches a radio.
bool GoesToRadio(const CheckFinding& finding);

// One line: "OptFeat.BatterySave: 7 is not a choice; the editor stores 0 (Off)".
std::string CheckFindingText(const CheckFinding& finding, const MessageCatalog& messages);

} // namespace krv
