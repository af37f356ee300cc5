// Which dropped files a drop field accepts: the ending of the name, without case.
#include <gtest/gtest.h>

#include <string>

#include "elements/DropFilter.h"

TEST(DropFilter, AcceptsTheEndingOfTheNameInAnyCase)
{
    const struct {
        const char* path;
        bool jpg;     // {".jpg"}
        bool pdfPng;  // {".pdf", ".png"}
    } cases[] = {
        {"C:\\photos\\a.jpg", true, false},
        {"C:\\photos\\PHOTO.JPG", true, false},
        {"C:\\photos\\photo.Jpg", true, false},
        {"C:\\photos\\photo.jpg.txt", false, false},
        {"C:\\a.jpg.bak\\b.txt", false, false},
        {"C:\\a.jpg\\b.txt", false, false},
        {"C:\\REPORT.PDF", false, true},
        {"C:\\map.png", false, true},
        {"C:\\jpg", false, false},
        {".jpg", true, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dropfilter::Accepts(c.path, {".jpg"}), c.jpg) << c.path;
        EXPECT_EQ(dropfilter::Accepts(c.path, {".pdf", ".png"}), c.pdfPng) << c.path;
        EXPECT_TRUE(dropfilter::Accepts(c.path, {})) << "no list takes everything: " << c.path;
    }
    EXPECT_FALSE(dropfilter::Accepts(nullptr, {".jpg"}));
}

// Literals are Shift-JIS here. 0x83 0x70 is the katakana パ: its trail byte is 'p', so the bytes of "パng" read as
// "\x83png", but the name does not end in ".png" by character.
TEST(DropFilter, TrailByteNeverStartsAnEnding)
{
    const std::string halfMatch = std::string("C:\\x.") + "パ" + "ng";
    ASSERT_EQ(static_cast<unsigned char>(halfMatch[5]), 0x83);
    EXPECT_FALSE(dropfilter::Accepts(halfMatch.c_str(), {"png"}));
    const std::string real = std::string("C:\\") + "写真" + ".PNG";
    EXPECT_TRUE(dropfilter::Accepts(real.c_str(), {".png"}));
}
