/*
 * Runs a table of strings through PrintableText: control characters turn into escapes, while other
 * text stays byte for byte, even a broken UTF-8 sequence.
 */
#include "engine/core/PrintableText.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableText, ControlCharactersBecomeEscapesAndEverythingElseStays) {
    // The text with a NUL gives its length, or the string would end there. The C1 literal is split
    // so that 31 is not read as more hex digits.
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"plain text, 42 %s", "plain text, 42 %s"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"tab\there", "tab\\there"},
        {"red \x1b[31mtext", "red \\x1B[31mtext"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7F"},
        {"C1 \xc2\x9b"
         "31m",
         "C1 \\u009B31m"},
        {"UTF-8 \xc3\xa9 \xe6\xb7\xb1 \xc2\xa0", "UTF-8 \xc3\xa9 \xe6\xb7\xb1 \xc2\xa0"},
        {"a lone lead byte at the end \xc2", "a lone lead byte at the end \xc2"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(engine::PrintableText(c.text), c.printed);
    }
}

} // namespace
