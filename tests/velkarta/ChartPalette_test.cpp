// The two themes of the chart program's palette.
#include <gtest/gtest.h>

#include "model/ChartPalette.h"

namespace {

// Compares two colour sets through seven getters and folds the result into one bool, so a failed
// expectation names the set but not the state that differs.
bool SameSet(const Colorable& a, const Colorable& b)
{
    return a.GetDefCr() == b.GetDefCr() && a.GetOverCr() == b.GetOverCr() && a.GetSelectCr() == b.GetSelectCr() &&
           a.GetOnLbtDownCr() == b.GetOnLbtDownCr() && a.GetDisableCr() == b.GetDisableCr() &&
           a.GetFocusCr() == b.GetFocusCr() && a.GetSelectionCr() == b.GetSelectionCr();
}

}  // namespace

TEST(ChartPalette, DarkThenLightGivesExactlyTheLightPalette)
{
    // Both palettes end on the light theme, but one passes through dark first. A field that the
    // dark fill writes and the light fill leaves out would keep its dark value and show up as a
    // difference.
    ChartPalette light, switched;
    FillChartPalette(light, CHART_THEMA_LIGHT);
    FillChartPalette(switched, CHART_THEMA_DARK);
    // Shows that the dark fill took effect. Without it the comparisons below would also hold if
    // the fills did nothing and both objects kept equal start values.
    EXPECT_NE(switched.ThemaBackCr, light.ThemaBackCr);
    FillChartPalette(switched, CHART_THEMA_LIGHT);

    EXPECT_EQ(switched.ThemaBackCr, light.ThemaBackCr);
    EXPECT_EQ(switched.ChartBackCr, light.ChartBackCr);
    EXPECT_EQ(switched.LayeredAlpha, light.LayeredAlpha);
    EXPECT_EQ(switched.ThemaFrameCr, light.ThemaFrameCr);
    EXPECT_TRUE(SameSet(switched.ThemaTableColors, light.ThemaTableColors));
    EXPECT_TRUE(SameSet(switched.ThemaComboFrameColors, light.ThemaComboFrameColors));
    EXPECT_TRUE(SameSet(switched.ThemaBoxColors, light.ThemaBoxColors));
    EXPECT_TRUE(SameSet(switched.ThemaMenuMojiColors, light.ThemaMenuMojiColors));
    EXPECT_EQ(switched.ChartTipMojiCr, light.ChartTipMojiCr);
    EXPECT_EQ(switched.LayeredAccentCr, light.LayeredAccentCr);
}

TEST(ChartPalette, EachThemeWritesItsColumn)
{
    struct Case {
        int thema;
        COLORREF back, chartBack, yousenLine, frame, line12;
        COLORREF popupSelect, tableSelection;
        int layeredAlpha;
    };
    // One row per theme, in the order of the fields of Case. A COLORREF is 0xBBGGRR, so the light
    // back colour 0xFAF8F6 is red F6, green F8, blue FA.
    const Case cases[] = {
        {CHART_THEMA_LIGHT, 0xFAF8F6, 0xFCFCFC, 0x202020, 0xDED7D0, 0xD36300, 0xEED4AA, 0xD3D3D3, 80},
        {CHART_THEMA_DARK, 0x3C3C3C, 0x1E1E1E, 0xD47F00, 0x252525, 0xF29C54, 0xD47800, 0x323232, 130},
    };
    for (const Case& c : cases) {
        ChartPalette p;
        FillChartPalette(p, c.thema);
        EXPECT_EQ(p.ThemaBackCr, c.back) << c.thema;
        EXPECT_EQ(p.ChartBackCr, c.chartBack) << c.thema;
        EXPECT_EQ(p.ChartYousenSenCr, c.yousenLine) << c.thema;
        EXPECT_EQ(p.ThemaFrameCr, c.frame) << c.thema;
        EXPECT_EQ(p.ChartLineCr12, c.line12) << c.thema;
        EXPECT_EQ(p.ThemaPopupColors.GetSelectCr(), c.popupSelect) << c.thema;
        EXPECT_EQ(p.ThemaTableColors.GetSelectionCr(), c.tableSelection) << c.thema;
        EXPECT_EQ(p.LayeredAlpha, c.layeredAlpha) << c.thema;
        // These last two values are compared with a constant instead of a column of the table,
        // because both themes must give the same one.
        EXPECT_EQ(p.ChartTipAlpha, 150) << c.thema;
        EXPECT_EQ(p.ChartCr14, 0xAEA490u) << c.thema;
    }
}

TEST(ChartPalette, AnUnknownThemeChangesNothing)
{
    ChartPalette p;
    FillChartPalette(p, CHART_THEMA_DARK);
    // Dark is filled first so that a silent fallback to light would be seen: the back colour would
    // turn from 0x3C3C3C to 0xFAF8F6.
    FillChartPalette(p, 7);
    EXPECT_EQ(p.ThemaBackCr, 0x3C3C3Cu);
}
