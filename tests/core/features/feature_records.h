#pragma once
// Small codeplug records for the feature rules: a channel table holding the
// given numbers in the given order, and the FM presets in use.

#include "core/model/record.h"

#include <initializer_list>

namespace krv::test {

inline CodeplugRecord RecordWithChannels(std::initializer_list<int> numbers,
                                         std::initializer_list<int> presets = {1}) {
    CodeplugRecord record;
    record.VersionTag = "Z100";
    int index = 0;
    for (int number : numbers) {
        ChannelEntry& entry = record.Channels[static_cast<std::size_t>(index++)];
        entry.Number = static_cast<std::int16_t>(number);
        entry.RxFreq = "47642500";
        entry.Offset = "0000000";
    }
    record.ChannelCount = static_cast<std::int16_t>(index);
    for (FmPreset& preset : record.FmPresets) {
        preset.Empty = 1;
    }
    for (int preset : presets) {
        record.FmPresets[static_cast<std::size_t>(preset - 1)].Empty = 0;
    }
    return record;
}

// The scan block a new codeplug receives: scanning off, look-back 2.0 s and
// 3.0 s, both resume delays 3.0 s, wait time 6.
inline void SetNewScanDefaults(CodeplugRecord& record) {
    record.Scan = {0, 0, 0, 20, 30, 30, 30, 0, 0, 0, 0, 6};
}

} // namespace krv::test
