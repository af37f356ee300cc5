// The style page as a real window: the price-range tool's position radios, written into
// the four charts at once, and the snapshot comparison the dialog's closing runs.
#include <gtest/gtest.h>

#include <memory>

#include "../support/Gallery.h"
#include "../support/Input.h"
#include "ComboHand.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "Pixels.h"
#include "ZPanelColorChoseElement.h"
#include "view/CtrlProp.h"
#include "model/GraphDraw.h"
#include "model/GraphStyle.h"

namespace {

// Passed as the page's first argument. It is an array because a string literal does not convert to
// a plain char pointer.
char g_empty[] = "";

// Opens a real style page for one tool and theme. The order of the members matters: they are
// destroyed in reverse, so the page goes before the styles it points to, the program object it was
// given and the window it is shown in.
struct StylePage {
    TestHost host{800, 520};
    std::unique_ptr<ChartApliElement> apli;
    GraphStyle d, w, m, y;
    GraphStyle* const styles[4] = {&d, &w, &m, &y};
    Shown<CtrlProp> page;
    explicit StylePage(int tool, int thema = CHART_THEMA_LIGHT)
        : apli(MakeApli(host.hwnd(), thema)), page(g_empty, 0, 0, 780, 500, apli.get(), styles)
    {
        // Position 2 differs from the start value 1, so a radio that shows it must have read the
        // style.
        for (GraphStyle* s : styles) s->rangenedan_yoko = 2;
        // The tool is chosen before the page is shown and initialised, so that its controls come
        // up with the values of that tool.
        apli->DrawTool = tool;
        page.Show(host, 1);
        page->UpdateThemaColor();
        page->InitPanel();
        PumpMessages();
    }
};

}  // namespace

TEST(CtrlProp, PriceRangeToolShowsItsPositionAndWritesItIntoAllFourCharts)
{
    StylePage p(5);
    // The radios are numbered from 1, like the position stored in rangenedan_yoko, so the 2 set by
    // the fixture selects the second.
    EXPECT_TRUE(p.page->GetRadio(2)->isSelect());  // 中央
    EXPECT_TRUE(p.page->GetRadio(2)->isEnable());
    EXPECT_FALSE(p.page->GetRadio(1)->isSelect());
    EXPECT_TRUE(RadioRowReads({p.page->GetRadio(1), p.page->GetRadio(2), p.page->GetRadio(3)}));
    SaveGallery("CtrlProp_RangeNedan", p.host.hwnd());
    // The user clicks 固定.
    ZPanelRadioButtonElement* fixed = p.page->GetRadio(3);
    HWND area = p.page->GetCanpusPanelArea()->GetHWND();
    // Elements are placed in the page's own coordinates, while input needs those of the area's
    // window. Taking off the draw offset converts them, and the added 10 lands inside the radio.
    const int x = fixed->GetLeft() - p.page->GetDrawLeft() + 10, y = fixed->GetTop() - p.page->GetDrawTop() + 10;
    input::Hover(area, x, y);
    input::Click(area, x, y);
    EXPECT_TRUE(fixed->isSelect());
    EXPECT_FALSE(p.page->GetRadio(2)->isSelect());
    // The click alone writes the position to the four styles; no button has to confirm it and
    // ApplyCtrlProp is not called here.
    for (GraphStyle* s : p.styles) EXPECT_EQ(3, s->rangenedan_yoko);
}

TEST(CtrlProp, OtherToolsDisableThePositionAndClosingComparesTheSnapshot)
{
    StylePage p(9);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(p.page->GetRadio(i)->isSelect());
        EXPECT_FALSE(p.page->GetRadio(i)->isEnable());
    }
    EXPECT_FALSE(p.page->GetResetButton()->isEnable());
    // Nothing has been touched since the page was initialised, so the comparison with the snapshot
    // finds no change, even though this tool shows empty values.
    EXPECT_FALSE(p.page->CheckChange());
    // The caption is set directly, without any user input. The difference is found by comparing
    // the control with the snapshot, not by noting that an event took place.
    p.page->GetFontCombo()->SetCaption("ＭＳ ゴシック");  // a changed font name alone
    EXPECT_TRUE(p.page->CheckChange());
    // CheckChange also keeps its result, which IsChange then reports.
    EXPECT_EQ(1, p.page->IsChange());
}

// With the selection tool the page has no values to show, only the colour 0, and its
// font size and line style are open for the selected objects; the disabled reset button and
// position choices still read as a button and circles on the page, in both themes.
TEST(CtrlProp, TheSelectionToolsPageShowsItsControlsOnEitherTheme)
{
    for (int thema : {CHART_THEMA_LIGHT, CHART_THEMA_DARK}) {
        SCOPED_TRACE(thema);
        StylePage p(9, thema);
        EXPECT_TRUE(p.page->GetSizeCombo()->isEnable());
        EXPECT_TRUE(p.page->GetSensyuCombo()->isEnable());
        ZPanelButtonElement* reset = p.page->GetResetButton();
        ASSERT_FALSE(reset->isEnable());
        const COLORREF page = p.apli->ThemaPageBackCr;
        HWND area = p.page->GetCanpusPanelArea()->GetHWND();
        const int x = reset->GetLeft() - p.page->GetDrawLeft(), y = reset->GetTop() - p.page->GetDrawTop();
        // Samples the middle of the button's top edge and, on the next line, of its left edge.
        // Each must differ from the page colour by at least 0x20 to be seen as a frame.
        EXPECT_GE(Difference(ClientPixel(area, x + reset->GetWidth() / 2, y), page), 0x20) << "the button's frame";
        EXPECT_GE(Difference(ClientPixel(area, x, y + reset->GetHeight() / 2), page), 0x20) << "the button's frame";
        // Three pixels in from the corner lies past the frame and clear of the caption, so this is
        // the face colour against which the caption is measured.
        const COLORREF face = ClientPixel(area, x + 3, y + 3);
        EXPECT_GE(StrongestInside(p.page.get(), reset, 4, face), 0x28) << "the caption on the face";
        for (int i = 1; i <= 3; ++i) {
            ZPanelRadioButtonElement* r = p.page->GetRadio(i);
            const int rx = r->GetLeft() - p.page->GetDrawLeft(), ry = r->GetTop() - p.page->GetDrawTop();
            // The point 11 across and 3 down lies on the ring near its top. It is compared with
            // the page colour, since a disabled choice must still look like a circle.
            EXPECT_GE(Difference(ClientPixel(area, rx + 11, ry + 3), page), 0x30) << "position " << i << "'s circle";
        }
        SaveGallery(thema == CHART_THEMA_LIGHT ? "CtrlProp_Select" : "CtrlProp_Select_dark", p.host.hwnd());
    }
}

TEST(CtrlProp, ResetShowsTheToolsStartingValues)
{
    StylePage p(3);
    // Moves the size away from 9, so that the 9 found after the reset must have come from the
    // reset.
    p.page->GetSizeCombo()->SetCaption("20");
    SendMessageA(p.page.hwnd(), WM_COMMAND, kCtrlPropResetCommand, 0);
    const CtrlPropValues v = p.page->Values();
    EXPECT_EQ("メイリオ", v.font);
    EXPECT_EQ("9", v.size);
    EXPECT_EQ(kSenSolidName, v.sensyu);
    EXPECT_EQ(0x383838u, v.colour);
    // Tool 3 has no line style to choose. The reset fills in the solid line's name but must not
    // open the combo.
    EXPECT_FALSE(p.page->GetSensyuCombo()->isEnable());
    EXPECT_STREQ("9", p.d.takayasu_fontsize);  // nothing written to the charts
}

namespace {

// A few pixels inside an element of the page, left of any text it draws.
RECT Inside(CtrlProp* page, ZPanelControlElement* e)
{
    // Converts from page to window coordinates and takes a square of three by three pixels, since
    // the right and bottom of a RECT are exclusive.
    const int x = e->GetLeft() - page->GetDrawLeft(), y = e->GetTop() - page->GetDrawTop();
    return RECT{x + 4, y + 8, x + 7, y + 11};
}

}  // namespace

TEST(CtrlProp, TheDarkThemeColoursTheCombosAndTheButtonToo)
{
    StylePage p(1, CHART_THEMA_DARK);
    HWND area = p.page->GetCanpusPanelArea()->GetHWND();
    // Each control is compared with the default colour of its own set in the dark palette, so one
    // left in the light colours fails.
    EXPECT_TRUE(AreaColour(area, Inside(p.page.get(), p.page->GetSizeCombo()), p.apli->ThemaComboColors.GetDefCr()));
    EXPECT_TRUE(AreaColour(area, Inside(p.page.get(), p.page->GetSensyuCombo()), p.apli->ThemaComboColors.GetDefCr()));
    EXPECT_TRUE(AreaColour(area, Inside(p.page.get(), p.page->GetResetButton()), p.apli->ThemaButtonColors.GetDefCr()));
    SaveGallery("CtrlProp_dark", p.host.hwnd());
}

TEST(CtrlProp, TheSelectionToolGivesTheObjectsOnlyWhatWasChanged)
{
    StylePage p(9);
    GraphDrawList list;
    GraphDrawElement* line = AddLineElm(&list);
    // The line starts out red, 0x0000FF. The page shows 0 for this tool, so a colour written by
    // mistake would turn it black.
    line->pen_cr = line->font_cr = 0x0000FF;
    line->select_bl = 1;
    p.d.draw_list = &list;
    // Only the size is changed: the colour the page shows (none of the object's) stays off it.
    p.page->GetSizeCombo()->SetCaption("14");
    ASSERT_TRUE(p.page->CheckChange());
    EXPECT_EQ(1, ApplyCtrlProp(p.styles, 9, p.page->Values()));
    EXPECT_EQ(14, line->font_size);
    // Applying the size must leave the colours alone: the untouched 0 on the page means that no
    // colour was chosen, not that black was.
    EXPECT_EQ(0x0000FFu, line->pen_cr);
    EXPECT_EQ(0x0000FFu, line->font_cr);
    // A colour chosen on the page is given to it.
    p.page->GetChooser()->SetMyCR(0x00FFFF);
    EXPECT_EQ(1, ApplyCtrlProp(p.styles, 9, p.page->Values()));
    EXPECT_EQ(0x00FFFFu, line->pen_cr);
    // The list is declared after the page and so is destroyed first. The pointer is cleared so
    // that the style does not refer to a dead list while the page closes; the next test does the
    // same.
    p.d.draw_list = nullptr;
}

TEST(CtrlProp, TheCombosListOnlyTheirChoicesAndAChosenSizeAndStyleReachTheSelection)
{
    StylePage p(9);
    GraphDrawList list;
    GraphDrawElement* line = AddLineElm(&list);
    line->select_bl = 1;
    p.d.draw_list = &list;
    const std::vector<std::string> sizes = combo_hand::Open(p.page.get(), p.page->GetSizeCombo());
    SaveGallery("CtrlProp_size_list", std::vector<HWND>{p.host.hwnd(), p.page->GetCanpusPanelArea()->GetComboPop()->GetHWND()});
    // Open returns no rows when the list did not roll out, so this stops the test before sizes[0]
    // and sizes[2] are used.
    ASSERT_GE(sizes.size(), 3u);
    EXPECT_EQ("6", sizes[0]) << "no default item comes ahead of the sizes";
    EXPECT_EQ("72", sizes.back());
    // Rows count from 0, so 2 is the third size, the one read back as sizes[2].
    ASSERT_TRUE(combo_hand::Choose(p.page.get(), 2));
    EXPECT_EQ(sizes[2], p.page->GetSizeCombo()->PeekCaption());

    const std::vector<std::string> styles = combo_hand::Open(p.page.get(), p.page->GetSensyuCombo());
    // The exact order matters as well as the content, because the row chosen next is taken to be
    // the dashed line.
    EXPECT_EQ((std::vector<std::string>{kSenSolidName, kSenDottedName, kSenDashedName}), styles);
    ASSERT_TRUE(combo_hand::Choose(p.page.get(), 2));
    EXPECT_EQ(kSenDashedName, p.page->Values().sensyu);

    // The fonts are read from the combo's own string list without opening it. An rfind from
    // position 0 gives 0 only when the text starts with the word, so this rejects a default entry
    // anywhere in the list.
    for (ZStringElement* e = p.page->GetFontCombo()->GetStringList()->GetFirstStringElm(); e; e = e->GetNextStringElm())
        EXPECT_NE(0, std::string(e->GetStr()).rfind("デフォルト", 0)) << "the fonts only";
    ASSERT_TRUE(p.page->CheckChange());
    EXPECT_EQ(1, ApplyCtrlProp(p.styles, 9, p.page->Values()));
    // The size shown as text must reach the selected line as the same number.
    EXPECT_EQ(std::stoi(sizes[2]), line->font_size);
    p.d.draw_list = nullptr;
}
