// The table cell: what it shows for its caption and forms (compared with a plain cell
// showing the expected text), its borders, state colours and drop-down arrow on a memory
// canvas; its links, resets and theme; and on a real canvas panel the factory, editing in
// the shared rich editor, the drop-down list and the text it passes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <windows.h>

#include <string>

#include "CellsCanvas.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "ZApliElement.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZFontInfoListX.h"
#include "ZNumberText.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZThemeInit.h"

using namespace cellstest;

namespace {
// Grey, unlike the white cell, so a pixel nothing was drawn on can be told from the cell's own
// ground.
constexpr COLORREF kGround = RGB(200, 200, 200);

// A cell at canvas (11, 11), 100 x 24: client 10..110 x 10..34 at rest.
struct CanvasCell {
    TestCanvas canvas{140, 50, kGround};
    ZPanelTableEditElement cell;
    CanvasCell()
    {
        cell.Move(11, 11, 100, 24, 0);
        cell.SetDrawLeft(canvas.LeftOffset());
        cell.SetDrawTop(canvas.TopOffset());
    }
    // The canvas is cleared first, since a border that has moved would otherwise still show at its
    // old place.
    void Draw()
    {
        canvas.Clear();
        cell.Draw(canvas.dc());
    }
    COLORREF At(int x, int y) const { return canvas.At(x, y); }
};

// The loops run over the size of a, so b has to be at least as large; here both canvases are 140 x
// 50.
bool SamePicture(const TestCanvas& a, const TestCanvas& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

// Pixels between the white of the cell and `ink`, at least a quarter of the way to `ink`:
// the strokes of a text drawn in `ink`, also thin ones the font smooths to a light tint.
int CountInk(const TestCanvas& c, COLORREF ink)
{
    // Adds up the differences of the three channels, so white to black is 765 and white to pure
    // red 510.
    auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            const COLORREF p = c.At(x, y), white = RGB(255, 255, 255);
            const int span = distance(white, ink);
            // A pixel on the straight way from white to ink has distances that add up to the span.
            // For red ink, (255, 100, 100) gives 310 + 200 = 510 and counts. The canvas grey 200
            // is kept out: for red its sum is 620, more than 30 off, and for black it is only 165
            // of 765 away from white, less than a quarter.
            n += std::abs(distance(p, white) + distance(p, ink) - span) <= 30 &&
                 4 * distance(p, white) >= span;
        }
    return n;
}

int Count(const TestCanvas& c, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) n += c.At(x, y) == colour;
    return n;
}

// The expected text comes from the conversion function itself, so the cases don't fix how a yen
// amount is written.
std::string Yen(const char* number)
{
    char out[256] = "";
    ConvertStrYen(number, out);
    return out;
}

struct DisplayCase {
    const char* name;
    std::string caption;
    // -1 leaves the number as it was typed.
    int places;
    int kanma;
    int yen;
    std::string shownAs;  // drawn by a plain cell with that caption
    // Red is for negative numbers only; a minus sign alone is text and stays black.
    bool red;
};
}  // namespace

TEST(ZPanelTableEditElement, ShowsTheCaptionInItsNumberFormsWithNegativesInRed)
{
    const std::string ones(300, '1');
    // The 300 digits form 100 full groups, while this holds only 41. That is enough, as the text
    // runs far past the 100 pixel cell and only its visible start is compared.
    std::string grouped = "111";
    for (int i = 0; i < 40; ++i) grouped += ",111";
    const DisplayCase cases[] = {
        {"thousands", "1234567", -1, 1, 0, "1,234,567", false},
        {"negative in thousands", "-5", -1, 1, 0, "-5", true},
        {"negative currency", "-5", -1, 0, 1, Yen("-5"), true},
        {"currency", "1234567", -1, 0, 1, Yen("1234567"), false},
        {"cut to two places", "3.14159265", 2, 0, 0, "3.14", false},
        {"as written", "3.14159265", -1, 0, 0, "3.14159265", false},
        {"formula cut to two places", "=3.14159265", 2, 0, 0, "3.14", false},
        {"minus alone", "-", -1, 0, 0, "-", false},
        {"words", "品名", -1, 1, 0, "品名", false},
        {"a typed number longer than any fixed text", ones, -1, 1, 0, grouped, false},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasCell shown, expected;
        shown.cell.SetCaption(c.caption.c_str());
        shown.cell.SetKanmaIchi(c.places);
        shown.cell.SetKanmaBl(c.kanma);
        shown.cell.SetYenBl(c.yen);
        expected.cell.SetCaption(c.shownAs.c_str());
        // The plain cell has none of the number forms, so its red is set by hand.
        if (c.red) expected.cell.GetFontable()->GetFontC()->SetDefCr(0x0000FF);
        shown.Draw();
        expected.Draw();
        EXPECT_TRUE(SamePicture(shown.canvas, expected.canvas));
        // Two blank cells would also be equal, so this makes sure that something was drawn.
        EXPECT_GT(CountInk(shown.canvas, c.red ? 0x0000FF : 0), 0) << "some text is drawn";
    }
}

TEST(ZPanelTableEditElement, ALongTypedNumberCutToPlacesIsDrawnWhole)
{
    // Printed with 8 places, a 250-digit number is longer than 256 bytes.
    CanvasCell c;
    // 250 digits, the point and 8 places make 259 characters.
    c.cell.SetCaption(std::string(250, '9').c_str());
    c.cell.SetKanmaIchi(0);
    c.Draw();
    EXPECT_GT(Count(c.canvas, 0), 0);
}

TEST(ZPanelTableEditElement, OnlyAPlacementOfTheFormatReachesTheText)
{
    // Formats and placements a document made elsewhere may give, each drawn as the cell
    // with the placement the editor would have written draws it.
    const struct {
        const char* what;
        UINT format;
        unsigned vertical;  // of the coloured runs
        // The placement that should come through. When both horizontal bits are set the text goes
        // left, and when both vertical bits are set it is centred, so 0x802F is drawn as 0x8024.
        UINT drawnAs;
    } cases[] = {
        {"a format that only measures", 0x8024 | DT_CALCRECT, 4, 0x8024},
        {"a format that writes into the text", 0x8026 | DT_MODIFYSTRING | DT_PATH_ELLIPSIS, 4, 0x8026},
        {"both placements at once", 0x802F, 4, 0x8024},
        {"a placement of the runs that only measures", 0x8025, DT_CALCRECT | DT_BOTTOM, 0x8025},
        {"an unknown placement of the runs", 0x8024, 12, 0x8024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A plain caption is placed by the format, coloured runs by the separate vertical and
        // horizontal values, so each case is drawn both ways.
        for (bool runs : {false, true}) {
            CanvasCell shown, expected;
            for (CanvasCell* cell : {&shown, &expected}) {
                cell->cell.SetCaption(runs ? "ab" : "a text longer than the cell is wide, cut at its end");
                if (!runs) continue;
                ZFontInfoListXElement* run = cell->cell.GetFontInfoLi()->CreateElm();
                run->SetCr(RGB(255, 0, 0));
                run->SetModiStr("WW");
            }
            shown.cell.GetFontable()->SetFormat(c.format);
            shown.cell.GetFontable()->SetVIchi(c.vertical);
            expected.cell.GetFontable()->SetFormat(c.drawnAs);
            // 0xC masks the vertical bits and 0x3 the horizontal ones: 0x8026 gives 4, centred,
            // and 2, right. Both cells get the same horizontal value, so they differ only in the
            // format and the vertical value.
            expected.cell.GetFontable()->SetVIchi(c.drawnAs & 0xC);
            for (CanvasCell* cell : {&shown, &expected}) cell->cell.GetFontable()->SetHIchi(c.drawnAs & 0x3);
            shown.Draw();
            expected.Draw();
            // A format that only measures would leave the cell blank, so the ink is checked
            // besides the picture.
            EXPECT_GT(CountInk(shown.canvas, runs ? RGB(255, 0, 0) : 0), 0) << "the text is drawn";
            EXPECT_TRUE(SamePicture(shown.canvas, expected.canvas)) << (runs ? "runs" : "plain");
        }
    }
}

TEST(ZPanelTableEditElement, ColouredRunsShowTheirOwnTextsInTheirColours)
{
    CanvasCell c;
    c.cell.SetCaption("ab");
    // Each run has a text and a colour of its own; once a cell has runs, they are drawn in place
    // of the caption.
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
        ZFontInfoListXElement* run = c.cell.GetFontInfoLi()->CreateElm();
        run->SetCr(colour);
        run->SetModiStr("W");
    }
    c.Draw();
    EXPECT_GT(Count(c.canvas, RGB(255, 0, 0)), 0);
    EXPECT_GT(Count(c.canvas, RGB(0, 0, 255)), 0);
    EXPECT_EQ(Count(c.canvas, 0), 0) << "the caption itself is not drawn";
}

TEST(ZPanelTableEditElement, BordersShareTheNeighboursEdgesAndAThickOneMovesTheRestUpAndLeft)
{
    constexpr COLORREF kLeft = RGB(255, 0, 0), kTop = RGB(0, 0, 255);
    CanvasCell c;
    c.cell.SetTopSenBl(1);
    c.cell.SetTopPenCr(kTop);
    c.Draw();
    EXPECT_EQ(c.At(50, 9), kTop) << "on the row above the cell";
    EXPECT_EQ(c.At(50, 8), kGround);

    c.cell.SetLeftSenBl(1);
    // Three pixels centred on column 8 cover 7, 8 and 9. A thin left border would lie on column 9.
    c.cell.SetLeftPenWidth(3);
    c.cell.SetLeftPenCr(kLeft);
    c.Draw();
    EXPECT_EQ(c.At(50, 8), kTop) << "after a thick left border the top one moves up";
    EXPECT_EQ(c.At(50, 9), kGround);
    EXPECT_EQ(c.At(8, 20), kLeft) << "the thick line centred one pixel left of its place";
    EXPECT_EQ(c.At(7, 20), kLeft);
    EXPECT_EQ(c.At(9, 20), kLeft);

    // A left neighbour ending at client x 5: the left border lies on its edge.
    ZPanelTableEditElement neighbour;
    neighbour.Move(1, 11, 5, 24, 0);
    neighbour.SetDrawLeft(c.canvas.LeftOffset());
    neighbour.SetDrawTop(c.canvas.TopOffset());
    // Linking the left neighbour also sets that neighbour's right link, and from then on the
    // border is placed by the neighbour's edge and not by the cell's.
    c.cell.SetLeftElm(&neighbour);
    EXPECT_EQ(neighbour.GetRightElm(), &c.cell);
    // Back to a thin line, so that exactly one column shows where the border lies: 5, the
    // neighbour's right edge, and no longer 9.
    c.cell.SetLeftPenWidth(1);
    c.Draw();
    EXPECT_EQ(c.At(5, 20), kLeft);
    EXPECT_EQ(c.At(9, 20), kGround);

    c.cell.SetRightSenBl(1);
    c.cell.SetBottomSenBl(1);
    c.cell.SetRightPenCr(kLeft);
    c.cell.SetBottomPenCr(kTop);
    c.Draw();
    // The cell covers client columns 10 to 109 and rows 10 to 33, so these two borders lie on 10 +
    // 100 = 110 and 10 + 24 = 34.
    EXPECT_EQ(c.At(110, 20), kLeft) << "right: on the column after the cell";
    EXPECT_EQ(c.At(50, 34), kTop) << "bottom: on the row below the cell";
}

TEST(ZPanelTableEditElement, DashedBordersLeaveGaps)
{
    CanvasCell c;
    c.cell.SetBottomSenBl(1);
    // A user style takes its dash and gap lengths from the array, and the count set below says how
    // many entries are valid. Here that is 4 on and 4 off.
    c.cell.SetBottomPenStyle(PS_USERSTYLE);
    c.cell.GetBottomPStyle()[0] = 4;
    c.cell.GetBottomPStyle()[1] = 4;
    c.cell.SetBottomCStyle(2);
    c.Draw();
    int drawn = 0;
    // Of the 88 pixels looked at, about 44 should be drawn; the wide limits leave room for how the
    // pen rounds the ends of its dashes.
    for (int x = 12; x < 100; ++x) drawn += c.At(x, 34) == 0;
    EXPECT_GT(drawn, 20);
    EXPECT_LT(drawn, 70) << "about half of the line is gaps";
}

TEST(ZPanelTableEditElement, TheStateChoosesGroundAndFrame)
{
    CanvasCell c;
    // A resting pen colour that is almost black proves the first case: at rest the frame is drawn
    // in the ground colour and this pen colour isn't used.
    c.cell.GetPenC()->SetDefCr(RGB(1, 1, 1));
    c.cell.GetPenC()->SetFocusCr(RGB(0, 200, 0));
    c.cell.GetPenC()->SetOverCr(RGB(200, 0, 200));
    c.cell.GetBackGroundC()->SetOverCr(RGB(250, 250, 200));
    struct State {
        const char* name;
        int enabled, focus, over;
        COLORREF frame, fill;
    } states[] = {
        {"at rest: the frame is the ground", 1, 0, 0, 0xFFFFFF, 0xFFFFFF},
        {"focused keeps the white ground", 1, 1, 0, RGB(0, 200, 0), 0xFFFFFF},
        {"under the pointer", 1, 0, 1, RGB(200, 0, 200), RGB(250, 250, 200)},
        {"disabled wins", 0, 1, 1, 0xE0E0E0, 0xEEEEEE},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        c.cell.isEnable(s.enabled);
        // The base class version only sets the flag. The cell's own isFocus deals with the shared
        // editor, which a cell without a panel doesn't have.
        c.cell.ZPanelControlElement::isFocus(s.focus);
        c.cell.isMouseOver(s.over);
        c.Draw();
        // One sample on the left edge, one in the lower right corner, and one inside the cell away
        // from its frame.
        EXPECT_EQ(c.At(10, 20), s.frame);
        EXPECT_EQ(c.At(109, 33), s.frame);
        EXPECT_EQ(c.At(100, 14), s.fill);
    }
}

TEST(ZPanelTableEditElement, TheDropDownArrowShowsOnlyUnderThePointer)
{
    CanvasCell c;
    // The arrow sits in the strip of 14 pixels at the right end, whose middle is 7 from the edge:
    // 110 - 7 = 103.
    const int x = 110 - 7, y = 22 - 1;  // inside the triangle below the cell's middle
    c.cell.IsComoboAddBl(1);
    c.Draw();
    EXPECT_EQ(c.At(x, y), 0xFFFFFFu);
    c.cell.isMouseOver(1);
    c.Draw();
    EXPECT_EQ(c.At(x, y), 0xB2B2B2u);
    // The pointer flag is still set here, so only the missing drop-down can remove the arrow.
    c.cell.IsComoboAddBl(0);
    c.Draw();
    EXPECT_NE(c.At(x, y), 0xB2B2B2u) << "no drop-down, no arrow";
}

TEST(ZPanelTableEditElement, MergeFlagsClearTheirLinks)
{
    ZPanelTableEditElement anchor, corner, covered;
    anchor.isConnectViewElm(1);
    anchor.SetRightBottomElement(&corner);
    // Ending a merge at its visible cell drops the link to the far corner, so no link to a former
    // partner stays behind.
    anchor.isConnectViewElm(0);
    EXPECT_EQ(anchor.GetRightBottomElement(), nullptr);

    covered.SetRightBottomElement(&corner);
    covered.SetLeftTopElement(&anchor);
    // Hiding a cell clears its far corner link, which only a visible merged cell needs, but keeps
    // the link back to the anchor. Showing it again clears that one as well.
    covered.isConnectHideElm(1);
    EXPECT_EQ(covered.GetRightBottomElement(), nullptr);
    EXPECT_EQ(covered.GetLeftTopElement(), &anchor);
    covered.isConnectHideElm(0);
    EXPECT_EQ(covered.GetLeftTopElement(), nullptr);

    ZPanelTableEditElement below;
    // Top links, like left ones, are set on both cells. Right and bottom links are not, so
    // neighbours have to be joined through SetLeftElm and SetTopElm for both to know each other.
    below.SetTopElm(&anchor);
    EXPECT_EQ(anchor.GetBottomElm(), &below);
    below.SetRightElm(&corner);
    EXPECT_EQ(corner.GetLeftElm(), nullptr) << "right and bottom links store only";
}

TEST(ZPanelTableEditElement, ResetForConnectKeepsTheMergeAndResetEmptiesIt)
{
    ZPanelTableEditElement cell, other;
    EXPECT_EQ(cell.GetStringList()->GetElmCount(), 6) << "six default items";
    EXPECT_STREQ(cell.GetStringList()->GetIndexStringElm(1)->GetStr(), "デフォルト1");
    // Each property is moved away from its reset value first; otherwise the checks after the reset
    // would prove nothing.
    cell.SetCaption("=A1");
    cell.IsSuusikiBl(1);
    cell.SetTopSenBl(1);
    cell.SetTopPenWidth(4);
    cell.IsComoboAddBl(1);
    cell.SetComboSyurui("単位");
    cell.SetKanmaIchi(3);
    cell.SetYenBl(1);
    cell.SetLeftElm(&other);
    cell.isConnectViewElm(1);
    cell.SetRightBottomElement(&other);
    cell.SetCopyMotoRow(4);
    cell.SetComboPopWidth(0);
    cell.isEnable(0);
    cell.GetFontInfoLi()->CreateElm();

    cell.initializeForConnect();
    EXPECT_STREQ(cell.PeekCaption(), "");
    EXPECT_EQ(cell.IsSuusikiBl(), 0);
    EXPECT_EQ(cell.GetTopSenBl(), 0);
    EXPECT_EQ(cell.GetTopPenWidth(), 1);
    EXPECT_EQ(cell.IsComoboAddBl(), 0);
    EXPECT_STREQ(cell.GetComboSyurui(), "");
    EXPECT_EQ(cell.GetKanmaIchi(), -1);
    EXPECT_EQ(cell.GetYenBl(), 0);
    EXPECT_EQ(cell.GetLeftElm(), nullptr);
    EXPECT_EQ(cell.isEnable(), 1);
    // The width returns to 150 and not to the 0 set above.
    EXPECT_EQ(cell.GetComboPopWidth(), 150);
    EXPECT_EQ(cell.GetStringList()->GetElmCount(), 0) << "the defaults are not put back";
    EXPECT_EQ(cell.GetFontInfoLi()->GetCount(), 0);
    // 0x8024 is the usual placement: one line, centred vertically, cut with an ellipsis.
    EXPECT_EQ(cell.GetFontable()->GetFormat(), 0x8024u);
    EXPECT_EQ(cell.isConnectViewElm(), 1) << "the merge stays";
    EXPECT_EQ(cell.GetRightBottomElement(), &other);
    EXPECT_EQ(cell.GetCopyMotoRow(), 4);

    // The full reset clears what the other one left alone: the merge flag, its corner link and the
    // copy source row.
    cell.initialize();
    EXPECT_EQ(cell.isConnectViewElm(), 0);
    EXPECT_EQ(cell.GetRightBottomElement(), nullptr);
    EXPECT_EQ(cell.GetCopyMotoRow(), 0);
}

TEST(ZPanelTableEditElement, ThemeColoursThePenOverStateWithTheSecondThemeColour)
{
    constexpr COLORREF T1 = 0x112233, T2 = 0x445566;
    ZApliElement apli;
    ZApliElement::SetApliThema1Cr(T1);
    ZApliElement::SetApliThema2Cr(T2);
    ZPanelTableEditElement cell;
    // A different format beforehand shows that the theme replaces it instead of keeping what it
    // finds.
    cell.GetFontable()->SetFormat(DT_CENTER);
    InitTableEditElm(&apli, &cell);
    EXPECT_EQ(cell.GetPenC()->GetDefCr(), GetGray2Cr());
    // The second theme colour marks the cell under the pointer and the first the focused one, so
    // the two states can be told apart.
    EXPECT_EQ(cell.GetPenC()->GetOverCr(), T2);
    EXPECT_EQ(cell.GetPenC()->GetFocusCr(), T1);
    EXPECT_EQ(cell.GetFontable()->GetFormat(), 0x8024u);
    EXPECT_EQ(cell.GetFontable()->GetVIchi(), 4u);
    EXPECT_EQ(cell.GetFontable()->GetHIchi(), 0u);
    EXPECT_EQ(cell.GetFontable()->GetLeftIndent(), 2);
}

// At rest, selected, focused, disabled, and under the pointer with a drop-down.
TEST(ZPanelTableEditElement, Picture)
{
    TestCanvas canvas(330, 40, RGB(240, 240, 240));
    ZPanelTableEditElement cells[5];
    const char* captions[] = {"1234567", "-5", "=3.14159265", "品名", "選択"};
    for (int i = 0; i < 5; ++i) {
        ZPanelTableEditElement& c = cells[i];
        // Five cells 62 apart end at 10 + 4 * 62 + 60 = 318, inside the 330 pixel canvas.
        c.Move(11 + i * 62, 11, 60, 22, 0);
        c.SetDrawLeft(canvas.LeftOffset());
        c.SetDrawTop(canvas.TopOffset());
        c.GetPenC()->SetFocusCr(RGB(0, 120, 215));
        c.SetCaption(captions[i]);
        c.SetKanmaBl(1);
        c.SetKanmaIchi(2);
        c.SetBottomSenBl(1);
        c.SetRightSenBl(1);
        c.SetRightPenCr(RGB(160, 160, 160));
        c.SetBottomPenCr(RGB(160, 160, 160));
    }
    cells[1].GetBackGroundC()->SetSelectionCr(RGB(220, 235, 250));
    cells[1].GetPenC()->SetSelectionCr(RGB(0, 120, 215));
    cells[1].isSelection(1);
    // Only the flag is needed for the picture; there is no panel whose editor could be laid over
    // the cell.
    cells[2].ZPanelControlElement::isFocus(1);
    cells[4].IsComoboAddBl(1);
    cells[4].isMouseOver(1);
    cells[3].isEnable(0);
    for (auto& c : cells) c.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelTableEditElement"));
}

// ---- on a real canvas panel ----------------------------------------------------------

namespace {
// A cell at canvas (21, 21), 100 x 24 (client 20..120 x 20..44), and one below it at
// canvas (21, 61).
struct CellPage : Page {
    ZPanelTableEditElement* cell;
    ZPanelTableEditElement* below;
    CellPage()
    {
        cell = panel->CreateZPanelTableEditElement(Text(""), 21, 21, 100, 24);
        below = panel->CreateZPanelTableEditElement(Text(""), 21, 61, 100, 24);
        Open(cell, below);
    }
    ZRichEditPanel* rich() { return area()->GeZRichEdit(); }
    // The editor is a panel window around an edit window: the outer one has the position and size,
    // the inner one has the keyboard focus and takes the typing.
    HWND inner() { return rich()->GetEdit()->GetHWND(); }
    ZComboPopup* pop() { return area()->GetComboPop(); }
    RECT EditorRect() { return WindowRectIn(rich()->GetHWND(), areaWindow()); }
    // The height tells whether the list is open, since it rolls out by timer and closes to a
    // height of 0.
    int PopHeight()
    {
        RECT r{};
        GetWindowRect(pop()->GetHWND(), &r);
        return r.bottom - r.top;
    }
    // Enter in the pop-up once it has drawn its first row highlighted.
    void ChooseFirstRow(const std::string& row)
    {
        // The list knows its selected text only after drawing, so Enter sent earlier would have no
        // row to choose.
        ASSERT_TRUE(PumpUntil([&] { return row == pop()->GetSelectStr(); }));
        SendMessageA(pop()->GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
        PumpMessages();
    }
};
}  // namespace

TEST(ZPanelTableEditElementCanvas, TheFactoriesLendTheRichEditorAndListAndNumberTheCells)
{
    Log log;
    TestHost host;
    Shown<LoggingPanel> panel(&log);
    // The cells are made before the panel is shown; the windows of the editor and the list are
    // looked at only after Show.
    auto* first = panel->CreateZPanelTableEditElement(Text("a"), 1, 1, 50, 20);
    auto* second = panel->CreateZPanelTableEditElement(Text("b"), 51, 1, 50, 20);
    panel.Show(host.hwnd(), 50);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_EQ(second->GetId(), 2);
    EXPECT_EQ(first->GetRichZEdit(), area->GeZRichEdit());
    EXPECT_NE(area->GeZRichEdit()->GetHWND(), nullptr) << "the area made the editor's window";
    EXPECT_EQ(first->GetPopUp(), area->GetComboPop());
    EXPECT_NE(area->GetComboPop()->GetHWND(), nullptr);
    EXPECT_NE(first->GetMouseOnWrapelm(), nullptr);
    // One entry per cell, so the area can tell each of them when the pointer comes or goes.
    EXPECT_EQ(area->GetMouseCheckList()->GetCount(), 2);
    EXPECT_STREQ(first->PeekCaption(), "a");
    // A caption given at creation doesn't count as a change.
    EXPECT_EQ(first->IsUpdate(), 0);
    panel->SetDrawLeft(30);
    EXPECT_EQ(first->GetDrawLeft(), 30) << "it follows the panel's offset";
    first->Show(area->GetHWND(), 1);
    EXPECT_STREQ(first->GetMyClassName(), "ZPanelTableEditElement");
}

TEST(ZPanelTableEditElementCanvas, AClickLaysTheEditorOverTheCellAndTypingWritesTheCaption)
{
    CellPage p;
    p.cell->SetCaption("12");
    p.Press(60, 30);
    EXPECT_EQ(p.cell->isFocus(), 1);
    EXPECT_EQ(GetFocus(), p.inner()) << "the editor holds the keyboard";
    // The editor lies one pixel inside the cell: 20 + 1 = 21, and 100 - 2 = 98 wide.
    RECT r = p.EditorRect();
    EXPECT_EQ(r.left, 21);
    EXPECT_EQ(r.top, 21);
    EXPECT_EQ(r.right - r.left, 98);
    EXPECT_EQ(r.bottom - r.top, 0) << "a click opens it without height";
    // The full height, 24 - 2 = 22, is kept aside while the window itself has none.
    EXPECT_EQ(p.rich()->GetRealHeight(), 22);
    EXPECT_EQ(Sequence(p.log, p.cell), "L32918");

    // Selects the whole text, so that the typing replaces the 12 instead of being added to it.
    SendMessageA(p.inner(), EM_SETSEL, 0, -1);
    input::Char(p.inner(), "=1+2");
    p.Press(60, 70);  // on the cell below: the area takes the focus, then that cell edits
    EXPECT_STREQ(p.cell->PeekCaption(), "=1+2");
    // The leading = is what makes the new caption a formula.
    EXPECT_EQ(p.cell->IsSuusikiBl(), 1);
    EXPECT_EQ(p.cell->isFocus(), 0);
    // There is one editor for all cells, so it now reports to the lower cell and sits at 60 + 1 =
    // 61.
    EXPECT_EQ(p.rich()->GetEdit()->GetListenerElm(), p.below);
    EXPECT_EQ(p.EditorRect().top, 61);
}

TEST(ZPanelTableEditElementCanvas, ADoubleClickOpensTheEditorAtOnceNarrowedByTheStrip)
{
    CellPage p;
    p.cell->IsComoboAddBl(1);
    p.DoublePress(60, 30);
    RECT r = p.EditorRect();
    // The strip takes 14 of the cell's 100 pixels, which leaves 86.
    EXPECT_EQ(r.right - r.left, 86) << "the drop-down strip stays free";
    // A double click gives the editor its full height at once, unlike the single click, which
    // opens it flat.
    EXPECT_EQ(r.bottom - r.top, 22);
    EXPECT_EQ(GetFocus(), p.inner());
}

TEST(ZPanelTableEditElementCanvas, TheStripOpensTheListAndAsksTheOwnerToFillIt)
{
    CellPage p;
    p.cell->IsComoboAddBl(1);
    // Offset 85 is the last pixel that edits and 86 the first that opens the list, so the two
    // presses test both sides of the border.
    p.Press(20 + 85, 30);
    EXPECT_EQ(GetFocus(), p.inner()) << "left of the strip: editing";
    EXPECT_EQ(p.pop()->GetListenerElm(), nullptr);

    p.log.clear();
    p.Press(20 + 86, 30);
    EXPECT_EQ(p.pop()->GetListenerElm(), p.cell);
    EXPECT_EQ(GetFocus(), p.pop()->GetHWND()) << "the list holds the keyboard";
    EXPECT_EQ(p.cell->GetCurrentPopHeight(), 100) << "six rows of 20 cut at 100";
    // 513 asks the panel to fill the list before it shows. It is sent only while the cell uses its
    // own list.
    EXPECT_NE(Sequence(p.log, p.cell).find("P513"), std::string::npos);
    // The cell's lower left corner; the list is placed in screen coordinates, so it has to be
    // converted.
    POINT under{20, 44};
    ClientToScreen(p.areaWindow(), &under);
    EXPECT_EQ(p.cell->GetComboPoint().x, under.x);
    EXPECT_EQ(p.cell->GetComboPoint().y, under.y);
    EXPECT_TRUE(PumpUntil([&] { return p.PopHeight() == 100; }));
    p.ChooseFirstRow("デフォルト1");
    EXPECT_STREQ(p.cell->PeekCaption(), "デフォルト1");
    EXPECT_EQ(p.PopHeight(), 0);
    std::string heard = Sequence(p.log, p.cell);
    // On a choice the panel hears first and the listener second, the reverse of a click on a check
    // cell.
    EXPECT_NE(heard.find("P32915 L32916"), std::string::npos) << heard;

    ZStringList three;
    for (const char* s : {"a", "b", "c"}) three.CreateStringElm(s);
    // From here the cell shows the owner's list in place of its own six default items.
    p.cell->SetSansyoStringList(&three);
    p.log.clear();
    p.Press(20, 30);
    EXPECT_EQ(p.pop()->GetListenerElm(), p.cell) << "the edge opens the list too";
    // Three rows of 20 stay below the limit of 100, so nothing is cut.
    EXPECT_EQ(p.cell->GetCurrentPopHeight(), 60);
    EXPECT_EQ(Sequence(p.log, p.cell).find("P513"), std::string::npos) << "an owner's list is used";
    p.ChooseFirstRow("a");
    p.log.clear();
    // The caption is already "a", so this choice changes nothing, yet the listener is still told
    // that one was made.
    p.Press(20 + 90, 30);
    p.ChooseFirstRow("a");
    EXPECT_NE(Sequence(p.log, p.cell).find("L32916"), std::string::npos) << "the same text again";
    p.pop()->InitElm();
}

TEST(ZPanelTableEditElementCanvas, ADisabledCellNeitherEditsNorOpens)
{
    CellPage p;
    p.cell->IsComoboAddBl(1);
    p.cell->isEnable(0);
    p.Press(60, 30);
    // Both parts of the cell are pressed, the text and the strip, since they lead to different
    // actions.
    p.Press(20 + 90, 30);
    EXPECT_EQ(p.cell->isFocus(), 0);
    EXPECT_EQ(p.pop()->GetListenerElm(), nullptr);
    EXPECT_TRUE(Sequence(p.log, p.cell).find("L32918") == std::string::npos);
}

namespace {
// A window procedure can't carry state of its own, so the count and the replaced procedure are
// kept in file variables.
int g_imeChars = 0;
WNDPROC g_panelProc = nullptr;
// Counts the characters arriving at the editor's panel window and passes every message on, so the
// editor behaves as before.
LRESULT CALLBACK CountingProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_IME_CHAR) ++g_imeChars;
    return CallWindowProcA(g_panelProc, h, m, w, l);
}
}  // namespace

TEST(ZPanelTableEditElementCanvas, AComposedCharacterReachesTheEditorOnce)
{
    CellPage p;
    HWND panelWindow = p.rich()->GetHWND();
    // The counter is shared by the whole file and has to start from 0.
    g_imeChars = 0;
    g_panelProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(panelWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
    // What a window hears for one composed character: the result, then its WM_IME_CHAR.
    p.cell->OnIMEComposition(p.areaWindow(), 0x82A0, GCS_RESULTSTR);
    // Both messages stand for the same character. If each were passed on the editor would insert
    // it twice and the count would be 2.
    p.cell->OnIMEChar(p.areaWindow(), 0x82A0, 1);
    // The original procedure is put back before the page is destroyed, so the window's last
    // messages go straight to it.
    SetWindowLongPtrA(panelWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_panelProc));
    EXPECT_EQ(g_imeChars, 1);
}
