/*
 * Paints a strip of thumbnails with comments in a single window, from a linked list of records
 * instead of one window per picture. The viewer joins that strip to a scroll bar whose position is
 * the number of the first column to draw. Mouse moves record which column is hovered, and a press
 * flips that record's selection and tells the parent. Columns are painted by the window's own Draw
 * or by a worker thread; both hold the paint lock while they do so, as does the change of first
 * column.
 */
#include "ZImageList.h"

#include <windowsx.h>

#include <string>
#include <vector>

#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "imaging/GdiPlus.h"
#include "imaging/PictureComment.h"
#include "imaging/StripSteps.h"

namespace {

constexpr COLORREF kStripGround = 0x202020;
constexpr COLORREF kCommentColour = 0xE0E0E0;
constexpr size_t kCommentBytes = 779;
// The picture is stretched to 133 by 100 whatever its proportions. In a column at x = 200 it runs
// from 208 to 341 across and from 10 to 110 down.
constexpr RECT kThumb{8, 10, 8 + 133, 10 + 100};  // x relative to the column

// One column of the strip at x: selection fill (after the hover fill the worker shows),
// thumbnail backing, separator, picture and comment.
void PaintColumn(HDC dc, ZImageElement* e, int x, const RECT& area, bool hovered, bool backing)
{
    const int w = e->GetWidth();
    RECT column{x, area.top, x + w, area.bottom};
    if (hovered) FillRect(dc, &column, GetBruck3Brush());
    // Filled after the hover colour, so a selected column keeps its selection colour under the
    // mouse.
    if (e->GetSelect()) FillRect(dc, &column, GetDaisiBrush());
    if (backing) {
        RECT back{x + kThumb.left, kThumb.top, x + kThumb.right, kThumb.bottom};
        FillRect(dc, &back, GetBruck3Brush());
    }
    {
        gdi::SelectScope pen(dc, GetBruck2Pen());
        // The line stands on the column's last pixel, x + w - 1, since the next column begins at x
        // + w. LineTo leaves out its end point, so ending at area.bottom still covers the last
        // row.
        MoveToEx(dc, x + w - 1, area.top - 1, nullptr);
        LineTo(dc, x + w - 1, area.bottom);
    }
    const std::wstring path = picture::WidePath(e->GetszFile());
    if (e->GetszFile()[0]) {
        // The file is opened anew each time the column is painted. The caller must hold a
        // GdiPlusSession around this call, and a picture that fails to load is left out while its
        // comment is still tried.
        Gdiplus::Image image(path.c_str());
        if (image.GetLastStatus() == Gdiplus::Ok) {
            Gdiplus::Graphics graphics(dc);
            graphics.DrawImage(&image, static_cast<INT>(x + kThumb.left),
                               static_cast<INT>(kThumb.top),
                               static_cast<INT>(kThumb.right - kThumb.left),
                               static_cast<INT>(kThumb.bottom - kThumb.top));
        }
    }
    const std::string comment =
        e->GetszFile()[0] ? picture::ReadComment(path.c_str(), kCommentBytes) : std::string();
    if (comment.empty()) return;
    gdi::SelectScope font(dc, Get17mhFont());
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = SetTextColor(dc, kCommentColour);
    // The text starts 10 pixels below the thumbnail's bottom edge at 110 and keeps 10 pixels clear
    // on both sides. Mode and colour are put back afterwards because the same DC goes on to the
    // next column.
    RECT text{x + 10, 120, x + w - 10, area.bottom};
    DrawTextA(dc, comment.c_str(), -1, &text, DT_WORDBREAK | DT_EDITCONTROL);
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}

// Takes the widths in list order, so entry 0 belongs to column 1.
std::vector<int> Widths(ZImageList* list)
{
    std::vector<int> widths;
    for (ZImageElement* e = list->GetFirstElement(); e; e = e->GetNextElement())
        widths.push_back(e->GetWidth());
    return widths;
}

}  // namespace

// --- Records and their list -------------------------------------------------------------

ZImageElement::~ZImageElement()
{
    NextElement = nullptr;
    PrevElement = nullptr;
}

void ZImageElement::initialize()
{
    Width = 0;
    szFile[0] = '\0';
    NextElement = nullptr;
    PrevElement = nullptr;
    Select = 0;
    IMG = nullptr;
    UserComment[0] = '\0';
}

void ZImageElement::SetszFile(const char* path)
{
    sjis::Copy(szFile, sizeof szFile, path ? path : "");
}
void ZImageElement::SetUserComment(const char* text)
{
    sjis::Copy(UserComment, sizeof UserComment, text ? text : "");
}

// The head is a record held inside the list object, so last is valid from the start and the first
// append simply writes the head's link.
ZImageList::ZImageList() : last(&head) {}

ZImageList::~ZImageList() { Release(); }

// The next link is read before the delete, as the record is gone afterwards. The head, last and
// count are left unchanged, so initialize has to follow if the list is to be filled again.
void ZImageList::Release()
{
    ZImageElement* e = head.GetNextElement();
    while (e) {
        ZImageElement* next = e->GetNextElement();
        delete e;
        e = next;
    }
}

void ZImageList::initialize()
{
    head.initialize();
    last = &head;
    count = 0;
}

ZImageElement* ZImageList::CreateElm(int width, const char* path, int select)
{
    auto* e = new ZImageElement;
    e->SetWidth(width);
    e->SetszFile(path);
    e->SetSelect(select);
    e->SetPrevElement(last);
    last->SetNextElement(e);
    last = e;
    ++count;
    return e;
}

// Counts from 1 and gives null for 0, which OnLButtonDown relies on when no column is hovered.
ZImageElement* ZImageList::GetIndexElement(int n)
{
    if (n < 1 || n > count) return nullptr;
    ZImageElement* e = head.GetNextElement();
    for (int i = 1; e && i < n; ++i)
        e = e->GetNextElement();
    return e;
}

// Adds up the widths before the target: with 150, 150 and 200 the third record is at 300. A record
// that is not in the list gives 0, the same answer as the first one.
int ZImageList::GetLeft(ZImageElement* target)
{
    int sum = 0;
    for (ZImageElement* e = head.GetNextElement(); e; e = e->GetNextElement()) {
        if (e == target) return sum;
        sum += e->GetWidth();
    }
    return 0;
}

// --- The painted strip ---------------------------------------------------------------------

ZImageListControl::ZImageListControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), ImageList(new ZImageList)
{
    GetBackGroundC()->SetDefCr(kStripGround);
}

ZImageListControl::~ZImageListControl()
{
    delete ImageList;
    if (DrawThread) CloseHandle(DrawThread);
}

void ZImageListControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zimagelistcontrol", WS_CHILD | WS_VISIBLE, parent, id));
}

void ZImageListControl::SetDrawStart(int n)
{
    // Painting reads DrawStart under this lock. MinusWidth is set in the same step because
    // OnMouseMove needs the offset that belongs to the current first column to turn a mouse
    // position into a column number.
    std::lock_guard<std::mutex> hold(paintLock);
    DrawStart = n;
    MinusWidth = strip::WidthBefore(Widths(ImageList), n);
}

void ZImageListControl::Draw(HDC hdc, RECT* rect)
{
    std::lock_guard<std::mutex> hold(paintLock);
    gdi::Fill(hdc, *rect, GetBackGroundC()->GetDefCr());
    // The session must outlive the GDI+ objects made in PaintColumn, so it spans the whole loop.
    gdi::GdiPlusSession session;
    int n = 0;
    int x = rect->left;
    for (ZImageElement* e = ImageList->GetFirstElement(); e; e = e->GetNextElement()) {
        // Counting starts at 1: a DrawStart of 3 skips two columns, while 0 and 1 both begin with
        // the first.
        if (++n < DrawStart) continue;
        PaintColumn(hdc, e, x, *rect, false, true);
        x += e->GetWidth();
        if (x > rect->right) break;
    }
}

LRESULT ZImageListControl::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    const bool inside = x >= 0 && x <= client.right && y >= 0 && y <= client.bottom;
    if (inside) {
        // Capture keeps the moves coming, so that leaving the strip is seen.
        if (GetCapture() != hwnd) SetCapture(hwnd);
        OnMouse = strip::ColumnAt(Widths(ImageList), MinusWidth, x);
        // Zero means no column lies under the mouse. Draw passes false for hovered, so this
        // repaint wipes any hover fill that is still showing.
        if (OnMouse == 0) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    OnMouse = 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT ZImageListControl::OnLButtonDown(HWND hwnd, WPARAM, LPARAM)
{
    // The column comes from the last mouse move, not from this message's coordinates.
    ZImageElement* e = ImageList->GetIndexElement(OnMouse);
    if (!e) return 0;
    const int was = e->GetSelect();
    e->SetSelect(!was);
    SendMessageA(GetParent(hwnd), WM_COMMAND, was ? ZIMAGE_UNSELECTED : ZIMAGE_SELECTED,
                 reinterpret_cast<LPARAM>(e));
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Draws the visible columns straight to the window's DC, including the hover fill. The running
// flag is set at the start and read again under the lock before each column, so clearing it from
// another thread stops the work before the next column.
DWORD WINAPI DrawImageListControlThread(LPVOID param)
{
    auto* control = static_cast<ZImageListControl*>(param);
    control->IsDrawthBL(1);
    HWND hwnd = control->GetHWND();
    HDC dc = GetDC(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    {
        std::lock_guard<std::mutex> hold(control->PaintLock());
        gdi::Fill(dc, client, control->GetBackGroundC()->GetDefCr());
    }
    {
        gdi::GdiPlusSession session;
        int x = 0;
        int n = 0;
        ZImageElement* e = nullptr;
        bool first = true;
        for (;;) {
            // One column per turn of the lock: the window's own paint waits at most one column.
            std::lock_guard<std::mutex> hold(control->PaintLock());
            if (!control->IsDrawthBL()) break;
            // A null e means both not started and end of list, and the first flag tells the two
            // apart.
            e = first ? control->GetImageList()->GetFirstElement() : e->GetNextElement();
            first = false;
            if (!e) break;
            if (++n < control->GetDrawStart()) continue;
            PaintColumn(dc, e, x, client, n == control->GetOnMouse(), false);
            x += e->GetWidth();
            if (x > client.right) break;
        }
    }
    // A DC from GetDC has to be released on the thread that got it, so this cannot be left to the
    // window's thread.
    ReleaseDC(hwnd, dc);
    InvalidateRect(hwnd, nullptr, FALSE);
    control->IsDrawthBL(0);
    return 0;
}

// --- Viewer ----------------------------------------------------------------------------------

ZImageListViewer::ZImageListViewer(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    char bar[] = "horizonscroll";
    char empty[] = "";
    HorizonScroll = new ZHorizonScroll(bar, 0, 0, 0, 17);
    ImageListControl = new ZImageListControl(empty, 0, 0, 0, 0);
}

ZImageListViewer::~ZImageListViewer()
{
    // Both children lose their window before their object is deleted.
    DestroyOwnedWindow(ImageListControl);
    delete ImageListControl;
    DestroyOwnedWindow(HorizonScroll);
    delete HorizonScroll;
}

void ZImageListViewer::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zimagelistviewer", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZImageListViewer::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnCreate(hwnd, wParam, lParam);
    HorizonScroll->Show(hwnd, ZIMAGE_SCROLL_ID);
    ImageListControl->Show(hwnd, 1);
    return 0;
}

LRESULT ZImageListViewer::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnSize(hwnd, wParam, lParam);
    const int w = LOWORD(lParam), h = HIWORD(lParam);
    const int t = HorizonScroll->GetHeight();
    // With h = 160 and a bar 17 high, the strip gets 143 rows and the bar starts at row 143.
    HorizonScroll->Move(0, h - t, w, t, 1);
    ImageListControl->Move(0, 0, w, h - t, 1);
    return 0;
}

LRESULT ZImageListViewer::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != ZIMAGE_SCROLL_ID) return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
    // Here lParam is a column number, not a pixel offset. SetDrawStart stores it without
    // repainting, so the strip is invalidated next.
    ImageListControl->SetDrawStart(static_cast<int>(lParam));
    InvalidateRect(ImageListControl->GetHWND(), nullptr, FALSE);
    return 0;
}
