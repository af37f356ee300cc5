// The canvas-era icon buttons and the icon row: the state's icon or none, the toggle mode
// and IsUpdate, what counts as a click (never on a disabled button), the caption under the
// icon and its indent, and where the row puts its icon.
#include <gtest/gtest.h>
#include <windows.h>

#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestWindows.h"
#include "ZIconButtonX.h"
#include "ZSharedIcons.h"

namespace {
// The control constructors take a char*, while the tests pass literals. The cast is only valid as
// long as nobody writes through the pointer.
char* Text(const char* s) { return const_cast<char*>(s); }

// Makes a fully opaque square icon of one colour, so a test can tell which icon is shown from any
// pixel in it. The caller owns the result and has to call DestroyIcon.
HICON SolidIcon(COLORREF colour, int size = 32)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // The bitmap is made from the screen's context and not from mem. A new memory context holds a
    // one-bit bitmap, and a bitmap compatible with that would be monochrome.
    HBITMAP image = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, image);
    RECT all{0, 0, size, size};
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(mem, &all, b);
    DeleteObject(b);
    // The bitmap must be out of the context before it is used for the icon and deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    // Zero bits in the mask mean that the colour bitmap covers the pixel. A one-bit row of 32
    // pixels takes two words, so 32 rows need exactly these 64 words, and a larger size would read
    // past the array.
    const WORD opaque[64] = {};
    HBITMAP mask = CreateBitmap(size, size, 1, 1, opaque);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals are deleted here and the icon stays
    // valid.
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

// Counts only WM_COMMAND messages whose lParam is the given window. Each comparison adds 0 or 1.
int Clicks(const TestHost& host, HWND from)
{
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += m.lParam == reinterpret_cast<LPARAM>(from);
    return n;
}

// The first column of `area` where anything but `ground` shows, -1 when none.
int FirstInk(HWND hwnd, const RECT& area, COLORREF ground)
{
    // Any pending paint is carried out first, so the capture shows the current state and not the
    // previous one.
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    Pixels px = Capture(dc, area);
    ReleaseDC(hwnd, dc);
    // The outer loop runs over the columns, so the first hit is the leftmost one. Captured columns
    // count from 0, so area.left is added to get back to client coordinates.
    for (int x = 0; x < px.width; ++x)
        for (int y = 0; y < px.height; ++y)
            if (px.At(x, y) != ground) return area.left + x;
    return -1;
}

class IconButtonTest : public testing::Test {
protected:
    TestHost host;
    HICON def = SolidIcon(RGB(10, 200, 10)), over = SolidIcon(RGB(200, 10, 10)),
          sel = SolidIcon(RGB(10, 10, 200)), dis = SolidIcon(RGB(90, 90, 90));
    Shown<ZIconButtonX> button{Text(""), 10, 10, 42, 42};
    ~IconButtonTest() override
    {
        for (HICON i : {def, over, sel, dis}) DestroyIcon(i);
    }
    // The icons are set before the window is made. The host's record is cleared afterwards, so a
    // test sees only the messages it causes itself.
    HWND Show(bool withOverIcon = true)
    {
        button->SetDefIcon(def);
        if (withOverIcon) button->SetOverIcon(over);
        button->SetSelectIcon(sel);
        button->SetEnableIcon(dis);
        button.Show(host, 12);
        host.clear();
        return button.hwnd();
    }
};
}  // namespace

TEST_F(IconButtonTest, ShowsTheStatesIconAndNoneWhenThatIconIsMissing)
{
    HWND h = Show();
    // A 32 pixel icon centred in a 42 pixel button leaves (42 - 32) / 2 = 5 pixels on each side,
    // so it covers 5 up to 37.
    const RECT icon{5, 5, 37, 37};
    EXPECT_TRUE(AreaColour(h, icon, RGB(10, 200, 10)));
    button->isSelect(1);
    EXPECT_TRUE(AreaColour(h, icon, RGB(10, 10, 200)));
    // The button is still selected at this point, so this also shows that the disabled state wins
    // over the selected one.
    button->isEnable(0);
    EXPECT_TRUE(AreaColour(h, icon, RGB(90, 90, 90)));
    EXPECT_EQ(ClientPixel(h, 2, 2), RGB(0xEE, 0xEE, 0xEE)) << "the disabled ground is grey 3";
    button->isEnable(1);
    button->isSelect(0);
    // The selection was cleared just before, so the hover icon is compared with the plain state.
    // The check runs inside the callback because it only holds while the pointer is over the
    // button.
    input::HoverWhile(h, 20, 20, [&] { EXPECT_TRUE(AreaColour(h, icon, RGB(200, 10, 10))); });

    button->SetOverIcon(nullptr);
    input::HoverWhile(h, 20, 20, [&] {
        EXPECT_TRUE(AreaColour(h, icon, RGB(0xF4, 0xF4, 0xF4)))
            << "no hover icon: only the hover ground, not the default icon";
    });
}

TEST_F(IconButtonTest, ToggleModeFlipsAndTwoClicksRestoreTheInitialSelection)
{
    HWND h = Show();
    button->SetSelectSwitch(1);
    // This sets the current selection as well as the value that IsUpdate compares with. The first
    // click therefore goes from 1 to 0 and counts as a change, and the second returns to 1 and
    // does not.
    button->SetInitSelect(1);
    input::Click(h, 20, 20);
    EXPECT_EQ(button->isSelect(), 0);
    EXPECT_EQ(button->IsUpdate(), 1);
    input::Click(h, 20, 20);
    EXPECT_EQ(button->isSelect(), 1);
    EXPECT_EQ(button->IsUpdate(), 0);
    // Both directions of the toggle send a command.
    EXPECT_EQ(Clicks(host, h), 2);

    // The button is selected when toggle mode is switched off, so the 0 below is a real change
    // made by the click.
    button->SetSelectSwitch(0);
    input::Click(h, 20, 20);
    EXPECT_EQ(button->isSelect(), 0) << "without toggle mode a click clears it";
}

TEST_F(IconButtonTest, AReleaseOnTheEdgeOrOnADisabledButtonChangesAndSendsNothing)
{
    HWND h = Show();
    button->SetSelectSwitch(1);
    // The button is 42 pixels wide and high. A release at 0 or at 42 does not count while 41 does,
    // so the outermost left column is excluded even though it belongs to the window.
    struct {
        int x, y;
        bool enabled;
        int clicks;
    } cases[] = {
        {42, 20, true, 0}, {20, 42, true, 0}, {0, 20, true, 0}, {41, 41, true, 1},
        {20, 20, false, 0}, {1, 1, false, 0},
    };
    for (const auto& c : cases) {
        button->isEnable(c.enabled);
        // Starting from unselected, one counted click in toggle mode gives 1 and none leaves 0.
        // That is why the selection can be compared with the click count.
        button->isSelect(0);
        host.clear();
        input::Click(h, c.x, c.y);
        EXPECT_EQ(Clicks(host, h), c.clicks) << c.x << "," << c.y << " " << c.enabled;
        EXPECT_EQ(button->isSelect(), c.clicks) << c.x << "," << c.y << " " << c.enabled;
        // The mouse capture has to be given up after each release, including those that are not
        // clicks. Otherwise the button would keep taking the mouse input meant for other windows.
        EXPECT_NE(GetCapture(), h);
    }
}

TEST(ZIconButtonXStr, DrawsItsCaptionUnderTheIconMovedByTheIndentOnce)
{
    TestHost host;
    Shown<ZIconButtonXStr> button(Text("Il"), 10, 10, 60, 90);
    const RECT* text = button->GetMojiRect();
    EXPECT_EQ(text->left, 3);
    EXPECT_EQ(text->top, 39);
    EXPECT_EQ(text->right, 37);
    EXPECT_EQ(text->bottom, 81);
    // With left and top alignment the first ink follows the left edge of the text rectangle, so an
    // indent shows up as the same number of pixels.
    button->GetFontable()->SetFormat(DT_SINGLELINE | DT_LEFT | DT_TOP);
    button->GetFontable()->GetFontC()->SetDefCr(RGB(0, 0, 0));
    button.Show(host, 3);
    HWND h = button.hwnd();
    const RECT area{0, 39, 60, 81};
    const int plain = FirstInk(h, area, 0xFFFFFF);
    // Ink cannot start left of the rectangle at 3. The check also stops the test on -1, which
    // would mean that no caption was drawn.
    ASSERT_GE(plain, 3);
    button->GetFontable()->SetLeftIndent(4);
    // Painting three times catches an indent that is added to the stored rectangle: the ink would
    // then move to plain + 4, + 8 and + 12 instead of staying at plain + 4.
    for (int i = 0; i < 3; ++i) {
        InvalidateRect(h, nullptr, TRUE);
        EXPECT_EQ(FirstInk(h, area, 0xFFFFFF), plain + 4) << "paint " << i;
    }
    EXPECT_EQ(button->GetMojiRect()->left, 3) << "the stored rectangle stays";
}

TEST(ZIconString, PutsItsIconInTheMiddleAndItsTextAfterIt)
{
    TestHost host;
    HICON icon = SolidIcon(RGB(10, 200, 10), 16);
    Shown<ZIconString> row(Text(""), 10, 10, 150, 40);
    row->SetIcon(icon);
    row.Show(host, 4);
    HWND h = row.hwnd();
    EXPECT_TRUE(AreaColour(h, RECT{0, 12, 16, 28}, RGB(10, 200, 10))) << "icon top at (40-16)/2";
    // Row 11 is the last one above the icon, so the icon does not start too early.
    EXPECT_EQ(ClientPixel(h, 8, 11), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(ClientPixel(h, 75, 0), RGB(0xB2, 0xB2, 0xB2)) << "a grey-1 frame";
    EXPECT_TRUE(AreaColour(h, RECT{20, 2, 148, 38}, RGB(0xFF, 0xFF, 0xFF))) << "no text";

    row->SetCaption(Text("Row text"));
    InvalidateRect(h, nullptr, TRUE);
    // The search starts right of the 16 pixel icon. A missing caption gives -1 and fails this
    // check too.
    EXPECT_GT(FirstInk(h, RECT{17, 2, 148, 38}, 0xFFFFFF), 16) << "the text after the icon";

    row->isSelect(1);
    EXPECT_NE(ClientPixel(h, 75, 30), RGB(0xFF, 0xFF, 0xFF)) << "the selected highlight";
    DestroyIcon(icon);
}

TEST(ZIconButtonX, Gallery)
{
    EXPECT_TRUE(SaveLooks<ZIconButtonXStr>("ZIconButtonXStr", 60, 90, [](int x, int y) {
        auto* b = new ZIconButtonXStr(Text("ファイル"), x, y, 60, 90);
        // All four states get the same icon, so the pictures differ only in what the button itself
        // draws for each state.
        b->SetDefIcon(GetMasterMenteButtonIcon());
        b->SetOverIcon(GetMasterMenteButtonIcon());
        b->SetSelectIcon(GetMasterMenteButtonIcon());
        b->SetEnableIcon(GetMasterMenteButtonIcon());
        return b;
    }));
    EXPECT_TRUE(SaveLooks<ZIconString>("ZIconString", 120, 24, [](int x, int y) {
        auto* r = new ZIconString(Text("印刷プレビュー"), x, y, 120, 24);
        r->SetIcon(GetFileIcon());
        return r;
    }));
}
