/*
 * Checks FillArguments, which puts the n-th argument, counted from one, in place of each %n
 * marker.
 */
#include <gtest/gtest.h>

#include "core/lang/messages.h"

namespace krv {
namespace {

// Markers with no argument and lone percent signs stay as written, and text brought in by an
// argument is never scanned again.
TEST(FillArguments, FillsEveryMarkerInOnePass) {
    struct Case {
        const char* text;
        std::vector<std::string> arguments;
        const char* filled;
    } cases[] = {
        {"%1 and %2", {"a%2", "b"}, "a%2 and b"}, // an argument's own markers stay
        {"%1, %1", {"x"}, "x, x"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%3 has no argument", {"x"}, "%3 has no argument"},
        {"100% sure, %", {}, "100% sure, %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillArguments(c.text, c.arguments), c.filled) << c.text;
    }
}

} // namespace
} // namespace krv
