// The cell pages over the spreadsheet editor: drop-down cells and ruled lines of any pen,
// each execution one undo step whose rows stay in the sheet document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellPages.h"
#include "Gallery.h"
#include "SheetHost.h"
#include "ZColorPopup.h"
#include "ZPanelButtonElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelLineElement.h"
#include "ZStringList.h"

using namespace sheettest;

namespace {

// Cell 2-2 starts as a drop-down of kind 区分, while 2-3 and 3-2 are plain. Cell 3-3 has no row
// here, though the ruled-line test selects it too.
const char kCells[] =
    "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,comboadd_bl,combo_syurui) VALUES "
    "('2-2',2,2,'a','0','1','区分'),('2-3',2,3,'b','0','0',''),('3-2',3,2,'c','0','0','');";

// A page of either kind in a host window of its own, wired to a spreadsheet editor. The page is
// handed the sheet's app and editor, so it is declared last: members are destroyed in reverse
// order, and the page goes before what it points to.
template <class Page>
struct Paged {
    SheetHost h;
    TestHost pageHost{520, 720};
    std::unique_ptr<Shown<Page>> page;
    explicit Paged(const std::string& sql = "") : h(sql)
    {
        page = std::make_unique<Shown<Page>>(Text(""), 0, 0, 500, 700, &h.app);
        page->Show(pageHost, 31);
        (*page)->SetListenerCtrl(h.Editor());
        PumpMessages();
    }
    // Makes p->X reach the page itself, while p.X reaches the helpers and the two hosts.
    Page* operator->() { return page->get(); }
    // The user goes on in the page: the open list closes.
    void CloseList()
    {
        // Taking the focus to the page's canvas is what closes the list; the tests do this after
        // each choice, before they click further on the page.
        SetFocus((*page)->GetCanpusPanelArea()->GetHWND());
        RolledUp((*page)->GetCanpusPanelArea()->GetComboPop()->GetHWND());
    }
    // Handles the waiting messages before returning, so a test can read the outcome on the next
    // line. A test gives its own point where another element covers the middle of the one it
    // wants.
    void Click(ZPanelControlElement* e, POINT at = POINT{-1, -1})
    {
        ClickOn(page->get(), e, at);
        PumpMessages();
    }
    // The ids of the commands the page has sent to its host, in order of arrival. They pile up
    // until pageHost.clear(), so a test clears them just before the click it wants to judge.
    std::vector<int> Heard() const
    {
        std::vector<int> ids;
        for (const HostMessage& m : pageHost.received(WM_COMMAND)) ids.push_back(LOWORD(m.wParam));
        return ids;
    }
};

// Counts the rows that one undo step left in the history table. A query that cannot be prepared or
// run gives -1, which keeps a failure apart from a step without rows.
int HistoryRows(SheetHost& h, int step)
{
    sqlite3_stmt* st = nullptr;
    int n = -1;
    const std::string sql = "SELECT count(*) FROM history_tabledatatable WHERE updnum=" + std::to_string(step) + ";";
    if (sqlite3_prepare_v2(h.Memory(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    // Also reached when the prepare failed; finalizing a null statement does nothing.
    sqlite3_finalize(st);
    return n;
}

}  // namespace

TEST(ComboPP, MakesTheSelectedCellsDropDownsOfAKindAsOneStep)
{
    Paged<ComboPP> p(kCells);
    SheetHost& h = p.h;
    EXPECT_FALSE(p->GetComboCm()->isEnable()) << "no kind before the box is ticked";
    // The kinds are added in the order the list shows them, so index 1 chosen below is 担当.
    p->GetComboCm()->GetStringList()->CreateStringElm("区分");
    p->GetComboCm()->GetStringList()->CreateStringElm("担当");
    p.Click(p->GetComboCh());
    EXPECT_TRUE(p->GetComboCm()->isEnable());
    p.Click(p->GetComboCm());
    Choose(p->GetCanpusPanelArea()->GetComboPop(), 1);
    p.CloseList();
    EXPECT_STREQ(p->GetComboCm()->PeekCaption(), "担当");
    // 実行 shows a button's frame on the page, not a bare word.
    ZPanelButtonElement* run = p->GetJikkouBt();
    // Elements are placed on the scrollable canvas; subtracting the draw offset gives the client
    // position that the pixel is read from.
    const int x = run->GetLeft() - p->GetDrawLeft(), y = run->GetTop() - p->GetDrawTop();
    HWND area = p->GetCanpusPanelArea()->GetHWND();
    const COLORREF page = p->GetBackGroundC()->GetDefCr();
    EXPECT_NE(ClientPixel(area, x, y + run->GetHeight() / 2), page) << "its left edge";
    EXPECT_NE(ClientPixel(area, x + run->GetWidth() / 2, y), page) << "its top edge";
    SaveGallery("ComboPP", p->GetHWND());

    // Two cells are selected, hence two history rows below; 2-2 is left out to show that its kind
    // stays.
    h.Select({h.Cell(2, 3), h.Cell(3, 2)});
    p.pageHost.clear();
    p.Click(p->GetJikkouBt());
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 1);
    EXPECT_EQ(HistoryRows(h, 1), 2);
    EXPECT_EQ(h.Data(2, 3).comboAdd, 1);
    EXPECT_EQ(h.Data(2, 3).comboKind, "担当");
    EXPECT_EQ(h.Data(3, 2).comboKind, "担当");
    EXPECT_STREQ(h.Cell(3, 2)->GetComboSyurui(), "担当");
    EXPECT_EQ(h.Data(2, 2).comboKind, "区分") << "not selected";
    EXPECT_EQ(p.Heard(), std::vector<int>{ZCELLPAGE_COMBO});

    // Ticked with an empty kind: the drop-downs go.
    p->GetComboCm()->SetCaption("");
    // The two cells got their kinds in different ways, 2-2 from the starting rows and 2-3 from
    // step 1, and both must lose them.
    h.Select({h.Cell(2, 2), h.Cell(2, 3)});
    p.Click(p->GetJikkouBt());
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 2);
    EXPECT_EQ(h.Data(2, 2).comboAdd, 0);
    EXPECT_EQ(h.Data(2, 2).comboKind, "");
    EXPECT_EQ(h.Data(2, 3).comboAdd, 0);

    // Nothing selected: a step, no rows.
    h.Select({});
    p.Click(p->GetJikkouBt());
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 3);
    EXPECT_EQ(HistoryRows(h, 3), 0);

    // Undo twice brings the kinds back.
    h.Editor()->ModoruHistory();
    // The first undo takes back step 3, which holds no rows, and only this second one takes back
    // step 2. Cell 2-3 then has 担当 again from step 1, not the plain state it started with.
    h.Editor()->ModoruHistory();
    EXPECT_EQ(h.Data(2, 3).comboKind, "担当");
    EXPECT_STREQ(h.Cell(2, 3)->GetComboSyurui(), "担当");

    p.Click(p->GetComboCh());
    EXPECT_FALSE(p->GetComboCm()->isEnable()) << "unticking disables the kind";
    p.pageHost.clear();
    ClickOn(p.page->get(), p->GetModuruBt());
    EXPECT_EQ(p.Heard(), std::vector<int>{ZPROPERTY_BACK});
}

TEST(KeisenPP, RuledLinesOfTheChosenPenAreOneStepThatSurvivesAReload)
{
    Paged<KeisenPP> p(kCells);
    SheetHost& h = p.h;
    h.Select({h.Cell(2, 2), h.Cell(2, 3), h.Cell(3, 2), h.Cell(3, 3)});
    // The page was first set up with nothing selected. The line list is prepared from the
    // selection and InitPanel run again, in this order, so that the page offers the lines this
    // range has.
    h.Area()->PrepareKeisenHensyuList(h.Area()->GetKeisenListList());
    p->InitPanel();
    EXPECT_TRUE(p->GetNakaHorizonSen()->isEnable());
    EXPECT_TRUE(p->GetNakaVerticalSen()->isEnable());

    // A red from the palette, then the pen "実線2".
    ZColorPanel* palette = p->GetColorPopup()->GetColorPanel();
    ZPanelColorChoseElement* red = palette->GetColorCho(6, 1);
    // Sends the palette's message straight to the page. The element is cast to its base class
    // first, because the reinterpret_cast to LPARAM would not adjust the pointer.
    SendMessageA(p->GetHWND(), WM_COMMAND, MAKEWPARAM(ZCOLOR_SWATCH, ZSWATCH_PICKED),
                 reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(red)));
    EXPECT_EQ(p->GetIroCho()->GetMyCR(), red->GetMyCR());
    p.Click(p->GetSensyuCm());
    Choose(p->GetCanpusPanelArea()->GetComboPop(), 1);
    p.CloseList();
    EXPECT_STREQ(p->GetSensyuCm()->PeekCaption(), "実線2");

    // Each line takes the pen and colour in force when it is clicked. These three get the red of
    // width 2, and the bottom line, clicked after both were changed, gets the blue dotted pen.
    p.Click(p->GetTopSen());
    p.Click(p->GetLeftSen());
    p.Click(p->GetNakaVerticalSen(), POINT{2, 20});  // its middle is the inner horizontal line's
    EXPECT_TRUE(p->GetTopSen()->isSelect());
    EXPECT_EQ(p->GetTopSen()->GetPenWidth(), 2);
    EXPECT_EQ(p->GetTopSen()->GetMyPenCr(), red->GetMyCR());
    // A colour chosen after a click leaves that line as it is.
    ZPanelColorChoseElement* blue = palette->GetColorCho(6, 7);
    SendMessageA(p->GetHWND(), WM_COMMAND, MAKEWPARAM(ZCOLOR_SWATCH, ZSWATCH_PICKED),
                 reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(blue)));
    EXPECT_EQ(p->GetTopSen()->GetMyPenCr(), red->GetMyCR());
    p.Click(p->GetSensyuCm());
    Choose(p->GetCanpusPanelArea()->GetComboPop(), 4);  // "点線2"
    p.CloseList();
    p.Click(p->GetBottomSen());
    EXPECT_EQ(p->GetBottomSen()->GetMyPenCr(), blue->GetMyCR());
    EXPECT_EQ(p->GetBottomSen()->GetCStyle(), 2);
    EXPECT_EQ(p->GetBottomSen()->GetPStyle(0), 2u);
    // The square of lines ends where the headings end, 10 pixels before the page's edge.
    RECT client{};
    GetClientRect(p->GetHWND(), &client);
    ZPanelControlElement* right = p->GetRightSen();
    EXPECT_LE(right->GetLeft() + right->GetWidth(), client.right - 10) << "past the headings, at the page's edge";
    SaveGallery("KeisenPP", p->GetHWND());

    p.pageHost.clear();
    p.Click(p->GetJikkouBt());
    EXPECT_EQ(p.Heard(), std::vector<int>{ZCELLPAGE_KEISEN});
    ASSERT_EQ(h.Editor()->GetUpdCnt(), 1) << "one undo step";
    // One row for each of the four selected cells, 3-3 included.
    EXPECT_EQ(HistoryRows(h, 1), 4);
    // Edges are indexed 0 left, 1 top, 2 right, 3 bottom. Cell a is the top left of the range, b
    // the top right and d the bottom right, so a's right edge is the inner vertical line and b's
    // is the outer right one, which was not clicked.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        sheetstore::CellData a = h.Data(2, 2), b = h.Data(2, 3), d = h.Data(3, 3);
        EXPECT_EQ(a.edges[1].on, 1);
        EXPECT_EQ(a.edges[1].width, 2);
        EXPECT_EQ(a.edges[1].colour, red->GetMyCR());
        EXPECT_EQ(a.edges[0].on, 1) << "left";
        EXPECT_EQ(a.edges[2].on, 1) << "the inner vertical line is the right edge of the left column";
        EXPECT_EQ(b.edges[2].on, 0) << "right off";
        EXPECT_EQ(d.edges[3].on, 1);
        EXPECT_EQ(d.edges[3].pattern, "点線2");
        EXPECT_EQ(a.edges[3].on, 0) << "inner horizontal off";
    };
    check("after the command");
    h.Editor()->RefleshdUpdCnt();
    check("after a reload");
    // Saves to the base file before it is opened again; if that fails, the checks after it would
    // say nothing about the saved lines.
    ASSERT_NE(h.Editor()->CopyTmpCopydToBaseFileFile(), 0);
    h.Editor()->RefleshdCopydFile(0);
    EXPECT_EQ(h.Cell(2, 2)->GetTopSenBl(), 1) << "saved and opened again";
    EXPECT_EQ(h.Cell(2, 2)->GetTopPenWidth(), 2);
}

// Two cells side by side share a vertical border but have no border between rows, so only the
// inner vertical line is on offer. The top line goes to both cells.
TEST(KeisenPP, AOneRowRangeOffersNoInnerHorizontalLineAndALineTurnedOffClearsItsEdge)
{
    Paged<KeisenPP> p(kCells);
    SheetHost& h = p.h;
    h.Select({h.Cell(2, 2), h.Cell(2, 3)});
    h.Area()->PrepareKeisenHensyuList(h.Area()->GetKeisenListList());
    p->InitPanel();
    EXPECT_FALSE(p->GetNakaHorizonSen()->isEnable());
    EXPECT_TRUE(p->GetNakaVerticalSen()->isEnable());
    p.Click(p->GetTopSen());
    p.Click(p->GetJikkouBt());
    EXPECT_EQ(h.Data(2, 2).edges[1].on, 1);
    EXPECT_EQ(h.Data(2, 3).edges[1].on, 1);
    p.Click(p->GetTopSen());
    EXPECT_FALSE(p->GetTopSen()->isSelect()) << "a second click turns it off";
    // A line that is off is written as well: executing again clears the top edge of both cells, as
    // a second undo step, instead of leaving what step 1 drew.
    p.Click(p->GetJikkouBt());
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 2);
    EXPECT_EQ(h.Data(2, 2).edges[1].on, 0) << "cleared on the whole range";
    EXPECT_EQ(h.Data(2, 3).edges[1].on, 0);
}
