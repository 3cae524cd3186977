/*
 * Keeps the optional-features block's channel and preset references pointing at entries that still
 * exist. When the optional-features view is open, RefreshFeatureChannels hands the re-check to its
 * ReshowByCh and leaves the record alone. Otherwise it corrects the block directly: the priority
 * channel, the work and direct channels, and the FM work channel are each checked against the used
 * part of Channels or against FmPresets. The helpers only look at the first UsedCount entries of
 * Channels.
 */
#include "core/features/feature_channels.h"

namespace krv {
namespace {

// Entry numbers may repeat, so any valid entry carrying the number is enough.
bool HasValidEntry(const CodeplugRecord& record, int number) {
    for (int i = 0; i < record.UsedCount(); ++i) {
        const ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
        if (entry.Number == number && entry.Invalid == 0) {
            return true;
        }
    }
    return false;
}

// The number of the last valid entry in use, if any.
std::optional<std::int16_t> LastValidNumber(const CodeplugRecord& record) {
    // Walks backwards, so the valid entry at the highest index wins: with entries 0..2 where entry
    // 2 is invalid, entry 1's number is returned.
    for (int i = record.UsedCount() - 1; i >= 0; --i) {
        const ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
        if (entry.Invalid == 0) {
            return entry.Number;
        }
    }
    return std::nullopt;
}

// A priority candidate must pass all three tests at once: valid, with a receive frequency, and not
// skipped by scanning.
bool PriorityCandidate(const CodeplugRecord& record, int number) {
    for (int i = 0; i < record.UsedCount(); ++i) {
        const ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
        if (entry.Number == number && entry.Invalid == 0 && HasRxFrequency(entry) &&
            entry.ScanSkip == 0) {
            return true;
        }
    }
    return false;
}

// With no valid entry at all, the channel keeps its value even though nothing matches it.
void KeepChannel(const CodeplugRecord& record, std::int16_t& channel) {
    if (HasValidEntry(record, channel)) {
        return;
    }
    if (auto last = LastValidNumber(record)) {
        channel = *last;
    }
}

} // namespace

void RefreshFeatureChannels(CodeplugRecord& record, FeatureChannelsView* view) {
    if (view != nullptr && view->IsOpen()) {
        view->ReshowByCh();
        return;
    }
    OptFeatBlock& opt = record.OptFeat;
    // A priority channel of 0 or below is never checked or changed here.
    if (opt.PriorityChannel > 0 && !PriorityCandidate(record, opt.PriorityChannel)) {
        opt.PriorityChannel = 0;
    }
    // With no entries in use, the modes and direct channels are zeroed while UhfWorkChannel keeps
    // its number.
    if (record.UsedCount() == 0) {
        opt.UhfWorkMode = 0;
        opt.DirectChannel1 = 0;
        opt.DirectChannel2 = 0;
    } else {
        KeepChannel(record, opt.UhfWorkChannel);
        KeepChannel(record, opt.DirectChannel1);
        KeepChannel(record, opt.DirectChannel2);
    }
    // A preset number outside 1..20 counts as a preset not in use.
    const int work = opt.FmWorkChannel;
    const bool workInUse = work >= 1 && work <= kFmPresetCount &&
                           record.FmPresets[static_cast<std::size_t>(work - 1)].Empty == 0;
    if (!workInUse) {
        bool found = false;
        // The first preset in use wins: a work channel of 0 with presets 1 and 2 empty and 3 in
        // use becomes 3.
        for (int k = 0; k < kFmPresetCount && !found; ++k) {
            if (record.FmPresets[static_cast<std::size_t>(k)].Empty == 0) {
                opt.FmWorkChannel = static_cast<std::int16_t>(k + 1);
                found = true;
            }
        }
        // With no preset in use, only the mode is reset; FmWorkChannel keeps its out-of-use
        // number.
        if (!found) {
            opt.FmWorkMode = 0;
        }
    }
}

} // namespace krv
