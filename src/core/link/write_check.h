#pragma once
// Whether a radio holds what was written to it: the blocks a write sends,
// compared byte by byte with what a read of the radio gave back afterwards.

#include "core/link/radio_image.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace krv::link {

struct WriteDifference {
    std::uint32_t firstAddress = 0; // the lowest radio address that differs
    std::size_t bytes = 0;          // how many bytes of the written blocks differ
    bool operator==(const WriteDifference&) const = default;
};

// Compares the blocks of a write's plan in the image that was sent with the
// same blocks read back; bytes outside those blocks (the block a write only
// reads first, the information area) do not count. Nothing when they agree.
std::optional<WriteDifference> CompareWrittenBlocks(const RadioMemory& sent,
                                                    const RadioMemory& readBack);

} // namespace krv::link
