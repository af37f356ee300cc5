// Between Excel ranges and the sheet: cell, merge, width, height and page-setup rows read
// from the selected range, stored rows written into Excel, and the readers that fill the
// editor's own cell and header elements.
#include <cstring>
#include <string>

#include "SQLList.h"
#include "ZExcel.h"
#include "ZNumberText.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "Fontable.h"
#include "sheet/ExcelMaps.h"
#include "sheet/SheetStore.h"
#include "sheet/ZExcelCalls.h"

using xlcall::Arg;

namespace {

// Text columns go through here and integer ones through AddInt. TextOf and IntOf accept either
// type, so a reader does not depend on which of the two wrote the column.
void AddText(SQLListRow* row, const char* name, const std::string& value)
{
    row->CreateElm(name, SQL_TYPE_TEXT)->SetText(value.c_str());
}

void AddInt(SQLListRow* row, const char* name, long long value)
{
    row->CreateElm(name, SQL_TYPE_INTEGER)->SetValue(value);
}

// Builds the key of a cell with the row first: Pair(2, 3) gives "2-3" for row 2, column 3, the
// reverse of the order SelectCell takes.
std::string Pair(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }

// A side other than left, top and right falls to the default, so a wrong value would end up in the
// bottom columns without any error.
const char* SidePrefix(int side)
{
    switch (side) {
    case excelmap::kEdgeLeft: return "left_";
    case excelmap::kEdgeTop: return "top_";
    case excelmap::kEdgeRight: return "right_";
    default: return "bottom_";
    }
}

// Lays one border out as five columns named by side: the left edge gives left_sen, left_penStyle,
// left_penWidth, left_pencr and left_pstyle_cstyle. ConvertCellToTableDataBorder builds such names
// again to read the row back, so a suffix changed here has to change there as well.
void AddEdge(SQLListRow* row, int side, const excelmap::Edge& e)
{
    std::string p = SidePrefix(side);
    AddText(row, (p + "sen").c_str(), e.sen);
    AddInt(row, (p + "penStyle").c_str(), e.penStyle);
    AddInt(row, (p + "penWidth").c_str(), e.penWidth);
    AddText(row, (p + "pencr").c_str(), e.pencr);
    AddText(row, (p + "pstyle_cstyle").c_str(), e.pattern);
}

// A stored value of a row, when the row holds the column.
SQLListElement* Value(SQLListRow* row, const char* name) { return row ? row->GetKeyElement(name) : nullptr; }

// Gives "" both for a missing row or column and for an empty text; a caller that has to tell them
// apart asks Value first, as ConvertCellToTableData does for the caption. An integer column comes
// back as decimal digits, so a flag stored as the number 1 still equals "1".
std::string TextOf(SQLListRow* row, const char* name)
{
    SQLListElement* e = Value(row, name);
    if (!e) return std::string();
    if (e->GetDataGata() == SQL_TYPE_TEXT) return e->GetText();
    return std::to_string(e->GetValue());
}

// Needs an element that exists: unlike TextOf it has no test for null, so callers check the result
// of Value first. Text goes through atoll, which gives 0 when it does not start with a number.
long long IntOf(SQLListElement* e)
{
    if (e->GetDataGata() == SQL_TYPE_TEXT) return std::atoll(e->GetText());
    return e->GetValue();
}

// Fixes the order in which border columns are added to a cell row and in which the borders of a
// stored row are sent to Excel.
constexpr int kSides[4] = {excelmap::kEdgeLeft, excelmap::kEdgeTop, excelmap::kEdgeRight, excelmap::kEdgeBottom};

}  // namespace

// ---- Excel to sheet ----

namespace {

// What one cell row carries; the editor's defaults until Excel told otherwise.
struct CellValues {
    std::string caption;
    // Becomes "1" when the caption starts with '='; ConvertCellToTableData compares with the same
    // text to decide how the caption goes back into Excel.
    std::string suusikibl = "0";
    std::string fontcolor = "0,0,0";
    std::string haikeicolor = "255,255,255";
    // Taken from a default CellData, so that a cell whose properties could not be read gets the
    // same values a fresh cell of the store has.
    int fontweight = sheetstore::CellData{}.fontWeight;
    int hichi = sheetstore::CellData{}.hichi;
    int vichi = sheetstore::CellData{}.vichi;
    excelmap::Decimals decimals;
    std::string font = sheetstore::CellData{}.font;
    int fontsize = sheetstore::CellData{}.fontSize;
    excelmap::Edge edges[4];  // left, top, right, bottom
};

}  // namespace

// The reads of one cell; a failing read of the font colour, boldness, number format, font
// name or size ends the reading, and the row keeps the defaults from there on.
void ZExcel::SetCellStr(SQLList* cells, SQLList* /*references*/, SQLList* merges, int column, int row, int updnum)
{
    // A cell whose Formula cannot be read adds no row to either list. merges may be null: the
    // merge is then not recorded, but the borders still come from the merged area.
    if (!range || !cells) return;
    Arg formula;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &formula.v, range, L"Formula"))) return;
    CellValues c;
    c.caption = formula.TextValue();
    // For a cell without a formula Excel's Formula property returns the constant itself, so the
    // leading '=' is what tells the two apart.
    bool isFormula = !c.caption.empty() && c.caption[0] == '=';
    // Goes to DecimalsOf together with the number format; it stays 0 for a constant and when
    // Value2 cannot be read.
    double value = 0;
    if (isFormula) {
        c.suusikibl = '1';
        Arg v;
        if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &v.v, range, L"Value2"))) v.Number(&value);
    }
    bool merged = false;
    // A lambda, so that a return leaves this block alone and the row below is still written. The
    // interior colour and the two alignments are optional: when one of them fails, its default
    // stays and the reading goes on.
    [&] {
        Arg r;
        double n = 0;
        if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, font, L"Color")) || !r.Number(&n)) return;
        c.fontcolor = excelmap::ColourText(n);
        IDispatch* interior = nullptr;
        if (SUCCEEDED(Take(&interior, range, L"Interior"))) {
            Arg ic;
            if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &ic.v, interior, L"Color")) && ic.Number(&n))
                c.haikeicolor = excelmap::ColourText(n);
            interior->Release();
        }
        Arg bold;
        if (FAILED(Call(DISPATCH_PROPERTYGET, &bold.v, font, L"Bold"))) return;
        c.fontweight = bold.v.vt == VT_BOOL && bold.v.boolVal != 0 ? 700 : 400;
        Arg h, vv;
        if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &h.v, range, L"HorizontalAlignment")) && h.Number(&n))
            c.hichi = excelmap::HichiFromExcel(static_cast<long>(n));
        if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &vv.v, range, L"VerticalAlignment")) && vv.Number(&n))
            c.vichi = excelmap::VichiFromExcel(static_cast<long>(n));
        Arg format;
        if (FAILED(Call(DISPATCH_PROPERTYGET, &format.v, range, L"NumberFormat"))) return;
        char text[ZEXCEL_TEXT] = {};
        sjis::Copy(text, sizeof text, format.TextValue().c_str());
        c.decimals = excelmap::DecimalsOf(text, isFormula, value);
        Arg name;
        if (FAILED(Call(DISPATCH_PROPERTYGET, &name.v, font, L"Name"))) return;
        if (name.v.vt == VT_BSTR) {
            char face[LF_FACESIZE] = {};
            sjis::Copy(face, sizeof face, name.TextValue().c_str());
            c.font = face;
        }
        Arg size;
        if (FAILED(Call(DISPATCH_PROPERTYGET, &size.v, font, L"Size"))) return;
        // The fraction is cut off, so 10.5 is stored as 10; a size that truncates to 0 leaves the
        // default in place.
        if (size.Number(&n) && static_cast<int>(n) != 0) c.fontsize = static_cast<int>(n);
    }();
    // Borders and merges are read whatever happened above: a cell row always carries them.
    Arg m;
    if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &m.v, range, L"MergeCells"))) merged = m.v.vt == VT_BOOL && m.v.boolVal;
    SQLListRow* cellRow = cells->CreateElm();
    AddText(cellRow, "rowcolumn", Pair(row, column));
    AddInt(cellRow, "row", row);
    AddInt(cellRow, "column", column);
    AddText(cellRow, "caption", c.caption);
    AddText(cellRow, "suusikibl", c.suusikibl);
    AddText(cellRow, "fontcolor", c.fontcolor);
    AddText(cellRow, "haikeicolor", c.haikeicolor);
    AddInt(cellRow, "fontweight", c.fontweight);
    AddInt(cellRow, "hichi", c.hichi);
    AddInt(cellRow, "vichi", c.vichi);
    AddText(cellRow, "yen_bl", c.decimals.yen);
    AddText(cellRow, "kanma_bl", c.decimals.kanma);
    AddInt(cellRow, "kanmaichi", c.decimals.places);
    AddInt(cellRow, "hiduke_keisiki", 0);
    AddText(cellRow, "font", c.font);
    AddInt(cellRow, "fontsize", c.fontsize);
    // Borrowed, without a reference of its own: it stands for the cell's range, for the merged
    // area or for nothing. That is why area may be released only after the border loop.
    IDispatch* borderRange = range;
    IDispatch* area = nullptr;
    if (merged) {
        borderRange = nullptr;
        Arg left, top;
        // The area's position starts at -1, which no cell position equals, so a failed read of the
        // area's Left or Top is not taken for a match with a cell at 0, 0.
        double l = 0, t = 0, al = -1, at = -1;
        Call(DISPATCH_PROPERTYGET, &left.v, range, L"Left");
        Call(DISPATCH_PROPERTYGET, &top.v, range, L"Top");
        left.Number(&l);
        top.Number(&t);
        if (SUCCEEDED(Take(&area, range, L"MergeArea"))) {
            Arg aLeft, aTop;
            if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &aLeft.v, area, L"Left"))) aLeft.Number(&al);
            if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &aTop.v, area, L"Top"))) aTop.Number(&at);
            // Equal positions mark the top-left cell of the area. A cell that starts further right
            // or down adds no merge row and leaves borderRange null, so the merge is not stored
            // again for it.
            if (al == l && at == t) {
                int columns = 1, rows = 1;
                IDispatch* part = nullptr;
                double n = 0;
                if (SUCCEEDED(Take(&part, area, L"Columns"))) {
                    Arg cnt;
                    if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &cnt.v, part, L"Count")) && cnt.Number(&n))
                        columns = static_cast<int>(n);
                    part->Release();
                    part = nullptr;
                }
                if (SUCCEEDED(Take(&part, area, L"Rows"))) {
                    Arg cnt;
                    if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &cnt.v, part, L"Count")) && cnt.Number(&n))
                        rows = static_cast<int>(n);
                    part->Release();
                }
                // The counts include the cell itself, hence the minus one: 2 rows and 3 columns
                // merged at row 2, column 3 end at row 2 + 2 - 1 = 3 and column 3 + 3 - 1 = 5,
                // stored as "2-3" and "3-5". A count that could not be read stays 1, and the end
                // is then the cell's own row or column.
                int bottom = rows < 2 ? row : row + rows - 1;
                int right = columns < 2 ? column : column + columns - 1;
                if (merges) {
                    SQLListRow* mr = merges->CreateElm();
                    AddText(mr, "rowcolumn", Pair(row, column));
                    AddInt(mr, "row", row);
                    AddInt(mr, "column", column);
                    AddText(mr, "rb_rowcolumn", Pair(bottom, right));
                    AddInt(mr, "rb_row", bottom);
                    AddInt(mr, "rb_column", right);
                    AddInt(mr, "updnum", updnum);
                }
                borderRange = area;
            }
        }
    }
    // A cell inside a merged area other than its top-left carries the no-line values.
    for (int side : kSides) {
        if (borderRange)
            SetBorder(cellRow, side, borderRange, column, row);
        else
            AddEdge(cellRow, side, excelmap::Edge{});
    }
    if (area) area->Release();
    AddText(cellRow, "comboadd_bl", "0");
    AddText(cellRow, "combo_syurui", "");
    AddInt(cellRow, "copymoto_row", 0);
    AddInt(cellRow, "copymoto_column", 0);
    AddInt(cellRow, "updnum", updnum);
}

// Sets *ok once the line style has been read, the one value a border cannot do without. A weight
// or colour that fails leaves *ok true and the caller's variable as it was, so callers must fill
// all of them with defaults beforehand. Both SetBorder overloads get their values through here.
void ZExcel::ReadBorder(IDispatch* from, int side, long* lineStyle, long* weight, double* colour, bool* ok)
{
    *ok = false;
    IDispatch* borders = nullptr;
    IDispatch* border = nullptr;
    // Borders.Item is indexed by Excel's own edge constants, so the side is passed on unchanged.
    Arg item = Arg::Long(side);
    if (SUCCEEDED(Take(&borders, from, L"Borders")) && SUCCEEDED(Take(&border, borders, L"Item", 1, &item.v))) {
        Arg ls, w, cr;
        double n = 0;
        *ok = true;
        if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &ls.v, border, L"LineStyle")) && ls.Number(&n))
            *lineStyle = static_cast<long>(n);
        else
            *ok = false;
        if (*ok && SUCCEEDED(Call(DISPATCH_PROPERTYGET, &w.v, border, L"Weight")) && w.Number(&n))
            *weight = static_cast<long>(n);
        if (*ok && SUCCEEDED(Call(DISPATCH_PROPERTYGET, &cr.v, border, L"Color")) && cr.Number(&n)) *colour = n;
    }
    // Either pointer may be null here, since the second Take is not tried when the first one
    // fails; what was taken is released on every path.
    if (border) border->Release();
    if (borders) borders->Release();
}

// Reads right and bottom edges for every cell, but left ones only in column 1 and top ones only in
// row 1. A line between two cells is thus held by the cell to its left or above it. For row 1,
// column 3 the top, right and bottom are read, while the left columns get the default Edge. The
// columns are added in any case, so a cell row has all four sides.
void ZExcel::SetBorder(SQLListRow* cellRow, int side, IDispatch* from, int column, int row)
{
    if (!cellRow) return;
    excelmap::Edge e;
    bool read = side == excelmap::kEdgeRight || side == excelmap::kEdgeBottom ||
                (side == excelmap::kEdgeLeft && column == 1) || (side == excelmap::kEdgeTop && row == 1);
    if (read && from) {
        // Thin is what a border gets whose line style was read but whose weight was not.
        long lineStyle = excelmap::kNone, weight = excelmap::kThin;
        double colour = 0;
        bool ok = false;
        ReadBorder(from, side, &lineStyle, &weight, &colour, &ok);
        if (ok) e = excelmap::EdgeFromExcel(lineStyle, weight, static_cast<long>(static_cast<long long>(colour)));
    }
    AddEdge(cellRow, side, e);
}

// Width is the total of the selected range in points, so the range has to span just the one
// column. The column number is only stored and selects nothing. When the width cannot be read, the
// list gets no row for the column.
void ZExcel::SetColumnWidth(SQLList* list, int column, int updnum)
{
    if (!range || !list) return;
    Arg r;
    double points = 0;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, range, L"Width")) || !r.Number(&points)) return;
    SQLListRow* row = list->CreateElm();
    AddInt(row, "column", column);
    AddInt(row, "width", excelmap::PixelsFromPoints(points, GetLogPixelY()));
    AddInt(row, "updnum", updnum);
}

// As with the width, Excel reports the height of the whole range, so exactly one row has to be
// selected before the call.
void ZExcel::SetRowHeight(SQLList* list, int rowNumber, int updnum)
{
    if (!range || !list) return;
    Arg r;
    double points = 0;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, range, L"Height")) || !r.Number(&points)) return;
    SQLListRow* row = list->CreateElm();
    AddInt(row, "row", rowNumber);
    AddInt(row, "height", excelmap::PixelsFromPoints(points, GetLogPixelX()));
    AddInt(row, "updnum", updnum);
}

// Stores the page setup as item and value rows, not as one row with many columns. The first
// failing read ends the method, and the rows added before it stay, so the list may hold anything
// from none to all seven items.
void ZExcel::SetPageSetup(SQLList* list, int updnum)
{
    if (!pageSetup || !list) return;
    auto add = [&](const char* item, const std::string& value) {
        SQLListRow* row = list->CreateElm();
        AddText(row, "koumoku", item);
        AddText(row, "value", value);
        AddInt(row, "updnum", updnum);
    };
    // Succeeds only if the property was read and is a number; *out may be used only then.
    auto read = [&](IDispatch* object, LPCOLESTR name, double* out) {
        Arg r;
        return SUCCEEDED(Call(DISPATCH_PROPERTYGET, &r.v, object, name)) && r.Number(out);
    };
    double n = 0;
    if (!read(pageSetup, L"PaperSize", &n)) return;
    add("pagsize", excelmap::PaperFromExcel(static_cast<long>(n)));
    if (!read(pageSetup, L"Orientation", &n)) return;
    add("pagemuki", excelmap::OrientationFromExcel(static_cast<long>(n)));
    const struct {
        LPCOLESTR name;
        const char* item;
    } margins[] = {{L"LeftMargin", "leftyohaku"},
                   {L"TopMargin", "topyohaku"},
                   {L"RightMargin", "rightyohaku"},
                   {L"BottomMargin", "bottomyohaku"}};
    for (const auto& m : margins) {
        if (!read(pageSetup, m.name, &n)) return;
        add(m.item, std::to_string(excelmap::MarginFromPoints(n)));
    }
    // This setting belongs to the worksheet and not to its PageSetup, so it needs a second object
    // and comes last, where a missing worksheet costs no other item.
    if (!worksheet || !read(worksheet, L"DisplayPageBreaks", &n)) return;
    // Compared with 0 and not with 1, because a true VARIANT_BOOL is -1.
    add("drawpaperbl", n != 0 ? "1" : "0");
}

// ---- sheet to Excel ----

void ZExcel::ConvertCellToTableData(SQLListRow* row)
{
    // Writes one stored cell row into Excel. A row without row or column is ignored, and a
    // property whose column is missing is left as Excel has it. The first failing Put ends the
    // method, so the properties after it and the borders are not written.
    SQLListElement* r = Value(row, "row");
    SQLListElement* c = Value(row, "column");
    if (!r || !c) return;
    // Moves the object's current range to this cell, so all the puts below land on it; a range
    // selected by the caller is no longer current afterwards.
    SelectCell(static_cast<int>(IntOf(c)), static_cast<int>(IntOf(r)));
    if (!range) return;
    auto ok = [](HRESULT hr) { return SUCCEEDED(hr); };
    if (Value(row, "caption")) {
        // A text that is not a formula of the sheet goes in as text, even when Excel
        // would read it as one.
        std::string text = excelmap::TextForExcel(TextOf(row, "caption"), TextOf(row, "suusikibl") == "1");
        if (!ok(Put(range, L"Formula", Arg::Text(text.c_str()).v))) return;
    }
    if (Value(row, "fontcolor") &&
        !ok(Put(font, L"Color", Arg::Long(static_cast<long>(ConvertTCHARtoCR(TextOf(row, "fontcolor").c_str()))).v)))
        return;
    if (Value(row, "haikeicolor")) {
        IDispatch* interior = nullptr;
        if (SUCCEEDED(Take(&interior, range, L"Interior"))) {
            // The result is kept until interior has been released; returning straight from the Put
            // would leak the reference.
            HRESULT hr = Put(interior, L"Color",
                             Arg::Long(static_cast<long>(ConvertTCHARtoCR(TextOf(row, "haikeicolor").c_str()))).v);
            interior->Release();
            if (FAILED(hr)) return;
        }
    }
    // Exactly 700 means bold, the value SetCellStr stores for it; any other weight, a heavier one
    // included, turns bold off.
    if (SQLListElement* w = Value(row, "fontweight"))
        if (!ok(Put(font, L"Bold", Arg::Bool(IntOf(w) == 700 ? 1 : 0).v))) return;
    // A result of 0 from HAlignToExcel means there is nothing to set, and the alignment in Excel
    // stays; the vertical one below works the same way.
    if (SQLListElement* h = Value(row, "hichi"))
        if (long a = excelmap::HAlignToExcel(static_cast<int>(IntOf(h))))
            if (!ok(Put(range, L"HorizontalAlignment", Arg::Short(a).v))) return;
    if (SQLListElement* v = Value(row, "vichi"))
        if (long a = excelmap::VAlignToExcel(static_cast<int>(IntOf(v))))
            if (!ok(Put(range, L"VerticalAlignment", Arg::Short(a).v))) return;
    // Only rows marked with yen_bl "1" set a number format; the part after the semicolon shows
    // negative amounts in red.
    if (TextOf(row, "yen_bl") == "1" && !ok(Put(range, L"NumberFormat", Arg::Text("\\#,##0;[赤]\\-#,##0").v))) return;
    if (Value(row, "font") && !ok(Put(font, L"Name", Arg::Text(TextOf(row, "font").c_str()).v))) return;
    if (SQLListElement* s = Value(row, "fontsize"))
        if (!ok(Put(font, L"Size", Arg::Long(static_cast<long>(IntOf(s))).v))) return;
    ConvertCellToTableDataBorderMyRange(row);
}

void ZExcel::ConvertCellToTableDataBorderMyRange(SQLListRow* row)
{
    // Sends just the sides whose sen is "1". The other sides are not cleared, so a border already
    // on the Excel cell remains there.
    for (int side : kSides) {
        std::string sen = std::string(SidePrefix(side)) + "sen";
        if (Value(row, sen.c_str()) && TextOf(row, sen.c_str()) == "1") ConvertCellToTableDataBorder(row, side, range);
    }
}

// Turns the columns of one side into a line style and weight through BorderToExcel and applies
// them to that edge of target. The caller decides whether the side has a line at all.
void ZExcel::ConvertCellToTableDataBorder(SQLListRow* row, int side, IDispatch* target)
{
    if (!row || !target) return;
    std::string p = SidePrefix(side);
    // A row without the penWidth column is treated as having a width of 1.
    SQLListElement* width = Value(row, (p + "penWidth").c_str());
    excelmap::Border b = excelmap::BorderToExcel(TextOf(row, (p + "sen").c_str()),
                                                 width ? static_cast<int>(IntOf(width)) : 1,
                                                 TextOf(row, (p + "pstyle_cstyle").c_str()));
    COLORREF colour = ConvertTCHARtoCR(TextOf(row, (p + "pencr").c_str()).c_str());
    IDispatch* borders = nullptr;
    IDispatch* border = nullptr;
    Arg item = Arg::Long(side);
    // The chain stops at the first failure: without a line style neither weight nor colour is set.
    // A failing colour is ignored, since the line itself is already there.
    if (SUCCEEDED(Take(&borders, target, L"Borders")) && SUCCEEDED(Take(&border, borders, L"Item", 1, &item.v)) &&
        SUCCEEDED(Put(border, L"LineStyle", Arg::Int(static_cast<int>(b.lineStyle)).v)) &&
        SUCCEEDED(Put(border, L"Weight", Arg::Int(static_cast<int>(b.weight)).v)))
        Put(border, L"Color", Arg::Long(static_cast<long>(colour)).v);
    if (border) border->Release();
    if (borders) borders->Release();
}

// Row 1 stands for the whole column, because ColumnWidth in Excel applies to entire columns. The
// cell is selected before the width is looked up, so the current range moves even for a row
// without one.
void ZExcel::ConvertCellToTableDataColumnWidth(SQLListRow* row)
{
    SQLListElement* c = Value(row, "column");
    if (!c) return;
    SelectCell(static_cast<int>(IntOf(c)), 1);
    SQLListElement* w = Value(row, "width");
    if (!w || !range) return;
    Put(range, L"ColumnWidth", Arg::Real(excelmap::ColumnWidthToExcel(static_cast<int>(IntOf(w)))).v);
}

// The counterpart for heights: column 1 stands for the whole row, as RowHeight applies to entire
// rows.
void ZExcel::ConvertCellToTableDataRowHeight(SQLListRow* row)
{
    SQLListElement* r = Value(row, "row");
    if (!r) return;
    SelectCell(1, static_cast<int>(IntOf(r)));
    SQLListElement* h = Value(row, "height");
    if (!h || !range) return;
    Put(range, L"RowHeight", Arg::Real(excelmap::RowHeightToExcel(static_cast<int>(IntOf(h)))).v);
}

// All four corner columns are needed. SelectCell takes the column before the row, so the merge
// from "2-3" to "3-5" is selected with 3, 2, 5, 3 and then merged as one range.
void ZExcel::ConvertCellToTableDataConnect(SQLListRow* row)
{
    SQLListElement* c = Value(row, "column");
    SQLListElement* r = Value(row, "row");
    SQLListElement* rc = Value(row, "rb_column");
    SQLListElement* rr = Value(row, "rb_row");
    if (!c || !r || !rc || !rr) return;
    SelectCell(static_cast<int>(IntOf(c)), static_cast<int>(IntOf(r)), static_cast<int>(IntOf(rc)),
               static_cast<int>(IntOf(rr)));
    if (range) Put(range, L"MergeCells", Arg::Bool(1).v);
}

// ---- Excel to the editor's elements ----

void ZExcel::SetColumnWidth(ZPanelHeaderLabelElement* header)
{
    // Same conversion as for the stored width, but the pixels go straight into the header element;
    // when the read fails the header keeps its width.
    Arg r;
    double points = 0;
    if (!header || !range || FAILED(Call(DISPATCH_PROPERTYGET, &r.v, range, L"Width")) || !r.Number(&points)) return;
    header->SetWidth(excelmap::PixelsFromPoints(points, GetLogPixelY()));
}

void ZExcel::SetRowHeight(ZPanelHeaderLabelElement* header)
{
    Arg r;
    double points = 0;
    if (!header || !range || FAILED(Call(DISPATCH_PROPERTYGET, &r.v, range, L"Height")) || !r.Number(&points)) return;
    header->SetHeight(excelmap::PixelsFromPoints(points, GetLogPixelX()));
}

// Fills number format, alignment and background of an editor cell from the selected range;
// SetFontStyle does the font. If Style or NumberFormat cannot be read, the cell is left untouched.
void ZExcel::SetStyle(ZPanelTableEditElement* cell)
{
    if (!cell || !range) return;
    Arg style, format;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &style.v, range, L"Style"))) return;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &format.v, range, L"NumberFormat"))) return;
    char text[ZEXCEL_TEXT] = {};
    sjis::Copy(text, sizeof text, format.TextValue().c_str());
    if (std::strcmp(text, "G/標準") == 0) {
        cell->SetKanmaIchi(0);
    } else if (excelmap::HasYen(text)) {
        cell->SetYenBl(1);
        cell->SetKanmaIchi(0);
    } else {
        // A negative result from FormatPlaces is stored as 0 decimals.
        int places = excelmap::FormatPlaces(text, 8);
        cell->SetKanmaIchi(places < 0 ? 0 : places);
    }
    Fontable* f = cell->GetFontable();
    Arg v, h, interior;
    double n = 0;
    // Used when Excel's alignment cannot be read.
    int vichi = 0, hichi = 2;
    if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &v.v, range, L"VerticalAlignment")) && v.Number(&n))
        vichi = excelmap::VichiFromExcel(static_cast<long>(n));
    if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &h.v, range, L"HorizontalAlignment")) && h.Number(&n))
        hichi = excelmap::HichiFromExcel(static_cast<long>(n));
    f->SetVIchi(vichi);
    f->SetHIchi(hichi);
    // The alignments are combined bitwise with fixed flags, so their values must not share bits:
    // the defaults give 2 | 0 | 0x8020 = 0x8022.
    f->SetFormat(static_cast<unsigned>(hichi | vichi | 0x8020));
    IDispatch* in = nullptr;
    if (SUCCEEDED(Take(&in, range, L"Interior"))) {
        Arg cr;
        if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &cr.v, in, L"Color")) && cr.Number(&n))
            cell->GetBackGroundC()->SetDefCr(static_cast<COLORREF>(static_cast<long long>(n)));
        in->Release();
    }
}

// Reads boldness, name, size and colour in this order from the font of the selected range; a
// failing read of the first three ends the method, and what was set before it stays.
void ZExcel::SetFontStyle(ZPanelTableEditElement* cell)
{
    if (!cell || !font) return;
    Fontable* f = cell->GetFontable();
    Arg bold, name, size, colour;
    double n = 0;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &bold.v, font, L"Bold"))) return;
    f->SetFontWeight(bold.v.vt == VT_BOOL && bold.v.boolVal ? 700 : 400);
    if (FAILED(Call(DISPATCH_PROPERTYGET, &name.v, font, L"Name"))) return;
    if (name.v.vt == VT_BSTR) f->SetFontMenu(name.TextValue().c_str());
    if (FAILED(Call(DISPATCH_PROPERTYGET, &size.v, font, L"Size"))) return;
    if (size.Number(&n) && static_cast<int>(n) != 0) f->SetFontSize(static_cast<int>(n));
    if (SUCCEEDED(Call(DISPATCH_PROPERTYGET, &colour.v, font, L"Color")) && colour.Number(&n))
        f->GetFontC()->SetDefCr(static_cast<COLORREF>(static_cast<long long>(n)));
}

// Carries one Excel border over to the editor's cell. A table of member pointers is filled for the
// side, so the code below the switch serves all four sides alike. When the line style cannot be
// read, nothing is changed.
void ZExcel::SetBorder(ZPanelTableEditElement* cell, int side, IDispatch* from)
{
    if (!cell || !from) return;
    // A weight that was not read stays 0, which matches none of the width cases below, so the
    // element keeps its width.
    long lineStyle = excelmap::kNone, weight = 0;
    double colour = 0;
    bool ok = false;
    ReadBorder(from, side, &lineStyle, &weight, &colour, &ok);
    if (!ok) return;
    struct Side {
        void (ZPanelTableEditElement::*line)(int);
        void (ZPanelTableEditElement::*style)(int);
        void (ZPanelTableEditElement::*width)(int);
        void (ZPanelTableEditElement::*colour)(COLORREF);
        DWORD* (ZPanelTableEditElement::*pattern)();
        void (ZPanelTableEditElement::*count)(int);
    };
    using E = ZPanelTableEditElement;
    // The switch either fills every pointer or returns, so none is null when it is called further
    // down.
    Side s{};
    switch (side) {
    case excelmap::kEdgeLeft:
        s = {&E::SetLeftSenBl, &E::SetLeftPenStyle, &E::SetLeftPenWidth, &E::SetLeftPenCr, &E::GetLeftPStyle,
             &E::SetLeftCStyle};
        break;
    case excelmap::kEdgeTop:
        s = {&E::SetTopSenBl, &E::SetTopPenStyle, &E::SetTopPenWidth, &E::SetTopPenCr, &E::GetTopPStyle,
             &E::SetTopCStyle};
        break;
    case excelmap::kEdgeRight:
        s = {&E::SetRightSenBl, &E::SetRightPenStyle, &E::SetRightPenWidth, &E::SetRightPenCr, &E::GetRightPStyle,
             &E::SetRightCStyle};
        break;
    case excelmap::kEdgeBottom:
        s = {&E::SetBottomSenBl, &E::SetBottomPenStyle, &E::SetBottomPenWidth, &E::SetBottomPenCr,
             &E::GetBottomPStyle, &E::SetBottomCStyle};
        break;
    default: return;
    }
    // Writes the pattern into the element's own array, then its length, then style 7, which goes
    // with patterns here as 0 does with plain lines. {3, 1} gives to[0] = 3, to[1] = 1 and a count
    // of 2. The longest pattern below has six entries, and the element's array has to hold them.
    auto dashes = [&](std::initializer_list<DWORD> p) {
        DWORD* to = (cell->*s.pattern)();
        int i = 0;
        for (DWORD d : p) to[i++] = d;
        (cell->*s.count)(i);
        (cell->*s.style)(7);
    };
    // No line only switches the side off; width and colour are still set at the end. Line styles
    // without a branch of their own are drawn as plain lines.
    if (lineStyle == excelmap::kNone) {
        (cell->*s.line)(0);
    } else if (lineStyle == excelmap::kContinuous) {
        (cell->*s.line)(1);
        // Hairline is the one continuous weight drawn with a pattern, which sets it apart from
        // thin, as both get width 1 below.
        if (weight == excelmap::kThin || weight == excelmap::kMedium || weight == excelmap::kThick)
            (cell->*s.style)(0);
        else if (weight == excelmap::kHairline)
            dashes({1, 1});
    } else if (lineStyle == excelmap::kDash) {
        (cell->*s.line)(1);
        dashes({3, 1});
    } else if (lineStyle == excelmap::kDashDot) {
        (cell->*s.line)(1);
        dashes({6, 3, 3, 3, 3, 3});
    } else {
        (cell->*s.line)(1);
        (cell->*s.style)(0);
    }
    if (weight == excelmap::kHairline || weight == excelmap::kThin)
        (cell->*s.width)(1);
    else if (weight == excelmap::kMedium)
        (cell->*s.width)(2);
    else if (weight == excelmap::kThick)
        (cell->*s.width)(3);
    (cell->*s.colour)(static_cast<COLORREF>(static_cast<long long>(colour)));
}
