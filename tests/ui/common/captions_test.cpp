#include "ui/common/captions.h"

#include <gtest/gtest.h>

namespace krv::ui {
namespace {

// A menu label becomes a window title: the access key goes, whether marked
// inside the word or bracketed after it as the Chinese labels do, and so do
// the dots of a label that opens a window.
TEST(Captions, AMenuLabelBecomesATitle) {
    const struct {
        const char* label;
        const char* title;
    } cases[] = {
        {"&Open...", "Open"},
        {"Save &As...", "Save As"},
        {"打开(&O)...", "打开"},
        {"读(&R)写(&W)", "读写"},
        {"(&)", "()"},       // no key inside: only the mark goes
        {"a(&b", "a(b"},     // not closed: only the mark goes
        {"x(&\n)", "x(\n)"}, // a line break is no key
        {"(&(&A))", "()"},   // only the complete one goes
        {"  Check Codeplug...", "Check Codeplug"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(AsTitle(QString::fromUtf8(test.label)), QString::fromUtf8(test.title))
            << test.label;
    }
}

} // namespace
} // namespace krv::ui
