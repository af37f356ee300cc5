// The rounded label button: what counts as a click, hover through the leave notice, and
// the colours of its states.
#include <gtest/gtest.h>
#include <windows.h>

#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZLabelButtonX.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
constexpr COLORREF kDef = RGB(0x30, 0x60, 0x90);
constexpr COLORREF kOver = RGB(0xC6, 0xC6, 0xC6);
constexpr COLORREF kSelect = RGB(0x20, 0x20, 0x20);
constexpr COLORREF kDisable = RGB(0xAA, 0xAA, 0xAA);

void Colour(ZLabelButtonX& b)
{
    for (Colorable* set : {b.GetBackGroundC(), b.GetPenC()}) {
        set->SetDefCr(kDef);
        set->SetOverCr(kOver);
        set->SetSelectCr(kSelect);
        set->SetDisableCr(kDisable);
    }
}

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
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{60, 0, 61, 1}, kDef)) << "border";

    button->isSelect(1);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 110, 25}, kSelect));

    input::HoverWhile(button.hwnd(), 60, 15, [&] {
        EXPECT_EQ(button->isMouseOver(), 1);
        EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 110, 25}, kOver)) << "over wins";
    });
    PumpMessages();
    EXPECT_EQ(button->isMouseOver(), 0) << "the leave notice ends the hover";

    button->isEnable(0);
    EXPECT_TRUE(AreaColour(button.hwnd(), RECT{10, 5, 110, 25}, kDisable));
}

TEST(ZLabelButtonX, ShowsItsCaptionBoldWhileSelected)
{
    TestHost host;
    Shown<ZLabelButtonX> plain(Text("Minimise"), 10, 10, 100, 30);
    Shown<ZLabelButtonX> bold(Text("Minimise"), 10, 50, 100, 30);
    for (auto* b : {plain.get(), bold.get()}) {
        Colour(*b);
        b->GetFontable()->SetFontSize(13);
    }
    plain.Show(host, 1);
    bold.Show(host, 2);
    bold->isSelect(1);
    auto ink = [](HWND h, COLORREF ground) {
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
    EXPECT_GT(thin, 0);
    EXPECT_GT(thick, thin) << "bold strokes cover more";
    EXPECT_TRUE(SaveGallery("ZLabelButtonX", bold.hwnd()));
}
