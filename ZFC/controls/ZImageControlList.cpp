/*
 * Builds a horizontally scrolling strip in which each picture has its own child window. The viewer
 * owns a linked list of elements, a panel that is their parent window and a scroll bar, and it
 * scrolls by moving the panel sideways. Elements track hover and selection and report them by
 * WM_COMMAND to the panel, which passes them to the viewer; the viewer handles the scroll bar's
 * messages and passes the rest on. After elements are added with CreateElm, ShowImageControlList
 * gives them positions and windows.
 */
#include "ZImageControlList.h"

#include <windowsx.h>

#include "ZGDIImage.h"
#include "ZImageList.h"
#include "ZScrollControl.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "imaging/StripSteps.h"

namespace {
constexpr COLORREF kStripGround = 0x202020;
constexpr COLORREF kHoverGround = 0x3A3A3A;
constexpr COLORREF kSelectedGround = 0x674734;
// The control constructors take a non-const char*, which a string literal cannot bind to, so they
// get this writable buffer that lives as long as the program.
char* Empty()
{
    static char empty[] = "";
    return empty;
}
}  // namespace

// --- Element --------------------------------------------------------------------------------

ZGDIImageControlElement::ZGDIImageControlElement(char* caption, int left, int top, int width,
                                                 int height)
    : ZStateControl(caption, left, top, width, height),
      Image(new ZGDIImageUserComment(Empty(), 0, 0, 0, 0))
{
    Colorable* ground = GetBackGroundC();
    ground->SetDefCr(kStripGround);
    ground->SetOverCr(kHoverGround);
    ground->SetSelectCr(kSelectedGround);
    ground->SetOnLbtDownCr(kStripGround);
}

ZGDIImageControlElement::~ZGDIImageControlElement()
{
    // The picture's window goes while its object still exists, so messages sent during destruction
    // find a live object.
    DestroyOwnedWindow(Image);
    delete Image;
}

void ZGDIImageControlElement::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zgdiimagecontrolelement", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZGDIImageControlElement::SetszFile(const char* path)
{
    // A null path is stored as empty text. The picture is given the stored copy, not the argument,
    // so both hold the same path.
    sjis::Copy(szFile, sizeof szFile, path ? path : "");
    Image->SetszFile(szFile);
}

void ZGDIImageControlElement::Draw(HDC hdc, RECT* rect)
{
    gdi::Fill(hdc, *rect, StateBackColour());
}

LRESULT ZGDIImageControlElement::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZStateControl::OnCreate(hwnd, wParam, lParam);
    // The picture is a child of this element, so it can be shown only once this window exists.
    Image->Show(hwnd, 1);
    return 0;
}

LRESULT ZGDIImageControlElement::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZStateControl::OnSize(hwnd, wParam, lParam);
    // The rectangle depends on the width alone. RepaintAroundPicture uses the same function, which
    // keeps the area it leaves out equal to the picture's real place.
    const RECT r = strip::PictureRectFor(LOWORD(lParam));
    Image->Move(r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
    return 0;
}

// Subtracts the picture's rectangle from the client area and invalidates the frame that is left,
// so a change of hover or selection does not redraw the picture. InvalidateRgn does not take over
// the region, so both wrappers still own theirs.
void ZGDIImageControlElement::RepaintAroundPicture(HWND hwnd)
{
    RECT client;
    GetClientRect(hwnd, &client);
    gdi::Region around(CreateRectRgnIndirect(&client));
    const RECT r = strip::PictureRectFor(client.right);
    gdi::Region picture(CreateRectRgnIndirect(&r));
    CombineRgn(around.get(), around.get(), picture.get(), RGN_DIFF);
    InvalidateRgn(hwnd, around.get(), FALSE);
}

LRESULT ZGDIImageControlElement::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The old value is kept because the flag is overwritten below. It tells a real enter or leave
    // from a move within the element, and just those repaint.
    const int was = isMouseOver();
    if (wParam & MK_LBUTTON) {
        // A press is under way: the capture stays for the button-up.
        isMouseOver(0);
        return 0;
    }
    RECT client;
    GetClientRect(hwnd, &client);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    if (x >= 0 && x <= client.right && y >= 0 && y <= client.bottom) {
        isMouseOver(1);
        // Capture keeps the moves coming after the cursor has left, which is how the code below
        // gets to see the leave.
        if (GetCapture() != hwnd) SetCapture(hwnd);
        if (!was) {
            RepaintAroundPicture(hwnd);
            // The code travels in wParam and the element's address in lParam. The listener message
            // in OnLButtonUp differs: it carries the control id and the window handle.
            SendMessageA(GetParent(hwnd), WM_COMMAND, ZIMAGE_ENTERED,
                         reinterpret_cast<LPARAM>(this));
        }
        return 0;
    }
    isMouseOver(0);
    if (was) RepaintAroundPicture(hwnd);
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT ZGDIImageControlElement::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (GetCapture() == hwnd) ReleaseCapture();
    RECT client;
    GetClientRect(hwnd, &client);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    // The bounds are strict: in a client area 100 wide a release counts from x = 1 to x = 99.
    if (x > 0 && x < client.right && y > 0 && y < client.bottom) {
        const int was = isSelect();
        Statable::isSelect(!was);
        SendMessageA(GetParent(hwnd), WM_COMMAND, was ? ZIMAGE_UNSELECTED : ZIMAGE_SELECTED,
                     reinterpret_cast<LPARAM>(this));
        if (ZControl* listener = GetListener(); listener && listener->GetHWND()) {
            SendMessageA(listener->GetHWND(), WM_COMMAND, GetId(), reinterpret_cast<LPARAM>(hwnd));
        }
    }
    // A handler may have destroyed this window during the sends, so the handle is tested before
    // any repaint.
    if (IsWindow(hwnd)) RepaintAroundPicture(hwnd);
    return 0;
}

// --- List -----------------------------------------------------------------------------------

ZGDIImageList::ZGDIImageList() : head(new ZGDIImageControlElement(Empty(), 0, 0, 0, 0)), last(head)
{
}

ZGDIImageList::~ZGDIImageList()
{
    Release();
    delete head;
}

// Frees the elements but not the head, and leaves last, count and the head's link as they were. A
// caller that goes on using the list must call initialize next.
void ZGDIImageList::Release()
{
    ZGDIImageControlElement* e = head->GetNextElement();
    while (e) {
        ZGDIImageControlElement* next = e->GetNextElement();
        DestroyOwnedWindow(e);
        delete e;
        e = next;
    }
}

// Resets the links without freeing anything, so elements still in the list must have been released
// before.
void ZGDIImageList::initialize()
{
    head->SetNextElement(nullptr);
    last = head;
    count = 0;
}

// Appends at the end; the list owns the element. It has no window until the viewer's OnCreate or
// LayOut(true) shows it.
ZGDIImageControlElement* ZGDIImageList::CreateElm(const char* path)
{
    auto* e = new ZGDIImageControlElement(Empty(), 0, 0, 0, 0);
    e->SetszFile(path);
    e->SetPrevElement(last);
    last->SetNextElement(e);
    last = e;
    ++count;
    return e;
}

// Numbers start at 1: with a count of 3, n = 1 is the element after the head, n = 3 takes two more
// steps, and 0 or 4 gives null.
ZGDIImageControlElement* ZGDIImageList::GetIndexElement(int n)
{
    if (n < 1 || n > count) return nullptr;
    ZGDIImageControlElement* e = head->GetNextElement();
    for (int i = 1; e && i < n; ++i)
        e = e->GetNextElement();
    return e;
}

// --- Panel and viewer -------------------------------------------------------------------------

ZGDIImageControlPanel::ZGDIImageControlPanel(char* caption, int left, int top, int width,
                                             int height)
    : ZControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(kStripGround);
}

void ZGDIImageControlPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zimagecontrolpanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZGDIImageControlPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT ZGDIImageControlPanel::OnRButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_RBUTTONDOWN, wParam, lParam);
}

ZImageControlListViewer::ZImageControlListViewer(char* caption, int left, int top, int width,
                                                 int height)
    : ZControl(caption, left, top, width, height)
{
    char bar[] = "horizonscroll";
    HorizonScroll = new ZHorizonScroll(bar, 0, 0, 0, 17);
    GDIImageList = new ZGDIImageList;
    Panel = new ZGDIImageControlPanel(Empty(), 0, 0, 0, 0);
    GetBackGroundC()->SetDefCr(kStripGround);
}

ZImageControlListViewer::~ZImageControlListViewer()
{
    // The elements go first because their windows are children of the panel's window. Destroying
    // the panel first would take those windows away under live element objects.
    delete GDIImageList;
    DestroyOwnedWindow(Panel);
    delete Panel;
    DestroyOwnedWindow(HorizonScroll);
    delete HorizonScroll;
}

void ZImageControlListViewer::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zimagecontrollistviewer", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZImageControlListViewer::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnCreate(hwnd, wParam, lParam);
    HorizonScroll->Show(hwnd, ZIMAGE_SCROLL_ID);
    Panel->Show(hwnd, 1);
    // Elements may have been added before the viewer had a window; they get theirs now, after the
    // panel that is their parent.
    for (ZGDIImageControlElement* e = GDIImageList->GetFirstElement(); e; e = e->GetNextElement()) {
        e->Show(Panel->GetHWND(), 1);
    }
    return 0;
}

// Places the elements from left to right in columns of equal width: three of width 150 stand at 0,
// 150 and 300 and make the panel 450 wide. With show set each one is sized and shown; otherwise
// only existing windows move, though an element without one still takes up its column.
void ZImageControlListViewer::LayOut(bool show)
{
    const int width = strip::ElementWidthFor(GetHeight());
    int x = 0;
    for (ZGDIImageControlElement* e = GDIImageList->GetFirstElement(); e; e = e->GetNextElement()) {
        if (show) {
            // Show takes no size, so the geometry is stored in the element first.
            e->SetLeft(x);
            e->SetWidth(width);
            e->SetHeight(Panel->GetHeight());
            e->Show(Panel->GetHWND(), 1);
        } else if (e->GetHWND()) {
            e->Move(x, 0, width, Panel->GetHeight(), 1);
        }
        x += width;
    }
    // The panel takes its new width now: left at its old width (zero at first) it
    // would hide every element until the next resize.
    if (Panel->GetHWND()) {
        Panel->Move(Panel->GetLeft(), 0, x, Panel->GetHeight(), 1);
    } else {
        Panel->SetWidth(x);
    }
    // The scroll range is the whole strip in pixels, held at 1 or more so that an empty list does
    // not give a zero range.
    HorizonScroll->SetMaxRimit(x < 1 ? 1 : x);
}

LRESULT ZImageControlListViewer::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnSize(hwnd, wParam, lParam);
    const int w = LOWORD(lParam), h = HIWORD(lParam);
    SetWidth(w);
    // LayOut derives the column width from the stored height and copies the panel's height to the
    // elements, so both are set before it runs. With h = 200 and a bar 17 high, the bar starts at
    // 183 and the panel is 183 high.
    SetHeight(h);
    const int t = HorizonScroll->GetHeight();
    HorizonScroll->Move(0, h - t, w, t, 1);
    Panel->Move(Panel->GetLeft(), 0, Panel->GetWidth(), h - t, 1);
    LayOut(false);
    return 0;
}

LRESULT ZImageControlListViewer::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // For the scroll bar lParam is a pixel position, so 120 puts the panel at -120; for element
    // messages it is a pointer. The id test must therefore come first, and no element code may
    // share its low word with ZIMAGE_SCROLL_ID.
    if (LOWORD(wParam) != ZIMAGE_SCROLL_ID) return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
    Panel->Move(-static_cast<int>(lParam), 0, Panel->GetWidth(), Panel->GetHeight(), 1);
    return 0;
}

void ZImageControlListViewer::ShowImageControlList()
{
    // LayOut sets the scroll range, so it runs before the slider is updated.
    LayOut(true);
    HorizonScroll->SriderPositionUpdate();
    if (HorizonScroll->GetHWND()) InvalidateRect(HorizonScroll->GetHWND(), nullptr, TRUE);
}
