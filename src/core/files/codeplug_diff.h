#pragma once
// What differs between two codeplugs, field by field, as a dealer checks a
// codeplug before writing it to a radio: channels matched by number (so a
// reordered table is no change), then the feature blocks by field name,
// then the FM presets, the model and the band. Values are shown as the grid
// and the editors show them; texts compare by their trimmed value, and the
// bookkeeping fields the dirty check ignores are left out here too.

#include "core/model/record.h"

#include <string>
#include <vector>

namespace krv {

struct CodeplugChange {
    enum class Kind { Changed, Created, Removed };
    Kind kind = Kind::Changed;
    std::string block;  // "Channel 5", "OptFeat", "Dtmf", "FmPreset 3", "Model", ...
    std::string field;  // "RxFreq", "AutoDial[2].Digits"; empty for a created or removed channel
    std::string before; // shown value in the first codeplug ("" when created)
    std::string after;  // shown value in the second codeplug ("" when removed)
    bool operator==(const CodeplugChange&) const = default;
};

std::vector<CodeplugChange> DiffCodeplugs(const CodeplugRecord& a, const CodeplugRecord& b);

// One line per change, as the tool prints it:
//   Channel 5: RxFreq 446.12500 -> 446.13125
//   Channel 9: created (446.20000)
std::string FormatCodeplugChanges(const std::vector<CodeplugChange>& changes);

} // namespace krv
