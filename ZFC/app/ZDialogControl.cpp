/*
 * Gives dialogs their window, their modal behaviour and, for the operate kind, a menu bar, status
 * bar and progress bar. Each dialog stores its base window in the first extra slot of its own
 * window, which is how a modal dialog finds the others of the same base. On creation it disables
 * the base and those siblings, remembers which ones it changed, and enables exactly these again
 * when destroyed. The parent is told of creation and destruction by WM_COMMAND. Operate dialogs
 * also hold a worker thread's handle, which is waited for before the progress bar is freed.
 */
#include "ZDialogControl.h"

#include "ZMenuBar.h"
#include "ZProgressBar.h"
#include "ZStatusBar.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"

namespace {
HINSTANCE InstanceOf(HWND parent)
{
    if (!parent) return GetModuleHandleA(nullptr);
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
}

bool OfThisProcess(HWND hwnd)
{
    // A handle that is no longer valid leaves pid at 0, which never matches this process, so the
    // answer is false.
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid == GetCurrentProcessId();
}

// Carries the search terms into the EnumWindows callback and the matches back out.
struct SiblingWalk {
    HWND base;
    HWND self;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectSiblingDialogs(HWND hwnd, LPARAM param)
{
    auto* walk = reinterpret_cast<SiblingWalk*>(param);
    // The kind of window is tested before its slot is read, because in a foreign window the slot
    // may be absent or hold something else.
    if (hwnd != walk->self && ZDialogControl::IsZDialogWindow(hwnd) &&
        GetWindowLongPtrA(hwnd, 0) == reinterpret_cast<LONG_PTR>(walk->base))
        walk->found.push_back(hwnd);
    // TRUE keeps the enumeration going; FALSE would stop it at this window.
    return TRUE;
}
}  // namespace

ZDialogControl::ZDialogControl(char* caption, int left, int top, int width, int height, HWND base)
    : ZControl(caption, left, top, width, height), icon(nullptr), modalFlag(0),
      parentWnd(nullptr), baseWnd(base)
{
    GetBackGroundC()->SetDefCr(0xEEEEEE);
}

ZDialogControl::~ZDialogControl() = default;

void ZDialogControl::Show(HWND parent, int id) { ShowDialog("zdialogcontrol", parent, id); }

void ZDialogControl::ShowDialog(const char* className, HWND parent, int id)
{
    // Set first, as the OnCreate handlers run during the creation and may read the id.
    SetId(id);
    SetHWND(CreateZDialogControlWindow(className, GetCaption(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       GetLeft(), GetTop(), GetWidth(), GetHeight(), parent, id,
                                       InstanceOf(parent), nullptr));
}

bool ZDialogControl::IsZDialogWindow(HWND hwnd)
{
    if (!hwnd || !IsWindow(hwnd) || !OfThisProcess(hwnd)) return false;
    // Slot 0 must have room for a pointer before anyone reads it; the 8 bytes requested at
    // registration are enough for a 64-bit one.
    if (GetClassLongPtrA(hwnd, GCL_CBWNDEXTRA) < static_cast<LONG_PTR>(sizeof(LONG_PTR)))
        return false;
    return GetWindowLongPtrA(hwnd, GWLP_WNDPROC) ==
           reinterpret_cast<LONG_PTR>(&ZControl::DispatchZControlWndProc);
}

HWND ZDialogControl::CreateZDialogControlWindow(const char* className, const char* windowName,
                                                DWORD style, int x, int y, int w, int h,
                                                HWND parent, UINT_PTR id, HINSTANCE inst,
                                                void* param)
{
    // Stored before the window exists, because OnCreate sends its notice to this parent while the
    // creation is still under way.
    parentWnd = parent;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DispatchZControlWndProc;
    wc.cbWndExtra = 8;
    wc.hInstance = inst;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = className;
    wc.hIconSm = GetCnIconsm();
    RegisterClassExA(&wc);  // fails harmlessly when the class already exists
    // The class is registered now, so the base's own registration below is a no-op and
    // the window gets the extra bytes; the base binds the object as for every window.
    (void)id;
    // Zero is passed in place of the id: for a window that is not a child, Windows takes that
    // argument as a menu handle. The id stays in the object through SetId.
    HWND hwnd = CreateZControlWindow(className, windowName, style, x, y, w, h, parent, 0, inst,
                                     param, CS_HREDRAW | CS_VREDRAW);
    if (!hwnd) return nullptr;
    // Written only after creation, so during WM_CREATE the slot is still zero and a sibling search
    // does not match this window.
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(baseWnd));
    if (modalFlag == 1) DisableForModal(hwnd);
    return hwnd;
}

void ZDialogControl::DisableForModal(HWND self)
{
    // Without a base there is nothing to look for, so a modal dialog then disables no window.
    if (!baseWnd) return;
    SiblingWalk walk{baseWnd, self, {}};
    // The base is added by hand, since the walk gathers only dialogs that name it in their slot.
    // With dialogs A and B on one base, opening C as modal disables the base, A and B but not C.
    if (IsWindow(baseWnd) && OfThisProcess(baseWnd)) walk.found.push_back(baseWnd);
    EnumWindows(CollectSiblingDialogs, reinterpret_cast<LPARAM>(&walk));
    for (HWND w : walk.found) {
        if (!IsWindowEnabled(w)) continue;  // someone else disabled it: theirs to enable
        EnableWindow(w, FALSE);
        disabledByMe.push_back(w);
    }
}

void ZDialogControl::EnableAfterModal()
{
    for (HWND w : disabledByMe)
        if (IsWindow(w)) EnableWindow(w, TRUE);
    // Emptied so that a second call changes nothing.
    disabledByMe.clear();
}

LRESULT ZDialogControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // SendMessage returns only after the parent has handled the notice. The handle travels in
    // lParam because the object's own may not be set yet.
    SendMessageA(parentWnd, WM_COMMAND, ZDIALOG_CREATED, reinterpret_cast<LPARAM>(hwnd));
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    return 0;
}

LRESULT ZDialogControl::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base and siblings take input again before the parent hears of the end, so its handler
    // can already work with them.
    if (modalFlag == 1) EnableAfterModal();
    SendMessageA(parentWnd, WM_COMMAND, ZDIALOG_DESTROYED, reinterpret_cast<LPARAM>(hwnd));
    // Clearing the slot keeps a later search from counting this dying window as a sibling.
    SetWindowLongPtrA(hwnd, 0, 0);
    return ZControl::OnDestroy(hwnd, wParam, lParam);
}

LRESULT ZDialogControl::OnQueriDragIcon(HWND, WPARAM, LPARAM) { return 0; }

// These controls are only objects here; OnCreate gives them their windows.
ZOperateDialog::ZOperateDialog(char* caption, int left, int top, int width, int height, HWND base)
    : ZDialogControl(caption, left, top, width, height, base),
      statusBar(new ZStatusBar(const_cast<char*>(""), 0, 0, 0, 0)),
      menuBar(new ZMenuBar(const_cast<char*>(""), 0, 0, 0, 0)),
      progressBar(new ZProgressBar(const_cast<char*>(""), 0, 0, 0, 0)), threadHandle(nullptr)
{
}

ZOperateDialog::~ZOperateDialog()
{
    DestroyOwnedWindow(statusBar);
    delete statusBar;
    DestroyOwnedWindow(menuBar);
    delete menuBar;
    // The flag drops before the wait, so a worker that follows it can finish, and the bar is
    // deleted only after the thread has ended.
    progressBar->IsThFlag(0);
    if (threadHandle) {
        WaitForSingleObject(threadHandle, INFINITE);
        CloseHandle(threadHandle);
    }
    DestroyOwnedWindow(progressBar);
    delete progressBar;
}

void ZOperateDialog::Show(HWND parent, int id) { ShowDialog("zoperatedialog", parent, id); }

LRESULT ZOperateDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    int id = static_cast<int>(GetId());
    statusBar->Show(hwnd, id + 1);
    menuBar->Show(hwnd, id + 2);
    // The progress bar is a child of the status bar, which must therefore be shown first. Sharing
    // the id does not clash, as the two have different parents.
    progressBar->Show(statusBar->GetHWND(), id + 1);
    ShowWindow(progressBar->GetHWND(), SW_HIDE);
    // The notice is sent here and not through the base's OnCreate, so it goes out once, after the
    // bars are made.
    SendMessageA(GetParentWnd(), WM_COMMAND, ZDIALOG_CREATED, reinterpret_cast<LPARAM>(hwnd));
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    return 0;
}

LRESULT ZOperateDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // The client area, not the outer size: the status bar must stay visible and follow
    // the user's resizing.
    RECT client;
    GetClientRect(hwnd, &client);
    int w = client.right;
    int h = client.bottom;
    menuBar->Move(0, 0, w, 25, 1);
    statusBar->Move(0, h - 25, w, 25, 1);
    // Measured inside the status bar: with a width of 600 it starts at 350 and ends at 460.
    progressBar->Move(statusBar->GetWidth() - 250, 2, 110, 10, 1);
    return 0;
}

void ZOperateDialog::Draw(HDC hdc, RECT* r)
{
    // The side lines leave out 25 at the top and bottom, the heights of the menu bar and status
    // bar.
    gdi::Line(hdc, POINT{r->left, r->top + 25}, POINT{r->left, r->bottom - 25}, 0x8A8A8A, 2);
    gdi::Line(hdc, POINT{r->right, r->top + 25}, POINT{r->right, r->bottom - 25}, 0xFFFFFF, 2);
}

// Does no work and returns at once, so a wait on its thread is short.
DWORD WINAPI ZProgressBarOperateThread(ZOperateDialog*) { return 0; }
