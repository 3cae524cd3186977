#include "core/features/emb_msg.h"

namespace krv {

std::string EmbMsgShown(const FixedText<16>& line) {
    return line.Trimmed();
}

FixedText<16> EmbMsgStored(std::string_view text) {
    std::string stored(text.substr(0, kEmbMsgLineLength));
    // A shorter line ends at a NUL, so spaces typed at its end are kept.
    if (stored.size() < static_cast<std::size_t>(kEmbMsgLineLength)) {
        stored += '\0';
    }
    return FixedText<16>(stored);
}

bool OpenEmbMsg(CodeplugRecord& record) {
    bool changed = false;
    for (FixedText<16>& line : record.EmbMsg) {
        // Showing an empty line leaves its box unchanged, so nothing is stored.
        const std::string shown = EmbMsgShown(line);
        if (shown.empty()) {
            continue;
        }
        const FixedText<16> stored = EmbMsgStored(shown);
        changed |= !(stored == line);
        line = stored;
    }
    return changed;
}

} // namespace krv
