/*
 * Builds a scrolling frame of four panes and two bars, plus the fixed-size header and row pieces
 * of a column-definition table. The frame creates its children in OnCreate and places them in
 * OnSize. A bar reports its position through WM_COMMAND; the frame then changes the stored place
 * of the content in two panes and sends them WM_SIZE, on which each pane moves its content. The
 * rows hold small edits, boxes and radio buttons, and the view check and width radios decide which
 * of them are enabled. Objects are owned by unique_ptr, and destructors destroy the windows before
 * the objects go.
 */
#include "ZTableControl.h"

#include <climits>
#include <vector>

#include "ZButton.h"
#include "ZEdit.h"
#include "ZModalHook.h"
#include "ZScrollControl.h"
#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"
#include "sheet/GridRules.h"

namespace {

// WS_CLIPSIBLINGS keeps a pane or piece from painting over a neighbour that lies above it.
constexpr DWORD kPaneStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// The fixed sizes of the column-definition pieces.
constexpr SIZE kFixHeaderSize{280, 38};
constexpr SIZE kMovableHeaderSize{650, 38};
// As wide as the fixed header, so columns line up. Of the 19 pixels of height the controls use 2
// to 17, which leaves pixel 18 free for the bottom line.
constexpr SIZE kFixRowSize{280, 19};
// Must keep the height of the fixed row, or the two halves of a table line would drift apart
// further down.
constexpr SIZE kMovableRowSize{650, 19};

// Move of a piece of fixed size: the given place, its own size; an error box before its
// window exists.
void MoveFixedSize(ZControl* c, int x, int y, SIZE size, int repaint)
{
    if (!c->GetHWND()) {
        ZMessageBoxA(nullptr, "ZControl::Move__hWndがNULLです。", "エラー", MB_OK);
        return;
    }
    // Named by class so that the base version runs: the pieces' own Move calls this function, and
    // a virtual call would come back here without end.
    c->ZControl::Move(x, y, size.cx, size.cy, repaint);
}

// Narrows to int by holding a value at the nearest limit instead of letting it wrap: 2147483649
// becomes INT_MAX.
int Clamped(long long v)
{
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Turns edges into a place and a size: {31, 2, 130, 18} becomes 99 wide and 16 high at 31, 2. A
// control without a window is passed over, and its stored place stays as it was.
void Place(ZControl* c, const RECT& r)
{
    if (c->GetHWND()) c->Move(r.left, r.top, r.right - r.left, r.bottom - r.top, 1);
}

// Asks the button window itself, so no copy of the state can go stale. A button without a window
// counts as not checked.
bool Checked(ZControl* button)
{
    return button->GetHWND() && SendMessageA(button->GetHWND(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Without a window the request is dropped and not remembered, so it has to be made after the
// control's Show.
void Enable(ZControl* c, bool on)
{
    if (c->GetHWND()) EnableWindow(c->GetHWND(), on ? TRUE : FALSE);
}

// The column-definition table's labels and its rows' controls: a 14-pixel font, the
// largest whose texts still fit the rows' fixed places ("自動" in its 40-pixel radio,
// "この列まで固定で表示" in 139 pixels), drawn unsmoothed. In the 12-pixel heading font the
// glyphs were about 7 pixels high and, smoothed, a pale grey. Made at first use and
// freed with the library.
HFONT TableFont()
{
    // A positive height means the whole character cell and not only the glyphs, so 14 leaves a
    // little room inside the 16-pixel controls.
    static const gdi::Font font(CreateFontA(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                            DEFAULT_PITCH, "メイリオ"));
    return font.get();
}

// One cell of a column-definition header's lower half: its label centred at the bottom,
// and the line at its left edge before every label but the first.
struct Label {
    const char* text;
    // In pixels; the widths of the labels before it add up to this cell's left edge.
    int width;
};

// Keeps x as a running left edge. Widths of 30, 100 and 150 give cells starting at 0, 30 and 130,
// with lines at 30 and 130, and the last cell ends at 280. An empty list draws nothing.
void DrawLabels(HDC dc, const std::vector<Label>& labels, int half, int bottom)
{
    int x = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) {
            MoveToEx(dc, x, half, nullptr);
            LineTo(dc, x, bottom);
        }
        RECT r{x, half, x + labels[i].width, bottom};
        // DT_BOTTOM works only together with DT_SINGLELINE. A text wider than its cell is cut with
        // an ellipsis and does not run into the next one.
        DrawTextA(dc, labels[i].text, -1, &r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS);
        x += labels[i].width;
    }
}

// The frame and middle line of a column-definition header, with the shared pen, brush
// and the table's font selected for the labels that follow.
template <class DrawLabelsFn>
void DrawColumnDefinitionHeader(HWND hwnd, DrawLabelsFn labels)
{
    if (!hwnd) return;
    gdi::ClientDC dc(hwnd);
    // Declared after the DC so that it is destroyed first, while there is still a DC to restore.
    // The shared pen and brush and the table font must not stay selected.
    gdi::SavedDC saved(dc);
    RECT client;
    GetClientRect(hwnd, &client);
    SelectObject(dc, GetDefPen());
    SelectObject(dc, GetSysBuckBrush());
    SelectObject(dc, TableFont());
    // Fills as well as frames, which wipes earlier labels; it has to come before the middle line
    // and the texts.
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    // Otherwise each text would paint its own background box over the fill.
    SetBkMode(dc, TRANSPARENT);
    // With the header's 38-pixel client this is 19, the height of one table row.
    const int half = client.bottom / 2;
    MoveToEx(dc, client.left, half, nullptr);
    LineTo(dc, client.right, half);
    labels(static_cast<HDC>(dc), half, client.bottom);
}

// The border of a column-definition row (left edge, bottom, right edge) and its
// separators, in the shared pen.
void DrawRowLines(HDC dc, const RECT& client, const std::vector<int>& separators)
{
    // The pen stays selected on return; the callers undo that with the SavedDC they hold.
    SelectObject(dc, GetDefPen());
    MoveToEx(dc, 0, client.top, nullptr);
    LineTo(dc, 0, client.bottom);
    // The client's bottom and right lie just outside it, so the last visible pixels are at bottom
    // - 1 and right - 1. LineTo leaves out its end point, which is why the vertical lines may run
    // to client.bottom and still reach the last pixel.
    MoveToEx(dc, 0, client.bottom - 1, nullptr);
    LineTo(dc, client.right, client.bottom - 1);
    MoveToEx(dc, client.right - 1, client.top, nullptr);
    LineTo(dc, client.right - 1, client.bottom);
    for (int x : separators) {
        MoveToEx(dc, x, client.top, nullptr);
        LineTo(dc, x, client.bottom);
    }
}

// The pieces' paint: the system's (erase and validate), then their own Draw().
template <class Piece>
LRESULT PaintThenDraw(Piece* piece, HWND hwnd)
{
    {
        // The inner block ends the paint before Draw() starts. Draw() takes a DC of its own, and
        // with the region already validated the window is not asked to paint again and again.
        gdi::PaintScope paint(hwnd);
    }
    piece->Draw();
    return 0;
}

// The rows' controls use the table's font: the places the rows give them are 16 pixels
// high.
void UseRowFont(ZControl* c)
{
    // The control only borrows the font, since WM_SETFONT passes no ownership; the static object
    // in TableFont() keeps it alive. FALSE asks for no redraw.
    if (c->GetHWND()) SendMessageA(c->GetHWND(), WM_SETFONT, reinterpret_cast<WPARAM>(TableFont()), FALSE);
}

}  // namespace

// ---- panes -----------------------------------------------------------------------------

ZTablePanel::ZTablePanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    GetBackGroundC()->SetDefCr(0xF4F4F4);
}

ZTablePanel::~ZTablePanel() = default;

// The pane classes below differ only in the window class name they hand in; style, creation and
// the storing of the handle are shared here.
void ZTablePanel::ShowPane(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, kPaneStyle, parent, id));
}

void ZTablePanel::Show(HWND parent, int id) { ShowPane("ztablepanel", parent, id); }
void ZTableHeader::Show(HWND parent, int id) { ShowPane("ztableheader", parent, id); }
void ZTableFixHeader::Show(HWND parent, int id) { ShowPane("ztablefixheader", parent, id); }
void ZTableMovableHeader::Show(HWND parent, int id) { ShowPane("ztablemovableheader", parent, id); }
void ZTableData::Show(HWND parent, int id) { ShowPane("ztabledata", parent, id); }
void ZTableFixData::Show(HWND parent, int id) { ShowPane("ztablefixdata", parent, id); }
void ZTableMovableData::Show(HWND parent, int id) { ShowPane("ztablemovabledata", parent, id); }

// Puts the content back at its stored place with its own size, so it is not stretched to the pane.
// This is also the second half of scrolling: MoveContent changes the stored left or top and then
// sends WM_SIZE to get here.
LRESULT ZTablePanel::OnSize(HWND, WPARAM, LPARAM)
{
    if (contaner && contaner->GetHWND())
        contaner->Move(contaner->GetLeft(), contaner->GetTop(), contaner->GetWidth(), contaner->GetHeight(), 1);
    return 0;
}

// Keys climb from the pane to the frame, which hands them on to its own parent in the same way.
LRESULT ZTablePanel::OnKeyDown(HWND hwnd, WPARAM w, LPARAM l) { return PassToParent(hwnd, WM_KEYDOWN, w, l); }

// ---- the frame -------------------------------------------------------------------------

ZTableControl::ZTableControl(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      fixHeader(std::make_unique<ZTableFixHeader>(caption, 0, 0, 0, 0)),
      movableHeader(std::make_unique<ZTableMovableHeader>(caption, 0, 0, 0, 0)),
      fixData(std::make_unique<ZTableFixData>(caption, 0, 0, 0, 0)),
      movableData(std::make_unique<ZTableMovableData>(caption, 0, 0, 0, 0)),
      vScroll(std::make_unique<ZVerticalScroll>(const_cast<char*>("verticalscroll"), 0, 0, 17, 0)),
      hScroll(std::make_unique<ZHorizonScroll>(const_cast<char*>("horizonscroll"), 0, 0, 0, 17))
{
}

// Each window is destroyed while its object still exists, so messages sent during the destruction
// find a live receiver. The resets fix the order by hand; otherwise the order of the members'
// declaration would decide it.
ZTableControl::~ZTableControl()
{
    // The casts give the braced list one element type; with four different pointer types the loop
    // would not compile.
    for (ZControl* pane : {static_cast<ZControl*>(movableData.get()), static_cast<ZControl*>(fixData.get()),
                           static_cast<ZControl*>(movableHeader.get()), static_cast<ZControl*>(fixHeader.get())})
        DestroyOwnedWindow(pane);
    movableData.reset();
    fixData.reset();
    movableHeader.reset();
    fixHeader.reset();
    DestroyOwnedWindow(vScroll.get());
    vScroll.reset();
    DestroyOwnedWindow(hScroll.get());
    hScroll.reset();
}

void ZTableControl::Show(HWND parent, int id)
{
    // OnCreate and the first OnSize run inside this call, so they cannot rely on the handle being
    // stored here.
    SetHWND(ShowControlWindow(this, "ztablecontrol", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZTableControl::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    SetHWND(hwnd);  // the first WM_SIZE lays the panes out before CreateWindow returns
    const int id = static_cast<int>(GetId());
    // The bars take fixed ids because OnCommand tells them apart by id.
    vScroll->Show(hwnd, ZTABLE_VSCROLL);
    hScroll->Show(hwnd, ZTABLE_HSCROLL);
    // The panes are numbered from the frame's own id: a frame with id 100 gets panes 101 to 104.
    // The id must therefore be set before the window is created.
    fixHeader->Show(hwnd, id + 1);
    movableHeader->Show(hwnd, id + 2);
    fixData->Show(hwnd, id + 3);
    movableData->Show(hwnd, id + 4);
    return 0;
}

// The layout is worked out from the control's own size, the fixed part's size and the thickness of
// the bars. The message's parameters are not used, so a bare WM_SIZE is enough to lay out again.
LRESULT ZTableControl::OnSize(HWND, WPARAM, LPARAM)
{
    grid::ClassicLayout l = grid::LayOutClassic(GetWidth(), GetHeight(), fixWidth, fixHeight,
                                                vScroll->GetWidth(), hScroll->GetHeight());
    Place(fixHeader.get(), l.fixHeader);
    Place(movableHeader.get(), l.movableHeader);
    Place(fixData.get(), l.fixData);
    Place(movableData.get(), l.movableData);
    Place(hScroll.get(), l.horizontal);
    Place(vScroll.get(), l.vertical);
    return 0;
}

// Changes one axis only: `horizontal` picks x or y, and the other argument is ignored. A pane
// without content is left alone; without a window the new place is just stored until the pane is
// next sized.
void ZTableControl::MoveContent(ZTablePanel* pane, int x, int y, bool horizontal)
{
    ZControl* content = pane->GetContaner();
    if (!content) return;
    if (horizontal)
        content->SetLeft(x);
    else
        content->SetTop(y);
    // Zero as the size does no harm, as the pane's OnSize ignores the parameters.
    if (pane->GetHWND()) SendMessageA(pane->GetHWND(), WM_SIZE, SIZE_RESTORED, 0);
}

LRESULT ZTableControl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Positions count from 1: position 1 puts the content at 0, and position 21 at -20. The
    // subtraction is done in 64 bits because 1 minus INT_MIN does not fit an int; Clamped then
    // holds the result at INT_MAX.
    const int place = Clamped(1LL - static_cast<long long>(static_cast<int>(lParam)));
    switch (LOWORD(wParam)) {
    case ZTABLE_VSCROLL:
        // Both data panes move together, or the fixed and the movable half of a row would no
        // longer be level. The headers stay.
        MoveContent(fixData.get(), 0, place, false);
        MoveContent(movableData.get(), 0, place, false);
        return 0;
    case ZTABLE_HSCROLL:
        // Header and data move by the same amount so that captions stay over their columns; the
        // two fixed panes do not scroll sideways.
        MoveContent(movableHeader.get(), place, 0, true);
        MoveContent(movableData.get(), place, 0, true);
        return 0;
    default: return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
    }
}

LRESULT ZTableControl::OnMouseWheel(HWND, WPARAM wParam, LPARAM)
{
    // The high word is a signed number: 0xFF88 is -120. Only its sign is used, so each message
    // gives one step however far the wheel was turned.
    const short delta = static_cast<short>(HIWORD(wParam));
    if (delta == 0 || !vScroll->GetHWND()) return 0;
    SendMessageA(vScroll->GetHWND(), WM_COMMAND, delta > 0 ? ZSCROLL_UP : ZSCROLL_DOWN, 0);
    return 0;
}

LRESULT ZTableControl::OnKeyDown(HWND hwnd, WPARAM w, LPARAM l) { return PassToParent(hwnd, WM_KEYDOWN, w, l); }

// ---- column-definition headers -------------------------------------------------------

ZTableBasicColumnHeader::ZTableBasicColumnHeader(char* caption, int left, int top, int, int)
    : ZContaner(caption, left, top, kFixHeaderSize.cx, kFixHeaderSize.cy)
{
}

ZTableBasicColumnHeader::~ZTableBasicColumnHeader() = default;

void ZTableBasicColumnHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztablebasiccolumnheader", kPaneStyle, parent, id));
}

// The width and height asked for are ignored, so a pane that moves its content on WM_SIZE cannot
// change the size of this one.
void ZTableBasicColumnHeader::Move(int x, int y, int, int, int repaint)
{
    MoveFixedSize(this, x, y, kFixHeaderSize, repaint);
}

LRESULT ZTableBasicColumnHeader::OnPaint(HWND hwnd, WPARAM, LPARAM) { return PaintThenDraw(this, hwnd); }

void ZTableBasicColumnHeader::Draw()
{
    DrawColumnDefinitionHeader(GetHWND(), [](HDC dc, int half, int bottom) {
        // The borders at 30 and 130 have to match the separators that ZTableBasicFixRow::Draw
        // uses; change the two together.
        DrawLabels(dc, {{"No.", 30}, {"列名", 100}, {"表示名", 150}}, half, bottom);
    });
}

ZTableBasicMovableColumnHeader::ZTableBasicMovableColumnHeader(char* caption, int left, int top, int, int)
    : ZContaner(caption, left, top, kMovableHeaderSize.cx, kMovableHeaderSize.cy)
{
}

ZTableBasicMovableColumnHeader::~ZTableBasicMovableColumnHeader() = default;

void ZTableBasicMovableColumnHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztablebasicmovablecolumnheader", kPaneStyle, parent, id));
}

void ZTableBasicMovableColumnHeader::Move(int x, int y, int, int, int repaint)
{
    MoveFixedSize(this, x, y, kMovableHeaderSize, repaint);
}

LRESULT ZTableBasicMovableColumnHeader::OnPaint(HWND hwnd, WPARAM, LPARAM) { return PaintThenDraw(this, hwnd); }

void ZTableBasicMovableColumnHeader::Draw()
{
    DrawColumnDefinitionHeader(GetHWND(), [](HDC dc, int half, int bottom) {
        // The widths put the borders at 80, 190, 270, 340 and 490, the same numbers as the
        // separators in ZTableBasicMovableRow::Draw.
        DrawLabels(dc,
                   {{"表示状態", 80}, {"幅の決め方", 110}, {"ピクセル値", 80}, {"優先順位", 70}, {"固定列", 150},
                    {"表示位置", 150}},
                   half, bottom);
        // "列幅" over the width rule and the pixel value.
        for (int x : {80, 270}) {
            MoveToEx(dc, x, 0, nullptr);
            LineTo(dc, x, half);
        }
        // Spans the second and third columns, 110 and 80 pixels wide, hence 80 to 270.
        RECT span{80, 0, 270, half};
        DrawTextA(dc, "列幅", -1, &span, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS);
    });
}

// ---- the fixed row ---------------------------------------------------------------------

ZTableBasicFixRow::ZTableBasicFixRow(char* caption, int left, int top, int, int)
    : ZControl(caption, left, top, kFixRowSize.cx, kFixRowSize.cy),
      numEdit(std::make_unique<ZTableInEdit>(const_cast<char*>(""), 1, 2, 29, 16)),
      retsuEdit(std::make_unique<ZTableInEdit>(const_cast<char*>(""), 31, 2, 99, 16)),
      retsuViewEdit(std::make_unique<ZTableInEdit>(const_cast<char*>(""), 131, 2, 148, 16))
{
}

// The body destroys the windows only; the edit objects are freed with the members afterwards.
ZTableBasicFixRow::~ZTableBasicFixRow()
{
    for (auto* e : {numEdit.get(), retsuEdit.get(), retsuViewEdit.get()}) DestroyOwnedWindow(e);
}

void ZTableBasicFixRow::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztablebasicfixrow", kPaneStyle, parent, id));
}

void ZTableBasicFixRow::Move(int x, int y, int, int, int repaint) { MoveFixedSize(this, x, y, kFixRowSize, repaint); }

LRESULT ZTableBasicFixRow::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    const int id = static_cast<int>(GetId());
    numEdit->Show(hwnd, id + 1);
    retsuEdit->Show(hwnd, id + 2);
    retsuViewEdit->Show(hwnd, id + 3);
    // Comes after Show, once the edit has its window. The first two edits are read-only, so only
    // the third takes typing.
    numEdit->SetReadOnly(1);
    retsuEdit->SetReadOnly(1);
    for (ZControl* e : {static_cast<ZControl*>(numEdit.get()), static_cast<ZControl*>(retsuEdit.get()),
                        static_cast<ZControl*>(retsuViewEdit.get())})
        UseRowFont(e);
    return 0;
}

// The same places as in the constructor, written as edges. The gaps at x 30 and 130 are left for
// the separators, and stopping at 279 and 18 keeps the right and bottom border lines uncovered.
LRESULT ZTableBasicFixRow::OnSize(HWND, WPARAM, LPARAM)
{
    Place(numEdit.get(), RECT{1, 2, 30, 18});
    Place(retsuEdit.get(), RECT{31, 2, 130, 18});
    Place(retsuViewEdit.get(), RECT{131, 2, 279, 18});
    return 0;
}

LRESULT ZTableBasicFixRow::OnKeyDown(HWND hwnd, WPARAM w, LPARAM l) { return PassToParent(hwnd, WM_KEYDOWN, w, l); }

LRESULT ZTableBasicFixRow::OnPaint(HWND hwnd, WPARAM, LPARAM) { return PaintThenDraw(this, hwnd); }

void ZTableBasicFixRow::Draw()
{
    if (!GetHWND()) return;
    gdi::ClientDC dc(GetHWND());
    gdi::SavedDC saved(dc);
    RECT client;
    GetClientRect(GetHWND(), &client);
    SelectObject(dc, GetNullPen());
    SelectObject(dc, GetSysBuckBrush());
    // Without an outline the filled area ends one pixel earlier on the right and at the bottom. So
    // 131 fills up to x 129, just short of the separator at 130, and bottom + 1 reaches the last
    // pixel row.
    Rectangle(dc, 0, client.top, 131, client.bottom + 1);  // a null pen draws no outline
    // Drawn after the fill, which would cover the left and bottom lines; it also replaces the null
    // pen with the shared one.
    DrawRowLines(dc, client, {30, 130});
}

// ---- the movable row -------------------------------------------------------------------

namespace {
// The control constructors take char*, so const is cast away here. Writing through the result is
// not allowed, as it points to a literal.
char* Caption(const char* s) { return const_cast<char*>(s); }
}  // namespace

// Every control lies inside its column: pixelEdit runs from 191 to 268, between the separators at
// 190 and 270. The radios form two sets, width (auto, manual) and alignment (left, centre, right),
// each headed by a ZTableInRadioButtonGroup.
ZTableBasicMovableRow::ZTableBasicMovableRow(char* caption, int left, int top, int, int)
    : ZControl(caption, left, top, kMovableRowSize.cx, kMovableRowSize.cy),
      pixelEdit(std::make_unique<ZTableInEdit>(Caption(""), 191, 2, 77, 16)),
      retsuNumEdit(std::make_unique<ZTableInEdit>(Caption(""), 271, 2, 67, 16)),
      viewCheck(std::make_unique<ZTableInCheckbox>(Caption("表示する"), 10, 1, 69, 16)),
      fixCheck(std::make_unique<ZTableInCheckbox>(Caption("この列まで固定で表示"), 351, 1, 139, 16)),
      autoRadio(std::make_unique<ZTableInRadioButtonGroup>(Caption("自動"), 90, 1, 40, 16)),
      mineRadio(std::make_unique<ZTableInRadioButton>(Caption("手動"), 140, 1, 40, 16)),
      leftRadio(std::make_unique<ZTableInRadioButtonGroup>(Caption("左詰"), 505, 1, 40, 16)),
      centerRadio(std::make_unique<ZTableInRadioButton>(Caption("中央"), 550, 1, 40, 16)),
      rightRadio(std::make_unique<ZTableInRadioButton>(Caption("右詰"), 595, 1, 40, 16))
{
}

// All the windows go first, while every object is alive. The two edits are not reset by hand; they
// are freed with the members after the body.
ZTableBasicMovableRow::~ZTableBasicMovableRow()
{
    for (ZControl* c : std::vector<ZControl*>{leftRadio.get(), centerRadio.get(), rightRadio.get(), viewCheck.get(),
                                              fixCheck.get(), autoRadio.get(), mineRadio.get(), pixelEdit.get(),
                                              retsuNumEdit.get()})
        DestroyOwnedWindow(c);
    leftRadio.reset();
    centerRadio.reset();
    rightRadio.reset();
    viewCheck.reset();
    fixCheck.reset();
    autoRadio.reset();
    mineRadio.reset();
}

void ZTableBasicMovableRow::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ztablebasicmovablerow", kPaneStyle, parent, id));
}

void ZTableBasicMovableRow::Move(int x, int y, int, int, int repaint)
{
    MoveFixedSize(this, x, y, kMovableRowSize, repaint);
}

LRESULT ZTableBasicMovableRow::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    const int id = static_cast<int>(GetId());
    pixelEdit->Show(hwnd, id + 5);
    retsuNumEdit->Show(hwnd, id + 6);
    // These four have fixed ids because OnCommand switches on them; the other controls are
    // numbered from the row's own id.
    viewCheck->Show(hwnd, ZTABLEBASIC_VIEW_CHECK);
    fixCheck->Show(hwnd, ZTABLEBASIC_FIX_CHECK);
    autoRadio->Show(hwnd, ZTABLEBASIC_AUTO_WIDTH);
    mineRadio->Show(hwnd, ZTABLEBASIC_MANUAL_WIDTH);
    leftRadio->Show(hwnd, id + 7);
    centerRadio->Show(hwnd, id + 8);
    rightRadio->Show(hwnd, id + 9);
    for (ZControl* c : std::vector<ZControl*>{pixelEdit.get(), retsuNumEdit.get(), viewCheck.get(), fixCheck.get(),
                                              autoRadio.get(), mineRadio.get(), leftRadio.get(), centerRadio.get(),
                                              rightRadio.get()})
        UseRowFont(c);
    for (ZTableInEdit* e : {pixelEdit.get(), retsuNumEdit.get()}) {
        e->SetNumberOnly(1);  // no input method (its context kept) and digits only
        e->SetESCenter(1);
        // Three digits, so at most 999. The limit holds for typing and pasting, not for text set
        // by the program.
        SendMessageA(e->GetHWND(), EM_LIMITTEXT, 3, 0);
    }
    // The boxes tell their parent of a check set; a fresh row keeps every control enabled.
    creating = true;
    // While `creating` is set OnCommand returns at once, so checking the auto radio here neither
    // disables pixelEdit nor sets selectRadio.
    SendMessageA(autoRadio->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(viewCheck->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    creating = false;
    return 0;
}

// Each control goes back to its own stored place; nothing depends on the row's size.
LRESULT ZTableBasicMovableRow::OnSize(HWND, WPARAM, LPARAM)
{
    for (ZControl* c : std::vector<ZControl*>{pixelEdit.get(), retsuNumEdit.get(), viewCheck.get(), fixCheck.get(),
                                              autoRadio.get(), mineRadio.get(), leftRadio.get(), centerRadio.get(),
                                              rightRadio.get()})
        Place(c, RECT{c->GetLeft(), c->GetTop(), c->GetRight(), c->GetBottom()});
    return 0;
}

LRESULT ZTableBasicMovableRow::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // A click has the notification code 0. Other codes, such as an edit's change or focus
    // messages, go to the default handling.
    if (HIWORD(wParam) != 0) return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
    if (creating) return 0;
    switch (LOWORD(wParam)) {
    case ZTABLEBASIC_VIEW_CHECK:
        if (Checked(viewCheck.get()))
            OnViewCheckBTON();
        else
            OnViewCheckBTOFF();
        break;
    case ZTABLEBASIC_AUTO_WIDTH:
        // The command alone does not prove that the radio is on, so its state is read before the
        // choice is taken over.
        if (Checked(autoRadio.get())) {
            selectRadio = autoRadio.get();
            Enable(pixelEdit.get(), false);
        }
        break;
    case ZTABLEBASIC_MANUAL_WIDTH:
        if (Checked(mineRadio.get())) {
            selectRadio = mineRadio.get();
            // With the view check off the whole row is disabled, and choosing the manual width
            // must not wake the pixel field alone.
            if (Checked(viewCheck.get())) Enable(pixelEdit.get(), true);
        }
        break;
    default: break;
    }
    return 0;
}

LRESULT ZTableBasicMovableRow::OnKeyDown(HWND hwnd, WPARAM w, LPARAM l) { return PassToParent(hwnd, WM_KEYDOWN, w, l); }

// Enables the row again except for the pixel field, which follows the manual radio: with auto
// checked it stays disabled.
void ZTableBasicMovableRow::OnViewCheckBTON()
{
    for (ZControl* c : std::vector<ZControl*>{autoRadio.get(), mineRadio.get(), retsuNumEdit.get(), fixCheck.get(),
                                              leftRadio.get(), centerRadio.get(), rightRadio.get()})
        Enable(c, true);
    Enable(pixelEdit.get(), Checked(mineRadio.get()));
}

// viewCheck is left out on purpose of the list, since a disabled box could not be switched on
// again.
void ZTableBasicMovableRow::OnViewCheckBTOFF()
{
    for (ZControl* c : std::vector<ZControl*>{autoRadio.get(), mineRadio.get(), retsuNumEdit.get(), fixCheck.get(),
                                              leftRadio.get(), centerRadio.get(), rightRadio.get(), pixelEdit.get()})
        Enable(c, false);
}

LRESULT ZTableBasicMovableRow::OnPaint(HWND hwnd, WPARAM, LPARAM) { return PaintThenDraw(this, hwnd); }

void ZTableBasicMovableRow::Draw()
{
    if (!GetHWND()) return;
    gdi::ClientDC dc(GetHWND());
    gdi::SavedDC saved(dc);
    RECT client;
    GetClientRect(GetHWND(), &client);
    SelectObject(dc, GetSysBuckBrush());
    // The column borders of the movable header; a change there has to be repeated here, and in the
    // controls' places as well.
    DrawRowLines(dc, client, {80, 190, 270, 340, 490});
}

// ---- shadow ----------------------------------------------------------------------------

ShadowHeader::ShadowHeader(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height), brush(CreateSolidBrush(0))
{
    GetBackGroundC()->SetDefCr(colour);
}

// Frees the brush made in the constructor, which belongs to this object alone.
ShadowHeader::~ShadowHeader() { DeleteObject(brush); }

// Opens a popup and not a child, so its left and top are screen coordinates. As an owned window it
// stays above its owner and is destroyed along with it.
void ShadowHeader::Show(HWND owner, int id)
{
    // Kept in the object only: for a popup the menu argument of the creation call is a menu handle
    // and not a child id, so 0 is passed there.
    SetId(id);
    auto inst = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE))
                      : GetModuleHandleA(nullptr);
    // Never activated: it lies over a row of a window that keeps the focus.
    HWND h = CreateZControlWindowEx(WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "shadowheader", GetCaption(),
                                    WS_POPUP | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(), GetHeight(), owner, 0, inst,
                                    nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    SetHWND(h);
    // A layered window does not appear until this call is made. 100 of 255 makes it about 39
    // percent opaque; the colour argument has no effect, as only LWA_ALPHA is given.
    if (h) SetLayeredWindowAttributes(h, colour, 100, LWA_ALPHA);
}
