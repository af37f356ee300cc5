// The label, drag-label and icon buttons: what counts as a click, hover through the leave
// notice, the select switch, the drag notice once per press, and the colours and icons
// of their states.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "NestedLoops.h"
#include "Shown.h"
#include "StateGallery.h"
#include "TestWindows.h"
#include "ZLabelButtonX.h"
#include "ZSharedIcons.h"

namespace {
// For constructors that take char*. The literal behind the pointer stays read-only, so nothing may
// write through it.
char* Text(const char* s) { return const_cast<char*>(s); }
// The four state colours differ from each other, so a matching patch tells exactly which state was
// painted.
constexpr COLORREF kDef = RGB(0x30, 0x60, 0x90);
constexpr COLORREF kOver = RGB(0xC6, 0xC6, 0xC6);
constexpr COLORREF kSelect = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kDisable = RGB(0xAA, 0xAA, 0xAA);

// Gives ground and pen the same four colours, so border and fill change together. The font's
// colours are not touched; a test that compares captions under the pointer has to set them itself.
void Colour(ZControl& b)
{
    for (Colorable* set : {b.GetBackGroundC(), b.GetPenC()}) {
        set->SetDefCr(kDef);
        set->SetOverCr(kOver);
        set->SetSelectCr(kSelect);
        set->SetDisableCr(kDisable);
    }
}

// Counts plain clicks of a button shown with id 9. A notice code in the high word of wParam makes
// the value differ, so such commands are left out.
int Clicks(const TestHost& host, HWND button)
{
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += m.wParam == 9 && m.lParam == reinterpret_cast<LPARAM>(button);
    return n;
}
}  // namespace

TEST(ZLabelButtonX, ClicksOnlyOnAReleaseStrictlyInsideWhileEnabled)
{
    TestHost host;
    Shown<ZLabelButtonX> button(Text("キャンセル"), 10, 10, 120, 30);
    button.Show(host, 9);
    // For the 120 x 30 button the inside runs from 1 to 119 and from 1 to 29. The rows take both
    // extreme corners, then a point on each of the four edges, a negative x, and a good point on a
    // disabled button.
    struct {
        int x, y;
        bool enabled;
        int clicks;
    } cases[] = {
        {60, 15, true, 1}, {1, 1, true, 1},    {119, 29, true, 1},
        {0, 15, true, 0},  {120, 15, true, 0}, {60, 0, true, 0},
        {60, 30, true, 0}, {-5, 15, true, 0},  {60, 15, false, 0},
    };
    for (const auto& c : cases) {
        button->isEnable(c.enabled ? 1 : 0);
        host.clear();
        input::Click(button.hwnd(), c.x, c.y);
        EXPECT_EQ(Clicks(host, button.hwnd()), c.clicks) << c.x << "," << c.y << " " << c.enabled;
        EXPECT_NE(GetCapture(), button.hwnd()) << "the release frees the mouse";
    }

    // The last row left the button disabled, so it is enabled again before the selection is tried.
    button->isEnable(1);
    button->isSelect(1);
    input::Click(button.hwnd(), 60, 15);
    EXPECT_EQ(button->isSelect(), 0) << "without the select switch a click clears the selection";
}

TEST(ZLabelButtonX, PaintsEachStateInItsColours)
{
    TestHost host;
    Shown<ZLabelButtonX> button(Text(""), 10, 10, 120, 30);
    Colour(*button);
    button.Show(host, 9);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 110, 25}, kDef));
    // One pixel of the top edge, which the pen paints; the patch before it covers only the fill.
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{60, 0, 61, 1}, kDef)) << "border";

    button->isSelect(1);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 110, 25}, kSelect));

    // The button is still selected here, so the over colour shows that hover ranks above selection
    // in this class.
    input::HoverWhile(button.hwnd(), 60, 15, [&] {
        EXPECT_EQ(button->isMouseOver(), 1);
        EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 110, 25}, kOver)) << "over wins";
    });
    // The leave notice comes through the message queue, so the hover state is not cleared until
    // the queue is pumped.
    PumpMessages();
    EXPECT_EQ(button->isMouseOver(), 0) << "the leave notice ends the hover";

    // The selection is still on, so the disabled colour has to win over it.
    button->isEnable(0);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 110, 25}, kDisable));
}

TEST(ZLabelButtonX, ShowsItsCaptionBoldWhileSelected)
{
    TestHost host;
    Shown<ZLabelButtonX> plain(Text("Minimise"), 10, 10, 100, 30);
    Shown<ZLabelButtonX> bold(Text("Minimise"), 10, 50, 100, 30);
    // Both buttons get the same size, caption and font size. The selection is then what sets them
    // apart, and a difference in ink comes from the weight.
    for (auto* b : {plain.get(), bold.get()}) {
        Colour(*b);
        b->GetFontable()->SetFontSize(13);
    }
    plain.Show(host, 1);
    bold.Show(host, 2);
    bold->isSelect(1);
    // Counts the pixels in the caption area that differ from the ground. The area stays clear of
    // the border, and the ground is a parameter because the selected button has another one.
    auto ink = [](HWND h, COLORREF ground) {
        // Finishes any pending paint first, since the pixels are then read straight from the
        // window.
        UpdateWindow(h);
        HDC dc = GetDC(h);
        Pixels px = Capture(dc, RECT{5, 3, 95, 27});
        ReleaseDC(h, dc);
        int n = 0;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x)
                n += px.At(x, y) != ground;
        return n;
    };
    const int thin = ink(plain.hwnd(), kDef);
    const int thick = ink(bold.hwnd(), kSelect);
    // Without this check a plain button that painted no caption at all would let the comparison
    // below pass.
    EXPECT_GT(thin, 0);
    EXPECT_GT(thick, thin) << "bold strokes cover more";
    EXPECT_TRUE(SaveGallery("ZLabelButtonX", bold.hwnd()));
}

namespace {
// Counts its paints and tells whether a leave notice is pending.
class CountingLabelButton : public ZLabelButtonX {
public:
    CountingLabelButton() : ZLabelButtonX(Text("数える"), 10, 10, 120, 30) {}
    void Draw(HDC hdc, RECT* rect) override
    {
        ++paints;
        ZLabelButtonX::Draw(hdc, rect);
    }
    // Makes the inherited tracking flag readable for the test.
    bool LeavePending() const { return trackingLeave; }
    int paints = 0;
};

// Takes the whole wParam, so a drag notice (id in the low word, code in the high word) and a plain
// click of the same id are counted apart.
int Commands(const TestHost& host, WPARAM wParam, HWND from)
{
    int n = 0;
    for (const HostMessage& m : host.received(WM_COMMAND))
        n += m.wParam == wParam && m.lParam == reinterpret_cast<LPARAM>(from);
    return n;
}

// The tooltip windows of this thread.
int Tooltips()
{
    int n = 0;
    // The callback is a lambda without captures, as a Windows callback needs, so the counter
    // travels as the LPARAM. Only windows of the calling thread are visited.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM count) -> BOOL {
            // Zeroed, so a failed GetClassNameA leaves an empty name that does not match.
            char cls[64] = {};
            GetClassNameA(w, cls, sizeof cls);
            *reinterpret_cast<int*>(count) += lstrcmpiA(cls, "tooltips_class32") == 0;
            // Returning FALSE would stop the enumeration at the first window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the screen's context: a new memory context holds a monochrome bitmap, and a bitmap
    // compatible with it would lose the colour.
    HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(mem, image);
    RECT all{0, 0, 16, 16};
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(mem, &all, b);
    DeleteObject(b);
    // The bitmap is taken out of the context before the icon is built from it and before the
    // context is deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    // Zero bits in the mask make a pixel opaque. A row of 16 pixels at one bit each fills one
    // WORD, so 16 rows need 16 of them.
    const WORD opaque[16] = {};
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, opaque);
    ICONINFO info{TRUE, 0, 0, mask, image};
    // CreateIconIndirect copies both bitmaps, so they are deleted here. The caller owns the icon
    // and must destroy it.
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}
}  // namespace

TEST(ZLabelButtonX, RepeatedMovesRepaintOnceAndAskForOneLeaveNotice)
{
    TestHost host;
    Shown<CountingLabelButton> button;
    button.Show(host, 9);
    UpdateWindow(button.hwnd());
    // The first paint is already done, so the count that follows covers the moves alone.
    button->paints = 0;
    // The moves are sent, so all four are handled before UpdateWindow paints. Only the first one
    // changes the hover state.
    for (int x : {20, 30, 40, 50}) SendMessageA(button.hwnd(), WM_MOUSEMOVE, 0, At(x, 15));
    UpdateWindow(button.hwnd());
    EXPECT_EQ(button->paints, 1);
    // Nothing has pumped the queue since the moves, so a leave notice posted by the system cannot
    // have cleared the flag yet.
    EXPECT_TRUE(button->LeavePending());
    SendMessageA(button.hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button->LeavePending());
    EXPECT_EQ(button->isMouseOver(), 0);
}

TEST(ZLabelButtonX, KeepsItsBoldCaptionUnderThePointer)
{
    TestHost host;
    Shown<ZLabelButtonX> plain(Text("Minimise"), 10, 10, 100, 30);
    Shown<ZLabelButtonX> bold(Text("Minimise"), 10, 50, 100, 30);
    for (auto* b : {plain.get(), bold.get()}) {
        Colour(*b);
        b->GetFontable()->SetFontSize(13);
        // Gives both captions the same black under the pointer, so the ink counts compare the
        // weight and not the text colour.
        b->GetFontable()->GetFontC()->SetOverCr(RGB(0, 0, 0));
    }
    plain.Show(host, 1);
    bold.Show(host, 2);
    bold->isSelect(1);
    // Both are marked as hovered directly, because the real pointer can be over one window at
    // most.
    plain->isMouseOver(1);
    bold->isMouseOver(1);
    auto ink = [](HWND h) {
        UpdateWindow(h);
        HDC dc = GetDC(h);
        Pixels px = Capture(dc, RECT{5, 3, 95, 27});
        ReleaseDC(h, dc);
        int n = 0;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) n += px.At(x, y) != kOver;
        return n;
    };
    InvalidateRect(plain.hwnd(), nullptr, TRUE);
    InvalidateRect(bold.hwnd(), nullptr, TRUE);
    EXPECT_TRUE(AreaColour(bold.hwnd(), RECT{3, 3, 10, 27}, kOver)) << "the over colours";
    EXPECT_GT(ink(bold.hwnd()), ink(plain.hwnd())) << "still bold";
}

TEST(ZDraqLabelButtonX, ReportsTheDragOncePerPressAtTheSystemsDistance)
{
    TestHost host;
    Shown<ZDraqLabelButtonX> button(Text("ドラッグ"), 10, 10, 200, 60);
    button.Show(host, 6);
    HWND h = button.hwnd();
    // The drag notice has the button's id in the low word and the code in the high word; a click
    // is the bare id 6.
    const WPARAM drag = MAKEWPARAM(6, ZLABELBUTTON_DRAG);
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);

    PostMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, At(50, 20));
    // One pixel short of the system's distance on both axes, so neither direction may trigger the
    // notice.
    PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(50 + cx - 1, 20 + cy - 1));
    PumpMessages();
    EXPECT_EQ(Commands(host, drag, h), 0) << "short of the distance both ways";
    // Exactly the distance, and on one axis only, which is enough. The further move after it must
    // not report again.
    PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(50 + cx, 20));
    PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(50 + 3 * cx, 20));
    PumpMessages();
    EXPECT_EQ(Commands(host, drag, h), 1) << "once per press";
    // x = 300 is outside the 200-pixel button, so this release is no click.
    PostMessageA(h, WM_LBUTTONUP, 0, At(300, 20));
    PumpMessages();
    EXPECT_EQ(Commands(host, 6, h), 0) << "released outside after a drag: only the drag notice";

    host.clear();
    input::Drag(h, std::vector<POINT>{{50, 20}, {50, 20 + cy}, {60, 30}});
    EXPECT_EQ(Commands(host, drag, h), 1) << "a new press reports again, downwards too";
    EXPECT_EQ(Commands(host, 6, h), 1) << "released inside: the click as well";

    host.clear();
    // The message claims that the button is held, but no press came before it. The control has to
    // go by the press it has seen itself, not by the key flag.
    PostMessageA(h, WM_MOUSEMOVE, MK_LBUTTON, At(50 + 3 * cx, 20));
    PumpMessages();
    EXPECT_EQ(Commands(host, drag, h), 0) << "no press, no drag";
}

TEST(ZIconButtonX2, TheSelectSwitchTogglesOnlyOnClicksInside)
{
    TestHost host;
    Shown<ZIconButtonX2> button(Text(""), 10, 10, 32, 24);
    button.Show(host, 8);
    HWND h = button.hwnd();
    // With the switch on, a click inside flips the selection and it stays that way until the next
    // one.
    button->SetSelectSwitch(1);
    input::Click(h, 10, 10);
    EXPECT_EQ(button->isSelect(), 1);
    // x = 40 is outside the 32-pixel width, so the release neither toggles nor sends a command.
    input::Click(h, 40, 10);
    EXPECT_EQ(button->isSelect(), 1) << "a release outside keeps it";
    input::Click(h, 10, 10);
    EXPECT_EQ(button->isSelect(), 0);
    // The two clicks inside are counted; the release outside adds none.
    EXPECT_EQ(Commands(host, 8, h), 2);

    button->SetSelectSwitch(0);
    button->isSelect(1);
    host.clear();
    // The release outside still clears the selection although it is no click, which is the
    // difference from the switched mode above.
    input::Click(h, 40, 10);
    EXPECT_EQ(button->isSelect(), 0) << "without the switch any release clears it";
    EXPECT_EQ(Commands(host, 8, h), 0);
    input::Click(h, 10, 10);
    EXPECT_EQ(Commands(host, 8, h), 1);

    button->isSelect(1);
    host.clear();
    input::Key(h, VK_RETURN);
    EXPECT_EQ(Commands(host, 8, h), 1) << "Enter clicks";
    EXPECT_EQ(button->isSelect(), 1) << "and leaves the selection";

    button->isEnable(0);
    host.clear();
    input::Click(h, 10, 10);
    input::Key(h, VK_RETURN);
    EXPECT_EQ(Commands(host, 8, h), 0) << "a disabled button clicks never";
    EXPECT_NE(GetCapture(), h);
}

TEST(ZIconButtonX2, ShowsTheStatesGroundAndIcon)
{
    TestHost host;
    HICON def = SolidIcon(RGB(10, 200, 10)), over = SolidIcon(RGB(200, 10, 10)),
          sel = SolidIcon(RGB(10, 10, 200)), dis = SolidIcon(RGB(90, 90, 90));
    Shown<ZIconButtonX2> button(Text(""), 10, 10, 40, 30);
    Colour(*button);
    button->SetDefIcon(def);
    button->SetOverIcon(over);
    button->SetSelectIcon(sel);
    button->SetEnableIcon(dis);
    button->SetDefIconWidth(16);
    button->SetDefIconHeight(16);
    // Centres the 16-pixel icon in the 40 x 30 button: (40 - 16) / 2 = 12 and (30 - 16) / 2 = 7.
    // It then covers 12 to 27 across and 7 to 22 down.
    button->SetDefIconLeft(12);
    button->SetDefIconTop(7);
    button->SetToolTipText("アイコン");
    // Counted before Show, so tooltips that the thread already has do not matter; only the
    // increase is checked.
    const int tooltipsBefore = Tooltips();
    button.Show(host, 8);
    HWND h = button.hwnd();
    // The later rows leave the weaker states on to test the ranking: disabled beats selected, and
    // selected beats over. The label button ranks the last two the other way round.
    struct {
        const char* what;
        int selected, over, enabled;
        COLORREF ground, icon;
    } rows[] = {
        {"default", 0, 0, 1, kDef, RGB(10, 200, 10)},
        {"over", 0, 1, 1, kOver, RGB(200, 10, 10)},
        {"selected", 1, 1, 1, kSelect, RGB(10, 10, 200)},
        {"disabled", 1, 1, 0, kDisable, RGB(90, 90, 90)},
    };
    for (const auto& r : rows) {
        button->isSelect(r.selected);
        button->isMouseOver(r.over);
        button->isEnable(r.enabled);
        // Samples the ground to the left of the icon, which starts at x = 12.
        EXPECT_TRUE(AreaColour(h, RECT{3, 10, 10, 20}, r.ground)) << r.what;
        EXPECT_TRUE(AreaColour(h, RECT{12, 7, 28, 23}, r.icon)) << r.what;
    }
    EXPECT_EQ(Tooltips(), tooltipsBefore + 1)
        << "the tooltip text given before the window existed has its tooltip now";
    for (HICON i : {def, over, sel, dis}) DestroyIcon(i);
}

TEST(ZLabelButtonX, Gallery)
{
    EXPECT_TRUE(SaveLooks<ZLabelButtonX>("ZLabelButtonX", 100, 30, [](int x, int y) {
        auto* b = new ZLabelButtonX(Text("ラベル"), x, y, 100, 30);
        b->GetBackGroundC()->SetOverCr(0xEEEEEE);
        b->GetBackGroundC()->SetSelectCr(0xE0E0E0);
        return b;
    }));
    EXPECT_TRUE(SaveLooks<ZIconButtonX2>(
        "ZIconButtonX2", 40, 30,
        [](int x, int y) {
            auto* b = new ZIconButtonX2(Text(""), x, y, 40, 30);
            b->SetDefIcon(GetFileIcon());
            b->SetOverIcon(GetFileIcon());
            b->SetSelectIcon(GetFileIcon());
            b->SetDefIconLeft(12);
            b->SetDefIconTop(7);
            b->SetDefIconWidth(16);
            b->SetDefIconHeight(16);
            return b;
        },
        [](ZIconButtonX2& b, Look look) {
            if (look == Look::Hovered) b.isMouseOver(1);
            // Pressed and selected are one state for this button, so both looks are made with the
            // same flag.
            if (look == Look::Pressed || look == Look::Selected) b.isSelect(1);
            if (look == Look::Disabled) b.isEnable(0);
        }));
}
