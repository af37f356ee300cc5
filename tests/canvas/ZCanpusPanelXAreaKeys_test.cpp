// The canvas area's keyboard as a user gives it: the focus walk over key rows of unequal
// length, scrolling a hidden element into view before moving to it, Delete, and Ctrl+C
// and Ctrl+V of tab-separated text and of bitmaps.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "CanvasWindow.h"
#include "Gallery.h"
#include "Input.h"
#include "ZPanelEditElement.h"

using namespace canvastest;

namespace {

// Key rows [A B C], [D E], [F G] of 60 x 20 cells, without frozen bands or bars.
class Form : public testing::Test {
protected:
    void SetUp() override
    {
        // A nullptr ends a short row: the inner loop stops there, so the second and third key rows
        // hold two cells.
        const char* names[3][3] = {{"A", "B", "C"}, {"D", "E", nullptr}, {"F", "G", nullptr}};
        ZCanpusPanelXArea* a = panel->GetCanpusPanelArea();
        for (int r = 0; r < 3; ++r) {
            // Each key row is a list of its own within the area's list of lists. A cell is entered
            // in three lists, for the hover, the selection and the keyboard.
            ZPanelControlWrapList* row = a->GetKeyDownListList()->CreateZPanelControlWrapList();
            for (int c = 0; c < 3 && names[r][c]; ++c) {
                Cell* e = panel->Add(RGB(200, 200, 200), 1 + c * 60, 1 + r * 20, 60, 20);
                e->SetCaption(names[r][c]);
                a->GetMouseCheckList()->AddZPanelControlWrapElement(e);
                a->GetSelectionList()->AddZPanelControlWrapElement(e);
                row->AddZPanelControlWrapElement(e);
                // Stored by letter, so 'E' lands at index 4 whatever its row and column.
                cells[names[r][c][0] - 'A'] = e;
            }
        }
        panel.Show(host, 50);
        area = a;
        hwnd = a->GetHWND();
    }
    // Takes 'A' to 'G' only; the index is not checked.
    Cell* Named(char n) const { return cells[n - 'A']; }
    // Sets the focus without a click, so it has to set both halves: the area's focus entry, looked
    // up in the key rows, and the cell's own mark. The cell must therefore belong to a key row.
    void FocusOn(Cell* e)
    {
        area->SetFocusWrapElement(area->GetKeyDownListList()->GetControlWrapElement(e));
        e->isFocus(1);
    }
    // Marks each cell and appends it to the area's list of selected elements, in the order given.
    // Earlier entries stay, so a test that selects afresh must release the list first.
    void Select(std::initializer_list<Cell*> list)
    {
        for (Cell* e : list) {
            e->isSelection(1);
            area->GetSelectionTrueList()->AddZPanelControlWrapElement(e);
        }
    }
    TestHost host{400, 300};
    Shown<Panel> panel{300, 200};
    Cell* cells[7] = {};
    ZCanpusPanelXArea* area = nullptr;
    HWND hwnd = nullptr;
};

void PutText(HWND owner, const std::string& text)
{
    // One byte more than the text, because CF_TEXT ends with a zero byte.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // From here the clipboard owns the memory, so it is not freed in this function.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

// Returns the clipboard's text, or an empty string when it holds none. The handle stays the
// clipboard's: the text is copied before the clipboard is closed, and the memory is only unlocked,
// not freed.
std::string TakeText(HWND owner)
{
    std::string out;
    if (!OpenClipboard(owner)) return "(clipboard busy)";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        out = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

}  // namespace

TEST_F(Form, TheFocusWalksOverKeyRowsOfUnequalLength)
{
    // Down from C lands on E, the last cell of the shorter row, and with E disabled Down from B
    // goes on to G. Tab acts like Right and Return like Down. At an edge the focus stays; only
    // Left from A gives the result 0.
    struct Case {
        char from;
        UINT key;
        char disabled;  // 0: none
        char to;
        LRESULT result;
    } cases[] = {
        {'A', VK_RIGHT, 0, 'B', 1}, {'B', VK_TAB, 0, 'C', 1},   {'C', VK_RIGHT, 0, 'C', 1},
        {'A', VK_LEFT, 0, 'A', 0},  {'C', VK_LEFT, 0, 'B', 1},  {'C', VK_DOWN, 0, 'E', 1},
        {'B', VK_DOWN, 'E', 'G', 1}, {'B', VK_RETURN, 0, 'E', 1}, {'E', VK_UP, 0, 'B', 1},
        {'A', VK_UP, 0, 'A', 1},    {'F', VK_DOWN, 0, 'F', 1},
    };
    for (const Case& c : cases) {
        // Sets all seven cells anew, so a cell disabled for one case is enabled again for the
        // next. The test for 0 comes before Named, which would otherwise index outside the array.
        for (Cell* e : cells) e->isEnable(e && c.disabled && e == Named(c.disabled) ? 0 : 1);
        FocusOn(Named(c.from));
        LRESULT result = SendMessageA(hwnd, WM_KEYDOWN, c.key, 0);
        ZPanelControlElement* now = area->GetFocusElement();
        EXPECT_EQ(now, Named(c.to)) << c.from << " key " << c.key;
        EXPECT_EQ(result, c.result) << c.from << " key " << c.key;
        if (c.to != c.from) {
            EXPECT_FALSE(Named(c.from)->isFocus());
            EXPECT_TRUE(Named(c.to)->isFocus());
        }
        // Takes the mark away so that the next case starts with none.
        Named(c.to)->isFocus(0);
    }
}

TEST_F(Form, NavigationWithoutAFocusDoesNothingAndOtherKeysGoToTheFocusedElement)
{
    EXPECT_EQ(SendMessageA(hwnd, WM_KEYDOWN, VK_DOWN, 0), 0);
    FocusOn(Named('D'));
    input::Key(hwnd, 'X');
    EXPECT_EQ(Named('D')->keys, (std::vector<int>{'X'}));
}

TEST_F(Form, DeleteClearsTheEnabledSelectedElementsAndTellsThePanel)
{
    // B is selected but disabled, so only A and D are cleared: two entries in the change list, yet
    // a single notice to the panel.
    Named('B')->isEnable(0);
    Select({Named('A'), Named('B'), Named('D')});
    input::Key(hwnd, VK_DELETE);
    EXPECT_STREQ(Named('A')->PeekCaption(), "");
    EXPECT_STREQ(Named('B')->PeekCaption(), "B");
    EXPECT_STREQ(Named('D')->PeekCaption(), "");
    EXPECT_EQ(area->GetChangeList()->GetCount(), 2);
    EXPECT_EQ(panel->Count(ZCANPUS_VALUES_CHANGED), 1);
}

TEST_F(Form, CtrlCCopiesTheSelectionAsRowsOfTabSeparatedTextButNoPassword)
{
    // A and B share the top 1, D and E the top 21; the change of top starts the second line.
    Select({Named('A'), Named('B'), Named('D'), Named('E')});
    input::Key(hwnd, 'C', input::Ctrl);
    EXPECT_EQ(TakeText(hwnd), "A\tB\r\nD\tE\r\n");

    // The kind name given last is what makes this cell a password field.
    Cell* secret = panel->Add(RGB(0, 0, 0), 181, 1, 60, 20, "ZPanelPassEditElement");
    secret->SetCaption("hunter2");
    area->GetSelectionTrueList()->AddZPanelControlWrapElement(secret);
    input::Key(hwnd, 'C', input::Ctrl);
    // The password starts a row of its own (its top differs) and its cell stays empty.
    EXPECT_EQ(TakeText(hwnd), "A\tB\r\nD\tE\r\n\r\n");

    // A password field the canvas made but has not shown yet is as secret.
    ZPanelPassEditElement* unshown = panel->CreateZPanelPassEditElement(Text(""), 241, 1, 60, 20);
    unshown->SetCaption("hunter3");
    area->GetSelectionTrueList()->AddZPanelControlWrapElement(unshown);
    input::Key(hwnd, 'C', input::Ctrl);
    EXPECT_EQ(TakeText(hwnd).find("hunter3"), std::string::npos);
}

TEST_F(Form, CtrlVFillsRowsAndCellsFromEachAnchorAndSkipsDisabledElements)
{
    Named('G')->isEnable(0);
    Select({Named('D')});
    // The text starts at D: 1 and 2 go to D and E, then the second line goes to the next key row,
    // 3 to F and 4 to the disabled G. The last line needs no line break.
    PutText(hwnd, "1\t2\r\n3\t4");
    input::Key(hwnd, 'V', input::Ctrl);
    EXPECT_STREQ(Named('D')->PeekCaption(), "1");
    EXPECT_STREQ(Named('E')->PeekCaption(), "2");
    EXPECT_STREQ(Named('F')->PeekCaption(), "3");
    EXPECT_STREQ(Named('G')->PeekCaption(), "G");  // disabled: never changed
    EXPECT_STREQ(Named('A')->PeekCaption(), "A");
    // One notice covers all three changed cells.
    EXPECT_EQ(panel->Count(ZCANPUS_VALUES_CHANGED), 1);
    EXPECT_EQ(area->GetFocusElement(), nullptr);

    // One cell over three anchors in a row: each anchor takes it.
    area->GetSelectionTrueList()->Release();
    Select({Named('A'), Named('B'), Named('C')});
    PutText(hwnd, "x");
    input::Key(hwnd, 'V', input::Ctrl);
    for (char n : {'A', 'B', 'C'}) EXPECT_STREQ(Named(n)->PeekCaption(), "x") << n;
}

TEST_F(Form, CtrlVGivesABitmapToTheFocusedElementUnlessItIsDisabled)
{
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(OpenClipboard(hwnd));
    EmptyClipboard();
    // The clipboard takes over the bitmap, so the test does not delete it.
    SetClipboardData(CF_BITMAP, picture);
    CloseClipboard();

    FocusOn(Named('E'));
    Named('E')->isEnable(0);
    input::Key(hwnd, 'V', input::Ctrl);
    EXPECT_EQ(Named('E')->pasted, nullptr);
    EXPECT_EQ(panel->Count(ZCANPUS_VALUES_CHANGED), 0);

    // The focus is set again so that this paste does not depend on what the first one left behind.
    // The bitmap is still on the clipboard.
    FocusOn(Named('E'));
    Named('E')->isEnable(1);
    input::Key(hwnd, 'V', input::Ctrl);
    EXPECT_NE(Named('E')->pasted, nullptr);
    EXPECT_EQ(panel->Count(ZCANPUS_VALUES_CHANGED), 1);
}

namespace {
// Counts how often a paste asks for the loading pop-up.
class CountingArea : public ZCanpusPanelXArea {
public:
    using ZCanpusPanelXArea::ZCanpusPanelXArea;
    int asked = 0;

protected:
    ZYomikomiPopupX2* GetPastePopup() override
    {
        // Counts the request and returns no pop-up, so no loading window opens during the test.
        ++asked;
        return nullptr;
    }
};

std::string Rows(int n)
{
    std::string s;
    // Every row ends with a line break, the last one too; Rows(100) must still count as 100 rows,
    // not 101.
    for (int i = 0; i < n; ++i) s += "r\r\n";
    return s;
}
}  // namespace

TEST(AreaPaste, MoreThanAHundredRowsShowTheLoadingPopup)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    // The area is exchanged before Show, so the window that receives the keys belongs to the
    // counting one.
    CountingArea* area = panel->UseArea<CountingArea>();
    panel.Show(host, 50);
    PutText(area->GetHWND(), Rows(100));
    input::Key(area->GetHWND(), 'V', input::Ctrl);
    EXPECT_EQ(area->asked, 0);
    PutText(area->GetHWND(), Rows(101));
    input::Key(area->GetHWND(), 'V', input::Ctrl);
    EXPECT_EQ(area->asked, 1);
}

TEST(AreaKeys, AnElementPastTheVisibleEdgeIsScrolledIntoViewBeforeTheFocusMoves)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    Grid grid(*panel);
    panel.Show(host, 50);
    // Gives the bar a range, so there is room for the step of 60 below.
    panel->GetHorizonScroll()->SetMaxRimit(200);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    HWND hwnd = area->GetHWND();
    Cell* from = grid.At(0, 3);
    area->SetFocusWrapElement(area->GetKeyDownListList()->GetControlWrapElement(from));
    // Column 4 ends at client x 340, past the area's 283: the first Right scrolls by its
    // width and keeps the focus, the second moves it.
    input::Key(hwnd, VK_RIGHT);
    // The offset starts at 1, and one column's width of 60 makes it 61.
    EXPECT_EQ(panel->GetDrawLeft(), 61);
    EXPECT_EQ(area->GetFocusElement(), from);
    EXPECT_EQ(from->entered, 1);  // entered again, so its editor follows
    input::Key(hwnd, VK_RIGHT);
    // After the scroll column 4 spans client x 220 to 280, inside the 283, so this press can move
    // the focus.
    EXPECT_EQ(area->GetFocusElement(), grid.At(0, 4));
    SaveGallery("ZCanpusPanelXArea_focus_scrolled_into_view", panel.hwnd());
}
