// The print settings header and the page panel under it, as a print dialog wires them:
// the header's choices change the page image's paper, orientation, margins and zoom, the
// page buttons and the page box page it, and the print and settings buttons rise to the
// panel's parent.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Gallery.h"
#include "PrintDialogParts.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "ZScrollablePanelX.h"
#include "ZStringList.h"

using namespace printtest;

namespace {

class PrintPanelTest : public testing::Test {
protected:
    // Header and panel are given to each other before either is shown, because InitPanel and the
    // header's messages need both ends. InitPanel runs once both windows exist and have their
    // final places, the panel directly under the header's 30 pixels.
    void SetUp() override
    {
        panel->SetZPrintHeader(header.get());
        header->SetListenerCtrl(panel.get());
        header.Show(host, 1);
        header->Move(0, 0, 900, 30, TRUE);
        panel.Show(host, 2);
        panel->Move(0, 30, 900, 620, TRUE);
        panel->InitPanel();
        PumpMessages();
        // Drops what the host heard during the set-up, so Heard counts just the commands a test
        // causes.
        host.clear();
    }
    PagedPaper* Paper() const { return panel->Paged(); }
    std::string PageBox() const { return header->GetPageEd()->PeekCaption(); }
    std::string Count() const { return header->GetLastPageLb()->PeekCaption(); }
    // Counts the commands with this id that rose as far as the host, the panel's parent. Commands
    // the panel keeps to itself do not show up here.
    int Heard(int id) const
    {
        int n = 0;
        for (const HostMessage& m : host.received(WM_COMMAND))
            if (LOWORD(m.wParam) == id) ++n;
        return n;
    }
    // The page count the paged paper needs for the current data area.
    int PagesNeeded() const
    {
        const RECT y = Paper()->GetYohakuRect();
        const int per = y.bottom - y.top;
        // Division rounded up, so a partly filled last page counts. With a data area 1022 high,
        // content of 2044 gives 2 pages and content of 2045 gives 3.
        return (kContentHeight + per - 1) / per;
    }
    // Returns void because the ASSERT macros leave the function with a plain return. The row is
    // checked first, so a text missing from the list is reported by name and a negative row is not
    // clicked.
    void ChooseText(ZPanelComboBoxElement* combo, const char* text)
    {
        const int row = RowOf(combo, text);
        ASSERT_GE(row, 0) << text;
        ASSERT_TRUE(Choose(header.get(), combo, row)) << text;
        ASSERT_STREQ(combo->PeekCaption(), text);
    }
    // What a page box edit does when the user leaves it with `text` in it.
    void TypeInPageBox(const char* text)
    {
        header->GetPageEd()->SetCaption(text);
        // Setting the caption does not stand for the user leaving the edit, so the change message
        // is sent as well, with the element in lParam to tell the header which control changed.
        SendMessageA(header.hwnd(), WM_COMMAND, ZELEMENT_VALUE_CHANGED,
                     reinterpret_cast<LPARAM>(header->GetPageEd()));
        PumpMessages();
    }
    ZApliElement apli;  // made first: it sets the theme colours
    TestHost host{920, 680};
    // The header hears its listener, the panel, to its end: it goes first.
    Shown<PagedPrintPanel> panel{&apli, 900, 620};
    Shown<ZPrintHeader> header{Text(""), 0, 0, 900, 30, &apli};
};

TEST_F(PrintPanelTest, TheHeaderOffersItsChoicesInOrderWithTheirFirstTexts)
{
    struct Case {
        ZPanelComboBoxElement* combo;
        const char* shown;
        std::vector<std::string> choices;
    };
    const Case cases[] = {
        {header->GetMukiCombo(), "縦", {"縦", "横"}},
        {header->GetKakudaiCombo(), "100%", {"120%", "100%", "70%", "50%"}},
        {header->GetYousiCombo(), "A4", {"A4", "A3", "B5", "B4"}},
        {header->GetYohakuCombo(), "標準", {"標準", "狭い", "広い", "上広い", "左広い"}},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.combo->PeekCaption(), c.shown);
        std::vector<std::string> listed;
        ZStringList* items = c.combo->GetStringList();
        // The string list counts from 1, so the loop runs up to and including the element count.
        for (int i = 1; i <= items->GetElmCount(); ++i)
            listed.push_back(items->GetIndexStringElm(i)->GetStr());
        EXPECT_EQ(listed, c.choices) << c.shown;
        EXPECT_EQ(c.combo->GetBackGroundC()->GetDefCr(), RGB(255, 255, 255));
    }
    EXPECT_STREQ(header->GetMukiLb()->PeekCaption(), "向き：");
    EXPECT_STREQ(header->GetYousiLb()->PeekCaption(), "用紙サイズ：");
    EXPECT_EQ(PageBox(), "1");
    EXPECT_EQ(Count(), std::to_string(PagesNeeded()));
    // The ids are written out as numbers, so a changed constant shows up here even if the code
    // using it still agrees with itself.
    EXPECT_EQ(header->GetPrintIconBt()->GetId(), 375);
    EXPECT_EQ(header->GetSetteiIconBt()->GetId(), 323);
    EXPECT_EQ(header->GetNextPageBt()->GetId(), 32910);
    EXPECT_EQ(header->GetPrevPageBt()->GetId(), 32911);
}

TEST_F(PrintPanelTest, TheHeaderLaysItsRowOutLeftToRight)
{
    struct Case {
        const char* name;
        ZPanelControlElement* e;
        int left, top, width, height;
    };
    ZPrintHeader& h = *header;
    // A label touches its field, and groups are 10 apart: the orientation label ends at 130 where
    // its combo starts, and that combo ends at 180, before the page label at 190. The two page
    // buttons share one row's height: 3 to 16 and 15 to 28, overlapping by one pixel.
    const Case cases[] = {
        {"print", h.GetPrintIconBt(), 10, 2, 25, 25},
        {"settei", h.GetSetteiIconBt(), 45, 2, 25, 25},
        {"mukiLb", h.GetMukiLb(), 90, 3, 40, 25},
        {"mukiCombo", h.GetMukiCombo(), 130, 3, 50, 25},
        {"pageLb", h.GetPageLb(), 190, 3, 60, 25},
        {"next", h.GetNextPageBt(), 250, 3, 25, 13},
        {"prev", h.GetPrevPageBt(), 250, 15, 25, 13},
        {"pageEd", h.GetPageEd(), 275, 3, 30, 25},
        {"slash", h.GetSlashLb(), 305, 3, 20, 25},
        {"last", h.GetLastPageLb(), 325, 3, 30, 25},
        {"kakudaiLb", h.GetKakudaiLb(), 365, 3, 60, 25},
        {"kakudaiCombo", h.GetKakudaiCombo(), 425, 3, 60, 25},
        {"yousiLb", h.GetYousiLb(), 495, 3, 90, 25},
        {"yousiCombo", h.GetYousiCombo(), 585, 3, 60, 25},
        {"yohakuLb", h.GetYohakuLb(), 655, 3, 40, 25},
        {"yohakuCombo", h.GetYohakuCombo(), 695, 3, 60, 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.e->GetLeft(), c.left) << c.name;
        EXPECT_EQ(c.e->GetTop(), c.top) << c.name;
        EXPECT_EQ(c.e->GetWidth(), c.width) << c.name;
        EXPECT_EQ(c.e->GetHeight(), c.height) << c.name;
    }
    SaveGallery("ZPrintHeader", header.hwnd());
}

TEST_F(PrintPanelTest, PrintAndSettingsButtonsRiseToThePanelsParentOnce)
{
    ClickOn(header.get(), header->GetPrintIconBt());
    EXPECT_EQ(Heard(ZPRINT_PRINT_COMMAND), 1);
    ClickOn(header.get(), header->GetSetteiIconBt());
    EXPECT_EQ(Heard(ZPRINT_SETTEI_COMMAND), 1);
    EXPECT_EQ(Heard(ZELEMENT_VALUE_CHANGED), 0) << "value changes stay with the panel";
}

TEST_F(PrintPanelTest, InitPanelShowsPageOneOfTheA4PageAtItsZoom)
{
    // The size follows the screen's resolution. At 96 dpi, 210 mm is 793 pixels and 297 mm is
    // 1122, with the fraction dropped.
    const int w = paper::MmToPixels(210, GetLogPixelX(), GetINCHI());
    const int hgt = paper::MmToPixels(297, GetLogPixelY(), GetINCHI());
    EXPECT_EQ(Paper()->GetYousiWidth(), w);
    EXPECT_EQ(Paper()->GetYousiHeight(), hgt);
    EXPECT_EQ(Paper()->GetYohakuRect().left, 50) << "the margin choice 標準";
    EXPECT_EQ(Paper()->GetPageNo(), 1);
    EXPECT_EQ(Paper()->GetBitWidth(), w) << "the back buffer follows the paper";
    RECT r{};
    GetWindowRect(Paper()->GetHWND(), &r);
    // Mapping from a null window converts screen coordinates to those of the scrolled area. The
    // count of 2 treats the RECT as its two corner points.
    MapWindowPoints(nullptr, panel->GetBuck()->GetHWND(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, w);
    // The scrolled area is the page plus 20 before it and 10 after it: for a page 793 wide, 823.
    EXPECT_EQ(panel->GetBuck()->GetViewWidth(), 20 + w + 10);
    EXPECT_EQ(panel->GetBuck()->GetViewHeight(), 20 + hgt + 10);
    // The rectangle holds 100 by 100 = 10000 pixels, so more than nine tenths of it must be dark;
    // a thin outline or stray text would not be enough.
    EXPECT_GT(DarkPixels(Paper()->GetMemHDC(), RECT{60, 60, 160, 160}), 9000)
        << "page 1's block is drawn";
    SaveGallery("ZPrintPanel", panel.hwnd());
}

// Each choice of the header as a user makes it, and what the page image shows then.
TEST_F(PrintPanelTest, HeaderChoicesChangeThePageImage)
{
    if (GetLogPixelX() != 96 || GetLogPixelY() != 96) GTEST_SKIP() << "values for 96 dpi";
    struct Case {
        const char* what;
        ZPanelComboBoxElement* combo;
        const char* choice;
        int width, height;       // the paper
        RECT yohaku;             // the data area
        int shownW, shownH;      // the page image's window
        bool laysOut;            // the pages are laid out again
    };
    ZPrintHeader& h = *header;
    // The rows build on each other, since a choice stays in force for the next row: A3 is first
    // seen in landscape because the row above turned the page. Reordering them changes the
    // expected numbers. The data area keeps 50 from the paper's edges, so 793 gives 743. Zoom
    // scales just the shown window: 70% of 793 by 1122 is 555 by 785, fractions dropped.
    const Case cases[] = {
        {"landscape", h.GetMukiCombo(), "横", 1122, 793, {50, 50, 1072, 743}, 1122, 793, true},
        {"A3", h.GetYousiCombo(), "A3", 1587, 1122, {50, 50, 1537, 1072}, 1587, 1122, true},
        {"portrait", h.GetMukiCombo(), "縦", 1122, 1587, {50, 50, 1072, 1537}, 1122, 1587, true},
        {"A4", h.GetYousiCombo(), "A4", 793, 1122, {50, 50, 743, 1072}, 793, 1122, true},
        {"top wide", h.GetYohakuCombo(), "上広い", 793, 1122, {50, 60, 743, 1072}, 793, 1122, true},
        {"zoom 70", h.GetKakudaiCombo(), "70%", 793, 1122, {50, 60, 743, 1072}, 555, 785, false},
        {"zoom 50", h.GetKakudaiCombo(), "50%", 793, 1122, {50, 60, 743, 1072}, 396, 561, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter is read before the choice, so the check below shows whether this one choice
        // caused a new layout.
        const int layoutsBefore = Paper()->layouts;
        ChooseText(c.combo, c.choice);
        EXPECT_EQ(Paper()->GetYousiWidth(), c.width);
        EXPECT_EQ(Paper()->GetYousiHeight(), c.height);
        const RECT y = Paper()->GetYohakuRect();
        EXPECT_EQ(y.left, c.yohaku.left);
        EXPECT_EQ(y.top, c.yohaku.top);
        EXPECT_EQ(y.right, c.yohaku.right);
        EXPECT_EQ(y.bottom, c.yohaku.bottom);
        // The header band begins 25 above the data area and the footer band ends 25 below it, so
        // both move with the margins: a data area starting at 60 puts the header at 35.
        EXPECT_EQ(Paper()->GetHeaderRect().top, c.yohaku.top - 25);
        EXPECT_EQ(Paper()->GetFooterRect().bottom, c.yohaku.bottom + 25);
        EXPECT_EQ(Paper()->GetWidth(), c.shownW);
        EXPECT_EQ(Paper()->GetHeight(), c.shownH);
        EXPECT_EQ(panel->GetBuck()->GetViewWidth(), 20 + c.shownW + 10);
        EXPECT_EQ(panel->GetBuck()->GetViewHeight(), 20 + c.shownH + 10);
        EXPECT_EQ(Paper()->layouts > layoutsBefore, c.laysOut);
        EXPECT_EQ(Count(), std::to_string(PagesNeeded()));
        // The buffer keeps the paper's full width whatever the zoom: at 50% the window is 396 wide
        // and the buffer still 793.
        EXPECT_EQ(Paper()->GetBitWidth(), c.width) << "the buffer is the paper's";
    }
}

TEST_F(PrintPanelTest, ALayoutWithFewerPagesClampsThePageBoxButAZoomKeepsThePage)
{
    const int pages = PagesNeeded();
    // Enough pages are needed for the larger paper to leave fewer of them; with a single page
    // there would be nothing to clamp.
    ASSERT_GE(pages, 3);
    // One click fewer than there are pages, since the document opens on page 1.
    for (int i = 1; i < pages; ++i)
        ClickOn(header.get(), header->GetNextPageBt());
    EXPECT_EQ(PageBox(), std::to_string(pages));
    ChooseText(header->GetKakudaiCombo(), "120%");
    EXPECT_EQ(PageBox(), std::to_string(pages)) << "a zoom keeps the page";
    EXPECT_EQ(Paper()->GetPageNo(), pages);
    ChooseText(header->GetYousiCombo(), "A3");  // taller: fewer pages
    const int fewer = PagesNeeded();
    // If A3 needed as many pages as A4, the checks below would pass without any clamping, so the
    // test stops here in that case.
    ASSERT_LT(fewer, pages);
    EXPECT_EQ(Count(), std::to_string(fewer));
    EXPECT_EQ(PageBox(), std::to_string(fewer));
    EXPECT_EQ(Paper()->GetPageNo(), fewer);
}

TEST_F(PrintPanelTest, PageButtonsStepWithinTheDocumentAndAlwaysRedrawTheHeader)
{
    const int pages = PagesNeeded();
    ClickOn(header.get(), header->GetPrevPageBt());
    EXPECT_EQ(PageBox(), "1") << "no page before the first";
    EXPECT_EQ(Paper()->GetPageNo(), 1);
    // Starting from page 1, the last page is reached after pages - 1 clicks, so the final two
    // clicks try to go beyond it: with 3 pages, 4 clicks are made and two of them move.
    for (int i = 1; i <= pages + 1; ++i)
        ClickOn(header.get(), header->GetNextPageBt());
    EXPECT_EQ(PageBox(), std::to_string(pages)) << "no page after the last";
    EXPECT_EQ(Paper()->GetPageNo(), pages);
    // A single step back must show the last page but one. If the clicks beyond the end had been
    // counted behind the box, it would still show the last page here.
    ClickOn(header.get(), header->GetPrevPageBt());
    EXPECT_EQ(PageBox(), std::to_string(pages - 1));
    EXPECT_EQ(Paper()->GetPageNo(), pages - 1);
    EXPECT_EQ(Heard(ZPRINT_NEXT_PAGE) + Heard(ZPRINT_PREV_PAGE), 0)
        << "the panel takes the page buttons";
}

TEST_F(PrintPanelTest, ThePageBoxIsClampedToTheDocument)
{
    const int pages = PagesNeeded();
    struct Case {
        const char* typed;
        std::string box;
        int page;
    };
    // The rows run one after the other on the same page box. Going to the last page with "99"
    // first makes the fall to 1 on "0" a real change. Text that is not a number is treated like a
    // number below 1, and the box is rewritten with the page really shown.
    const Case cases[] = {{"2", "2", 2},
                          {"99", std::to_string(pages), pages},
                          {"0", "1", 1},
                          {"-3", "1", 1},
                          {"x", "1", 1}};
    for (const Case& c : cases) {
        TypeInPageBox(c.typed);
        EXPECT_EQ(PageBox(), c.box) << c.typed;
        EXPECT_EQ(Paper()->GetPageNo(), c.page) << c.typed;
    }
}

TEST_F(PrintPanelTest, TheCopiedPanelReachesThePageImage)
{
    // Checks that the panel both keeps the pointer and hands it on to the page image. Just the
    // address is compared, so this panel is not shown.
    ZPanelX copied(Text(""), 0, 0, 1, 1);
    panel->SetCopyP(&copied);
    EXPECT_EQ(panel->GetCopyP(), &copied);
    EXPECT_EQ(Paper()->GetCopyPanel(), &copied);
}

}  // namespace
