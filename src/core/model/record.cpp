/*
 * Queries and one correction over the channel table. All of them are bounded by UsedCount, so a
 * damaged ChannelCount never indexes past the 128 entries. ApplyIdCodeLimit reads its limit
 * through IdCodeLimit and rewrites entries in place.
 */
#include "core/model/record.h"

#include <algorithm>
#include <string>

namespace krv {

int CodeplugRecord::UsedCount() const {
    // A count of -5 gives 0, and 300 gives 128.
    return std::clamp(static_cast<int>(ChannelCount), 0, kMaxChannels);
}

int FindChannel(const CodeplugRecord& record, int number) {
    for (int i = 0; i < record.UsedCount(); ++i) {
        if (record.Channels[static_cast<std::size_t>(i)].Number == number) {
            return i;
        }
    }
    return -1;
}

bool HasRxFrequency(const ChannelEntry& entry) {
    const std::string rx = entry.RxFreq.Trimmed();
    // The test is on the text after Trimmed, so a field holding only padding counts as blank.
    return !rx.empty() && rx != "FFFFFFFF";
}

bool ChannelExists(const CodeplugRecord& record, int number) {
    for (int i = 0; i < record.UsedCount(); ++i) {
        const ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
        if (entry.Number == number && entry.Invalid == 0 && HasRxFrequency(entry)) {
            return true;
        }
    }
    return false;
}

int IdCodeLimit(const CodeplugRecord& record) {
    return record.Dtmf.Settings[6] != 0 ? 3 : 10;
}

bool ApplyIdCodeLimit(CodeplugRecord& record) {
    const int limit = IdCodeLimit(record);
    bool changed = false;
    for (int i = 0; i < record.UsedCount(); ++i) {
        ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
        // Entries already at the limit are skipped, so their ID codes are not measured at all.
        if (entry.IdCodeMax == limit) {
            continue;
        }
        entry.IdCodeMax = static_cast<std::int16_t>(limit);
        // Only a shorter limit can cut a code; widening it never loses digits.
        if (static_cast<int>(entry.IdCode.Trimmed().size()) > limit) {
            // With limit 3, a stored "12345" has length 5 and becomes "000".
            entry.IdCode = "000";
        }
        changed = true;
    }
    return changed;
}

} // namespace krv
