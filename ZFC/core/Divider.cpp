/*
 * Splits a panel into two panes with a bar the user can drag or click shut. A press lays a shadow
 * window over the bar, moves shift only that shadow, and the release turns the last drag position
 * into the bar's new place. Finish stores that place and sends the parent WM_SIZE, whose handler
 * in the panels reads it back and moves both panes and the bar. Windows are made from the outside
 * in: the panel's OnCreate shows the bar, and the bar's OnCreate shows the shadow.
 */
#include "Divider.h"

#include "core/ControlWindow.h"
#include "core/DividerRules.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/ShadowWindow.h"

namespace {
constexpr int kBarThickness = 7;
constexpr int kBarStart = 200;
constexpr int kBarId = 3;
constexpr COLORREF kMarkColour = 0x8A8A8A;

char* Empty() { return const_cast<char*>(""); }

// The casts keep the sign: under capture the pointer can be left of or above the bar, and -5 would
// otherwise read as 65531.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

RECT WindowRectOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

RECT ClientRectOf(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

bool AnyButton(WPARAM keys) { return (keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0; }
}  // namespace

// ---- shadow ----

ShadowDivider::ShadowDivider(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), brush(CreateSolidBrush(0))
{
    GetBackGroundC()->SetDefCr(crKey);
}

ShadowDivider::~ShadowDivider() { DeleteObject(brush); }

void ShadowDivider::Show(HWND owner, int id)
{
    SetId(id);
    SetHWND(shadow::Create(this, "shadowdivider", owner, crKey));
}

// ---- bar ----

Divider::Divider(char* caption, int left, int top, int width, int height, int vertical)
    : ZControl(caption, left, top, width, height),
      DragCursor(LoadCursorA(nullptr, vertical ? IDC_SIZEWE : IDC_SIZENS)),
      ArrowCursor(LoadCursorA(nullptr, IDC_ARROW)), vertical(vertical),
      shadow(std::make_unique<ShadowDivider>(Empty(), 0, 0, 0, 0))
{
    GetBackGroundC()->SetDefCr(0xEEEEEE);
    GetPenC()->SetDefCr(0xE0E0E0);
}

// Covers a shadow window still alive when the object goes; after OnDestroy has run, the checks in
// DestroyOwnedWindow make this do nothing.
Divider::~Divider() { DestroyOwnedWindow(shadow.get()); }

void Divider::SetLine(int a, int b, int c, int d)
{
    lines[0] = a;
    lines[1] = b;
    lines[2] = c;
    lines[3] = d;
}

void Divider::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "divider", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT Divider::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // The shadow is owned by the bar's window, so it can only be created once that window exists.
    shadow->Show(hwnd, 1);
    return 0;
}

LRESULT Divider::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    return 0;
}

LRESULT Divider::OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    pressed = false;
    DestroyOwnedWindow(shadow.get());
    return ZControl::OnDestroy(hwnd, wParam, lParam);
}

RECT Divider::ParentClient(HWND hwnd) const { return ClientRectOf(GetParent(hwnd)); }

void Divider::Draw(HDC hdc, RECT* r)
{
    // The mark belongs to the collapse switch, so without Acording nothing is drawn. A small box
    // shows a bar resting at its collapsed end, a double line one that is away from it.
    if (!Acording) return;
    if (vertical) {
        if (GetLeft() <= 0) {
            gdi::Box(hdc, RECT{r->left + 2, r->top + 2, r->left + 5, r->top + 5}, kMarkColour,
                     kMarkColour);
            return;
        }
        gdi::Line(hdc, POINT{r->left + 2, r->top + 2}, POINT{r->left + 2, r->top + 10},
                  kMarkColour);
        gdi::Line(hdc, POINT{r->left + 3, r->top + 2}, POINT{r->left + 3, r->top + 10},
                  kMarkColour);
        return;
    }
    // The collapsed place of a horizontal bar is the lowest top that still shows it: a parent 400
    // high and a bar of 7 give 393.
    int collapsed = ParentClient(GetHWND()).bottom - GetHeight();
    if (GetTop() < collapsed) {
        gdi::Line(hdc, POINT{r->right - 3, r->bottom - 3}, POINT{r->right - 11, r->bottom - 3},
                  kMarkColour);
        gdi::Line(hdc, POINT{r->right - 3, r->bottom - 4}, POINT{r->right - 11, r->bottom - 4},
                  kMarkColour);
        return;
    }
    gdi::Box(hdc, RECT{r->right - 8, r->bottom - 5, r->right - 5, r->bottom - 2}, kMarkColour,
             kMarkColour);
}

// Does not clear pressed itself: ReleaseCapture sends WM_CAPTURECHANGED at once, and
// ZControlWndProc clears it there.
void Divider::EndTracking(HWND hwnd)
{
    SetCursor(ArrowCursor);
    if (GetCapture() == hwnd) ReleaseCapture();
    shadow::Show(shadow.get(), false);
}

// Near the bar: the drag cursor (the arrow over the switch); with the button held after
// a press on the bar: the shadow follows the pointer, kept inside the parent window.
LRESULT Divider::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    POINT p = PointOf(lParam);
    RECT pc = ParentClient(hwnd);
    // With a button held the tracking goes on however far the pointer strays; without one, leaving
    // the bar's neighbourhood ends it.
    if (!AnyButton(wParam) && !divider::NearBar(vertical != 0, p, pc)) {
        EndTracking(hwnd);
        return 0;
    }
    // Capture is taken on mere hovering, because the move that leaves the bar must still arrive
    // here for the arrow cursor to come back.
    if (GetCapture() != hwnd) SetCapture(hwnd);
    if (divider::InCollapseZone(vertical != 0, p, pc.right)) {
        SetCursor(ArrowCursor);
        return 0;
    }
    SetCursor(DragCursor);
    // Both tests are needed: the button may be down from a press that began in another window.
    if (!(wParam & MK_LBUTTON) || !pressed) return 0;
    RECT bar = WindowRectOf(hwnd);
    RECT parent = WindowRectOf(GetParent(hwnd));
    int start = divider::ShadowStart(vertical != 0, p, bar, parent);
    ShadowDivider* s = shadow.get();
    if (vertical) {
        // p is relative to the bar, which stays put during the drag, so the sum is a place in the
        // parent: a bar at 200 with the pointer 30 to its right gives 230. The shadow moves by
        // start instead, which is worked out from screen rectangles.
        DragLeft = GetLeft() + p.x;
        s->Move(start, s->GetTop(), s->GetWidth(), s->GetHeight(), FALSE);
    } else {
        DragTop = GetTop() + p.y;
        s->Move(s->GetLeft(), start, s->GetWidth(), s->GetHeight(), FALSE);
    }
    return 0;
}

bool Divider::SwitchAt(HWND hwnd, POINT p) const
{
    return Acording && divider::InCollapseZone(vertical != 0, p, ClientRectOf(hwnd).right);
}

LRESULT Divider::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    // Set before the switch test, since OnLButtonUp ignores a release with no press noted.
    pressed = true;
    if (SwitchAt(hwnd, PointOf(lParam))) return 0;  // the switch acts at the release
    RECT bar = WindowRectOf(hwnd);
    RECT client = ClientRectOf(hwnd);
    // The shadow is a window of its own, so it takes the bar's screen position.
    shadow->Move(bar.left, bar.top, client.right, client.bottom, TRUE);
    SetFocus(hwnd);
    shadow::Show(shadow.get(), true);
    // Starts from the current place, so a release without a move does not pick up the position of
    // an earlier drag.
    if (vertical) DragLeft = GetLeft();
    else DragTop = GetTop();
    return 0;
}

// Answers once per press: it reads and clears the flag together, so a release that began
// elsewhere, or a second one, gets false.
bool Divider::TakeRelease()
{
    bool began = pressed;
    pressed = false;
    return began;
}

LRESULT Divider::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    if (!TakeRelease()) return 0;
    // Only the point of release decides whether this is a switch click; where the press fell does
    // not count.
    bool switchClick = SwitchAt(hwnd, PointOf(lParam));
    RECT pc = ParentClient(hwnd);
    // PrevPosition goes in by address and lives on in the object, so the rule functions can carry
    // a position from one release to the next.
    int at = vertical
                 ? divider::ReleasedLeft(switchClick, GetLeft(), DragLeft, &PrevPosition, pc.right)
                 : divider::ReleasedTop(switchClick, GetTop(), DragTop, &PrevPosition, pc.bottom,
                                        GetHeight());
    Finish(hwnd, at);
    return 0;
}

// The new place must be stored before WM_SIZE is sent, because the panels' OnSize reads it from
// the bar. That message carries a size of 0, which does them no harm: they measure their own
// client area.
void Divider::Finish(HWND hwnd, int position)
{
    if (vertical) {
        DragLeft = position;
        SetLeft(position);
    } else {
        DragTop = position;
        SetTop(position);
    }
    SetCursor(ArrowCursor);
    shadow::Show(shadow.get(), false);
    InvalidateRect(hwnd, nullptr, TRUE);
    // A handler of WM_SIZE may delete this object. The weak pointer expires with life, and from
    // here on only locals are used, so the second message is skipped without touching a dead
    // member.
    std::weak_ptr<int> alive = life;
    HWND parent = GetParent(hwnd);
    SendMessageA(parent, WM_SIZE, SIZE_RESTORED, 0);
    if (alive.expired()) return;
    SendMessageA(parent, WM_COMMAND, ZDIVIDER_MOVED, reinterpret_cast<LPARAM>(hwnd));
}

// Another window took the capture: the tracking ends, and a drag with it.
LRESULT Divider::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // ReleaseCapture by the bar itself also lands here, with a null lParam, and so ends a drag as
    // well.
    if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) != hwnd) {
        pressed = false;
        shadow::Show(shadow.get(), false);
    }
    return ZControl::ZControlWndProc(hwnd, msg, wParam, lParam);
}

// ---- second style ----

Divider2::Divider2(char* caption, int left, int top, int width, int height, int vertical)
    : Divider(caption, left, top, width, height, vertical)
{
    GetBackGroundC()->SetDefCr(0x8A8A8A);
}

Divider2::~Divider2() = default;

void Divider2::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "Divider2", WS_CHILD | WS_VISIBLE, parent, id));
}

// The arrow is drawn in the pen colour: in the background colour it would not show.
void Divider2::Draw(HDC hdc, RECT* r)
{
    // Only the vertical bar has the arrow; a horizontal one keeps the base class's mark.
    if (!vertical) {
        Divider::Draw(hdc, r);
        return;
    }
    if (!Acording) return;
    // The collapsed end is 0 when MainP is 2, otherwise the parent's right edge less kRightMargin,
    // the same ends OnSize uses.
    int end = ParentClient(GetHWND()).right - divider::kRightMargin;
    bool open = MainP == 2 ? GetLeft() > 0 : GetLeft() < end;
    // The arrow points where a click would send the bar. With MainP 2 an open bar points left and
    // a closed one right; otherwise it is the other way round.
    bool pointsRight = (MainP == 2) != open;
    POINT right[] = {
        {r->right - 5, r->top + 2}, {r->right - 1, r->top + 6}, {r->right - 5, r->top + 10}};
    POINT left[] = {
        {r->right - 1, r->top + 2}, {r->right - 5, r->top + 6}, {r->right - 1, r->top + 10}};
    COLORREF colour = GetPenC()->GetDefCr();
    gdi::SelectNew<HPEN> pen(hdc, gdi::SolidPen(colour));
    gdi::SelectNew<HBRUSH> fill(hdc, gdi::SolidBrush(colour));
    Polygon(hdc, pointsRight ? right : left, 3);
}

LRESULT Divider2::OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base handler must run before TakeRelease is called here, or it would find the press
    // already used up and do nothing.
    if (!vertical || !Acording) return Divider::OnLButtonUp(hwnd, wParam, lParam);
    if (!TakeRelease()) return 0;
    bool switchClick = SwitchAt(hwnd, PointOf(lParam));
    // Unlike the base class, this also passes closed by address; OnSize later reads the state
    // through IsCloseBl to hold the bar at its end.
    int at = divider::ReleasedLeft2(switchClick, MainP, GetLeft(), DragLeft, &PrevPosition, &closed,
                                    ParentClient(hwnd).right);
    Finish(hwnd, at);
    return 0;
}

// ---- panels ----

ZDividerPanel::ZDividerPanel(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height)
{
}

// Destroys the bar's window while the bar object still exists, since the window's user data points
// to that object.
ZDividerPanel::~ZDividerPanel() { DestroyOwnedWindow(divider.get()); }

void ZDividerPanel::Place(ZControl* pane, int x, int y, int w, int h)
{
    // A pane may be missing or not yet shown; it is then left out, and the layout of the others
    // does not change.
    if (pane && pane->GetHWND()) pane->Move(x, y, w, h, TRUE);
}

LRESULT ZDividerPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    if (divider) divider->Show(hwnd, kBarId);
    return 0;
}

// This and the handlers below return 0 whatever the parent answered, so a reply meant for the
// sender stops here.
LRESULT ZDividerPanel::OnCommand(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_COMMAND, w, l);
}
// The point in lParam is passed on unconverted: for this and the button messages it stays relative
// to this panel, not to the parent that receives it.
LRESULT ZDividerPanel::OnMouseMove(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_MOUSEMOVE, w, l);
}
LRESULT ZDividerPanel::OnLButtonDown(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_LBUTTONDOWN, w, l);
}
LRESULT ZDividerPanel::OnLButtonUp(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_LBUTTONUP, w, l);
}
LRESULT ZDividerPanel::OnRButtonDown(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_RBUTTONDOWN, w, l);
}
LRESULT ZDividerPanel::OnRButtonUp(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_RBUTTONUP, w, l);
}
LRESULT ZDividerPanel::OnKeyDown(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_KEYDOWN, w, l);
}
LRESULT ZDividerPanel::OnMouseWheel(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_MOUSEWHEEL, w, l);
}
// The parent is told, but the brush it may return is not handed back.
HBRUSH ZDividerPanel::OnCTLColorStatic(HWND hwnd, WPARAM w, LPARAM l)
{
    PassToParent(hwnd, WM_CTLCOLORSTATIC, w, l);
    return nullptr;
}
LRESULT ZDividerPanel::OnNotify(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_NOTIFY, w, l);
}
LRESULT ZDividerPanel::OnContextMenu(HWND hwnd, WPARAM w, LPARAM l)
{
    return PassToParent(hwnd, WM_CONTEXTMENU, w, l);
}

ZVerticalDivider::ZVerticalDivider(char* caption, int left, int top, int width, int height)
    : ZDividerPanel(caption, left, top, width, height)
{
    // The bar starts 200 from the left and 7 wide; its height is only a first value, replaced at
    // each OnSize.
    SetDivider(new Divider(Empty(), kBarStart, 0, kBarThickness, height, 1));
    GetDivider()->SetLine(0, 1, 0, 1);
}

void ZVerticalDivider::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zverticaldivider", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZVerticalDivider::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    Divider* b = GetDivider();
    // WM_SIZE can come before the bar has a window; there is nothing to lay out until then.
    if (!b->GetHWND()) return 0;
    RECT own = ClientRectOf(hwnd);
    int w = own.right;
    int h = own.bottom;
    int x = b->GetLeft();
    // The correction passes the limits of the panel's parent, not of the panel; without it the bar
    // stays where it was, even if the panel has become narrower.
    if (GetDivHosei()) {
        RECT pc = ClientRectOf(GetParent(hwnd));
        x = divider::KeptStart(x, b->GetWidth(), pc.left, pc.right);
    }
    Place(GetControl1(), 0, 0, x, h);
    b->Move(x, 0, b->GetWidth(), h, TRUE);
    // The second pane takes what is left: a width of 500 with the bar at 200 puts it at 207, 293
    // wide.
    Place(GetControl2(), x + b->GetWidth(), 0, w - x - b->GetWidth(), h);
    return 0;
}

ZVerticalDivider2::ZVerticalDivider2(char* caption, int left, int top, int width, int height)
    : ZDividerPanel(caption, left, top, width, height)
{
    SetDivider(new Divider2(Empty(), kBarStart, 0, kBarThickness, height, 1));
    GetDivider()->SetLine(0, 1, 0, 1);
}

void ZVerticalDivider2::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZVerticalDivider2", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZVerticalDivider2::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    Divider2* b = GetDivider2();
    if (!b->GetHWND()) return 0;
    RECT own = ClientRectOf(hwnd);
    int x = b->GetLeft();
    // Here the limits are the panel's own. Without the correction a closed bar is still set to its
    // end on every resize, because the right-hand end moves with the width; an open bar keeps its
    // place.
    if (GetDivHosei())
        x = divider::KeptStart2(x, own.left, own.right, b->IsCloseBl(), b->GetMainP());
    else if (b->IsCloseBl()) x = b->GetMainP() == 2 ? 0 : own.right - divider::kRightMargin;
    Place(GetControl1(), 0, 0, x, own.bottom);
    b->Move(x, 0, b->GetWidth(), own.bottom, TRUE);
    Place(GetControl2(), x + b->GetWidth(), 0, own.right - x - b->GetWidth(), own.bottom);
    return 0;
}

ZHorizonDivider::ZHorizonDivider(char* caption, int left, int top, int width, int height)
    : ZDividerPanel(caption, left, top, width, height)
{
    // Same arrangement turned on its side: 200 from the top, 7 high, with the width renewed in
    // OnSize.
    SetDivider(new Divider(Empty(), 0, kBarStart, width, kBarThickness, 0));
    GetDivider()->SetLine(1, 0, 1, 0);
}

void ZHorizonDivider::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zhorizondivider", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZHorizonDivider::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    Divider* b = GetDivider();
    if (!b->GetHWND()) return 0;
    RECT own = ClientRectOf(hwnd);
    int w = own.right;
    int h = own.bottom;
    int y = b->GetTop();
    if (GetDivHosei()) {
        RECT pc = ClientRectOf(GetParent(hwnd));
        y = divider::KeptStart(y, b->GetHeight(), pc.top, pc.bottom);
    }
    b->Move(0, y, w, b->GetHeight(), TRUE);
    Place(GetControl1(), 0, 0, w, y);
    // A height of 400 with the bar at 200 leaves the lower pane at 207, 193 high.
    Place(GetControl2(), 0, y + b->GetHeight(), w, h - y - b->GetHeight());
    return 0;
}
