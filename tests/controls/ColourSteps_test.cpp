// The colour choosers' rules without a window: colour texts, the palette and where its
// parts go in the shared 170 x 140 pop-up.
#include <gtest/gtest.h>

#include <string>

#include "controls/ColourSteps.h"

TEST(ColourSteps, ColourTextsReadAsTheirLowBytes)
{
    struct {
        const char* text;
        int red, green, blue;
    } cases[] = {
        {"255,128,0", 255, 128, 0},
        {"300,0,0", 44, 0, 0},           // the low byte of 300
        {"10,20", 10, 0, 20},            // one comma: red and blue
        {"12", 0, 0, 12},                // none: blue only
        {"1,2,3,4", 1, 2, 4},            // later commas start a new blue
        {" 7, -1,+5", 7, 255, 5},        // blanks and signs as a decimal reader takes them
        {"99999999999,0,0", 255, 0, 0},  // above the 32-bit range: its end
        {"-99999999999,0,0", 0, 0, 0},   // below it: its start
        {"abc,1x,", 0, 1, 0},            // not a number: 0; trailing text ignored
        {"", 0, 0, 0},
        {nullptr, 0, 0, 0},
    };
    for (const auto& c : cases) {
        colour::Rgb rgb = colour::ParseRGBs(c.text);
        std::string name = c.text ? c.text : "(null)";
        EXPECT_EQ(rgb.red, c.red) << name;
        EXPECT_EQ(rgb.green, c.green) << name;
        EXPECT_EQ(rgb.blue, c.blue) << name;
    }
}

TEST(ColourSteps, APartIsReadFromItsFirst63Bytes)
{
    // 63 zeros then a 5: the 5 is past the part's bound.
    std::string longPart = std::string(63, '0') + "5";
    EXPECT_EQ(colour::ParseRGBs((longPart + ",0,0").c_str()).red, 0);
    EXPECT_EQ(colour::ParseRGBs((std::string(62, '0') + "5,0,0").c_str()).red, 5);
}

TEST(ColourSteps, TextAndColourRoundTrip)
{
    EXPECT_EQ(colour::RGBText(RGB(64, 128, 255)), "64,128,255");
    EXPECT_EQ(colour::ToColour(colour::ParseRGBs("64,128,255")), RGB(64, 128, 255));
    EXPECT_EQ(colour::RGBText(0), "0,0,0");
}

TEST(ColourSteps, ThePaletteHasItsSeventyColoursRowByRow)
{
    EXPECT_EQ(colour::kPalette.size(), 70u);
    EXPECT_EQ(colour::kPalette[0], 0xFFFFFFu);
    EXPECT_EQ(colour::kPalette[9], 0x4696F7u);
    EXPECT_EQ(colour::kPalette[6 * 10 + 0], colour::kPalette[5 * 10 + 9])
        << "row 6 starts with the colour that ends row 5";
    EXPECT_EQ(colour::kPalette[6 * 10 + 1], 0x0000FFu) << "red";
    EXPECT_EQ(colour::kPalette[69], 0xA03070u);
}

TEST(ColourSteps, TheSharedPopUpsPartsSitWhereTheyBelong)
{
    RECT last = colour::SwatchRect(6, 9);
    EXPECT_EQ(last.left, 149);
    EXPECT_EQ(last.top, 101);
    EXPECT_EQ(last.right, 164);
    EXPECT_EQ(last.bottom, 116);
    RECT first = colour::SwatchRect(0, 0), next = colour::SwatchRect(0, 1);
    EXPECT_EQ(next.left - first.right, 1) << "one pixel between swatches";
    colour::PanelLayout p = colour::LayPanel(170, 140);
    EXPECT_EQ(p.area.x, 1);
    EXPECT_EQ(p.area.y, 1);
    EXPECT_EQ(p.area.width, 168);
    EXPECT_EQ(p.area.height, 115);
    EXPECT_EQ(p.chooser.x, 2);
    EXPECT_EQ(p.chooser.y, 117);
    EXPECT_EQ(p.chooser.width, 20);
    EXPECT_EQ(p.label.x, 22);
    EXPECT_EQ(p.label.y, 115);
    EXPECT_EQ(p.label.width, 147);
    EXPECT_EQ(p.label.height, 24);
}
