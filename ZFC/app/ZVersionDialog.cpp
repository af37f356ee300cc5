/*
 * Shows an application's version box, drawn into a memory bitmap, while a translucent panel dims
 * the main window. ZVersionBoxBase supplies the frame, the dimming and the head of the page; one
 * derived dialog adds a scrolling history, the other shows the head alone. Draw only changes the
 * bitmap, so its callers invalidate the window afterwards to bring the result on screen. Closing
 * hides the box instead of destroying it, and ViewDialog can show it again. In the history dialog
 * Draw also records ContentBottom, which FitScrollBar needs, so drawing comes before fitting.
 */
#include "ZVersionDialog.h"

#include <string>

#include "ShadowPanel.h"
#include "ZApliElement.h"
#include "ZApliWindow.h"
#include "ZDrawIconItem.h"
#include "ZScrollControl.h"
#include "ZSizeBar.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "ZTitleBar.h"
#include "controls/PainterText.h"
#include "core/ChromeLayout.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr int kBar = 3;
constexpr int kTitleHeight = 30;
constexpr int kShadowAlpha = 180;
constexpr COLORREF kBlack = 0;
constexpr UINT kLine = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
constexpr UINT kWrapped = DT_EDITCONTROL | DT_WORDBREAK;

char* Text(const char* s) { return const_cast<char*>(s); }

void MoveTo(ZControl* c, const chrome::Place& p)
{
    if (c->GetHWND()) c->Move(p.x, p.y, p.w, p.h, TRUE);
}

HINSTANCE InstanceOf(HWND owner)
{
    if (!owner) return GetModuleHandleA(nullptr);
    return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
}

std::string ApliTitle()
{
    // A std::string must not be built from a null pointer, so a missing title becomes an empty
    // one.
    const char* title = GetApliTitle();
    return title ? title : "";
}

// A text in the box's face at `size` points (weight -1: the Fontable's).
void PutText(HDC dc, const Fontable& face, const char* text, const RECT& rect, UINT format,
             COLORREF colour, int size, int weight = -1)
{
    // The font is made for this one call and held by the local until the text is drawn, so callers
    // can vary size and weight without changing the shared Fontable.
    gdi::Font font(painter::MakeFont(dc, face, size, 72, weight));
    gdi::Text(dc, text, rect, format, font.get(), colour, face.GetMojiBKMode());
}
}  // namespace

ZVersionBoxBase::ZVersionBoxBase(char* caption, int left, int top, int width, int height,
                                 ZApliElement* apli)
    : ZBitMapControl(caption, left, top, width, height), Apli(apli),
      TitleBar(std::make_unique<ZApplicationTitleBar>(caption, 0, 0, 0, 0)),
      LeftBar(std::make_unique<ZLeftSizeBar>(Text(""), 0, 0, 0, 0)),
      TopBar(std::make_unique<ZTopSizeBar>(Text(""), 0, 0, 0, 0)),
      RightBar(std::make_unique<ZRightSizeBar>(Text(""), 0, 0, 0, 0)),
      BottomBar(std::make_unique<ZBottomSizeBar>(Text(""), 0, 0, 0, 0)),
      Shadow(std::make_unique<ShadowPanel>(Text(""), 0, 0, 0, 0))
{
    // The title bar shows the application's title plus a fixed suffix, while the caption given to
    // the constructor remains the window's own caption in ShowAs.
    std::string title = ApliTitle() + "のバーション情報";
    TitleBar->SetCaption(title.data());
    TitleBar->GetFontable()->GetFontC()->SetDefCr(kBlack);
    for (ZSizeBar* bar :
         {static_cast<ZSizeBar*>(LeftBar.get()), static_cast<ZSizeBar*>(TopBar.get()),
          static_cast<ZSizeBar*>(RightBar.get()), static_cast<ZSizeBar*>(BottomBar.get())}) {
        bar->isFuchiLine(1);
        // Apli may be null throughout this class; the bars then keep their default edge colour.
        if (Apli) bar->GetFuchiC()->SetDefCr(Apli->GetSizeFuchiBarCr());
    }
}

ZVersionBoxBase::~ZVersionBoxBase()
{
    DestroyOwnedWindow(Shadow.get());
    Shadow.reset();
    DestroyOwnedWindow(TitleBar.get());
    TitleBar.reset();
    // Only the bars' windows are destroyed here. The bar objects follow when their unique_ptr
    // members are released after this body.
    for (ZControl* bar :
         {static_cast<ZControl*>(LeftBar.get()), static_cast<ZControl*>(TopBar.get()),
          static_cast<ZControl*>(RightBar.get()), static_cast<ZControl*>(BottomBar.get())})
        DestroyOwnedWindow(bar);
}

void ZVersionBoxBase::ShowAs(const char* className, HWND owner, int id)
{
    SetId(id);
    SetHWND(CreateZControlWindow(className, GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(),
                                 GetTop(), GetWidth(), GetHeight(), owner, 0, InstanceOf(owner),
                                 nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

void ZVersionBoxBase::SetReservStr(const char* text)
{
    // The copy is bounded by the size of ReservStr. Nothing is repainted here, so the text shows
    // up with the next Draw.
    sjis::Copy(ReservStr, sizeof ReservStr, text);
}

LRESULT ZVersionBoxBase::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnCreate(hwnd, wParam, lParam);
    TitleBar->Show(hwnd, 1);
    // The buttons are hidden after TitleBar->Show, when their windows can exist. Close is left
    // visible, matching OnSysCommand, which acts on SC_CLOSE alone.
    for (ZControl* item : {static_cast<ZControl*>(TitleBar->GetMinimumButton()),
                           static_cast<ZControl*>(TitleBar->GetMaximumButton()),
                           static_cast<ZControl*>(TitleBar->GetRestoreButton())})
        ShowWindow(item->GetHWND(), SW_HIDE);
    for (ZControl* bar :
         {static_cast<ZControl*>(LeftBar.get()), static_cast<ZControl*>(TopBar.get()),
          static_cast<ZControl*>(RightBar.get()), static_cast<ZControl*>(BottomBar.get())})
        bar->Show(hwnd, 1);
    // The panel is opened against the main window, not this box, because the main window is what
    // it covers.
    Shadow->Show(Apli ? Apli->GetApliHWND() : nullptr, 1);
    if (HWND shadow = Shadow->GetHWND()) ShowWindow(shadow, SW_HIDE);
    return 0;
}

LRESULT ZVersionBoxBase::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    const chrome::Frame f = chrome::FrameLayout(c.right, c.bottom, kBar, kTitleHeight);
    MoveTo(LeftBar.get(), f.left);
    MoveTo(RightBar.get(), f.right);
    MoveTo(TopBar.get(), f.top);
    MoveTo(BottomBar.get(), f.bottom);
    MoveTo(TitleBar.get(), f.title);
    return 0;
}

LRESULT ZVersionBoxBase::OnSysCommand(HWND, WPARAM wParam, LPARAM)
{
    // Other system commands are swallowed too: they never reach DefWindowProcA, so a system move,
    // size or minimise request has no effect.
    if ((wParam & 0xFFF0) == SC_CLOSE) HideDialog();
    return 0;
}

// Only dims the main window; the derived versions call this first and then show the box itself. If
// the main window is absent or not visible this returns early, and they still show the box, just
// without dimming.
void ZVersionBoxBase::ViewDialog()
{
    HWND main = Apli ? Apli->GetApliHWND() : nullptr;
    HWND shadow = Shadow->GetHWND();
    if (!main || !shadow || !IsWindowVisible(main)) return;
    Shadow->SetAlpha(kShadowAlpha);
    // A stored alpha waits for the panel's next fade step, which nothing here starts: the
    // dimming is applied now, or the main window would stay bright behind a blocking panel.
    SetLayeredWindowAttributes(shadow, Shadow->GetCrKey(), kShadowAlpha, LWA_ALPHA);
    RECT r;
    // The main window may have moved or been resized since the last time, so the panel is fitted
    // to its current screen rectangle on each call.
    GetWindowRect(main, &r);
    Shadow->Move(r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    ShowWindow(shadow, SW_SHOWNOACTIVATE);
    EnableWindow(shadow, FALSE);
}

// Reverses ViewDialog: the panel is hidden and enabled again, and the box is hidden with its
// window and contents intact.
void ZVersionBoxBase::HideDialog()
{
    if (HWND shadow = Shadow->GetHWND()) {
        if (IsWindowVisible(shadow)) ShowWindow(shadow, SW_HIDE);
        EnableWindow(shadow, TRUE);
    }
    if (HWND hwnd = GetHWND()) ShowWindow(hwnd, SW_HIDE);
}

// Paints the part common to both dialogs and returns the y coordinate where it ends, so a derived
// Draw can continue below. The title line runs from 33 (3 + 30) to 83, and the reserved text takes
// the next ReservStrHeight pixels.
int ZVersionBoxBase::DrawHead()
{
    HDC dc = GetMemHDC();
    RECT c{0, 0, GetWidth(), GetHeight()};
    if (HWND hwnd = GetHWND()) GetClientRect(hwnd, &c);
    // Filling the whole bitmap first removes the previous drawing; otherwise rows from an earlier
    // scroll position would show through.
    gdi::Fill(dc, RECT{0, 0, GetWidth(), GetHeight()}, GetBackGroundC()->GetDefCr());
    const Fontable& face = *GetFontable();
    const int t = kBar + kTitleHeight;  // under the title bar
    std::string title = ApliTitle() + " " + (Apli ? Apli->GetVersion() : "");
    PutText(dc, face, title.c_str(), RECT{c.left + 10, t, c.right - 20, t + 50}, kLine,
            ZApliElement::GetApliThema1Cr(), 21, FW_HEAVY);
    const RECT free{c.left + 10, t + 50, c.right - 20, t + 50 + ReservStrHeight};
    PutText(dc, face, ReservStr, free, kWrapped, kBlack, 8);
    return free.bottom;
}

ZVersionDialog::ZVersionDialog(char* caption, int left, int top, int width, int height,
                               ZApliElement* apli)
    : ZVersionBoxBase(caption, left, top, width, height, apli),
      StringList(std::make_unique<ZStringList>()),
      VerticalScroll(std::make_unique<ZVerticalScroll>(Text("verticalscroll"), 0, 0, 17, 0))
{
}

ZVersionDialog::~ZVersionDialog()
{
    DestroyOwnedWindow(VerticalScroll.get());
    VerticalScroll.reset();
    StringList.reset();
}

void ZVersionDialog::Show(HWND owner, int id) { ShowAs("ZVersionDialog", owner, id); }

LRESULT ZVersionDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZVersionBoxBase::OnCreate(hwnd, wParam, lParam);
    VerticalScroll->Show(hwnd, ZVERSION_SCROLL);
    return 0;
}

LRESULT ZVersionDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZVersionBoxBase::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    const int w = VerticalScroll->GetWidth();
    if (VerticalScroll->GetHWND())
        VerticalScroll->Move(c.right - w - 10, 110, w, c.bottom - 120, TRUE);
    FitScrollBar(hwnd);
    return 0;
}

// Shows the scroll bar only when the history reaches the bottom of the client area, judged by the
// ContentBottom of the last Draw. Content ending exactly at c.bottom counts as reaching it.
void ZVersionDialog::FitScrollBar(HWND hwnd)
{
    HWND bar = VerticalScroll->GetHWND();
    if (!bar) return;
    RECT c;
    GetClientRect(hwnd, &c);
    if (ContentBottom < c.bottom) {
        ShowWindow(bar, SW_HIDE);
        // With the bar hidden the user could not scroll back to rows above TopRow, so the list
        // returns to its start and is redrawn.
        if (TopRow != 0) {
            TopRow = 0;
            Draw();
            InvalidateRect(hwnd, nullptr, FALSE);
        }
    } else {
        ShowWindow(bar, SW_SHOW);
    }
}

LRESULT ZVersionDialog::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != ZVERSION_SCROLL) return 0;
    // The scroll bar reports positions from 1, TopRow counts from 0: position 4 makes row 3 the
    // first one. A position of 0 or less is clamped to the first row.
    TopRow = static_cast<int>(lParam) - 1;
    if (TopRow < 0) TopRow = 0;
    Draw();
    RECT c;
    GetClientRect(hwnd, &c);
    // The strip at the right edge is left out of the repaint, since scrolling does not change what
    // lies there.
    c.right -= ScrollWidth;
    InvalidateRect(hwnd, &c, FALSE);
    return 0;
}

void ZVersionDialog::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc) return;
    // The head must be drawn first: it clears the bitmap and tells where the history begins. If it
    // ends at 200, the heading fills 210 to 230 and the rows start at 240.
    const int freeBottom = DrawHead();
    RECT c{0, 0, GetWidth(), GetHeight()};
    if (HWND hwnd = GetHWND()) GetClientRect(hwnd, &c);
    const Fontable& face = *GetFontable();
    const RECT heading{c.left + 10, freeBottom + 10, c.right - 20, freeBottom + 30};
    PutText(dc, face, "バージョン履歴", heading, kLine, kBlack, 10);

    const int count = StringList->GetElmCount();
    chrome::HistoryLayout rows =
        chrome::LayOutHistory(count, TopRow, heading.bottom + 10, RowHeight, c.left + 10,
                              c.right - 20 - ScrollWidth, c.bottom);
    for (const chrome::HistoryRow& row : rows.rows) {
        // Layout indices start at 0 but the list is looked up from 1, so row 0 fetches element 1.
        // A missing element leaves its slot blank.
        ZStringElement* e = StringList->GetIndexStringElm(row.index + 1);
        if (e) PutText(dc, face, e->GetStr(), row.slot, kWrapped, kBlack, 10);
    }
    ContentBottom = rows.contentBottom;
}

void ZVersionDialog::ViewDialog()
{
    ZVersionBoxBase::ViewDialog();
    // Drawing comes first because FitScrollBar below depends on the ContentBottom it records.
    Draw();
    const int rows = StringList->GetElmCount();
    // The scroll limit is never set below 1, even for an empty history, and it is in place before
    // the slider position is updated.
    VerticalScroll->SetMaxRimit(rows > 0 ? rows : 1);
    VerticalScroll->SriderPositionUpdate();
    if (HWND hwnd = GetHWND()) {
        FitScrollBar(hwnd);
        ShowWindow(hwnd, SW_SHOW);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

ZVersionDialog2::ZVersionDialog2(char* caption, int left, int top, int width, int height,
                                 ZApliElement* apli)
    : ZVersionBoxBase(caption, left, top, width, height, apli)
{
}

void ZVersionDialog2::Show(HWND owner, int id) { ShowAs("ZVersionDialog2", owner, id); }

void ZVersionDialog2::Draw()
{
    // The bitmap may not exist yet, and DrawHead does not check for it, so the test belongs here.
    if (GetMemHDC()) DrawHead();
}

void ZVersionDialog2::ViewDialog()
{
    ZVersionBoxBase::ViewDialog();
    // There is no history to measure or scroll, so showing, drawing and invalidating is all that
    // remains after the dimming.
    if (HWND hwnd = GetHWND()) {
        ShowWindow(hwnd, SW_SHOW);
        Draw();
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}
