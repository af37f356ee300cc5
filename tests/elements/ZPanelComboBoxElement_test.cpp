// The combo element on a real canvas panel with the area's shared list pop-up: opening
// and rolling, choosing a row and the notices, closing, the context menu, the folder list
// and the picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "CanvasWindow.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "ZApliElement.h"
#include "ZComboPopup.h"
#include "ZPanelComboBoxElement.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"

using namespace canvastest;

namespace {
// Appends n rows named 行1 to 行n and returns the same list, so that it can be filled inside the
// call that takes it. The caller keeps the list.
ZStringList* Rows(ZStringList* list, int n)
{
    for (int i = 0; i < n; ++i) list->CreateStringElm(("行" + std::to_string(i + 1)).c_str());
    return list;
}

SIZE WindowSize(HWND w)
{
    // The rectangle starts at zero, so a window that cannot be measured reads as 0 by 0.
    RECT r{};
    GetWindowRect(w, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// One combo on a shown panel, lent a list of three rows, with a listener for its notices. The
// pop-up belongs to the canvas area and is fetched from it, not from the combo.
class ComboCanvas : public testing::Test {
protected:
    void SetUp() override
    {
        combo = panel->CreateZPanelComboBoxElement(Text(""), 21, 21, 120, 22);
        panel.Show(host, 50);
        area = panel->GetCanpusPanelArea();
        hwnd = area->GetHWND();
        pop = area->GetComboPop();
        listener.Show(host, 60);
        // The combo takes the area's window as its own, so clicks are sent to that window and
        // reach the combo through the area.
        combo->Show(hwnd, 9);
        combo->SetListener(listener.get());
        combo->SetSansyoStringList(Rows(&three, 3));
        PumpMessages();
    }
    // A user's click on the field: the pointer there, then the press and release.
    void ClickField()
    {
        // The field covers (20, 20) to (140, 42) in client coordinates, so (60, 30) lies inside
        // it.
        input::MovePointer(hwnd, 60, 30);
        input::Hover(hwnd, 60, 30);
        input::Click(hwnd, 60, 30);
    }
    // A user's choice in the open list: the pointer comes over the row and clicks. The
    // list follows the pointer in its own loop until the release, so the move, press and
    // release are queued together, as a real hand delivers them.
    void ChooseAt(int x, int y)
    {
        PostMessageA(pop->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        input::Click(pop->GetHWND(), x, y);
    }
    // The list changes its height over time, so the height is polled while messages are pumped,
    // and the result is false if it does not arrive before the limit. Rolled(0) waits for a
    // collapsed list.
    bool Rolled(int height)
    {
        return PumpUntil([&] { return WindowSize(pop->GetHWND()).cy == height; }, 3000);
    }
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    Shown<Hearer> listener;
    ZStringList three;
    ZPanelComboBoxElement* combo = nullptr;
    ZCanpusPanelXArea* area = nullptr;
    ZComboPopup* pop = nullptr;
    HWND hwnd = nullptr;
};
}  // namespace

TEST_F(ComboCanvas, AClickRollsTheListOutToItsRowsUnderTheField)
{
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(pop->GetHWND(), nullptr) << "the factory asks the area for its list";
    combo->SetComboPopWidth(0);
    ClickField();
    EXPECT_TRUE(Rolled(60)) << "3 rows of 20";
    EXPECT_EQ(combo->GetCurrentPopHeight(), 60);
    EXPECT_EQ(pop->GetListenerElm(), combo);
    EXPECT_EQ(WindowSize(pop->GetHWND()).cx, 120) << "width 0 takes the element's";
    // Left and top 21 less the resting offset of 1 give (20, 20), and the field's height of 22
    // puts the list's top at 42. The point is turned into screen coordinates because GetWindowRect
    // answers in them.
    POINT under{20, 20 + 22};
    ClientToScreen(hwnd, &under);
    RECT r{};
    GetWindowRect(pop->GetHWND(), &r);
    EXPECT_EQ(r.left, under.x);
    EXPECT_EQ(r.top, under.y);

    // The first opening replaced the width of 0 with the element's 120 and kept it. Widening the
    // element to 200 now must not change the list, as the width check below shows.
    combo->SetWidth(200);
    ZStringList ten;
    combo->SetSansyoStringList(Rows(&ten, 10));
    combo->isSelect(0);
    combo->PreparePopup();
    // Ten rows of 20 would need 200, so the limit of 100 decides here, while the three rows above
    // were below it.
    EXPECT_TRUE(Rolled(100)) << "10 rows are cut at the pop-up height";
    EXPECT_EQ(WindowSize(pop->GetHWND()).cx, 120) << "the width stays the stored one";
    combo->isFocus(0);
    pop->InitElm();
}

TEST_F(ComboCanvas, ChoosingARowSetsTheCaptionAndTellsOnlyAChange)
{
    combo->SetCaption("行1");
    ClickField();
    ASSERT_TRUE(Rolled(60));
    // Opening the list may send notices of its own. Both records are emptied here so that the
    // counts below cover the choice alone.
    listener->heard.clear();
    panel->commands.clear();
    // With rows 20 high, y = 30 falls in the second row: 30 / 20 = 1. That is 行2, and GetMovingRow
    // counts from 0, so it reports 1.
    ChooseAt(30, 30);
    EXPECT_STREQ(combo->PeekCaption(), "行2");
    EXPECT_TRUE(Rolled(0)) << "the list collapses";
    EXPECT_GE(panel->Count(ZELEMENT_FOCUS_MOVED), 1);
    ASSERT_EQ(listener->heard.size(), 1u);
    // The change notice carries the bare code in wParam, not the combo's id. The listener tells
    // the sender by lParam.
    EXPECT_EQ(listener->heard[0].wParam, static_cast<WPARAM>(ZELEMENT_VALUE_CHANGED));
    EXPECT_EQ(listener->heard[0].lParam, reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(combo->GetMovingRow(), 1);

    ClickField();
    ASSERT_TRUE(Rolled(60));
    listener->heard.clear();
    // The caption is already 行2, so choosing that row again closes the matter without a change
    // notice.
    ChooseAt(30, 30);
    EXPECT_STREQ(combo->PeekCaption(), "行2");
    EXPECT_TRUE(listener->heard.empty()) << "the same row again changes nothing";
    pop->InitElm();
}

TEST_F(ComboCanvas, LosingTheFocusClosesTheListAndADisabledFieldStaysShut)
{
    ClickField();
    ASSERT_TRUE(Rolled(60));
    // Taking the focus flag away is enough to hide the list; no message to the pop-up is needed.
    combo->isFocus(0);
    EXPECT_FALSE(IsWindowVisible(pop->GetHWND()));
    combo->isSelect(0);
    combo->isEnable(0);
    // A disabled field returns 0 and does not become pressed, so the press does not start an
    // opening.
    EXPECT_EQ(combo->OnLButtonDown(hwnd, 0, 0), 0);
    EXPECT_EQ(combo->isSelect(), 0);
    EXPECT_EQ(combo->OnRButtonUp(hwnd, 0, 0), 0) << "menu id 0: no menu";
    pop->InitElm();
}

TEST_F(ComboCanvas, TheMenuGreysDeleteUnlessAllowedAndDeleteEmptiesTheField)
{
    // The recorder stands in for the user at the menu: it keeps each menu that would be shown and
    // returns `answer` as the chosen command.
    MenuRecorder menus;
    combo->SetRMenu(259);  // the plain combo has no menu until one is set
    combo->SetCaption("行2");
    input::MovePointer(hwnd, 60, 30);
    input::Hover(hwnd, 60, 30);
    // The first right click is made before deleting is allowed and gives menu 0; the second, after
    // SetRSakujyoBl(1), gives menu 1.
    input::RightClick(hwnd, 60, 30);
    combo->SetRSakujyoBl(1);
    menus.answer = ZCANPUS_CLEAR;
    listener->heard.clear();
    input::RightClick(hwnd, 60, 30);
    ASSERT_EQ(menus.menus.size(), 2u);
    EXPECT_TRUE(menus.Greyed(0, ZCANPUS_CLEAR));
    EXPECT_FALSE(menus.Greyed(1, ZCANPUS_CLEAR));
    EXPECT_STREQ(combo->PeekCaption(), "");
    // Emptying the field from the menu counts as a change of value, so the listener is told once,
    // as for a chosen row.
    EXPECT_EQ(listener->Count(ZELEMENT_VALUE_CHANGED), 1);
}

TEST(ZPanelComboBoxElement, TheCheckComboFactoryLendsTheAreasCheckListPopup)
{
    TestHost host;
    Shown<Panel> panel{320, 200};
    // The factory returns the ordinary combo type. What differs is the pop-up lent to it, the
    // area's check list in place of the plain list.
    ZPanelComboBoxElement* combo = panel->CreateZPanelComboCheckBoxElement(Text(""), 21, 21, 120, 22);
    panel.Show(host.hwnd(), 50);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    ASSERT_NE(area->GetComboCheckPop(), nullptr);
    EXPECT_EQ(combo->GetPopUp(), area->GetComboCheckPop());
    EXPECT_NE(area->GetComboCheckPop()->GetHWND(), nullptr) << "the area made its check-list window";
    EXPECT_NE(area->GetMouseCheckList()->GetControlWrapElement(combo), nullptr);
}

TEST(ZPanelComboBoxElement, TheFolderListHoldsFilesAndFoldersButNotTheDots)
{
    TempDir dir("combo_folder");
    std::ofstream(dir.File("a.txt")) << "x";
    CreateDirectoryA(dir.File("sub").c_str(), nullptr);
    ZPanelComboBoxElement combo;
    EXPECT_EQ(combo.GetStringList()->GetElmCount(), 6) << "six default items";
    // The folder's names replace the six default items; nothing is appended to them.
    combo.SetComboxFolderList(dir.Path().c_str());
    // A set is compared because the order in which a directory lists its entries is not fixed.
    std::set<std::string> names;
    // Items are counted from 1, so the loop runs up to and including the count.
    for (int i = 1; i <= combo.GetStringList()->GetElmCount(); ++i)
        names.insert(combo.GetStringList()->GetIndexStringElm(i)->GetStr());
    EXPECT_EQ(names, (std::set<std::string>{"a.txt", "sub"}));
    // A folder that does not exist still empties the list, so names from the folder read before do
    // not stay behind.
    combo.SetComboxFolderList(dir.File("missing").c_str());
    EXPECT_EQ(combo.GetStringList()->GetElmCount(), 0);
}

TEST(ZPanelComboBoxElement, ThemeAndPicture)
{
    // Three distinct colours show which source each part takes. White is 0xFEFEFE and not
    // 0xFFFFFF, the elements' own default background, so a field left at its default would be
    // noticed.
    constexpr COLORREF T1 = 0x112233, T2 = 0x445566, White = 0xFEFEFE;
    ZApliElement apli;  // made first: it sets the theme colours of its own
    ZApliElement::SetApliThema1Cr(T1);
    ZApliElement::SetApliThema2Cr(T2);
    apli.SetWhiteCr(White);
    ZPanelComboBoxElement combo;
    // The width is set before InitComboBoxElm, which takes it over as the pop-up's width: 130
    // below.
    combo.SetWidth(130);
    combo.SetHeight(22);
    InitComboBoxElm(&apli, &combo);
    EXPECT_EQ(combo.GetComboPopWidth(), 130);
    EXPECT_EQ(combo.GetComboPopHeight(), 360);
    ASSERT_EQ(combo.GetStringList()->GetElmCount(), 6);
    EXPECT_STREQ(combo.GetStringList()->GetIndexStringElm(1)->GetStr(), "テスト1");
    EXPECT_EQ(combo.GetBackGroundC()->GetFocusCr(), T2);
    EXPECT_EQ(combo.GetPenC()->GetFocusCr(), T1);
    EXPECT_EQ(combo.GetPolbuckC()->GetSelectCr(), T1);
    EXPECT_EQ(combo.GetPolpenC()->GetDefCr(), 0xB2B2B2u) << "unnamed colours stay";
    EXPECT_EQ(combo.GetFontable()->GetFontSize(), 10);

    TestCanvas canvas(150, 30, RGB(200, 200, 200));
    combo.SetLeft(6);
    combo.SetTop(4);
    combo.SetDrawLeft(canvas.LeftOffset());
    combo.SetDrawTop(canvas.TopOffset());
    combo.SetCaption("選んだ値");
    combo.Draw(canvas.dc());
    // Left 6 and top 4 less the offset of 1 place the field at (5, 3). This point is 5 in and
    // halfway down the height of 22, to the left of the caption's middle and clear of the arrow.
    EXPECT_EQ(canvas.At(5 + 5, 3 + 11), White) << "the field";
    // The arrow is looked for 7 pixels in from the right edge, x = 5 + 130 - 7 = 128, in the
    // default pen colour checked above.
    EXPECT_EQ(canvas.At(5 + 130 - 7, 3 + 10), 0xB2B2B2u) << "the arrow";
    EXPECT_TRUE(canvas.Save("ZPanelComboBoxElement"));
}
