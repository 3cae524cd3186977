// Whatever a radio sends back must decode into a codeplug that can be
// written again unchanged: every decoded value fits its bits, and building
// the write image from it and reading that back gives the same values.
// Input: the radio memory from address 0, image then information area.

#include "core/link/radio_image.h"
#include "core/model/radio_info.h"
#include "core/model/record.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace krv;
    using namespace krv::link;

    RadioMemory memory;
    FillImage(memory);
    memory.Store(0, std::span<const std::uint8_t>(
                        data, std::min<std::size_t>(size, kInfoAddress + kInfoSize)));

    CodeplugRecord decoded;
    DecodeImage(memory, decoded);
    RadioInfoRecord info;
    DecodeInfoArea(memory, info);

    if (!OutOfRangeWriteFields(decoded).empty()) {
        __builtin_trap();
    }
    RadioMemory written;
    FillImage(written);
    BuildWriteImage(decoded, written);
    CodeplugRecord again = decoded;
    DecodeImage(written, again);

    // The power-on text is trimmed on the way out, so it is left out here.
    OptFeatBlock first = decoded.OptFeat;
    OptFeatBlock second = again.OptFeat;
    first.PowerOnText = second.PowerOnText;
    if (!(first == second) || decoded.Keys != again.Keys) {
        __builtin_trap();
    }
    for (std::size_t n = 0; n < decoded.FmPresets.size(); ++n) {
        const FmPreset& a = decoded.FmPresets[n];
        const FmPreset& b = again.FmPresets[n];
        if (a.Empty != b.Empty || (a.Empty == 0 && !(a.Freq == b.Freq))) {
            __builtin_trap();
        }
    }
    return 0;
}
