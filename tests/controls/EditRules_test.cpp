// The window-free rules of the edits: leading zeros, written decimals, the log view's
// trimming on character boundaries.
#include <gtest/gtest.h>

#include <string>

#include "controls/EditRules.h"

namespace {
// "表" is 0x95 0x5C in Shift-JIS: its trail byte is a backslash.
const std::string kHyo = "\x95\x5C";
}  // namespace

TEST(EditRules, WithoutLeadingZeros)
{
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"007", "7"}, {"0", ""},    {"0.50", ".50"}, {"0007a", "7a"},
                 {"", ""},     {"70", "70"}, {"a0", "a0"},    {"000", ""}};
    for (auto c : cases)
        EXPECT_EQ(edit::WithoutLeadingZeros(c.in), c.out) << c.in;
}

TEST(EditRules, WrittenDecimals)
{
    struct {
        const char* in;
        int places;
    } cases[] = {{"12.345", 3}, {"1.2x", -1},  {"1.0123456789", 8}, {"12", -1}, {"12.", -1},
                 {"-0.5", 1},   {"1.2.34", 3}, {".5", 1},           {"", -1},   {"1.23456789", 8}};
    for (auto c : cases)
        EXPECT_EQ(edit::WrittenDecimals(c.in), c.places) << c.in;
    EXPECT_TRUE(edit::IsFormula("=A1"));
    EXPECT_FALSE(edit::IsFormula("A1="));
    EXPECT_FALSE(edit::IsFormula(""));
}

TEST(EditRules, CharacterBoundaries)
{
    const std::string text = "a" + kHyo + "b";  // a, 表 (2 bytes), b
    EXPECT_EQ(edit::BoundaryAtOrAfter(text, 0), 0u);
    EXPECT_EQ(edit::BoundaryAtOrAfter(text, 1), 1u);
    EXPECT_EQ(edit::BoundaryAtOrAfter(text, 2), 3u) << "inside 表";
    EXPECT_EQ(edit::BoundaryAtOrAfter(text, 9), 4u);
    EXPECT_EQ(edit::BoundaryAtOrBefore(text, 2), 1u);
    EXPECT_EQ(edit::BoundaryAtOrBefore(text, 3), 3u);
    EXPECT_EQ(edit::BoundaryAtOrBefore(text, 9), 4u);
}

TEST(EditRules, TrimmedLogKeepsTheNewestWholeCharactersWithinTheLimit)
{
    const size_t limit = 65536;
    // 65530 bytes, then 10 more: the last 65526 old bytes and the 10 new ones.
    std::string old(65530, 'o');
    old[4] = 'x';
    std::string content = edit::TrimmedLog(old, "0123456789", limit);
    EXPECT_EQ(content.size(), limit);
    EXPECT_EQ(content.substr(0, 65526), old.substr(4));
    EXPECT_EQ(content.substr(65526), "0123456789");

    // Keeping 65526 of these 65534 bytes would start on byte 8, the trail byte of 表:
    // 表 goes whole, and the view holds one byte less than the limit.
    std::string cutInHyo = std::string(7, 'a') + kHyo + std::string(65525, 'o');
    content = edit::TrimmedLog(cutInHyo, "0123456789", limit);
    EXPECT_EQ(content, std::string(65525, 'o') + "0123456789");
    EXPECT_LE(content.size(), limit);
}

TEST(EditRules, TrimmedLogOfATextLargerThanTheLimit)
{
    const size_t limit = 65536;
    std::string added(70000, 'n');
    added[0] = 'F';
    added.back() = 'L';
    std::string content = edit::TrimmedLog("old text", added, limit);
    EXPECT_EQ(content, added.substr(70000 - limit)) << "the newest 65536 bytes of the text";

    // A double-byte character across the cut is left out whole.
    std::string across = "head" + std::string(kHyo) + std::string(65535, 'n');
    content = edit::TrimmedLog("", across, limit);
    EXPECT_EQ(content, std::string(65535, 'n'));
}
