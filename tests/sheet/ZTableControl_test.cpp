// The classic four-pane table and its column-definition pieces as real windows: the
// panes' places, the bars moving the panes' contents, the wheel, the rows' fixed sizes,
// their edits and the rules between "表示する", "自動" and "手動". A picture of the table
// holding the column-definition header and rows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Caption.h"
#include "Gallery.h"
#include "GridTesting.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "ZButton.h"
#include "ZContaner.h"
#include "ZEdit.h"
#include "ZScrollControl.h"
#include "ZTableControl.h"
#include "core/GdiScopes.h"

using namespace gridtest;

namespace {

// Gives the child's place as "left,top widthxheight" in the parent's client coordinates. The two
// corners of the RECT are mapped from the screen as two points, so a child at the parent's origin
// that is 100 wide and 38 high reads "0,0 100x38".
std::string Place(HWND parent, HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// A table of 600 x 400 whose panes hold plain containers sized by the owner, with the
// column-definition header and two rows in them.
struct Classic {
    // The host is declared first and so destroyed last: members go in reverse order, and the table
    // must be gone before the window it stands in.
    TestHost host{700, 460};
    Shown<ZTableControl> table{Text(""), 0, 0, 600, 400};
    // Each container lives on the heap, so the raw pointer handed to SetContaner stays good when
    // the vector grows and moves its unique_ptrs.
    std::vector<std::unique_ptr<ZContaner>> contents;
    std::unique_ptr<ZTableBasicColumnHeader> fixHeader;
    std::unique_ptr<ZTableBasicMovableColumnHeader> movableHeader;
    std::vector<std::unique_ptr<ZTableBasicFixRow>> fixRows;
    std::vector<std::unique_ptr<ZTableBasicMovableRow>> movableRows;

    Classic()
    {
        table.Show(host, 10);
        // The order here sets the index used all through the tests: 0 is the fixed header, 1 the
        // movable header, 2 the fixed data, 3 the movable data. The sizes below and `contents`
        // follow the same order.
        ZTablePanel* panes[] = {table->GetFixHeader(), table->GetMovableHeader(), table->GetFixData(),
                                table->GetMovableData()};
        // The contents are larger than their panes where scrolling is tested: 650 wide in a pane
        // of 483, and 400 high in panes of 345.
        const SIZE sizes[] = {{280, 38}, {650, 38}, {280, 400}, {650, 400}};
        for (int i = 0; i < 4; ++i) {
            contents.push_back(std::make_unique<ZContaner>(Text(""), 0, 0, sizes[i].cx, sizes[i].cy));
            contents.back()->Show(panes[i]->GetHWND(), 50 + i);
            panes[i]->SetContaner(contents.back().get());
            // Sent after SetContaner, so that the pane handles a size message with its content
            // already registered. The lParam is 0 and carries no real width or height.
            SendMessageA(panes[i]->GetHWND(), WM_SIZE, SIZE_RESTORED, 0);
        }
        // The headers and rows are given a width and height of 0, because they bring their own
        // fixed sizes, such as 280x19 for a fixed row.
        fixHeader = std::make_unique<ZTableBasicColumnHeader>(Text(""), 0, 0, 0, 0);
        fixHeader->Show(contents[0]->GetHWND(), 60);
        movableHeader = std::make_unique<ZTableBasicMovableColumnHeader>(Text(""), 0, 0, 0, 0);
        movableHeader->Show(contents[1]->GetHWND(), 61);
        // Rows are 19 pixels high and stacked without a gap, at 0 and 19. Their ids step by 10,
        // giving 100 and 110 on the fixed side and 200 and 210 on the movable side.
        for (int r = 0; r < 2; ++r) {
            fixRows.push_back(std::make_unique<ZTableBasicFixRow>(Text(""), 0, 19 * r, 0, 0));
            fixRows.back()->Show(contents[2]->GetHWND(), 100 + 10 * r);
            movableRows.push_back(std::make_unique<ZTableBasicMovableRow>(Text(""), 0, 19 * r, 0, 0));
            movableRows.back()->Show(contents[3]->GetHWND(), 200 + 10 * r);
        }
        PumpMessages();
    }
    // Windows are destroyed by hand from the inside out: rows, headers, then the containers
    // holding them. This runs before the unique_ptrs free the objects, so each object still exists
    // while its window receives its last messages.
    ~Classic()
    {
        for (auto& r : movableRows) DestroyWindow(r->GetHWND());
        for (auto& r : fixRows) DestroyWindow(r->GetHWND());
        DestroyWindow(movableHeader->GetHWND());
        DestroyWindow(fixHeader->GetHWND());
        for (auto& c : contents) DestroyWindow(c->GetHWND());
    }
};

// Reads the window's own enabled state; a disabled parent would not show up here.
bool Enabled(ZControl* c) { return IsWindowEnabled(c->GetHWND()) != FALSE; }
bool Checked(ZControl* c) { return SendMessageA(c->GetHWND(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

TEST(ZTableControl, FourPanesAndTwoBarsShareTheControl)
{
    // The expected places follow from 600 x 400, a fixed width of 100, a header height of 38 and
    // bars 17 thick. The movable panes are 600 - 100 - 17 = 483 wide, and the data panes 400 - 38
    // - 17 = 345 high. The bars start one pixel past the panes, at 100 + 483 + 1 = 584 and 38 +
    // 345 + 1 = 384.
    Classic c;
    HWND h = c.table.hwnd();
    EXPECT_EQ(Place(h, c.table->GetFixHeader()->GetHWND()), "0,0 100x38");
    EXPECT_EQ(Place(h, c.table->GetMovableHeader()->GetHWND()), "100,0 483x38");
    EXPECT_EQ(Place(h, c.table->GetFixData()->GetHWND()), "0,38 100x345");
    EXPECT_EQ(Place(h, c.table->GetMovableData()->GetHWND()), "100,38 483x345");
    EXPECT_EQ(Place(h, c.table->GetHScroll()->GetHWND()), "100,384 483x17");
    EXPECT_EQ(Place(h, c.table->GetVScroll()->GetHWND()), "584,38 17x345");
}

TEST(ZTableControl, TheBarsMoveThePanesContentsOnlyTheirWay)
{
    Classic c;
    auto top = [&](int i) { return c.contents[i]->GetTop(); };
    auto left = [&](int i) { return c.contents[i]->GetLeft(); };
    // The lParam is the bar's position, which counts from 1, so the content's offset is 1 -
    // position: 40 gives -39, and 25 below gives -24. Position 1 is the unscrolled state.
    SendMessageA(c.table.hwnd(), WM_COMMAND, ZTABLE_VSCROLL, 40);
    EXPECT_EQ(top(2), -39);
    EXPECT_EQ(top(3), -39);
    EXPECT_EQ(top(0), 0) << "the headers stay";
    EXPECT_EQ(top(1), 0);
    SendMessageA(c.table.hwnd(), WM_COMMAND, ZTABLE_HSCROLL, 25);
    EXPECT_EQ(left(1), -24);
    EXPECT_EQ(left(3), -24);
    EXPECT_EQ(left(2), 0) << "the fixed data pane scrolls only up and down";
    // GetLeft and GetTop report what the object remembers; this compares the real window, which
    // has to have moved by both offsets and kept its size.
    EXPECT_EQ(Place(c.table->GetMovableData()->GetHWND(), c.contents[3]->GetHWND()), "-24,-39 650x400")
        << "the pane moved its content's window";

    c.table->GetVScroll()->SetMaxRimit(100);
    c.table->GetVScroll()->SetSriderPosition(10);
    // One notch towards the user raises the position by one, from 10 to 11, and the content goes
    // to 1 - 11 = -10. The notch back returns to 10 and gives -9. The position set above makes the
    // result independent of the earlier scrolling.
    input::Wheel(c.table.hwnd(), 50, 50, -WHEEL_DELTA);
    EXPECT_EQ(c.table->GetVScroll()->GetSriderPosition(), 11);
    EXPECT_EQ(top(2), -10) << "the bar's report scrolls";
    input::Wheel(c.table.hwnd(), 50, 50, WHEEL_DELTA);
    EXPECT_EQ(top(2), -9);
}

TEST(ZTableControl, ColumnDefinitionPiecesKeepTheirSizes)
{
    Classic c;
    HWND pane = c.contents[2]->GetHWND();
    // Move takes the position but not the size: 999 x 999 is ignored and the row stays 280x19. The
    // header below likewise ignores 1 x 1.
    c.fixRows[0]->Move(10, 20, 999, 999, 1);
    EXPECT_EQ(Place(pane, c.fixRows[0]->GetHWND()), "10,20 280x19");
    c.movableHeader->Move(5, 0, 1, 1, 1);
    EXPECT_EQ(Place(c.contents[1]->GetHWND(), c.movableHeader->GetHWND()), "5,0 650x38");

    // Earlier messages are dropped, so the count of one below belongs to this Move alone.
    ModalRecorder::Clear();
    // This row is never shown and has no window. Move must then report the error in a message box,
    // which the recorder catches, instead of moving anything.
    ZTableBasicMovableRow unshown(Text(""), 0, 0, 0, 0);
    unshown.Move(1, 2, 3, 4, 1);
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "ZControl::Move__hWndがNULLです。");
    EXPECT_EQ(ModalRecorder::Calls()[0].caption, "エラー");

    // The mask isolates the read-only bit: the number column cannot be typed into, while the
    // display name can.
    EXPECT_EQ(GetWindowLongPtrA(c.fixRows[0]->GetNumEdit()->GetHWND(), GWL_STYLE) & ES_READONLY, ES_READONLY);
    EXPECT_EQ(GetWindowLongPtrA(c.fixRows[0]->GetRetsuViewEdit()->GetHWND(), GWL_STYLE) & ES_READONLY, 0);
}

TEST(ZTableControl, ThePriorityTakesThreeDigitsOnly)
{
    Classic c;
    HWND edit = c.movableRows[0]->GetRetsuNumEdit()->GetHWND();
    SetFocus(edit);
    // The letter is refused and does not use up a place: 1 and 2 go in, a is dropped, 3 fills the
    // third place and 4 no longer fits.
    input::Char(edit, "12a34");
    EXPECT_EQ(WindowText(edit), "123");
}

TEST(ZTableControl, TheWidthRuleFollowsTheShownBox)
{
    Classic c;
    ZTableBasicMovableRow* row = c.movableRows[0].get();
    EXPECT_TRUE(Checked(row->GetAutoRario()));
    EXPECT_TRUE(Checked(row->GetViewCheckbt()));
    EXPECT_TRUE(Enabled(row->GetPixelEdit())) << "a fresh row leaves the pixel width enabled";
    // The automatic button is ticked from the start, yet the row has no selected button until a
    // choice reaches it. That is why the pixel width can still be enabled here, although choosing
    // "自動" later disables it.
    EXPECT_EQ(row->GetSelectRario(), nullptr);

    input::Click(row->GetViewCheckbt()->GetHWND(), 5, 8);
    EXPECT_FALSE(Checked(row->GetViewCheckbt()));
    // The element type is written out so that the different control types all convert to
    // ZControl*. The list holds everything that must go off with "表示する"; the box itself is left
    // out, since it has to stay usable to turn the row on again.
    for (ZControl* off : std::vector<ZControl*>{row->GetAutoRario(), row->GetMineRario(), row->GetPixelEdit(),
                                                row->GetRetsuNumEdit(), row->GetfixCheckbt(), row->GetLeftRario(),
                                                row->GetCenterRario(), row->GetRightRario()})
        EXPECT_FALSE(Enabled(off));
    EXPECT_TRUE(Enabled(row->GetViewCheckbt()));

    // "手動" while "表示する" is off leaves the pixel width off; "表示する" brings it back.
    SendMessageA(row->GetMineRario()->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    // Both ticks are set by message, one on and one off, so the pair is consistent before the row
    // is told. The command below is then sent by hand to make the row take over the new choice.
    SendMessageA(row->GetAutoRario()->GetHWND(), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(row->GetHWND(), WM_COMMAND, ZTABLEBASIC_MANUAL_WIDTH, 0);
    EXPECT_EQ(row->GetSelectRario(), row->GetMineRario());
    EXPECT_FALSE(Enabled(row->GetPixelEdit()));
    // Ticking the box again restores the controls by the choice remembered meanwhile: "手動" was
    // selected while the row was off, so the pixel width comes back enabled.
    input::Click(row->GetViewCheckbt()->GetHWND(), 5, 8);
    EXPECT_TRUE(Enabled(row->GetPixelEdit()));
    EXPECT_TRUE(Enabled(row->GetRightRario()));

    input::Click(row->GetAutoRario()->GetHWND(), 5, 8);
    EXPECT_TRUE(Checked(row->GetAutoRario()));
    // The cast brings the button to the type GetSelectRario is compared in, so both sides are
    // pointers of one type.
    EXPECT_EQ(row->GetSelectRario(), static_cast<ZTableInRadioButton*>(row->GetAutoRario()));
    EXPECT_FALSE(Enabled(row->GetPixelEdit()));
    EXPECT_TRUE(Checked(row->GetLeftRario()) == false) << "the alignment is a group of its own";
}

TEST(ZTableControl, KeysRiseToTheTablesParent)
{
    Classic c;
    // Messages from building the table are dropped, so exactly the two keys below are counted.
    c.host.clear();
    // One key starts at a row and the other at the container around it. Different keys are used so
    // that the order and the origin of each can be told at the host.
    SendMessageA(c.fixRows[1]->GetHWND(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(c.contents[2]->GetHWND(), WM_KEYDOWN, VK_UP, 0);
    auto keys = c.host.received(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_DOWN));
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>(VK_UP));
}

// Rows of ink (pixels darker than a light grey) in `area` of the window: how tall its text
// stands; and how many pixels are dark, as text in the text colour is.
struct Ink {
    int height = 0;
    int dark = 0;
    int right = -1;  // the last column with ink
};
// Scans the captured area once and keeps the topmost and lowest rows and the rightmost column with
// ink. All results are relative to the area, not to the window.
Ink InkIn(HWND hwnd, const RECT& area)
{
    const Pixels p = Capture(gdi::ClientDC(hwnd), area);
    Ink ink;
    // Starting values that any ink replaces: in an empty area `last` stays below `first`, and the
    // height comes out as 0.
    int first = p.height, last = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const COLORREF c = p.At(x, y);
            // The three channels are added, giving 0 to 765. Below 528 a pixel is ink, and below
            // 288 it is also dark: a grey of 0x80 sums to 384, so it counts for the height but not
            // as dark.
            const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
            if (sum >= 3 * 0xB0) continue;
            first = std::min(first, y);
            last = std::max(last, y);
            ink.right = std::max(ink.right, x);
            ink.dark += sum < 3 * 0x60;
        }
    ink.height = last < first ? 0 : last - first + 1;
    return ink;
}

// The header's labels and the rows' texts are 9 pixels high or more and drawn dark, and
// every choice's caption ends inside its place.
TEST(ZTableControl, TheTablesTextsAreLargeAndDarkEnoughToRead)
{
    Classic c;
    SetWindowTextA(c.fixRows[0]->GetRetsuViewEdit()->GetHWND(), "コード");
    PumpMessages();
    const struct {
        const char* name;
        HWND window;
        RECT area;
    } texts[] = {
        {"表示名", c.fixHeader->GetHWND(), RECT{131, 20, 279, 37}},
        {"幅の決め方", c.movableHeader->GetHWND(), RECT{81, 20, 189, 37}},
        {"列幅", c.movableHeader->GetHWND(), RECT{81, 1, 269, 18}},
        {"コード", c.fixRows[0]->GetRetsuViewEdit()->GetHWND(), RECT{0, 0, 148, 16}},
    };
    for (const auto& t : texts) {
        // Areas are in client coordinates and leave out their right and bottom edges, so 131 to
        // 279 reads columns 131 to 278.
        const Ink ink = InkIn(t.window, t.area);
        EXPECT_GE(ink.height, 9) << t.name;
        EXPECT_GE(ink.dark, 10) << t.name;
    }
    // The choices seen in the pane as it opens, then, scrolled 300 pixels on, the others.
    ZTableBasicMovableRow* row = c.movableRows[0].get();
    // A window's client DC shows just the part that its parents leave visible, so the choices are
    // checked in two groups, each while it is inside the 483-pixel pane.
    const std::vector<std::vector<ZControl*>> views = {
        {row->GetViewCheckbt(), row->GetAutoRario(), row->GetMineRario()},
        {row->GetfixCheckbt(), row->GetLeftRario(), row->GetCenterRario(), row->GetRightRario()}};
    for (const auto& view : views) {
        for (ZControl* choice : view) {
            RECT client{};
            GetClientRect(choice->GetHWND(), &client);
            // The last column of the client area must be free of ink. In a choice 80 pixels wide,
            // ink in column 78 passes, and ink in column 79 counts as a cut caption.
            EXPECT_LT(InkIn(choice->GetHWND(), client).right, client.right - 1) << choice->GetCaption() << " cut";
        }
        // The scroll comes after the check, so the first group is read unscrolled and the second
        // with the contents at 1 - 300 = -299.
        SendMessageA(c.table.hwnd(), WM_COMMAND, ZTABLE_HSCROLL, 300);
        PumpMessages();
    }
}

TEST(ZTableControl, ThePicture)
{
    Classic c;
    SetWindowTextA(c.fixRows[0]->GetNumEdit()->GetHWND(), "1");
    SetWindowTextA(c.fixRows[0]->GetRetsuEdit()->GetHWND(), "code");
    SetWindowTextA(c.fixRows[0]->GetRetsuViewEdit()->GetHWND(), "コード");
    SetWindowTextA(c.fixRows[1]->GetNumEdit()->GetHWND(), "2");
    SetWindowTextA(c.fixRows[1]->GetRetsuEdit()->GetHWND(), "name");
    SetWindowTextA(c.fixRows[1]->GetRetsuViewEdit()->GetHWND(), "銘柄名");
    // Wide enough a fixed part for the whole fixed rows.
    c.table->SetFixWidth(281);
    // The new fixed width is followed by a size message with the table's unchanged size, so that
    // the panes are laid out again before the picture is taken.
    SendMessageA(c.table.hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
    PumpMessages();
    SaveGallery("ZTableControl", c.table.hwnd());
    // The pieces keep what they drew through a repaint.
    RECT line{29, 2, 31, 17};
    // The strip covers columns 29 and 30. If the separator were lost in a repaint, the whole strip
    // would have the window colour and AreaColour would return true.
    EXPECT_FALSE(AreaColour(c.fixRows[0]->GetHWND(), line, GetSysColor(COLOR_WINDOW))) << "the separator at x 30";
}
