#include "core/link/write_check.h"

#include "core/link/transfer.h"

namespace krv::link {

std::optional<WriteDifference> CompareWrittenBlocks(const RadioMemory& sent,
                                                    const RadioMemory& readBack) {
    std::optional<WriteDifference> difference;
    // The plan runs in rising addresses, so the first difference found is the lowest.
    for (const std::uint16_t block : BlockPlan(TransferKind::Write)) {
        for (std::uint32_t address = block; address < block + kBlockLength; ++address) {
            if (sent.At(address) == readBack.At(address)) {
                continue;
            }
            if (!difference) {
                difference = WriteDifference{address, 0};
            }
            ++difference->bytes;
        }
    }
    return difference;
}

} // namespace krv::link
