/*
 * Tests text-level INI helpers: reading a key from a section, setting one, and parsing an integer
 * value. Each helper takes a whole file's text as a string and returns a value or the new text, so
 * every case is an input text and its exact expected result.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

namespace {

TEST(ProfileText, Reading)
{
    // Together these lines show the reading rules. Section and key names match regardless of case
    // and surrounding spaces, and CRLF lines are read. Quotes around a value are removed, a line
    // without '=' is not a key, and keys before any section belong to none.
    const std::string text = "; settings\n"
                             "[Other]\n"
                             "Language=9\n"
                             "[ orvan ]\r\n"
                             "  LANGUAGE =  1  \r\n"
                             "Quoted=\"a b\"\n"
                             "noequals\n"
                             "[Orvan]\n"
                             "Late=3\n";
    EXPECT_EQ(ProfileGetString(text, "Orvan", "Language"), "1");
    EXPECT_EQ(ProfileGetString(text, "other", "language"), "9");
    EXPECT_EQ(ProfileGetString(text, "Orvan", "Quoted"), "a b");
    EXPECT_EQ(ProfileGetString(text, "Orvan", "noequals"), std::nullopt);
    EXPECT_EQ(ProfileGetString(text, "Orvan", "Late"), std::nullopt) << "only the first section of a name";
    EXPECT_EQ(ProfileGetString(text, "Missing", "Language"), std::nullopt);
    EXPECT_EQ(ProfileGetString("", "Orvan", "Language"), std::nullopt);
    EXPECT_EQ(ProfileGetString("Language=1\n[Orvan]\n", "Orvan", "Language"), std::nullopt);
}

TEST(ProfileText, Writing)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // The cases show the writing rules. A matching key is rewritten in place as Key=value, losing
    // its comment. A new key goes after the section's last entry, before blank lines. A missing
    // section is appended using the file's line ending, and a final newline is added where it is
    // absent.
    const Case cases[] = {
        {"", "[Orvan]\nLanguage=2\n"},
        {"[Orvan]\nLanguage=0\n", "[Orvan]\nLanguage=2\n"},
        {"[orvan]\n language = 0 ; old\nOther=5\n", "[orvan]\nLanguage=2\nOther=5\n"},
        {"[Orvan]\nOther=5\n\n[Next]\nk=v\n", "[Orvan]\nOther=5\nLanguage=2\n\n[Next]\nk=v\n"},
        {"[Orvan]\nOther=5", "[Orvan]\nOther=5\nLanguage=2\n"},
        {"[Orvan]", "[Orvan]\nLanguage=2\n"},
        {"[Next]\r\nk=v\r\n", "[Next]\r\nk=v\r\n[Orvan]\r\nLanguage=2\r\n"},
        {"[Next]\nk=v", "[Next]\nk=v\n[Orvan]\nLanguage=2\n"},
        {"; comment\n", "; comment\n[Orvan]\nLanguage=2\n"},
    };
    for (const Case& c : cases) {
        const std::string after = ProfileSetString(c.before, "Orvan", "Language", "2");
        EXPECT_EQ(after, c.after) << c.before;
        // Reading each written text back must give the value just set.
        EXPECT_EQ(ProfileGetString(after, "Orvan", "Language"), "2") << c.before;
    }
}

TEST(ProfileText, Integers)
{
    struct Case {
        const char* text;
        int value;
    };
    // Integers accept a sign, 0x and 0b prefixes, and leading zeros as decimal. Parsing stops at
    // the first bad character and gives 0 with no digits. Values wrap to 32 bits, so 4294967295
    // reads as -1 and 4294967298 as 2.
    const Case cases[] = {
        {"2", 2}, {" -3", -3}, {"+1", 1},          {"0x2", 2},        {"0X1f", 31}, {"0b10", 2}, {"7z", 7}, {"abc", 0},
        {"-", 0}, {"0x", 0},   {"4294967295", -1}, {"4294967298", 2}, {"12 3", 12}, {"08", 8},   {"-0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileParseInt(c.text), c.value) << c.text;
}

}  // namespace
