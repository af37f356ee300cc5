// The canvas area's hover loop keeps the promises of a nested loop: a quit it takes is
// posted again, a handler that deletes the canvas while it runs ends it safely, and
// hiding the canvas ends it and lets the mouse go. And dropped files reach the drop
// element and the first drop target under the point.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include "CanvasWindow.h"
#include "Input.h"

using namespace canvastest;

TEST(AreaHoverLoop, AQuitTakenWhileHoveringIsPostedAgain)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    panel.Show(host, 50);
    HWND area = AreaWindow(*panel);
    // A move over no element starts the loop; the quit is the next message it takes.
    PostMessageA(area, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    PostQuitMessage(0);
    MSG m;
    ASSERT_TRUE(PeekMessageA(&m, area, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    DispatchMessageA(&m);  // returns once the loop has seen the quit
    EXPECT_TRUE(PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_NE(GetCapture(), area);
}

namespace {
Panel* g_doomed = nullptr;
void CALLBACK DeleteDoomed(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    DestroyWindow(g_doomed->GetHWND());
    delete g_doomed;
    g_doomed = nullptr;
}
}  // namespace

TEST(AreaHoverLoop, APanelDeletedByAHandlerWhileHoveringEndsTheLoop)
{
    TestHost host(400, 300);
    g_doomed = new Panel(300, 200);
    g_doomed->Show(host.hwnd(), 50);
    PumpMessages();
    HWND area = AreaWindow(*g_doomed);
    SetTimer(nullptr, 0, 20, DeleteDoomed);  // dispatched from inside the loop
    PostMessageA(area, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    EXPECT_TRUE(PumpUntil([] { return g_doomed == nullptr; }, 3000));
    EXPECT_FALSE(IsWindow(area));
}

namespace {
HWND g_shownIn = nullptr;
HWND g_hovered = nullptr;
bool g_heldWhileHidden = false;
void CALLBACK HideHost(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    ShowWindow(g_shownIn, SW_HIDE);
}
// Notes who holds the mouse, then moves the pointer off the area so that a loop still
// running ends.
void CALLBACK LookAtCapture(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_heldWhileHidden = GetCapture() == g_hovered;
    PostMessageA(g_hovered, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(-10), static_cast<WORD>(-10)));
}
}  // namespace

// A dialog closed while the pointer rests on its page: the hidden page must not keep the
// mouse, or the clicks meant for the window that now shows there would go to it.
TEST(AreaHoverLoop, HidingThePanelWhileHoveringLetsGoOfTheMouse)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    panel.Show(host, 50);
    g_shownIn = host.hwnd();
    g_hovered = AreaWindow(*panel);
    g_heldWhileHidden = true;
    SetTimer(nullptr, 0, 20, HideHost);        // both dispatched from inside the loop
    SetTimer(nullptr, 0, 200, LookAtCapture);
    PostMessageA(g_hovered, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    PumpUntil([] { return false; }, 400);
    EXPECT_FALSE(IsWindowVisible(g_hovered));
    EXPECT_FALSE(g_heldWhileHidden);
    EXPECT_NE(GetCapture(), g_hovered);
}

namespace {
// A drop of one file at a client point of `hwnd`, as the shell delivers it.
HDROP DropAt(HWND hwnd, POINT at, const char* path)
{
    size_t size = sizeof(DROPFILES) + std::strlen(path) + 2;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    drop->fNC = FALSE;
    drop->fWide = FALSE;
    std::strcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path);
    GlobalUnlock(memory);
    (void)hwnd;
    return static_cast<HDROP>(memory);
}

class DropCell : public Cell {
public:
    using Cell::Cell;
    LRESULT OnDropFiles(HWND, WPARAM wParam, LPARAM) override
    {
        char file[MAX_PATH] = {};
        DragQueryFileA(reinterpret_cast<HDROP>(wParam), 0, file, sizeof file);
        dropped = file;
        return 0;
    }
    std::string dropped;
};
}  // namespace

TEST(AreaDrops, ADropReachesTheDropElementAndOnlyTheFirstTargetUnderIt)
{
    TestHost host(400, 300);
    Shown<Panel> panel(300, 200);
    auto* first = panel->Add<DropCell>(RGB(1, 1, 1), 11, 11, 100, 100);
    auto* second = panel->Add<DropCell>(RGB(2, 2, 2), 51, 51, 100, 100);
    auto* whole = panel->Add<DropCell>(RGB(3, 3, 3), 201, 1, 50, 50);
    ZCanpusPanelXArea* area = panel->GetCanpusPanelArea();
    area->GetDropFileList()->AddZPanelControlWrapElement(first);
    area->GetDropFileList()->AddZPanelControlWrapElement(second);
    area->SetDropFileElm(whole);
    panel.Show(host, 50);
    SendMessageA(area->GetHWND(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(DropAt(area->GetHWND(), POINT{70, 70}, "C:\\in\\a.csv")), 0);
    EXPECT_EQ(first->dropped, "C:\\in\\a.csv");
    EXPECT_EQ(second->dropped, "");  // under the point too, but later in the list
    EXPECT_EQ(whole->dropped, "C:\\in\\a.csv");
}
