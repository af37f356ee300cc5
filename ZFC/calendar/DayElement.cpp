/*
 * Keeps a grid of day cells as rows of cells, paints each cell and fills the grid with the dates
 * of a month. SetDayRowListYearMonth walks the cells in order and gives them dates, enabled state
 * and text colour; DrawElm later turns that state into colours and paints. The check cell adds a
 * tick that a click switches on and off. Each cell's weekday must be set before the fill, which
 * reads it to choose the text colour.
 */
#include "DayElement.h"

#include <cstdio>
#include <cstring>

#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "calendar/MonthGrid.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr unsigned kCentredFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr unsigned kTopLeftFormat = DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr size_t kDateTextSize = 32;

std::unique_ptr<Colorable> DayBackColours()
{
    auto c = std::make_unique<Colorable>();
    c->SetDefCr(0xFFFFFF);
    c->SetOverCr(0xEEEEEE);
    c->SetSelectCr(0xE0E0E0);
    c->SetOnLbtDownCr(0xE0E0E0);
    c->SetDisableCr(0xF4F4F4);
    c->SetFocusCr(0xE0E0E0);
    c->SetSelectionCr(0xFFFFFA);
    return c;
}

std::unique_ptr<Colorable> DayLineColours()
{
    auto c = std::make_unique<Colorable>();
    c->SetDefCr(0xFFFFFF);
    c->SetOverCr(0xEEEEEE);
    c->SetSelectCr(GetGray2Cr());
    c->SetOnLbtDownCr(0xE0E0E0);
    c->SetDisableCr(0xE0E0E0);
    c->SetFocusCr(0xE0E0E0);
    c->SetSelectionCr(0xFFFFFA);
    return c;
}

std::unique_ptr<Fontable> DayFont()
{
    auto f = std::make_unique<Fontable>();
    f->SetFontSize(10);
    f->GetFontC()->SetDefCr(calendar::kDayTextColour);
    return f;
}

// The check painter's tick: a seven-point polygon placed from the box's top-left corner,
// outlined and filled in one colour.
void DrawTick(HDC dc, int left, int top, COLORREF colour)
{
    // The offsets run from 3 to 12 across and from 2 to 11 down, so the tick stays inside a
    // 16-pixel box with a margin.
    const POINT shape[] = {{3, 5}, {6, 8}, {12, 2}, {12, 5}, {6, 11}, {3, 8}, {3, 5}};
    POINT at[7];
    for (int i = 0; i < 7; ++i)
        at[i] = POINT{left + shape[i].x, top + shape[i].y};
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(colour));
    gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(colour));
    Polygon(dc, at, 7);
}

// Each row and cell of the grid, in order.
template <class Fn>
void ForEachCell(const DayRowList& rows, Fn fn)
{
    // Rows and cells count from 1, and each loop ends at the first null lookup, so rows may differ
    // in length and an empty grid calls fn zero times.
    for (int r = 1; DayElementList* row = rows.GetRow(r); ++r)
        for (int c = 1; DayElement* cell = row->GetDayElement(c); ++c)
            fn(cell);
}
}  // namespace

// ---- DayElement ----

DayElement::DayElement()
    : backGroundC(DayBackColours()), penC(DayLineColours()), fontable(DayFont())
{
}

DayElement::~DayElement() = default;

// Gives the current and the initial date the same zeros, so IsUpdate() reports no change
// afterwards. The colour sets and the font are left as they are; it is InitSet() that puts the
// number's colour back.
void DayElement::Reset(unsigned format)
{
    ZListXElement::initialize();
    dayStr[0] = '\0';
    year = month = day = 0;
    initYear = initMonth = initDay = 0;
    youbi = 0;
    uFormat = format;
    monthValue = 1;
    left = top = width = height = 0;
    enable = 1;
    select = 0;
    mouseOver = 0;
}

void DayElement::initialize() { Reset(kCentredFormat); }

void DayElement::SetDayStr(const char* text) { sjis::Copy(dayStr, sizeof dayStr, text); }

void DayElement::PaintCell(HDC hdc, const RECT& r, COLORREF fill, COLORREF line)
{
    gdi::Fill(hdc, r, fill);
    // Each cell draws only its bottom and right edges; the neighbours draw the others.
    POINT corner{r.right - 1, r.bottom - 1};
    gdi::Line(hdc, POINT{r.left, r.bottom - 1}, corner, line);
    gdi::Line(hdc, corner, POINT{r.right - 1, r.top - 1}, line);
    // Day 0 stands for a cell without a date: background and edges are painted, no number is
    // drawn, and dayStr keeps its earlier text.
    if (day == 0) return;
    char number[16];
    std::snprintf(number, sizeof number, "%d", day);
    SetDayStr(number);
    gdi::Font font(fontable->CreateFontFor(hdc));
    gdi::Text(hdc, dayStr, r, uFormat, font.get(), fontable->GetFontC()->GetDefCr());
}

void DayElement::DrawElm(HDC hdc, RECT* rect)
{
    if (!hdc || !rect) return;
    // The three flags are passed separately, and DayColours settles which one wins when several
    // are set.
    calendar::CellColours c =
        calendar::DayColours(*backGroundC, *penC, isEnable() != 0, select != 0, mouseOver != 0);
    PaintCell(hdc, *rect, c.fill, c.line);
}

int DayElement::ClickElm(POINT) { return 1; }

// Undoes the dates and the text colour that a month fill leaves in the cell. Weekday, enabled
// state, selection and month value stay, so a cell disabled by the last fill remains disabled
// until the next one.
void DayElement::InitSet()
{
    year = month = day = 0;
    initYear = initMonth = initDay = 0;
    fontable->GetFontC()->SetDefCr(calendar::kDayTextColour);
}

// Compares the date with the initial one field by field; the texts, colours and selection don't
// count.
int DayElement::IsUpdate()
{
    return year != initYear || month != initMonth || day != initDay ? 1 : 0;
}

void DayElement::ConvertDayStr(char* out, const char* separator)
{
    if (!out) return;
    // Callers give 32 bytes; dates far out of range or a long separator are cut to them.
    sjis::Copy(out, kDateTextSize, calendar::DateText(year, month, day, separator).c_str());
}

// The buffer needs room for one kanji and its terminator, as the copy has no length limit. A
// weekday outside 0 to 6 leaves the buffer unchanged, not emptied, so set it to something
// beforehand.
void DayElement::SetYoubiStr(char* out)
{
    const char* name = calendar::YoubiText(youbi);
    if (out && name) std::strcpy(out, name);
}

// With a null cell the buffer is not written at all.
void SetDayElementStr(DayElement* cell, char* out, const char* separator)
{
    if (cell) cell->ConvertDayStr(out, separator);
}

// ---- DayCheckElement ----

DayCheckElement::DayCheckElement() { SetUFormat(kTopLeftFormat); }

DayCheckElement::~DayCheckElement() = default;

void DayCheckElement::initialize()
{
    // Passes its own format, because DayElement::initialize() would put the number back in the
    // centre.
    Reset(kTopLeftFormat);
    checked = 0;
    checkCr = 0xB2B2B2;
}

void DayCheckElement::DrawElm(HDC hdc, RECT* rect)
{
    if (!hdc || !rect) return;
    // The plain cell goes first, since its fill would cover a tick drawn earlier.
    DayElement::DrawElm(hdc, rect);
    if (!checked) return;
    int cx = rect->left + (rect->right - rect->left) / 2;
    int cy = rect->top + (rect->bottom - rect->top) / 2;
    // Half of the 16-pixel box is taken off the centre. In a cell from (0, 0) to (40, 30) the
    // centre is (20, 15), the box starts at (12, 7) and the tick covers x 15 to 24 and y 9 to 18.
    DrawTick(hdc, cx - 8, cy - 8, checkCr);
}

// Returns the new state, so 0 here means the tick was just removed; a plain cell returns 1 for
// every click.
int DayCheckElement::ClickElm(POINT)
{
    checked = checked ? 0 : 1;
    return checked;
}

void DayCheckElement::InitSet()
{
    DayElement::InitSet();
    checked = 0;
}

// ---- DayElementList ----

DayElementList::DayElementList() = default;

DayElementList::~DayElementList() = default;

void DayElementList::initialize() { ZBaseListX::initialize(); }

DayElement* DayElementList::CreateDayElement()
{
    auto* cell = new DayElement;
    Append(cell);
    return cell;
}

DayCheckElement* DayElementList::CreateDayCheckElement()
{
    auto* cell = new DayCheckElement;
    Append(cell);
    return cell;
}

DayCarenderHensyuElement* DayElementList::CreateDayCarenderHensyuElement()
{
    auto* cell = new DayCarenderHensyuElement;
    Append(cell);
    return cell;
}

DayCarenderSchejyuruElement* DayElementList::CreateDayCarenderSchejyuruElement()
{
    auto* cell = new DayCarenderSchejyuruElement;
    Append(cell);
    return cell;
}

DayElement* DayElementList::GetDayElement(int n) const
{
    // The cast is unchecked. It holds because the create methods append DayElement or types
    // derived from it, so keep other element types out of this list.
    return static_cast<DayElement*>(GetIndexElement(n));
}

// ---- DayRowList ----

DayRowList::DayRowList() = default;

DayRowList::~DayRowList() = default;

DayElementList* DayRowList::CreateElm()
{
    auto* row = new DayElementList;
    // A row is both a list and an element of the outer list. The cast picks the element part for
    // linking, and GetRow() casts back from that same part.
    Append(static_cast<ZListXElement*>(row));
    return row;
}

DayElementList* DayRowList::GetRow(int n) const
{
    // The row is linked through its element part.
    return static_cast<DayElementList*>(GetIndexElement(n));
}

DayElement* DayRowList::GetDayElement(int row, int column) const
{
    DayElementList* r = GetRow(row);
    return r ? r->GetDayElement(column) : nullptr;
}

void DayRowList::InitSet()
{
    ForEachCell(*this, [](DayElement* cell) { cell->InitSet(); });
}

void SetDayRowListYearMonth(int year, int month, DayRowList* rows)
{
    if (!rows) return;
    int cells = 0;
    // The first pass counts the cells, so MonthFill returns one date per cell and the index in the
    // second pass can't run past the end.
    ForEachCell(*rows, [&](DayElement*) { ++cells; });
    std::vector<calendar::FilledDay> days = calendar::MonthFill(year, month, cells);
    // An empty result means year 0, a month outside 1 to 12 or a grid without cells; the old dates
    // and colours then stay.
    if (days.empty()) return;
    size_t i = 0;
    ForEachCell(*rows, [&](DayElement* cell) {
        const calendar::FilledDay& f = days[i++];
        cell->SetYear(f.date.year);
        cell->SetMonth(f.date.month);
        cell->SetDay(f.date.day);
        cell->SetMonthValue(f.inMonth ? 1 : 0);
        // Days of the neighbour months get their dates too but are disabled, which also gives them
        // the disabled fill when painted.
        cell->isEnable(f.inMonth ? 1 : 0);
        // The colour follows the cell's stored weekday, not the date just set. Cells still at the
        // reset value 0 would all be coloured as Sundays.
        cell->GetFontable()->GetFontC()->SetDefCr(
            calendar::FillTextColour(cell->GetYoubi(), f.inMonth));
    });
}
