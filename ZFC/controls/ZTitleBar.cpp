/*
 * Title bars built up in layers, and a separate pop-up panel. The plain bar paints an icon and a
 * caption; the next one drags its parent window by the grabbed point and reports a drop on an exit
 * area. The application bar adds items to minimise, maximise, close and restore, whose clicks
 * arrive in OnCommand and act on the parent window. The last layer puts a tab strip and a file
 * name between the caption's place and those items. Positions come from chrome::TitleItemLayout
 * both when sizing and when drawing, which keeps text and items apart.
 */
#include "ZTitleBar.h"

#include <shlwapi.h>

#include <cstring>

#include "ZControlList.h"
#include "ZDrawIconItem.h"
#include "ZSjisText.h"
#include "ZTabControlX.h"
#include "core/ChromeLayout.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/ZLibraryState.h"

namespace {
constexpr COLORREF kCaptionGrey = 0x777777;
constexpr UINT kCaptionFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
constexpr int kIconSize = 24;
constexpr int kCaptionGap = 4;  // between the caption's end and the window items

// The casts keep the sign, since a captured mouse reports points left of or above the bar: 0xFFF6
// becomes -10.
POINT ClientPoint(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

POINT OnScreen(HWND hwnd, LPARAM lParam)
{
    POINT p = ClientPoint(lParam);
    ClientToScreen(hwnd, &p);
    return p;
}
}  // namespace

ZTitleBar::ZTitleBar(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    Fontable* f = GetFontable();
    f->GetFontC()->SetDefCr(kCaptionGrey);
    f->SetLeftIndent(5);
    f->SetFontSize(10);
    f->SetFormat(kCaptionFormat);
    f->SetVIchi(4);
    f->SetHIchi(0);
    DefIconLeft = 2;
    DefIconTop = 2;
    DefIconWidth = kIconSize;
    DefIconHeight = kIconSize;
}

void ZTitleBar::Show(HWND parent, int id) { ShowAs("ztitlebar", parent, id); }

void ZTitleBar::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE, parent, id));
}

void ZTitleBar::Draw(HDC hdc, RECT* rect)
{
    const Fontable* f = GetFontable();
    RECT text = *rect;
    text.left += f->GetLeftIndent();
    if (DefIcon) {
        DrawIconEx(hdc, DefIconLeft, DefIconTop, DefIcon, DefIconWidth, DefIconHeight, 0, nullptr,
                   DI_NORMAL);
        // With an icon the caption starts behind it. The constructor's values give 5 + 2 + 24 =
        // 31, against 5 from the edge without an icon.
        text.left = f->GetLeftIndent() + DefIconLeft + DefIconWidth;
    }
    gdi::Font font(f->CreateFontFor(hdc));
    gdi::Text(hdc, GetCaption(), text, f->GetFormat(), font.get(), f->GetFontC()->GetDefCr(),
              f->GetMojiBKMode());
}

ZMoveTitleBar::ZMoveTitleBar(char* caption, int left, int top, int width, int height)
    : ZTitleBar(caption, left, top, width, height), ArrowCursor(LoadCursorA(nullptr, IDC_ARROW))
{
}

void ZMoveTitleBar::Show(HWND parent, int id) { ShowAs("zmovetitlebar", parent, id); }

// Takes a screen point, as the exit rectangles are kept in screen coordinates; a point on a
// rectangle's border does not count.
bool ZMoveTitleBar::InsideExit(POINT onScreen) const
{
    return chrome::StrictlyInside(ExitRc1, onScreen) || chrome::StrictlyInside(ExitRc2, onScreen);
}

LRESULT ZMoveTitleBar::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    SetFocus(hwnd);
    POINT at = ClientPoint(lParam);
    // The grabbed point is kept in the bar's own coordinates; OnMouseMove converts it to the
    // window's on each move.
    ClickptLeftIndent = at.x;
    ClickptTopIndent = at.y;
    // The exit window's place is read once per press, so a window that moves during the drag is
    // still tested at its old place. Without a live exit window the previous rectangle stays.
    if (ExitHWND && IsWindow(ExitHWND)) GetWindowRect(ExitHWND, &ExitRc1);
    // The capture keeps moves and the release coming to the bar when the pointer gets ahead of the
    // window.
    SetCapture(hwnd);
    return 0;
}

LRESULT ZMoveTitleBar::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!(wParam & MK_LBUTTON)) {
        HoverWithoutButton(hwnd, ClientPoint(lParam));
        return 0;
    }
    if (GetCapture() != hwnd) SetCapture(hwnd);
    HWND window = GetParent(hwnd);
    POINT pointer = OnScreen(hwnd, lParam);
    if (window) {
        // The grabbed point in the window's own coordinates: a bar that lies inside its
        // window's frame keeps that offset, so the point does not jump at the first move.
        RECT frame;
        GetWindowRect(window, &frame);
        POINT barOrigin{0, 0};
        ClientToScreen(hwnd, &barOrigin);
        // With the bar's origin at 108, the frame's left at 100 and a press at x 20 in the bar,
        // the grab is 20 + 108 - 100 = 28 from the window's left.
        POINT grab{ClickptLeftIndent + barOrigin.x - frame.left,
                   ClickptTopIndent + barOrigin.y - frame.top};
        POINT corner = chrome::DragCorner(pointer, grab);
        RECT client;
        GetClientRect(window, &client);
        MoveWindow(window, corner.x, corner.y, client.right, client.bottom, TRUE);
    }
    HCURSOR moveCursor = ZfcState().moveCursor;
    // Shows that letting go here would count as a drop. If no move cursor is loaded the arrow
    // stays.
    SetCursor(InsideExit(pointer) && moveCursor ? moveCursor : ArrowCursor);
    return 0;
}

// Holds the capture while the pointer is over the bar, so that the first move outside still
// arrives here and can release it. Without that the bar would not learn that the pointer had left.
void ZMoveTitleBar::HoverWithoutButton(HWND hwnd, POINT at)
{
    SetCursor(ArrowCursor);
    RECT client;
    GetClientRect(hwnd, &client);
    bool over = at.x >= 0 && at.y >= 0 && at.x <= client.right && at.y <= client.bottom;
    if (!over) {
        if (GetCapture() == hwnd) ReleaseCapture();
    } else if (GetCapture() != hwnd) {
        SetCapture(hwnd);
    }
}

LRESULT ZMoveTitleBar::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetCursor(ArrowCursor);
    // The screen point is worked out before the hover rule runs and the command is sent, and
    // nothing of the bar is used after the send.
    POINT pointer = OnScreen(hwnd, lParam);
    // The capture follows the hover rule once the button is up.
    HoverWithoutButton(hwnd, ClientPoint(lParam));
    (void)wParam;
    if (InsideExit(pointer))
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZTITLEBAR_EXIT_DROP,
                     reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

ZApplicationTitleBar::ZApplicationTitleBar(char* caption, int left, int top, int width, int height)
    : ZMoveTitleBar(caption, left, top, width, height),
      MinimumButton(std::make_unique<ZMinimumWindowItem>(const_cast<char*>(""), 0, 0, 0, 0)),
      MaximumButton(std::make_unique<ZMaximumWindowItem>(const_cast<char*>(""), 0, 0, 0, 0)),
      CloseButton(std::make_unique<ZCloseWindowItem>(const_cast<char*>(""), 0, 0, 0, 0)),
      RestoreButton(std::make_unique<ZRestoreWindowItem>(const_cast<char*>(""), 0, 0, 0, 0)),
      ButtonList(std::make_unique<ZControlList>())
{
    // The list gets plain pointers; the unique_ptr members remain the owners.
    ButtonList->AddControl(MinimumButton.get());
    ButtonList->AddControl(MaximumButton.get());
    ButtonList->AddControl(CloseButton.get());
    ButtonList->AddControl(RestoreButton.get());
}

ZApplicationTitleBar::~ZApplicationTitleBar()
{
    // Each item's window is destroyed before the object behind it, so no window is left whose
    // control has gone.
    DestroyOwnedWindow(MinimumButton.get());
    MinimumButton.reset();
    DestroyOwnedWindow(MaximumButton.get());
    MaximumButton.reset();
    DestroyOwnedWindow(CloseButton.get());
    CloseButton.reset();
    DestroyOwnedWindow(RestoreButton.get());
    RestoreButton.reset();
    ButtonList.reset();
}

void ZApplicationTitleBar::Show(HWND parent, int id) { ShowAs("zapplicationtitlebar", parent, id); }

// Stores the rectangle that the restore item later returns to. Call it only while the window has
// its normal size, or that size is lost; a null window leaves the old value.
void ZApplicationTitleBar::NoteWindowRect(HWND window)
{
    if (window) GetWindowRect(window, &RestoreRc);
}

// There is no flag for this state: a visible restore item means maximised. The style bit is read
// rather than IsWindowVisible, which would also say no whenever a parent window is hidden.
bool ZApplicationTitleBar::Maximised() const
{
    HWND restore = RestoreButton->GetHWND();
    return restore && (GetWindowLongPtrA(restore, GWL_STYLE) & WS_VISIBLE);
}

LRESULT ZApplicationTitleBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    MinimumButton->Show(hwnd, ZWINDOWITEM_MINIMUM);
    MaximumButton->Show(hwnd, ZWINDOWITEM_MAXIMUM);
    CloseButton->Show(hwnd, ZWINDOWITEM_CLOSE);
    RestoreButton->Show(hwnd, ZWINDOWITEM_RESTORE);
    // Show creates the item visible, so it is hidden at once; the bar must start in the state that
    // Maximised() reads as normal.
    ShowWindow(RestoreButton->GetHWND(), SW_HIDE);
    NoteWindowRect(GetParent(hwnd));
    return 0;
}

LRESULT ZApplicationTitleBar::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT client;
    GetClientRect(hwnd, &client);
    chrome::TitleItems items = chrome::TitleItemLayout(client.right);
    auto place = [](ZControl* c, const chrome::Place& p) { c->Move(p.x, p.y, p.w, p.h, TRUE); };
    place(MinimumButton.get(), items.minimum);
    place(MaximumButton.get(), items.maximum);
    place(RestoreButton.get(), items.restore);
    place(CloseButton.get(), items.close);
    return 0;
}

void ZApplicationTitleBar::Draw(HDC hdc, RECT* rect)
{
    if (!rect) return;
    RECT text = *rect;
    // Cuts the caption off 4 pixels before the minimise item: with that item at x 300 the text
    // ends at 296 and gets its ellipsis there.
    text.right = chrome::TitleItemLayout(rect->right).minimum.x - kCaptionGap;
    ZTitleBar::Draw(hdc, &text);
}

LRESULT ZApplicationTitleBar::OnCommand(HWND hwnd, WPARAM wParam, LPARAM)
{
    // The item was clicked: its hover look goes before the window changes under it.
    auto calm = [](ZDrawIconItem* item) {
        item->isMouseOver(0);
        if (item->GetHWND()) InvalidateRect(item->GetHWND(), nullptr, FALSE);
    };
    HWND window = GetParent(hwnd);
    // lParam carries this bar's address in place of the pointer position a system command usually
    // has, so a handler in the parent must not read it as coordinates.
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    switch (LOWORD(wParam)) {
    case ZWINDOWITEM_MINIMUM:
        calm(MinimumButton.get());
        // While maximised the rectangle to restore to stays the one from before.
        if (!Maximised()) NoteWindowRect(window);
        SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, self);
        break;
    case ZWINDOWITEM_MAXIMUM: {
        calm(MaximumButton.get());
        // Has to come before the restore item is shown, because from then on Maximised() is true
        // and the normal rectangle would not be stored.
        if (!Maximised()) NoteWindowRect(window);
        ShowWindow(RestoreButton->GetHWND(), SW_SHOW);
        ShowWindow(MaximumButton->GetHWND(), SW_HIDE);
        RECT work{};
        // The work area is that of the primary monitor, without the taskbar. The window is merely
        // moved to fill it, so Windows itself does not regard it as maximised.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        if (window)
            MoveWindow(window, work.left, work.top, work.right - work.left, work.bottom - work.top,
                       TRUE);
        break;
    }
    case ZWINDOWITEM_CLOSE:
        calm(CloseButton.get());
        SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, self);
        break;
    case ZWINDOWITEM_RESTORE:
        calm(RestoreButton.get());
        // Swapping the two items also switches Maximised() back to false.
        ShowWindow(RestoreButton->GetHWND(), SW_HIDE);
        ShowWindow(MaximumButton->GetHWND(), SW_SHOW);
        // MoveWindow wants a size, so the stored edges are subtracted: 100, 80, 900, 680 gives 800
        // by 600 at 100, 80.
        if (window)
            MoveWindow(window, RestoreRc.left, RestoreRc.top, RestoreRc.right - RestoreRc.left,
                       RestoreRc.bottom - RestoreRc.top, TRUE);
        break;
    default: break;
    }
    return 0;
}

// Unlike ZMoveTitleBar, this bar does not hold the capture while hovering: its items are child
// windows and would get no mouse messages while the bar had it.
void ZApplicationTitleBar::HoverWithoutButton(HWND hwnd, POINT)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    if (GetCapture() == hwnd) ReleaseCapture();
}

// ---- ZTabHaveApplicationTitleBar ----

namespace {
constexpr COLORREF kBottomLineGrey = 0xE0E0E0;
constexpr int kTabStripTop = 6;
constexpr int kTabStripHeight = 25;
constexpr int kFileNameSize = 9;
constexpr int kFileNameGap = 10;  // between the file name and the minimise item
constexpr int kTabStripId = 1;
}  // namespace

ZTabHaveApplicationTitleBar::ZTabHaveApplicationTitleBar(char* caption, int left, int top,
                                                         int width, int height)
    : ZApplicationTitleBar(caption, left, top, width, height),
      TabControl(std::make_unique<ZTabControlX>(const_cast<char*>(""), 0, 0, 0, 0))
{
    GetPenC()->SetDefCr(kBottomLineGrey);
    TabControl->GetPenC()->SetDefCr(kBottomLineGrey);
    // Drops the five default tabs a new strip comes with, before any of them has a window.
    TabControl->GetList()->Release();  // the owner gives the tabs
}

ZTabHaveApplicationTitleBar::~ZTabHaveApplicationTitleBar()
{
    DestroyOwnedWindow(TabControl.get());
    TabControl.reset();
}

void ZTabHaveApplicationTitleBar::Show(HWND parent, int id)
{
    ShowAs("ZTabHaveApplicationTitleBar", parent, id);
}

// A null name clears the text, and Draw then leaves the file name out. The repaint erases the
// background, since a shorter name would leave parts of the longer one standing.
void ZTabHaveApplicationTitleBar::SetFileName(const char* name)
{
    sjis::Copy(FileName, sizeof FileName, name ? name : "");
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}

// Gives the right edge of the last visible tab in list order, or 0 without one. It reads positions
// Layout has set: three tabs of 70 from 0 reach 210, or 140 with one of them hidden.
int ZTabHaveApplicationTitleBar::TabsReach() const
{
    int reach = 0;
    for (ZListXElement* e = TabControl->GetList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* tab = static_cast<ZTabX*>(e);
        if (!tab->isHidden()) reach = tab->GetLeft() + tab->GetWidth();
    }
    return reach;
}

LRESULT ZTabHaveApplicationTitleBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZApplicationTitleBar::OnCreate(hwnd, wParam, lParam);
    TabControl->Show(hwnd, kTabStripId);
    return 0;
}

LRESULT ZTabHaveApplicationTitleBar::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZApplicationTitleBar::OnSize(hwnd, wParam, lParam);
    RECT client;
    GetClientRect(hwnd, &client);
    // The strip lays its tabs out when it is sized; the reach is measured after that.
    TabControl->Move(client.left + TabConLeft, client.top + kTabStripTop, TabControl->GetWidth(),
                     kTabStripHeight, TRUE);
    // Called outright because a move that keeps the size brings no WM_SIZE, and the tabs may have
    // changed since the last layout.
    TabControl->Layout();
    // The strip is narrowed to its tabs, so the bar beyond them stays free for dragging and for
    // the file name.
    TabControl->Move(client.left + TabConLeft, client.top + kTabStripTop, TabsReach(),
                     kTabStripHeight, TRUE);
    return 0;
}

void ZTabHaveApplicationTitleBar::Draw(HDC hdc, RECT* rect)
{
    const RECT client = *rect;
    ZApplicationTitleBar::Draw(hdc, rect);
    if (FileName[0]) {
        // A copy, so the smaller size for the file name does not reach the caption's font.
        Fontable small = *GetFontable();
        small.SetFontSize(kFileNameSize);
        RECT text = client;
        // The name has the room from the strip's end to 10 pixels before the minimise item and is
        // set against the right side, with an ellipsis when it is too long.
        text.left = TabConLeft + TabControl->GetWidth();
        text.right = chrome::TitleItemLayout(client.right).minimum.x - kFileNameGap;
        gdi::Font font(small.CreateFontFor(hdc));
        gdi::Text(hdc, FileName, text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_RIGHT,
                  font.get(), small.GetFontC()->GetDefCr(), small.GetMojiBKMode());
    }
    gdi::Line(hdc, {0, client.bottom - 1}, {client.right, client.bottom - 1},
              GetPenC()->GetDefCr());
}

ZTopPanel::ZTopPanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    SetFilePath("aplitop.gif");
}

// A relative path is taken from the program's folder, not the current directory. On null, on a
// path of MAX_PATH characters or more, or on any failure below, FilePath keeps its old value, as
// it is written last.
void ZTopPanel::SetFilePath(const char* path)
{
    if (!path || std::strlen(path) >= MAX_PATH) return;
    char full[MAX_PATH] = {};
    if (PathIsRelativeA(path)) {
        char folder[MAX_PATH] = {};
        DWORD n = GetModuleFileNameA(nullptr, folder, sizeof folder);
        // A result equal to the buffer size means the module's path was cut off, so it is refused
        // like a failure.
        if (n == 0 || n >= sizeof folder) return;
        PathRemoveFileSpecA(folder);
        if (!PathCombineA(full, folder, path)) return;
    } else {
        std::strcpy(full, path);
    }
    std::strcpy(FilePath, full);
}

void ZTopPanel::Show(HWND owner, int id)
{
    // The id is stored in the control because a pop-up window, unlike a child, has no id of its
    // own; the 0 in the call stands in its place.
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("ZTopPanel", GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(),
                                 GetTop(), GetWidth(), GetHeight(), owner, 0, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT ZTopPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    return 0;
}

LRESULT ZTopPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    return 0;
}

LRESULT ZTopPanel::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    // Commands go on to the listener unchanged and are dropped when there is no listener or it has
    // no window.
    if (Listener && Listener->GetHWND())
        SendMessageA(Listener->GetHWND(), WM_COMMAND, wParam, lParam);
    return 0;
}
