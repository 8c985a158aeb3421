/*
 * Checks that printf-style messages keep their full length, both straight from the formatter and
 * in the record that engine::log fills.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstddef>
#include <string>

namespace {

// The attribute has the compiler check the arguments against the pattern, as it does for printf.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    std::string text = engine::formatText(pattern, args);
    va_end(args);
    return text;
}

// Lines around the length the formatter keeps on its stack come out whole and unpadded.
TEST(LogTest, FormattedTextIsWholeAtEveryLength) {
    for (std::size_t length : {0u, 1u, 510u, 511u, 512u, 513u, 4000u}) {
        const std::string fill(length, 'x');
        EXPECT_EQ(format("%s", fill.c_str()), fill) << length;
        // The closing "|-7>" comes after the fill, so a cut at the end would show.
        EXPECT_EQ(format("<%s|%d>", fill.c_str(), -7), "<" + fill + "|-7>") << length;
    }
    EXPECT_EQ(format("%s", ""), "");
}

TEST(LogTest, LoggedLinesAreRecordedFormatted) {
    engine::clearLogRecord();
    const std::string name(600, 'n');
    engine::log("card %d: %s", 12, name.c_str());
    ASSERT_EQ(engine::logRecord().size(), 1u);
    EXPECT_EQ(engine::logRecord()[0], "card 12: " + name);
    engine::clearLogRecord();
}

} // namespace
