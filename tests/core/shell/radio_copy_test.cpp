// The name of a copy of the radio: whatever the radio calls itself, the
// name stays one plain file in the backups folder.

#include "core/shell/radio_copy.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(RadioCopyName, KeepsTheSerialNumberOnlyAsPlainCharacters) {
    const struct {
        const char* serial;
        const char* name;
    } cases[] = {
        {"SN00012345", "20261213-064512_SN00012345.dat"},
        {"AB-12_x", "20261213-064512_AB-12_x.dat"},
        // A radio's bytes could climb out of the folder or hide the file.
        {"../../etc/x", "20261213-064512_______etc_x.dat"},
        {"SN 12\xff", "20261213-064512_SN_12_.dat"},
        {"", "20261213-064512_unknown.dat"},
        {"/..", "20261213-064512_unknown.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RadioCopyName("20261213-064512", c.serial), c.name) << c.serial;
    }
}

} // namespace
} // namespace krv
