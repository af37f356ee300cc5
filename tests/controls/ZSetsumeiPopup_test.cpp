// The explanation pop-up and the floating label: their layered attributes (what Xvfb
// does not composite is asserted as attributes, not pixels), and the explanation's
// word-wrapped text inside its indent, read from its back buffer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZSetsumeiPopup.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

struct Layered {
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
};

Layered AttributesOf(HWND h)
{
    Layered l;
    GetLayeredWindowAttributes(h, &l.key, &l.alpha, &l.flags);
    return l;
}

std::string ClassOf(HWND h)
{
    char name[64] = {};
    GetClassNameA(h, name, sizeof name);
    return name;
}

bool Layer(HWND h) { return (GetWindowLongPtrA(h, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }
}  // namespace

TEST(ZSetsumeiPopup, IsAGreyLayeredBoxAtAlpha200)
{
    TestHost host;
    Shown<ZSetsumeiPopup> pop(Text("説明"), 100, 100, 120, 60);
    pop.Show(host, 1);
    HWND h = pop.hwnd();
    EXPECT_EQ(ClassOf(h), "zSetsumeipopup");
    EXPECT_TRUE(Layer(h));
    EXPECT_EQ(GetWindow(h, GW_OWNER), host.hwnd());
    Layered l = AttributesOf(h);
    EXPECT_EQ(l.alpha, 200);
    EXPECT_EQ(l.flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    EXPECT_TRUE(AreaColour(pop->GetMemHDC(), RECT{0, 0, 120, 1}, RGB(0xA0, 0xA0, 0xA0)));
}

TEST(ZSetsumeiPopup, WrapsItsTextInsideTheIndentOnEverySide)
{
    TestHost host;
    Shown<ZSetsumeiPopup> pop(
        Text("株価の説明文がここに入ります。長い説明は折り返して表示します。"), 100, 100, 100, 100);
    pop.Show(host, 1);
    HDC dc = pop->GetMemHDC();
    const COLORREF grey = RGB(0xA0, 0xA0, 0xA0);
    EXPECT_TRUE(AreaColour(dc, RECT{0, 0, 10, 100}, grey)) << "left indent";
    EXPECT_TRUE(AreaColour(dc, RECT{90, 0, 100, 100}, grey)) << "right indent";
    EXPECT_TRUE(AreaColour(dc, RECT{0, 0, 100, 10}, grey)) << "top indent";
    EXPECT_FALSE(AreaColour(dc, RECT{10, 10, 90, 25}, grey)) << "the first line";
    EXPECT_FALSE(AreaColour(dc, RECT{10, 30, 90, 45}, grey)) << "wrapped onto a second line";
    EXPECT_TRUE(SaveGallery("ZSetsumeiPopup", std::vector<HWND>{host.hwnd(), pop.hwnd()}));
}

TEST(ZPopupLabel, ShowsOnlyItsTextOverAKeyedOutGround)
{
    TestHost host;
    Shown<ZPopupLabel> label(Text("浮かぶ文字"), 100, 100, 120, 40);
    label.Show(host, 1);
    HWND h = label.hwnd();
    EXPECT_EQ(ClassOf(h), "popuplabel");
    EXPECT_TRUE(Layer(h));
    Layered l = AttributesOf(h);
    EXPECT_EQ(l.flags & LWA_COLORKEY, static_cast<DWORD>(LWA_COLORKEY));
    EXPECT_EQ(l.key, ZPOPUPLABEL_KEY);
    EXPECT_EQ(label->GetBackGroundC()->GetDefCr(), ZPOPUPLABEL_KEY);
    // What it paints, on a memory DC: Xvfb does not composite layered windows.
    TestCanvas canvas(120, 40);
    RECT all = canvas.bounds();
    SendMessageA(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()), 0);
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{0, 0, 120, 2}, ZPOPUPLABEL_KEY));
    label->Draw(canvas.dc(), &all);
    EXPECT_FALSE(AreaColour(canvas.dc(), RECT{0, 0, 120, 20}, ZPOPUPLABEL_KEY)) << "the text";
    // As a user sees it: the ground keyed out, the text over whatever lies beneath.
    TestCanvas desktop(120, 40, RGB(0x30, 0x30, 0x50));
    label->Draw(desktop.dc(), &all);
    EXPECT_TRUE(desktop.Save("ZPopupLabel"));
}
