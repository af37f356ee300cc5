// The older dialog base as real top-level windows: its created and destroyed notices, and
// a modal dialog disabling and enabling again exactly the windows it should.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "Gallery.h"
#include "TestWindows.h"
#include "ZDialogControl.h"
#include "ZMenuBar.h"
#include "ZProgressBar.h"
#include "ZStatusBar.h"

namespace {

char* Text(const char* s) { return const_cast<char*>(s); }

// Sets the modal flag while the dialog has no window yet, since the base is disabled when the
// dialog is shown. The caller does the showing and keeps the object alive.
std::unique_ptr<ZDialogControl> Dialog(HWND base, int modal)
{
    auto d = std::make_unique<ZDialogControl>(Text("ダイアログ"), 50, 50, 300, 200, base);
    d->ModalDialog(modal);
    return d;
}

// A top-level window of this process with eight extra bytes that hold a base window,
// like a program's main window, but that is no framework dialog.
HWND LookAlike(HWND base)
{
    // A class name can be registered only once in a process, so repeated calls skip that step and
    // just create another window.
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.cbWndExtra = 8;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZTestLookAlike";
        RegisterClassExA(&wc);
        registered = true;
    }
    HWND h = CreateWindowExA(0, "ZTestLookAlike", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Offset 0 is also where a framework dialog keeps its base window, so only a real test of the
    // window's kind can tell the two apart.
    SetWindowLongPtrA(h, 0, reinterpret_cast<LONG_PTR>(base));
    return h;
}

class ZDialogControlTest : public testing::Test {
protected:
    TestHost base;      // the window the dialogs belong to, and their parent
    TestHost unrelated;
};

}  // namespace

TEST_F(ZDialogControlTest, ParentHearsCreationBeforeShowReturnsAndDestruction)
{
    // Counted relative to the start, because the process may already have other framework windows.
    int live = GetHandleCount();
    auto d = Dialog(base.hwnd(), 0);
    d->Show(base.hwnd(), 101);
    HWND dlg = d->GetHWND();
    ASSERT_NE(dlg, nullptr);
    auto created = base.received(WM_COMMAND);
    ASSERT_EQ(created.size(), 1u) << "sent during creation, not posted";
    EXPECT_EQ(created[0].wParam, static_cast<WPARAM>(ZDIALOG_CREATED));
    EXPECT_EQ(created[0].lParam, reinterpret_cast<LPARAM>(dlg));
    // For a window with a caption of its own, the parent given at creation becomes its owner, so
    // GetWindow is asked and not a child relation.
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), base.hwnd());
    EXPECT_TRUE(GetWindowLongA(dlg, GWL_STYLE) & WS_CAPTION);
    EXPECT_EQ(GetWindowLongPtrA(dlg, 0), reinterpret_cast<LONG_PTR>(base.hwnd()));
    EXPECT_TRUE(ZDialogControl::IsZDialogWindow(dlg));
    EXPECT_EQ(SendMessageA(dlg, WM_QUERYDRAGICON, 0, 0), 0);
    EXPECT_EQ(GetHandleCount(), live + 1);

    base.clear();
    DestroyWindow(dlg);
    auto destroyed = base.received(WM_COMMAND);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].wParam, static_cast<WPARAM>(ZDIALOG_DESTROYED));
    EXPECT_EQ(destroyed[0].lParam, reinterpret_cast<LPARAM>(dlg));
    // The dialog object still exists here: the count follows windows, not objects.
    EXPECT_EQ(GetHandleCount(), live);
}

TEST_F(ZDialogControlTest, ModalDialogDisablesItsBaseAndTheBasesOtherDialogsOnly)
{
    // These three windows have to exist before the modal dialog is shown, so that it has the
    // chance to disable each of them. Only the sibling is both a dialog and on the same base.
    auto sibling = Dialog(base.hwnd(), 0);
    sibling->Show(base.hwnd(), 1);
    auto foreignBase = Dialog(unrelated.hwnd(), 0);
    foreignBase->Show(unrelated.hwnd(), 2);
    HWND lookAlike = LookAlike(base.hwnd());

    auto modal = Dialog(base.hwnd(), 1);
    modal->Show(base.hwnd(), 3);
    EXPECT_FALSE(IsWindowEnabled(base.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(sibling->GetHWND()));
    EXPECT_TRUE(IsWindowEnabled(modal->GetHWND())) << "the new dialog stays enabled";
    EXPECT_TRUE(IsWindowEnabled(unrelated.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(foreignBase->GetHWND())) << "a dialog of another base";
    EXPECT_TRUE(IsWindowEnabled(lookAlike)) << "not a dialog, whatever its extra bytes hold";

    // A window disabled by someone else meanwhile stays disabled after the dialog.
    EnableWindow(unrelated.hwnd(), FALSE);
    DestroyWindow(modal->GetHWND());
    EXPECT_TRUE(IsWindowEnabled(base.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(sibling->GetHWND()));
    // The modal dialog never disabled this window, so it must not enable it either, even though it
    // was enabled when the dialog opened.
    EXPECT_FALSE(IsWindowEnabled(unrelated.hwnd()));
    EnableWindow(unrelated.hwnd(), TRUE);

    DestroyWindow(sibling->GetHWND());
    DestroyWindow(foreignBase->GetHWND());
    DestroyWindow(lookAlike);
}

TEST_F(ZDialogControlTest, NestedModalDialogsGiveBackOnlyWhatEachTook)
{
    auto first = Dialog(base.hwnd(), 1);
    first->Show(base.hwnd(), 1);
    // The base is already disabled when the second dialog opens, so the second takes only the
    // first dialog. On closing it gives back that one and leaves the base to the first.
    auto second = Dialog(base.hwnd(), 1);
    second->Show(base.hwnd(), 2);
    EXPECT_FALSE(IsWindowEnabled(base.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(first->GetHWND()));
    EXPECT_TRUE(IsWindowEnabled(second->GetHWND()));

    DestroyWindow(second->GetHWND());
    EXPECT_TRUE(IsWindowEnabled(first->GetHWND()));
    EXPECT_FALSE(IsWindowEnabled(base.hwnd())) << "the first dialog is still open";

    DestroyWindow(first->GetHWND());
    EXPECT_TRUE(IsWindowEnabled(base.hwnd()));
}

TEST_F(ZDialogControlTest, ModalDialogWithoutABaseDisablesNothing)
{
    // Both dialogs have a null base, which must not count as a base in common. The window passed
    // to Show is merely their parent and stays enabled as well.
    auto other = Dialog(nullptr, 0);
    other->Show(base.hwnd(), 1);
    auto modal = Dialog(nullptr, 1);
    modal->Show(base.hwnd(), 2);
    EXPECT_TRUE(IsWindowEnabled(base.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(other->GetHWND()));
    DestroyWindow(modal->GetHWND());
    DestroyWindow(other->GetHWND());
}

namespace {
// An operation dialog whose worker runs for a while, as derived dialogs start it.
class Working : public ZOperateDialog {
public:
    explicit Working(HWND base) : ZOperateDialog(Text("処理"), 40, 40, 400, 300, base) {}
    // Runs for 300 ms and sets the flag as its last act, so a destructor that did not wait would
    // be caught with the flag still 0.
    static DWORD WINAPI Work(LPVOID done)
    {
        Sleep(300);
        *static_cast<volatile LONG*>(done) = 1;
        return 0;
    }
    // The dialog gets the thread handle here, and this class does not close it. The const_cast
    // drops volatile just for the LPVOID parameter; Work puts it back before writing.
    void StartWork(volatile LONG* done)
    {
        SetThreadHandle(CreateThread(nullptr, 0, Work, const_cast<LONG*>(done), 0, nullptr));
    }
};

// Gives a child's place in its own parent's client area. For the progress bar that is the status
// bar, not the dialog.
RECT ChildRect(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}
}  // namespace

TEST_F(ZDialogControlTest, OperateDialogLaysOutItsBarsInTheClientArea)
{
    ZOperateDialog d(Text("出力"), 40, 40, 400, 300, base.hwnd());
    d.Show(base.hwnd(), 100);
    HWND dlg = d.GetHWND();
    ASSERT_NE(dlg, nullptr);
    auto created = base.received(WM_COMMAND);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].wParam, static_cast<WPARAM>(ZDIALOG_CREATED));

    HWND status = d.GetStatusBar()->GetHWND();
    HWND menu = d.GetMenuBar()->GetHWND();
    HWND progress = d.GetProgressBar()->GetHWND();
    // The dialog was shown with id 100 and its bars follow with 101 and 102. The progress bar may
    // repeat 101 because it has a different parent.
    EXPECT_EQ(GetDlgCtrlID(status), 101);
    EXPECT_EQ(GetDlgCtrlID(menu), 102);
    EXPECT_EQ(GetParent(progress), status);
    EXPECT_EQ(GetDlgCtrlID(progress), 101);
    EXPECT_FALSE(IsWindowVisible(progress));

    RECT client;
    // The caption and borders take part of the 400 x 300, so the expected places are worked out
    // from the client area and not from the window size.
    GetClientRect(dlg, &client);
    RECT m = ChildRect(menu);
    EXPECT_EQ(m.left, 0);
    EXPECT_EQ(m.top, 0);
    EXPECT_EQ(m.right, client.right);
    EXPECT_EQ(m.bottom, 25);
    RECT s = ChildRect(status);
    EXPECT_EQ(s.top, client.bottom - 25) << "the status bar stays inside the client area";
    EXPECT_EQ(s.bottom, client.bottom);
    EXPECT_EQ(s.right, client.right);
    RECT p = ChildRect(progress);
    // Starting 250 from the right edge and 110 wide, the bar leaves 140 free to its right; from 2
    // to 12 it fits in the status bar's height of 25.
    EXPECT_EQ(p.left, client.right - 250);
    EXPECT_EQ(p.top, 2);
    EXPECT_EQ(p.right - p.left, 110);
    EXPECT_EQ(p.bottom - p.top, 10);
    // Half way down lies between the menu bar and the status bar, where the dialog's own painting
    // shows.
    EXPECT_EQ(ClientPixel(dlg, 0, client.bottom / 2), RGB(0x8A, 0x8A, 0x8A)) << "left line";
    d.GetStatusBar()->SetCaption(Text("出力しました"));
    EXPECT_TRUE(SaveGallery("ZOperateDialog", dlg));

    // The user makes the dialog larger: the bars follow.
    SetWindowPos(dlg, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    // Read again, as the rectangle from before the resize is out of date and each bar is measured
    // from the new edges.
    GetClientRect(dlg, &client);
    EXPECT_EQ(ChildRect(status).top, client.bottom - 25);
    EXPECT_EQ(ChildRect(menu).right, client.right);
    EXPECT_EQ(ChildRect(progress).left, client.right - 250);

    base.clear();
    DestroyWindow(dlg);
    auto destroyed = base.received(WM_COMMAND);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].wParam, static_cast<WPARAM>(ZDIALOG_DESTROYED));
}

TEST_F(ZDialogControlTest, OperateDialogWaitsForItsWorkerBeforeItGoes)
{
    // Declared before the dialog, because the worker writes to it and it has to outlive the
    // thread.
    volatile LONG done = 0;
    auto d = std::make_unique<Working>(base.hwnd());
    d->ModalDialog(1);
    d->Show(base.hwnd(), 100);
    EXPECT_FALSE(IsWindowEnabled(base.hwnd()));
    d->StartWork(&done);
    // The worker is still asleep when the window goes. The base is checked before the object is
    // deleted, so its release cannot depend on the destructor.
    DestroyWindow(d->GetHWND());
    EXPECT_TRUE(IsWindowEnabled(base.hwnd()));
    // Runs the destructor at a known point, so the flag can be read straight after it.
    d.reset();
    EXPECT_EQ(done, 1) << "the destructor returned before the worker ended";
}

TEST(ZOperateDialogThread, EndsAtOnce)
{
    // Started without a bar: the routine has to end normally on a null argument.
    HANDLE h = CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(ZProgressBarOperateThread),
                            nullptr, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, 2000), WAIT_OBJECT_0);
    // Begins with a value other than 0, so a failed query is not mistaken for a clean exit code.
    // The wait above has to come first, since a running thread would report STILL_ACTIVE.
    DWORD code = 99;
    GetExitCodeThread(h, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(h);
}
