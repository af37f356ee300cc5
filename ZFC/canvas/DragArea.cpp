/*
 * Shows tinted, see-through pop-up windows over an owner: a drag area that passes mouse moves on
 * to a listening control, a captioned variant that paints its own fill and text, and a line. Each
 * Show path stores the id, creates the layered window, keeps its handle and then sets the opacity.
 * The solid brush belongs to the object and is deleted with it.
 */
#include "DragArea.h"

#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
// About a fifth opaque (50 / 255 is roughly 0.2), so what lies beneath stays visible.
constexpr BYTE kOpacity = 50;  // of 255

HWND MakeLayered(ZControl* c, const char* className, HWND owner)
{
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    // With WS_POPUP, left and top are screen coordinates, not positions inside the owner.
    return c->CreateZControlWindowEx(WS_EX_LAYERED, className, c->GetCaption(),
                                     WS_POPUP | WS_VISIBLE, c->GetLeft(), c->GetTop(),
                                     c->GetWidth(), c->GetHeight(), owner, 0, inst, nullptr,
                                     CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
}
}  // namespace

DragArea::DragArea(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), brush(CreateSolidBrush(0))
{
    GetBackGroundC()->SetDefCr(colour);
}

DragArea::~DragArea() { DeleteObject(brush); }

void DragArea::SetColor(COLORREF c)
{
    colour = c;
    GetBackGroundC()->SetDefCr(c);
    DeleteObject(brush);
    brush = CreateSolidBrush(c);
}

void DragArea::ShowLayered(const char* className, HWND owner, int id)
{
    SetId(id);
    HWND made = MakeLayered(this, className, owner);
    SetHWND(made);
    // A layered window stays invisible until its attributes are set; with LWA_ALPHA alone the
    // colour argument is ignored.
    if (made) SetLayeredWindowAttributes(made, colour, kOpacity, LWA_ALPHA);
}

void DragArea::Show(HWND owner, int id) { ShowLayered("dragarea", owner, id); }

LRESULT DragArea::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!listenerCtrl || !listenerCtrl->GetHWND())
        return DefWindowProcA(hwnd, WM_MOUSEMOVE, wParam, lParam);
    // Sent, not posted, so the listener has finished before this returns.
    SendMessageA(listenerCtrl->GetHWND(), WM_MOUSEMOVE, wParam, lParam);
    return 0;
}

DragLine::DragLine(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), brush(CreateSolidBrush(0))
{
    GetBackGroundC()->SetDefCr(colour);
}

DragLine::~DragLine() { DeleteObject(brush); }

void DragLine::Show(HWND owner, int id)
{
    SetId(id);
    HWND made = MakeLayered(this, "dragarea", owner);
    SetHWND(made);
    if (made) SetLayeredWindowAttributes(made, colour, kOpacity, LWA_ALPHA);
}

SetsumeiArea::SetsumeiArea(char* caption, int left, int top, int width, int height)
    : DragArea(caption, left, top, width, height)
{
    GetFontable()->GetFontC()->SetDefCr(0xFFFFFF);
}

void SetsumeiArea::Show(HWND owner, int id) { ShowLayered("SetsumeiArea", owner, id); }

void SetsumeiArea::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    RECT r{0, 0, GetWidth(), GetHeight()};
    gdi::Fill(dc, r, GetColor());
    const Fontable* f = GetFontable();
    r.left += f->GetLeftIndent();
    // The left indent is taken off both sides: width 200 and indent 5 leave 5 to 195.
    r.right -= f->GetLeftIndent();
    r.top += f->GetTopIndent();
    gdi::Font font(f->CreateFontFor(dc));
    gdi::Text(dc, GetCaption(), r, f->GetFormat(), font.get(), f->GetFontC()->GetDefCr(),
              f->GetMojiBKMode());
}
