/*
 * Writes the light or dark theme into a ChartPalette from two tables, one for single colours and
 * one for sets that hold a colour per control state. Each row names its palette member through a
 * pointer to member and carries both themes' values, so a theme change is one pass over each table
 * with the matching column. Single colours are overwritten outright, while sets go through Put,
 * which skips the states a row does not name. The two transparency values are not in the tables
 * and are set at the end.
 */
#include "ChartPalette.h"

namespace {

// The states of a colour set that a theme writes; kKeep leaves a state as it is.
constexpr long kKeep = -1;
// Held as long rather than COLORREF so that -1 can mean "not given". Zero could not serve for
// that, because it is black, a real colour. The colours in the tables go no higher than 0xFFFFFF,
// so none of them can be taken for the mark.
struct States {
    // The rows below name these members with designated initializers, which must follow this
    // declaration order: .focus written before .disabled does not compile. A member left out of a
    // row takes its default here, kKeep. Without these defaults it would become 0, and Put would
    // paint that state black.
    long def = kKeep, over = kKeep, select = kKeep, pressed = kKeep, disabled = kKeep, focus = kKeep,
         selection = kKeep;
};

// Calls a setter only for the states given, so the others keep what the palette held before,
// whether from its construction or from an earlier fill. For ThemaPopupColors only the default,
// over and select colours are written.
void Put(Colorable& set, const States& s)
{
    if (s.def != kKeep) set.SetDefCr(static_cast<COLORREF>(s.def));
    if (s.over != kKeep) set.SetOverCr(static_cast<COLORREF>(s.over));
    if (s.select != kKeep) set.SetSelectCr(static_cast<COLORREF>(s.select));
    // The names differ from here on: pressed goes to the left-button-down colour, and disabled to
    // SetDisableCr.
    if (s.pressed != kKeep) set.SetOnLbtDownCr(static_cast<COLORREF>(s.pressed));
    if (s.disabled != kKeep) set.SetDisableCr(static_cast<COLORREF>(s.disabled));
    if (s.focus != kKeep) set.SetFocusCr(static_cast<COLORREF>(s.focus));
    if (s.selection != kKeep) set.SetSelectionCr(static_cast<COLORREF>(s.selection));
}

// One entry of the palette: its place and its light and dark values.
struct Colour {
    // A pointer to member names the field without a palette at hand, so one constant table serves
    // whatever palette is passed in. A misspelt or removed field fails to compile.
    COLORREF ChartPalette::*field;
    // COLORREF keeps red in the lowest byte, so these values read as blue, green, red, the reverse
    // of web notation. 0xD47F00 is blue D4, green 7F and red 00, a strong blue and not an orange.
    // Swap the outer bytes when copying a colour from a design tool.
    COLORREF light, dark;
};
struct Set {
    Colorable ChartPalette::*field;
    // Both columns of a row should name the same states, as they do in the rows of kSets. A state
    // given only for dark would stay in the palette after a change to light, since Put would skip
    // it there and leave the dark colour standing.
    States light, dark;
};

// Each field appears once, so the order of the rows has no effect on the result. Both values are
// always written: the 0 in the dark column of ChartTipMojiCr is black, not a mark to keep the old
// colour. A field whose look does not depend on the theme still needs both columns, as ChartCr14
// to ChartCr17 show by repeating their value. A new palette colour needs a row here, or a theme
// change leaves it as it was.
const Colour kColours[] = {
    {&ChartPalette::ThemaBackCr, 0xFAF8F6, 0x3C3C3C},
    {&ChartPalette::ThemaBackOverCr, 0xE6E4E3, 0x464646},
    {&ChartPalette::ThemaMojiCr, 0x766D65, 0xCCCCCC},
    {&ChartPalette::ThemaMoji2Cr, 0x777777, 0xCCCCCC},
    {&ChartPalette::ThemaMojiOverCr, 0x777777, 0xCCCCCC},
    {&ChartPalette::ThemaEditMojiCr, 0x766D65, 0xCCCCCC},
    {&ChartPalette::ThemaPageBack2Cr, 0xFCFAF8, 0x3C3C3C},
    {&ChartPalette::ThemaPrintBackCr, 0xE6E4E3, 0x464646},
    {&ChartPalette::ThemaDialogBackCr, 0xFFFFFF, 0x252525},
    {&ChartPalette::ThemaPageBackCr, 0xFFFFFF, 0x252525},
    {&ChartPalette::ThemaDialogMojiCr, 0x766D65, 0xCCCCCC},
    {&ChartPalette::ThemaPageMojiCr, 0x766D65, 0xCCCCCC},
    {&ChartPalette::ThemaLabelMojiCr, 0x444444, 0xE7E7E7},
    {&ChartPalette::ChartBackCr, 0xFCFCFC, 0x1E1E1E},
    {&ChartPalette::ChartHidukeSenCr, 0xE9E9E9, 0x404040},
    {&ChartPalette::ChartNedanSenCr, 0xE9E9E9, 0x404040},
    {&ChartPalette::ChartCr4, 0x383838, 0x858585},
    {&ChartPalette::ChartCr5, 0x383838, 0xAF912B},
    {&ChartPalette::ChartTitleCr, 0x616161, 0xCFCFCF},
    {&ChartPalette::ChartCr7, 0x616161, 0xCFCFCF},
    {&ChartPalette::ChartDekidakaBuckCr, 0xF4F4F4, 0x464646},
    {&ChartPalette::ChartDekidakaSenCr, 0xF0F0F0, 0x404040},
    {&ChartPalette::ChartYousenBuckCr, 0xFFFFFF, 0x5E3904},
    {&ChartPalette::ChartYousenSenCr, 0x202020, 0xD47F00},
    {&ChartPalette::ChartInsenBuckCr, 0x181818, 0x23288C},
    {&ChartPalette::ChartInsenSenCr, 0x202020, 0x3737D2},
    {&ChartPalette::ChartCr14, 0xAEA490, 0xAEA490},
    {&ChartPalette::ChartCr15, 0xAEA490, 0xAEA490},
    {&ChartPalette::ChartCr16, 0x8487F0, 0x8487F0},
    {&ChartPalette::ChartCr17, 0x8487F0, 0x8487F0},
    {&ChartPalette::ChartLineCr1, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr2, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr3, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr4, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr5, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr6, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr7, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr8, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr9, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr10, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr11, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartLineCr12, 0xD36300, 0xF29C54},
    {&ChartPalette::ChartTipMojiCr, 0xFFFFFF, 0},
    {&ChartPalette::ChartCr20, 0x383838, 0xCCCCCC},
    {&ChartPalette::ChartCr21, 0x383838, 0xCCCCCC},
    {&ChartPalette::ChartCr22, 0x8A8A8A, 0xAF912B},
    {&ChartPalette::LayeredAccentCr, 0, 0xD47F00},
    {&ChartPalette::LayeredBackCr, 0x4C4C4C, 0xF29C54},
    {&ChartPalette::LayeredMojiCr, 0xFFFFFF, 0xF9F4F0},
    {&ChartPalette::ThemaFrameCr, 0xDED7D0, 0x252525},
};

// Sets in the order of the palette; a state named in neither column keeps its value.
const Set kSets[] = {
    {&ChartPalette::ThemaEditColors,
     {.def = 0xFCFCFC, .over = 0xEBEBEB, .disabled = 0xEEEEEE, .focus = 0xFFFFFF},
     {.def = 0x464646, .over = 0x4B4B4B, .disabled = 0x282828, .focus = 0x464646}},
    {&ChartPalette::ThemaSearchColors,
     {.def = 0xF2F2F2, .over = 0xEBEBEB, .disabled = 0xEEEEEE, .focus = 0xFFFFFF},
     {.def = 0x464646, .over = 0x4B4B4B, .disabled = 0x282828, .focus = 0x464646}},
    {&ChartPalette::ThemaEditFrameColors,
     {.def = 0xDAD8D6, .over = 0xC8C5C2, .disabled = 0xE0E0E0, .focus = 0xF19000},
     {.def = 0x616161, .over = 0x737373, .disabled = 0x454545, .focus = 0xD47F00}},
    {&ChartPalette::ThemaPopupColors, {.def = 0xFFFFFF, .over = 0xE6E4E3, .select = 0xEED4AA},
     {.def = 0x252525, .over = 0x5E3904, .select = 0xD47800}},
    {&ChartPalette::ThemaPopupFrameColors, {.def = 0xDED7D0, .over = 0xE6E4E3, .select = 0xEED4AA},
     {.def = 0x454545, .over = 0x5E3904, .select = 0xD47800}},
    {&ChartPalette::ThemaMenuMojiColors,
     {.def = 0x28231F, .over = 0x28231F, .select = 0x9B6300, .disabled = 0xB0B0B0},
     {.def = 0xCCCCCC, .over = 0xCCCCCC, .select = 0xF9F4F0, .disabled = 0xB0B0B0}},
    {&ChartPalette::ThemaScrollColors, {.def = 0xE0E0E0, .over = 0xD3D3D3, .select = 0xB2B2B2},
     {.def = 0x515151, .over = 0x5A5A5A, .select = 0x626262}},
    {&ChartPalette::ThemaItemColors1,
     {.def = 0xB2B2B2, .over = 0x8A8A8A, .select = 0xB2B2B2, .pressed = 0xB2B2B2, .disabled = 0xE0E0E0},
     {.def = 0x6B6B6B, .over = 0xD47F00, .select = 0x6B6B6B, .pressed = 0x6B6B6B, .disabled = 0x3C3C3C}},
    {&ChartPalette::ThemaItemColors2,
     {.def = 0xFFFFFF, .over = 0xFFFFFF, .select = 0xFFFFFF, .pressed = 0xF4F4F4, .disabled = 0xEEEEEE},
     {.def = 0x3C3C3C, .over = 0x3C3C3C, .select = 0x3C3C3C, .pressed = 0x363636, .disabled = 0x252525}},
    {&ChartPalette::ThemaItemColors3,
     {.def = 0xE0E0E0, .over = 0xB2B2B2, .select = 0x8A8A8A, .pressed = 0xF4F4F4, .disabled = 0xE0E0E0},
     {.def = 0xCCCCCC, .over = 0xCCCCCC, .select = 0xCCCCCC, .pressed = 0xBCBCBC, .disabled = 0x3C3C3C}},
    {&ChartPalette::ThemaComboColors,
     {.def = 0xFCFCFC, .over = 0xEBEBEB, .select = 0xE0E0E0, .pressed = 0xE0E0E0, .disabled = 0xEEEEEE,
      .focus = 0xFFFFFF},
     {.def = 0x464646, .over = 0x4B4B4B, .select = 0x4B4B4B, .pressed = 0x4B4B4B, .disabled = 0x282828,
      .focus = 0x464646}},
    {&ChartPalette::ThemaComboFrameColors,
     {.def = 0xDAD8D6, .over = 0xC8C5C2, .select = 0xD5D5D5, .pressed = 0xC8C5C2, .disabled = 0xE0E0E0,
      .focus = 0xF19000},
     {.def = 0x616161, .over = 0x737373, .select = 0x737373, .pressed = 0x737373, .disabled = 0x454545,
      .focus = 0xD47F00}},
    {&ChartPalette::ThemaSubButtonColors,
     {.def = 0x796A5F, .over = 0x61554C, .select = 0x61554C, .pressed = 0x61554C, .disabled = 0xEEEEEE},
     {.def = 0x413D3A, .over = 0x4E4945, .select = 0x4E4945, .pressed = 0x4E4945, .disabled = 0x3C3C3C}},
    {&ChartPalette::ThemaSubButtonFrameColors,
     {.def = 0x796A5F, .over = 0x61554C, .select = 0x61554C, .pressed = 0x61554C, .disabled = 0xEEEEEE},
     {.def = 0x413D3A, .over = 0x4E4945, .select = 0x4E4945, .pressed = 0x4E4945, .disabled = 0xEEEEEE}},
    {&ChartPalette::ThemaButtonColors,
     {.def = 0xCC7A00, .over = 0xA36200, .select = 0xA36200, .pressed = 0xA36200, .disabled = 0xEEEEEE},
     {.def = 0x9C630E, .over = 0xBB7711, .select = 0xBB7711, .pressed = 0xBB7711, .disabled = 0x3C3C3C}},
    {&ChartPalette::ThemaButtonFrameColors,
     {.def = 0xCC7A00, .over = 0xA36200, .select = 0xA36200, .pressed = 0xA36200, .disabled = 0xEEEEEE},
     {.def = 0x9C630E, .over = 0xBB7711, .select = 0xBB7711, .pressed = 0xBB7711, .disabled = 0x3C3C3C}},
    {&ChartPalette::ThemaButtonMojiColors,
     {.def = 0xFFFFFF, .over = 0xFFFFFF, .select = 0xFFFFFF, .pressed = 0xFFFFFF, .disabled = 0xBCBCBC},
     {.def = 0xFFFFFF, .over = 0xFFFFFF, .select = 0xFFFFFF, .pressed = 0xFFFFFF, .disabled = 0x252525}},
    {&ChartPalette::ThemaBoxColors,
     {.def = 0xFFFFFF, .over = 0xE6E4E3, .select = 0xE6E4E3, .pressed = 0xE6E4E3, .disabled = 0xEEEEEE,
      .focus = 0xE6E4E3},
     {.def = 0x252525, .over = 0x282828, .select = 0x2B2B2B, .pressed = 0x2B2B2B, .disabled = 0x252525,
      .focus = 0x282828}},
    {&ChartPalette::ThemaBoxFrameColors,
     {.def = 0xFFFFFF, .over = 0xE6E4E3, .select = 0xE6E4E3, .pressed = 0xE6E4E3, .disabled = 0xEEEEEE,
      .focus = 0xE6E4E3},
     {.def = 0x252525, .over = 0x282828, .select = 0x2B2B2B, .pressed = 0x2B2B2B, .disabled = 0x252525,
      .focus = 0x282828}},
    {&ChartPalette::ThemaTableColors,
     {.def = 0xFFFFFF, .over = 0xE6E4E3, .select = 0xD3D3D3, .pressed = 0xE6E4E3, .disabled = 0xE6E4E3,
      .focus = 0xE6E4E3, .selection = 0xD3D3D3},
     {.def = 0x252525, .over = 0x2A2A2A, .select = 0x323232, .pressed = 0x2A2A2A, .disabled = 0x252525,
      .focus = 0x252525, .selection = 0x323232}},
    {&ChartPalette::ThemaTableMojiColors,
     {.def = 0x766D65, .over = 0x766D65, .select = 0x766D65, .pressed = 0x766D65, .disabled = 0x766D65,
      .focus = 0x766D65},
     {.def = 0xCCCCCC, .over = 0xCCCCCC, .select = 0xCCCCCC, .pressed = 0xCCCCCC, .disabled = 0xCCCCCC,
      .focus = 0xCCCCCC}},
};

}  // namespace

// Can be called again on the same palette to change the theme. It changes only the palette's
// values; it does not redraw anything itself.
void FillChartPalette(ChartPalette& palette, int thema)
{
    // Tested before anything is written, so an unknown theme number leaves the palette whole,
    // transparency included. It also means that below this line a theme that is not dark is light.
    if (thema != CHART_THEMA_LIGHT && thema != CHART_THEMA_DARK) return;
    const bool dark = thema == CHART_THEMA_DARK;
    // The member operator .* binds more loosely than the plain dot, so this reads as
    // palette.*(c.field): the row gives the field, the palette gives the object.
    for (const Colour& c : kColours) palette.*c.field = dark ? c.dark : c.light;
    // The set is passed by reference, so the setters act on the palette's own member and not on a
    // copy.
    for (const Set& s : kSets) Put(palette.*s.field, dark ? s.dark : s.light);
    palette.ChartTipAlpha = 150;
    // The tip's value above is the same in both themes, while this one follows the theme, 130 for
    // dark and 80 for light, and so has to be set again at each change.
    palette.LayeredAlpha = dark ? 130 : 80;
}
