// The about boxes as real windows over a real main window: their chrome with only the
// close item, the dimmed and blocked main window while shown, the history that scrolls
// by row through its own scroll bar and shows from the first row once it fits.
#include <gtest/gtest.h>
#include <windows.h>

#include "DimmedGallery.h"
#include "Gallery.h"
#include "Input.h"
#include "LayeredWindow.h"
#include "ShadowPanel.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZApliWindow.h"
#include "ZDrawIconItem.h"
#include "ZScrollControl.h"
#include "ZStringList.h"
#include "ZTitleBar.h"
#include "ZVersionDialog.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

RECT Rect(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

testing::AssertionResult Placed(HWND child, HWND parent, RECT want)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    if (EqualRect(&r, &want)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "at (" << r.left << ", " << r.top << ") " << r.right - r.left << " x "
           << r.bottom - r.top << ", not (" << want.left << ", " << want.top << ") "
           << want.right - want.left << " x " << want.bottom - want.top;
}

bool Visible(HWND h) { return (GetWindowLongPtrA(h, GWL_STYLE) & WS_VISIBLE) != 0; }

// The program's main window, made as a program makes it, with its application object.
class Program : public testing::Test {
protected:
    void SetUp() override
    {
        static char title[] = "Velkarta";
        static char cls[] = "zversiontestmain";
        HINSTANCE inst = GetModuleHandleA(nullptr);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        ZSetWndClass(&wc, inst, nullptr, nullptr, cls, DefWindowProcA);
        RegisterClassExA(&wc);
        main = ZInitInstanceHWND(title, cls, inst, SW_SHOW);
        ASSERT_NE(main, nullptr);
        apli.SetApliHWND(main);
        apli.SetVersion("2.4.1");
        PumpMessages();
    }
    void TearDown() override
    {
        DestroyWindow(main);
        PumpMessages();
    }

    ZApliElement apli;
    HWND main = nullptr;
};

void Fill(ZStringList* list, int rows)
{
    char text[64];
    for (int i = 1; i <= rows; ++i) {
        wsprintfA(text, "Ver 1.%d  不具合を修正しました。", i);
        list->CreateStringElm(text);
    }
}
}  // namespace

TEST_F(Program, TheVersionBoxKeepsOnlyTheCloseItemAndBlocksTheMainWindowWhileShown)
{
    Shown<ZVersionDialog> box(Text("about"), 200, 150, 480, 400, &apli);
    box->SetReservStr("株価チャートソフト。Copyright (C) 2026");
    Fill(box->GetStringList(), 3);
    box.Show(main, 0);
    HWND b = box.hwnd();
    char cls[64] = {};
    GetClassNameA(b, cls, sizeof cls);
    EXPECT_STREQ(cls, "ZVersionDialog");
    ZApplicationTitleBar* bar = box->GetTitleBar();
    EXPECT_STREQ(bar->GetCaption(), "Velkartaのバーション情報");
    EXPECT_EQ(bar->GetFontable()->GetFontC()->GetDefCr(), 0u) << "black";
    EXPECT_TRUE(Placed(bar->GetHWND(), b, Rect(3, 3, 474, 30)));
    EXPECT_TRUE(Visible(bar->GetCloseButton()->GetHWND()));
    EXPECT_FALSE(Visible(bar->GetMinimumButton()->GetHWND()));
    EXPECT_FALSE(Visible(bar->GetMaximumButton()->GetHWND()));
    EXPECT_FALSE(Visible(bar->GetRestoreButton()->GetHWND()));
    HWND shadow = box->GetShadowPanel()->GetHWND();
    EXPECT_FALSE(Visible(shadow));

    box->ViewDialog();
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(b));
    EXPECT_TRUE(IsWindowVisible(shadow));
    EXPECT_FALSE(IsWindowEnabled(shadow)) << "the shadow blocks the main window";
    RECT mainRc, shadowRc;
    GetWindowRect(main, &mainRc);
    GetWindowRect(shadow, &shadowRc);
    EXPECT_TRUE(EqualRect(&mainRc, &shadowRc));
    EXPECT_EQ(LayeredOf(shadow).alpha, 180);
    EXPECT_FALSE(Visible(box->GetVerticalScroll()->GetHWND())) << "three rows fit";
    SaveDimmedGallery("ZVersionDialog", main, shadow, {b});

    input::Click(bar->GetCloseButton()->GetHWND(), 20, 14);
    EXPECT_FALSE(IsWindowVisible(b)) << "the close item hides the box";
    EXPECT_FALSE(IsWindowVisible(shadow));
    EXPECT_TRUE(IsWindowEnabled(shadow));
    EXPECT_TRUE(IsWindow(b)) << "the owner deletes the box";

    // Other system commands do nothing either.
    box->ViewDialog();
    SendMessageA(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsWindowVisible(b));
    EXPECT_FALSE(IsIconic(b));
    box->HideDialog();
}

TEST_F(Program, WithTheMainWindowHiddenTheBoxShowsWithoutAShadow)
{
    Shown<ZVersionDialog2> box(Text("about"), 200, 150, 400, 250, &apli);
    box->SetReservStr("簡易版");
    box.Show(main, 0);
    char cls[64] = {};
    GetClassNameA(box.hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "ZVersionDialog2");
    box->HideDialog();
    ShowWindow(main, SW_HIDE);
    box->ViewDialog();
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(box.hwnd()));
    EXPECT_FALSE(IsWindowVisible(box->GetShadowPanel()->GetHWND()));
    SaveGallery("ZVersionDialog2", box.hwnd());
}

TEST_F(Program, TheHistoryScrollsByRowAndShowsFromTheFirstOnceItFits)
{
    // The client area ends at 400: 30 rows of 50 pixels do not fit.
    Shown<ZVersionDialog> box(Text("about"), 150, 100, 480, 400, &apli);
    Fill(box->GetStringList(), 30);
    box.Show(main, 0);
    box->ViewDialog();
    PumpMessages();
    ZVerticalScroll* scroll = box->GetVerticalScroll();
    HWND b = box.hwnd();
    EXPECT_TRUE(Visible(scroll->GetHWND()));
    EXPECT_TRUE(Placed(scroll->GetHWND(), b, Rect(480 - 17 - 10, 110, 17, 280)));
    EXPECT_EQ(scroll->GetMaxRimit(), 30);
    EXPECT_GT(box->GetContentBottom(), 400);
    EXPECT_EQ(box->GetTopRow(), 0);

    // Four steps down the bar: the history shows from its fifth row.
    for (int i = 0; i < 4; ++i)
        input::Click(scroll->GetLargeBt()->GetHWND(), 8, 8);
    EXPECT_EQ(scroll->GetSriderPosition(), 5);
    EXPECT_EQ(box->GetTopRow(), 4);
    SaveGallery("ZVersionDialogScrolled", b);
    // Scrolled to the end the history still does not fit: the bar stays.
    SendMessageA(b, WM_COMMAND, ZVERSION_SCROLL, 30);
    EXPECT_EQ(box->GetTopRow(), 29);
    SendMessageA(b, WM_SIZE, 0, MAKELPARAM(480, 400));
    EXPECT_TRUE(Visible(scroll->GetHWND()));
    EXPECT_EQ(box->GetTopRow(), 29);

    // Grown until every row fits: the bar goes and the first row shows again.
    box->GetStringList()->Release();
    box->GetStringList()->initialize();
    Fill(box->GetStringList(), 5);
    MoveWindow(b, 150, 100, 480, 600, TRUE);
    PumpMessages();
    EXPECT_FALSE(Visible(scroll->GetHWND()));
    EXPECT_EQ(box->GetTopRow(), 0);
    box->HideDialog();
}
