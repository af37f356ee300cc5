// The palette of the colour choosers (ZColorPanel with its drawing area) and the pop-up
// that holds it. The swatch controls are in ZColorItem.cpp.
#include "ZColorPopup.h"

#include "ZLabelX.h"
#include "ZPanelControlWrapList.h"
#include "controls/ColourSteps.h"
#include "controls/StateRules.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/MouseLoop.h"

namespace {
constexpr COLORREF kAreaFrame = 0xC8C8C8;
constexpr COLORREF kChooserHover = 0xEEEEEE;

void MoveTo(ZControl* c, const colour::Place& p)
{
    // A child that has no window yet is skipped, so a resize may come before the children are
    // shown.
    if (c->GetHWND()) c->Move(p.x, p.y, p.width, p.height, TRUE);
}
}  // namespace

// ---- drawing area ----

ZColorPanelArea::ZColorPanelArea(char* caption, int left, int top, int width, int height,
                                 const ZColorPanel::Swatches* swatches, int* drawLeft, int* drawTop)
    : ZBitMapControl(caption, left, top, width, height),
      hitList(std::make_unique<ZPanelControlWrapList>()), swatches(swatches), drawLeft(drawLeft),
      drawTop(drawTop), life(loop::NewLife())
{
}

// Defined where ZPanelControlWrapList is a complete type, which the unique_ptr needs to delete the
// hit list.
ZColorPanelArea::~ZColorPanelArea() = default;

void ZColorPanelArea::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZColorPanelArea", WS_CHILD | WS_VISIBLE, parent, id));
}

// Paints into the memory DC, not onto the screen. Only swatches touching the visible band are
// drawn: with a scroll offset of 100 and a client height of 50, those whose bottom is at least 100
// and whose top is at most 150.
void ZColorPanelArea::Draw()
{
    HDC dc = GetMemHDC();
    HWND hwnd = GetHWND();
    if (!dc || !hwnd) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    gdi::Fill(dc, client, GetBackGroundC()->GetDefCr());
    const int top = drawTop ? *drawTop : 0;
    const int bottom = top + client.bottom;
    for (const auto& swatch : *swatches)
        if (swatch->GetBottom() >= top && swatch->GetTop() <= bottom) swatch->Draw(dc);
}

void ZColorPanelArea::Refresh(HWND hwnd)
{
    // The picture is brought up to date first, then the window is marked for repainting without an
    // erase.
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Setting the hover flag tells the listener on every move; the picture changes only
// when another swatch (or none) is under the pointer.
void ZColorPanelArea::HoverOver(HWND hwnd, ZPanelColorChoseElement* swatch)
{
    // The listener told by isMouseOver may destroy this area. The weak pointer lives on the stack
    // and expires with `life`, so it can be asked before a member is touched again.
    std::weak_ptr<int> alive = life;
    if (swatch) swatch->isMouseOver(1);
    if (alive.expired() || swatch == hovered) return;
    if (hovered) hovered->isMouseOver(0);
    hovered = swatch;
    Refresh(hwnd);
}

// Follows the pointer in a message loop of its own for as long as it stays inside the client area.
// The move that brought us here is handled first; capture is taken only if that one is inside, so
// that the later move out of the window is still seen and clears the hover.
LRESULT ZColorPanelArea::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    auto follow = [&](POINT at) {
        RECT client{};
        GetClientRect(hwnd, &client);
        // Stop ends the loop without changing the hover; the caller clears it afterwards, once it
        // knows the object still exists.
        if (!state::HoverInside(at, client.right, client.bottom)) return loop::Step::Stop;
        HoverOver(hwnd, static_cast<ZPanelColorChoseElement*>(hitList->GetPointElement(at)));
        return loop::Step::Consumed;
    };
    // The first move is packed as a MSG so that it goes through the same test as those read by the
    // loop.
    MSG first{hwnd, WM_MOUSEMOVE, wParam, lParam, 0, {}};
    if (follow(loop::PointIn(hwnd, first)) == loop::Step::Stop) {
        HoverOver(hwnd, nullptr);
        return 0;
    }
    WPARAM keys = wParam;
    SetCapture(hwnd);
    // Buttons are handled in their turn inside the loop: the press keeps the capture,
    // the release gives it up, which ends the loop.
    loop::End end = loop::Run(hwnd, this, life, [&](const MSG& m) {
        if (m.message != WM_MOUSEMOVE) return loop::Step::Dispatch;
        // Remembers the button state of the latest move, which decides below whether the capture
        // is given back.
        keys = m.wParam;
        return follow(loop::PointIn(hwnd, m));
    });
    // The object or its window went away during a dispatched message, so neither members nor hwnd
    // may be used.
    if (end == loop::End::ObjectGone || end == loop::End::WindowGone) return 0;
    HoverOver(hwnd, nullptr);
    // A press keeps its capture, so that its release comes back here wherever it falls.
    if (!(keys & MK_LBUTTON) && GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT ZColorPanelArea::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    SetCapture(hwnd);
    SetFocus(hwnd);
    // The casts keep the sign: under capture a point left of the window arrives as 0xFFFF and must
    // become -1, not 65535.
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    std::weak_ptr<int> alive = life;
    // The hover is set from the press itself, since a press can come without a move before it;
    // `hovered` then names the swatch to press, or is null between swatches.
    HoverOver(hwnd, static_cast<ZPanelColorChoseElement*>(hitList->GetPointElement(at)));
    if (alive.expired()) return 0;
    if (hovered) hovered->OnLButtonDown(hwnd, 0, 0);
    Refresh(hwnd);
    return 0;
}

LRESULT ZColorPanelArea::OnLbuttonDclick(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows sends the second press of a quick pair as a double click; it is treated as an
    // ordinary press.
    return OnLButtonDown(hwnd, wParam, lParam);
}

// The release goes to the swatch under the pointer; a swatch pressed and left behind
// shows unpressed again.
LRESULT ZColorPanelArea::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // The capture is given back before the swatch hears of the release, so whatever its listener
    // does runs without the mouse held here.
    if (GetCapture() == hwnd) ReleaseCapture();
    for (const auto& swatch : *swatches)
        if (swatch.get() != hovered) swatch->isSelect(0);
    if (hovered) {
        std::weak_ptr<int> alive = life;
        hovered->OnLButtonUp(hwnd, 0, 0);
        // The chosen colour's listener may have destroyed the palette; refreshing would then use
        // freed members.
        if (alive.expired()) return 0;
    }
    Refresh(hwnd);
    return 0;
}

// Nonzero reports the background as erased, so Windows does not wipe it before the picture is
// painted.
LRESULT ZColorPanelArea::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }

LRESULT ZColorPanelArea::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

// ---- palette ----

ZColorPanel::ZColorPanel(char* caption, int left, int top, int width, int height)
    : ZPanelX(caption, left, top, width, height),
      area(std::make_unique<ZColorPanelArea>(const_cast<char*>(""), 0, 0, 0, 0, &swatches,
                                             &drawLeft, &drawTop)),
      sonotaLb(std::make_unique<ZLabelX>(const_cast<char*>("その他の色"), 0, 0, 0, 0)),
      sonotaCho(std::make_unique<ZColorItemChooser>(const_cast<char*>(""), 0, 0, 0, 0))
{
    GetBackGroundC()->SetDefCr(0xFFFFFF);
    const COLORREF areaBack = 0xFFFFFF;
    area->GetBackGroundC()->SetDefCr(areaBack);
    area->GetPenC()->SetDefCr(kAreaFrame);
    // The grid is filled row by row, so the swatch at (row, column) has index row * kColumns +
    // column. GetColorCho relies on this order, and the palette table is read with the same index.
    for (int row = 0; row < colour::kRows; ++row)
        for (int column = 0; column < colour::kColumns; ++column) {
            RECT r = colour::SwatchRect(row, column);
            ZPanelColorChoseElement* swatch = CreateZPanelColorChoseElement(
                const_cast<char*>(""), r.left, r.top, r.right - r.left, r.bottom - r.top);
            swatch->SetMyCR(colour::kPalette[row * colour::kColumns + column]);
        }
    Fontable* font = sonotaLb->GetFontable();
    font->GetFontC()->SetDefCr(0x000000);
    font->SetLeftIndent(2);
    font->SetFontSize(9);
    font->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    sonotaLb->GetBackGroundC()->SetDefCr(areaBack);
    sonotaLb->GetPenC()->SetDefCr(areaBack);
    Colorable* back = sonotaCho->GetBackGroundC();
    Colorable* frame = sonotaCho->GetPenC();
    // Back and frame get equal colours in each of the three states, so the frame does not stand
    // out from the chooser.
    for (Colorable* c : {back, frame}) {
        c->SetDefCr(areaBack);
        c->SetOverCr(kChooserHover);
        c->SetSelectCr(areaBack);
    }
}

ZColorPanel::~ZColorPanel()
{
    // The windows are destroyed while their control objects still exist; the unique_ptr members
    // free the objects only after this body.
    DestroyOwnedWindow(area.get());
    DestroyOwnedWindow(sonotaLb.get());
    DestroyOwnedWindow(sonotaCho.get());
}

void ZColorPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZColorPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZColorPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnCreate(hwnd, wParam, lParam);
    // The area goes first because its window is the parent of the swatches. Those made in the
    // constructor had no parent window then and are shown here.
    area->Show(hwnd, 1);
    for (const auto& swatch : swatches)
        swatch->Show(area->GetHWND(), ZCOLOR_SWATCH);
    sonotaLb->Show(hwnd, 1);
    sonotaCho->Show(hwnd, ZCOLOR_MORE);
    return 0;
}

LRESULT ZColorPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnSize(hwnd, wParam, lParam);
    colour::PanelLayout layout = colour::LayPanel(LOWORD(lParam), HIWORD(lParam));
    MoveTo(area.get(), layout.area);
    MoveTo(sonotaCho.get(), layout.chooser);
    MoveTo(sonotaLb.get(), layout.label);
    return 0;
}

// The more-colours chooser hears the same opener as the swatches, so that re-targeting a
// shared palette leaves nothing aimed at the previous opener.
void ZColorPanel::SetColorChoListener(ZControl* control)
{
    for (int i = 0; i < colour::kRows * colour::kColumns; ++i)
        swatches[i]->SetListener(control);
    sonotaCho->SetListener(control);
}

ZPanelColorChoseElement* ZColorPanel::GetColorCho(int row, int column) const
{
    // Both indices are checked singly: a column past the end would otherwise land on a swatch of
    // the next row.
    if (row < 0 || row >= colour::kRows || column < 0 || column >= colour::kColumns) return nullptr;
    return swatches[row * colour::kColumns + column].get();
}

ZPanelColorChoseElement* ZColorPanel::GetColorCho(ZPanelControlElement* element) const
{
    // Only addresses are compared, so the element may be of another kind; null means it is none of
    // the grid's swatches.
    for (int i = 0; i < colour::kRows * colour::kColumns; ++i)
        if (swatches[i].get() == element) return swatches[i].get();
    return nullptr;
}

ZPanelColorChoseElement* ZColorPanel::CreateZPanelColorChoseElement(char* caption, int left,
                                                                    int top, int width, int height)
{
    auto swatch = std::make_unique<ZPanelColorChoseElement>();
    swatch->SetLeft(left);
    swatch->SetTop(top);
    swatch->SetWidth(width);
    swatch->SetHeight(height);
    swatch->SetCaption(caption ? caption : "");
    // The swatch gets the addresses of the panel's scroll offsets, not their values, so a later
    // scroll reaches it without another call.
    swatch->SetDrawLeft(&drawLeft);
    swatch->SetDrawTop(&drawTop);
    // During construction the area has no window and OnCreate shows the swatch later; one added
    // after that is shown at once.
    if (area->GetHWND()) swatch->Show(area->GetHWND(), ZCOLOR_SWATCH);
    // The hit list is given a plain pointer while `swatches` owns the object. Moving the
    // unique_ptr, or growing the vector, leaves the swatch at the same address.
    area->GetHitList()->AddZPanelControlWrapElement(swatch.get());
    swatches.push_back(std::move(swatch));
    return swatches.back().get();
}

// ---- pop-up ----

ZColorPopup::ZColorPopup(char* caption, int left, int top, int width, int height)
    : ZPopupControl(caption, left, top, width, height),
      panel(std::make_unique<ZColorPanel>(const_cast<char*>(""), 0, 0, 0, 0))
{
}

ZColorPopup::~ZColorPopup() { DestroyOwnedWindow(panel.get()); }

void ZColorPopup::Show(HWND owner, int id) { ShowPopup("ZColorPopup", owner, id); }

LRESULT ZColorPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPopupControl::OnCreate(hwnd, wParam, lParam);
    panel->Show(hwnd, 1);
    return 0;
}

LRESULT ZColorPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPopupControl::OnSize(hwnd, wParam, lParam);
    // A size message that comes before the panel has its window is ignored here.
    if (panel->GetHWND()) panel->Move(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return 0;
}

// Commands from the palette end here and are not passed on to the pop-up's owner.
LRESULT ZColorPopup::OnCommand(HWND, WPARAM, LPARAM) { return 0; }
