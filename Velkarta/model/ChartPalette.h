// The chart program's two colour themes, light (0) and dark (1): the palette that every
// panel of the program reads when it recolours itself. The application object carries
// it (ChartApliElement derives from ChartPalette), so a panel reads apli->ThemaBackCr.
// Filling it is window-free; applying it to the windows is the main window's business
// (ApplyColorThema).
#pragma once

#include <windows.h>

#include "Colorable.h"

constexpr int CHART_THEMA_LIGHT = 0;
constexpr int CHART_THEMA_DARK = 1;

struct ChartPalette {
    // Backgrounds and texts of the window chrome, pages and dialogs.
    COLORREF ThemaBackCr = 0xFAF8F6;
    COLORREF ThemaBackOverCr = 0xE6E4E3;
    COLORREF ThemaMojiCr = 0;
    COLORREF ThemaMoji2Cr = 0;
    COLORREF ThemaMojiOverCr = 0;
    Colorable ThemaEditColors;
    Colorable ThemaSearchColors;
    Colorable ThemaEditFrameColors;
    Colorable ThemaPopupColors;
    Colorable ThemaPopupFrameColors;
    Colorable ThemaMenuMojiColors;
    Colorable ThemaScrollColors;
    COLORREF ThemaEditMojiCr = 0;
    COLORREF ThemaPageBack2Cr = 0;
    COLORREF ThemaPrintBackCr = 0;
    COLORREF ThemaDialogBackCr = 0;
    COLORREF ThemaPageBackCr = 0;
    COLORREF ThemaDialogMojiCr = 0;
    COLORREF ThemaPageMojiCr = 0;
    COLORREF ThemaLabelMojiCr = 0;
    Colorable ThemaItemColors1;
    Colorable ThemaItemColors2;
    Colorable ThemaItemColors3;
    Colorable ThemaComboColors;
    Colorable ThemaComboFrameColors;
    Colorable ThemaSubButtonColors;
    Colorable ThemaSubButtonFrameColors;
    Colorable ThemaButtonColors;
    Colorable ThemaButtonFrameColors;
    Colorable ThemaButtonMojiColors;
    Colorable ThemaBoxColors;
    Colorable ThemaBoxFrameColors;
    Colorable ThemaTableColors;
    Colorable ThemaTableMojiColors;

    // The charts. Those with a settings key ("grbuckcr", ...) start each chart's style
    // record; the others are read by the charts' own recolouring.
    COLORREF ChartBackCr = 0;
    COLORREF ChartHidukeSenCr = 0;
    COLORREF ChartNedanSenCr = 0;
    COLORREF ChartCr4 = 0;
    COLORREF ChartCr5 = 0;
    COLORREF ChartTitleCr = 0x383838;
    COLORREF ChartCr7 = 0;
    COLORREF ChartDekidakaBuckCr = 0xF4F4F4;
    COLORREF ChartDekidakaSenCr = 0xD3D3D3;
    COLORREF ChartYousenBuckCr = 0xFFFFFF;
    COLORREF ChartYousenSenCr = 0x202020;
    COLORREF ChartInsenBuckCr = 0x181818;
    COLORREF ChartInsenSenCr = 0x202020;
    COLORREF ChartCr14 = 0;
    COLORREF ChartCr15 = 0;
    COLORREF ChartCr16 = 0;
    COLORREF ChartCr17 = 0;
    COLORREF ChartLineCr1 = 0;  // ChartLineCr1 ... ChartLineCr12: the analysis lines
    COLORREF ChartLineCr2 = 0;
    COLORREF ChartLineCr3 = 0;
    COLORREF ChartLineCr4 = 0;
    COLORREF ChartLineCr5 = 0;
    COLORREF ChartLineCr6 = 0;
    COLORREF ChartLineCr7 = 0;
    COLORREF ChartLineCr8 = 0;
    COLORREF ChartLineCr9 = 0;
    COLORREF ChartLineCr10 = 0;
    COLORREF ChartLineCr11 = 0;
    COLORREF ChartLineCr12 = 0;
    COLORREF ChartTipMojiCr = 0;
    int ChartTipAlpha = 150;
    COLORREF ChartCr20 = 0;
    COLORREF ChartCr21 = 0;
    COLORREF ChartCr22 = 0;

    // The period switcher and the navigator, layered over the charts.
    COLORREF LayeredAccentCr = 0;
    COLORREF LayeredBackCr = 0;
    COLORREF LayeredMojiCr = 0;
    int LayeredAlpha = 150;

    // The frame colour of the window chrome (the base's light frame colour in the light
    // theme), which the title bar draws along its bottom.
    COLORREF ThemaFrameCr = 0xDED7D0;

    // Getters under the palette's names, for the panels that read it.
    COLORREF GetThemaBackCr() const { return ThemaBackCr; }
    COLORREF GetThemaBackOverCr() const { return ThemaBackOverCr; }
    COLORREF GetThemaMojiCr() const { return ThemaMojiCr; }
    COLORREF GetThemaMoji2Cr() const { return ThemaMoji2Cr; }
    COLORREF GetThemaMojiOverCr() const { return ThemaMojiOverCr; }
    COLORREF GetThemaEditMojiCr() const { return ThemaEditMojiCr; }
    COLORREF GetThemaPageBack2Cr() const { return ThemaPageBack2Cr; }
    COLORREF GetThemaPrintBackCr() const { return ThemaPrintBackCr; }
    COLORREF GetThemaDialogBackCr() const { return ThemaDialogBackCr; }
    COLORREF GetThemaPageBackCr() const { return ThemaPageBackCr; }
    COLORREF GetThemaDialogMojiCr() const { return ThemaDialogMojiCr; }
    COLORREF GetThemaPageMojiCr() const { return ThemaPageMojiCr; }
    COLORREF GetThemaLabelMojiCr() const { return ThemaLabelMojiCr; }
    COLORREF GetChartBackCr() const { return ChartBackCr; }
    COLORREF GetChartHidukeSenCr() const { return ChartHidukeSenCr; }
    COLORREF GetChartNedanSenCr() const { return ChartNedanSenCr; }
    COLORREF GetChartCr4() const { return ChartCr4; }
    COLORREF GetChartCr5() const { return ChartCr5; }
    COLORREF GetChartTitleCr() const { return ChartTitleCr; }
    COLORREF GetChartCr7() const { return ChartCr7; }
    COLORREF GetChartDekidakaBuckCr() const { return ChartDekidakaBuckCr; }
    COLORREF GetChartDekidakaSenCr() const { return ChartDekidakaSenCr; }
    COLORREF GetChartYousenBuckCr() const { return ChartYousenBuckCr; }
    COLORREF GetChartYousenSenCr() const { return ChartYousenSenCr; }
    COLORREF GetChartInsenBuckCr() const { return ChartInsenBuckCr; }
    COLORREF GetChartInsenSenCr() const { return ChartInsenSenCr; }
    COLORREF GetChartCr14() const { return ChartCr14; }
    COLORREF GetChartCr15() const { return ChartCr15; }
    COLORREF GetChartCr16() const { return ChartCr16; }
    COLORREF GetChartCr17() const { return ChartCr17; }
    COLORREF GetChartLineCr1() const { return ChartLineCr1; }
    COLORREF GetChartLineCr2() const { return ChartLineCr2; }
    COLORREF GetChartLineCr3() const { return ChartLineCr3; }
    COLORREF GetChartLineCr4() const { return ChartLineCr4; }
    COLORREF GetChartLineCr5() const { return ChartLineCr5; }
    COLORREF GetChartLineCr6() const { return ChartLineCr6; }
    COLORREF GetChartLineCr7() const { return ChartLineCr7; }
    COLORREF GetChartLineCr8() const { return ChartLineCr8; }
    COLORREF GetChartLineCr9() const { return ChartLineCr9; }
    COLORREF GetChartLineCr10() const { return ChartLineCr10; }
    COLORREF GetChartLineCr11() const { return ChartLineCr11; }
    COLORREF GetChartLineCr12() const { return ChartLineCr12; }
    COLORREF GetChartTipMojiCr() const { return ChartTipMojiCr; }
    COLORREF GetChartCr20() const { return ChartCr20; }
    COLORREF GetChartCr21() const { return ChartCr21; }
    COLORREF GetChartCr22() const { return ChartCr22; }
    COLORREF GetLayeredAccentCr() const { return LayeredAccentCr; }
    COLORREF GetLayeredBackCr() const { return LayeredBackCr; }
    COLORREF GetLayeredMojiCr() const { return LayeredMojiCr; }
    COLORREF GetThemaFrameCr() const { return ThemaFrameCr; }
    Colorable* GetThemaEditColors() { return &ThemaEditColors; }
    Colorable* GetThemaSearchColors() { return &ThemaSearchColors; }
    Colorable* GetThemaEditFrameColors() { return &ThemaEditFrameColors; }
    Colorable* GetThemaPopupColors() { return &ThemaPopupColors; }
    Colorable* GetThemaPopupFrameColors() { return &ThemaPopupFrameColors; }
    Colorable* GetThemaMenuMojiColors() { return &ThemaMenuMojiColors; }
    Colorable* GetThemaScrollColors() { return &ThemaScrollColors; }
    Colorable* GetThemaItemColors1() { return &ThemaItemColors1; }
    Colorable* GetThemaItemColors2() { return &ThemaItemColors2; }
    Colorable* GetThemaItemColors3() { return &ThemaItemColors3; }
    Colorable* GetThemaComboColors() { return &ThemaComboColors; }
    Colorable* GetThemaComboFrameColors() { return &ThemaComboFrameColors; }
    Colorable* GetThemaSubButtonColors() { return &ThemaSubButtonColors; }
    Colorable* GetThemaSubButtonFrameColors() { return &ThemaSubButtonFrameColors; }
    Colorable* GetThemaButtonColors() { return &ThemaButtonColors; }
    Colorable* GetThemaButtonFrameColors() { return &ThemaButtonFrameColors; }
    Colorable* GetThemaButtonMojiColors() { return &ThemaButtonMojiColors; }
    Colorable* GetThemaBoxColors() { return &ThemaBoxColors; }
    Colorable* GetThemaBoxFrameColors() { return &ThemaBoxFrameColors; }
    Colorable* GetThemaTableColors() { return &ThemaTableColors; }
    Colorable* GetThemaTableMojiColors() { return &ThemaTableMojiColors; }
    int GetChartTipAlpha() const { return ChartTipAlpha; }
    int GetLayeredAlpha() const { return LayeredAlpha; }
};

// Writes the column of `thema` (CHART_THEMA_LIGHT or CHART_THEMA_DARK) into every entry;
// nothing depends on what the palette held before. Any other value changes nothing.
void FillChartPalette(ChartPalette& palette, int thema);
