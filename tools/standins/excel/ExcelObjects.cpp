// The stand-in's objects: Application, Workbooks, Workbook, Windows, Window, Worksheets,
// Worksheet, Range, Font, Interior, Borders, Border, Style, Columns/Rows, PageSetup,
// Pictures, Picture, and the browser's Application.
#include <cstdio>
#include <functional>

#include "ExcelCore.h"

namespace xlstandin {

namespace {

using NameList = std::vector<std::string>;

// Each class that uses this gets its own static list, built at the first call and then shared by
// all its objects. New names belong at the end: ids come from the position, so inserting one
// shifts the ids of those after it.
#define XL_NAMES(...)                                      \
    const NameList& Names() const override               \
    {                                                    \
        static const NameList names{__VA_ARGS__};        \
        return names;                                    \
    }

// Callers run this before they touch args[0]. Surplus arguments pass, because only a list that is
// too short is refused.
HRESULT NeedArgs(const std::vector<VARIANT*>& args, size_t n)
{
    return args.size() < n ? DISP_E_BADPARAMCOUNT : S_OK;
}

// An optional argument left out (VT_ERROR DISP_E_PARAMNOTFOUND, or nothing at all).
bool Missing(const VARIANT* v) { return !v || v->vt == VT_EMPTY || (v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND); }

// A null result means the caller wants no value back, so nothing is written. VariantInit does not
// free earlier content, so the VARIANT passed in must not own a string or object.
void PutBool(VARIANT* r, bool b)
{
    if (!r) return;
    VariantInit(r);
    r->vt = VT_BOOL;
    r->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

// VT_I4 holds 32 bits, the size of a Windows long, so the value goes in unchanged.
void PutLong(VARIANT* r, long v)
{
    if (!r) return;
    VariantInit(r);
    r->vt = VT_I4;
    r->lVal = v;
}

// Used for sizes and positions, which callers receive as VT_R8 even when the number is whole.
void PutReal(VARIANT* r, double v)
{
    if (!r) return;
    VariantInit(r);
    r->vt = VT_R8;
    r->dblVal = v;
}

// Creates the window at the first request and again if it has been destroyed since. The handle
// lives in the session, so the spreadsheet and the browser application report the same window.
// Without WS_VISIBLE it stays hidden.
HWND StandinWindow()
{
    Session& s = S();
    if (!s.window || !IsWindow(s.window))
        s.window = CreateWindowExA(0, "STATIC", "Microsoft Excel (stand-in)", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    return s.window;
}

// A simple object of one count (Columns, Rows of a range).
class Count : public Disp {
public:
    // The number is fixed here, so the object does not follow anything that happens to the range
    // later.
    Count(std::string label, long n) : Disp(std::move(label)), n_(n) {}

protected:
    XL_NAMES("Count")
    HRESULT Member(const std::string&, Call call, std::vector<VARIANT*>&, VARIANT* result) override
    {
        // A put is refused, while a method call and a get are treated alike, because a late-bound
        // caller may send either for a property.
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        PutLong(result, n_);
        return S_OK;
    }

private:
    long n_;
};

// Holds no cell data: every range hands out a Style that answers with the same name, and that name
// cannot be set.
class Style : public Disp {
public:
    Style() : Disp("Style") {}

protected:
    XL_NAMES("Name")
    HRESULT Member(const std::string&, Call call, std::vector<VARIANT*>&, VARIANT* result) override
    {
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        PutText(result, "標準");
        return S_OK;
    }
};

// ---- cells of a range ----

struct Cells {
    // Copies of this struct share one sheet through the pointer, so a Font or Border object writes
    // into the same cells as the Range it came from. The area is copied by value.
    SheetPtr sheet;
    Area area;

    // Looks up with find and not with [], so that reading an untouched cell adds no entry to the
    // sheet. A cell without the property gives the same default as a cell that does not exist.
    std::string Get(int r, int c, const std::string& p) const
    {
        auto it = sheet->cells.find({r, c});
        if (it != sheet->cells.end()) {
            auto v = it->second.find(p);
            if (v != it->second.end()) return v->second;
        }
        return DefaultOf(p);
    }
    // Creates the cell and the property when they are missing and overwrites an existing text.
    void Set(int r, int c, const std::string& p, const std::string& v) { sheet->cells[{r, c}][p] = v; }
    // Removes one property and leaves the cell's other ones; the next Get of it falls back to the
    // default.
    void Erase(int r, int c, const std::string& p)
    {
        auto it = sheet->cells.find({r, c});
        if (it != sheet->cells.end()) it->second.erase(p);
    }
    // The value every cell shares, or VT_NULL.
    void Read(const std::string& p, VARIANT* out, const Area& a) const
    {
        // The comparison is made on the stored texts, before any conversion, and defaults count
        // like set values. If one cell of B2:C3 differs from B2, the answer is VT_NULL.
        std::string first = Get(a.r1, a.c1, p);
        for (int r = a.r1; r <= a.r2; ++r)
            for (int c = a.c1; c <= a.c2; ++c)
                if (Get(r, c, p) != first) {
                    VariantInit(out);
                    out->vt = VT_NULL;
                    return;
                }
        ToVariant(p, first, out);
    }
    // Stores the text in each cell of the area separately, so the work and the number of entries
    // grow with the area's size.
    void Write(const std::string& p, const std::string& v, const Area& a)
    {
        for (int r = a.r1; r <= a.r2; ++r)
            for (int c = a.c1; c <= a.c2; ++c) Set(r, c, p, v);
    }
    // The result is in points, not in characters; ColumnWidth converts it.
    double Width(int c) const
    {
        auto it = sheet->widths.find(c);
        return it == sheet->widths.end() ? kDefaultWidth : it->second;
    }
    double Height(int r) const
    {
        auto it = sheet->heights.find(r);
        return it == sheet->heights.end() ? kDefaultHeight : it->second;
    }
    // Takes column before row, the reverse of Get and Set. The pointer leads into the sheet's
    // merge list and is valid only until that list changes, so copy the Area if it has to last.
    const Area* MergeOf(int c, int r) const
    {
        for (const Area& m : sheet->merges)
            if (m.Contains(c, r)) return &m;
        return nullptr;
    }
};

// The cells along one edge of an area, and the neighbours that share that edge.
void EdgeCells(const Area& a, long side, std::vector<std::pair<int, int>>* own,
               std::vector<std::pair<int, int>>* other, long* otherSide)
{
    // Walks the whole area and picks the cells on the edge: side 7 is the left column, 8 the top
    // row, 9 the bottom row and 10 the right column. Any other side matches no cell and leaves
    // both lists empty.
    for (int r = a.r1; r <= a.r2; ++r)
        for (int c = a.c1; c <= a.c2; ++c) {
            bool on = (side == 7 && c == a.c1) || (side == 10 && c == a.c2) || (side == 8 && r == a.r1) ||
                      (side == 9 && r == a.r2);
            if (!on) continue;
            own->push_back({r, c});
            // The comparisons count as 0 or 1 and move one cell outwards. For B2:D3 and side 9,
            // the own cells are row 3, columns 2 to 4, and the neighbours are row 4, columns 2 to
            // 4.
            int nr = r + (side == 9) - (side == 8), nc = c + (side == 10) - (side == 7);
            // Above row 1 and left of column 1 there is no neighbour, so the left edge of A1 has
            // an own cell but nothing on the other side.
            if (nr >= 1 && nc >= 1) other->push_back({nr, nc});
        }
    *otherSide = side == 7 ? 10 : side == 10 ? 7 : side == 8 ? 9 : 8;
}

// One edge of an area. The cells concerned are worked out afresh at each call from the area and
// the side, so the object itself keeps no border values.
class Border : public Disp {
public:
    Border(Cells cells, long side)
        : Disp("Border(" + AreaText(cells.area) + "," + std::to_string(side) + ")"), cells_(cells), side_(side)
    {
    }

protected:
    XL_NAMES("LineStyle", "Weight", "Color")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        std::vector<std::pair<int, int>> own, other;
        long otherSide = 0;
        EdgeCells(cells_.area, side_, &own, &other, &otherSide);
        std::string p = "Borders(" + std::to_string(side_) + ")." + name;
        // Sides 5, 6, 11 and 12 end here. A put succeeds without its value even being converted,
        // and a later get still gives the default.
        if (own.empty()) {  // an inner edge: accepted, kept nowhere
            if (call != Call::kPut) ToVariant(p, DefaultOf(p), result);
            return S_OK;
        }
        if (call != Call::kPut) {
            // Only the area's own cells are compared. The neighbours need no look, because a put
            // through this class stores the value on both sides of the edge.
            std::string first = cells_.Get(own[0].first, own[0].second, p);
            for (auto& rc : own)
                if (cells_.Get(rc.first, rc.second, p) != first) {
                    result->vt = VT_NULL;
                    return S_OK;
                }
            ToVariant(p, first, result);
            return S_OK;
        }
        std::string v;
        if (!FromVariant(p, args.back(), &v)) return DISP_E_TYPEMISMATCH;
        // The shared edge is also stored under the neighbour's name for it: side 9 of B2 goes to
        // B2 as Borders(9) and to B3 as Borders(8). Without this, B3 would not report the line
        // drawn under B2.
        std::string q = "Borders(" + std::to_string(otherSide) + ")." + name;
        for (auto& rc : own) cells_.Set(rc.first, rc.second, p, v);
        for (auto& rc : other) cells_.Set(rc.first, rc.second, q, v);
        return S_OK;
    }

private:
    Cells cells_;
    long side_;
};

class Borders : public Disp {
public:
    explicit Borders(Cells cells) : Disp("Borders(" + AreaText(cells.area) + ")"), cells_(cells) {}

protected:
    XL_NAMES("Item", "Count")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        if (name == "Count") {
            // A fixed number that does not depend on the area, and is not the range of indexes
            // that Item takes.
            PutLong(result, 6);
            return S_OK;
        }
        if (HRESULT hr = NeedArgs(args, 1); FAILED(hr)) return hr;
        long side = 0;
        if (FAILED(ArgLong(args[0], &side))) return DISP_E_TYPEMISMATCH;
        // Indexes 5 to 12 are accepted. Of these, 7 to 10 are kept in cells, and the others give a
        // Border that accepts puts without storing them.
        if (side < 5 || side > 12) return DISP_E_BADINDEX;
        PutDispatch(result, new Border(cells_, side));
        return S_OK;
    }

private:
    Cells cells_;
};

// Font and Interior: cell properties under a prefix.
class Part : public Disp {
public:
    // The base class is initialised before the members, so the label is built from kind while it
    // still holds its text; the move into kind_ comes afterwards.
    Part(std::string kind, Cells cells, NameList names)
        : Disp(kind + "(" + AreaText(cells.area) + ")"), kind_(std::move(kind)), cells_(cells), names_(std::move(names))
    {
    }

protected:
    // The list comes from the constructor and not from XL_NAMES, since Font and Interior share
    // this class but offer different members.
    const NameList& Names() const override { return names_; }
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        // Kind and member form the key under which the cell stores the value, such as "Font.Bold",
        // the same spelling that a workbook file uses.
        std::string p = kind_ + "." + name;
        if (call != Call::kPut) {
            cells_.Read(p, result, cells_.area);
            return S_OK;
        }
        std::string v;
        // Conversion comes before the first write, so a value of the wrong type leaves every cell
        // as it was.
        if (!FromVariant(p, args.back(), &v)) return DISP_E_TYPEMISMATCH;
        cells_.Write(p, v, cells_.area);
        return S_OK;
    }

private:
    std::string kind_;
    Cells cells_;
    NameList names_;
};

// The central object of a sheet: it hands out the objects for fonts, borders and the like,
// computes sizes from the sheet's columns and rows, and reads or writes cell properties. Its area
// is fixed at construction; merging cells later does not enlarge it.
class Range : public Disp {
public:
    Range(BookPtr book, SheetPtr sheet, Area area)
        : Disp("Range(" + AreaText(area) + ")"), book_(std::move(book)), cells_{std::move(sheet), area}
    {
    }

protected:
    XL_NAMES("Font", "Value2", "Value", "Formula", "NumberFormat", "HorizontalAlignment", "VerticalAlignment",
             "Borders", "ColumnWidth", "RowHeight", "Width", "Height", "Left", "Top", "MergeCells", "MergeArea",
             "ShrinkToFit", "Style", "Interior", "PageBreak", "Columns", "Rows", "Count", "Address", "HasFormula")

    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        const Area& a = cells_.area;
        // Puts leave here, so everything below deals with reading. A name that Put does not handle
        // is reported as not found there.
        if (call == Call::kPut) return Put(name, args.back());
        if (name == "Font") return Hand(result, new Part("Font", cells_, {"Name", "Size", "Color", "Bold"}));
        if (name == "Interior") return Hand(result, new Part("Interior", cells_, {"Color"}));
        if (name == "Borders") return Hand(result, new Borders(cells_));
        if (name == "Style") return Hand(result, new Style());
        if (name == "Columns") return Hand(result, new Count("Columns", a.c2 - a.c1 + 1));
        if (name == "Rows") return Hand(result, new Count("Rows", a.r2 - a.r1 + 1));
        // The comma operator runs the void helper and then yields S_OK; the same form is used
        // throughout for one-line answers.
        if (name == "Count") return PutLong(result, (a.c2 - a.c1 + 1) * (a.r2 - a.r1 + 1)), S_OK;
        if (name == "Address") return PutText(result, AreaText(a)), S_OK;
        if (name == "MergeArea") {
            // Only the top-left cell decides. With B2:D3 merged, C3 gives a new Range of B2:D3,
            // while an unmerged range gives its own area. The Area is copied into the new object,
            // so the pointer does not outlive this call.
            const Area* m = cells_.MergeOf(a.c1, a.r1);
            return Hand(result, new Range(book_, cells_.sheet, m ? *m : a));
        }
        if (name == "MergeCells") {
            // Counts the merged cells against all cells. With B2:D3 merged, B2:E3 has 6 of 8 and
            // gives VT_NULL; none gives False and all give True.
            int merged = 0, all = 0;
            for (int r = a.r1; r <= a.r2; ++r)
                for (int c = a.c1; c <= a.c2; ++c, ++all) merged += cells_.MergeOf(c, r) != nullptr;
            if (merged && merged != all)
                result->vt = VT_NULL;
            else
                PutBool(result, merged != 0);
            return S_OK;
        }
        if (name == "Width" || name == "Left") {
            // Left adds up the columns before the area and Width those inside it. With default
            // columns, B2:D3 has Left 48 and Width 144.
            double w = 0;
            for (int c = name == "Left" ? 1 : a.c1; c < (name == "Left" ? a.c1 : a.c2 + 1); ++c) w += cells_.Width(c);
            PutReal(result, w);
            return S_OK;
        }
        if (name == "Height" || name == "Top") {
            // The same sum over rows: with default heights, B2:D3 has Top 15 and Height 30.
            double h = 0;
            for (int r = name == "Top" ? 1 : a.r1; r < (name == "Top" ? a.r1 : a.r2 + 1); ++r) h += cells_.Height(r);
            PutReal(result, h);
            return S_OK;
        }
        if (name == "ColumnWidth") {
            // Columns of different widths give VT_NULL. Otherwise points become characters: the
            // default 48 gives 48 * 0.1188 / 0.75 = 7.6032.
            double w = cells_.Width(a.c1);
            for (int c = a.c1; c <= a.c2; ++c)
                if (cells_.Width(c) != w) return result->vt = VT_NULL, S_OK;
            PutReal(result, w / kPointsPerChar);
            return S_OK;
        }
        if (name == "RowHeight") {
            // Heights are stored in points and reported in points, so no conversion is needed
            // here.
            double h = cells_.Height(a.r1);
            for (int r = a.r1; r <= a.r2; ++r)
                if (cells_.Height(r) != h) return result->vt = VT_NULL, S_OK;
            PutReal(result, h);
            return S_OK;
        }
        if (name == "HasFormula") return ReadHasFormula(result);
        if (name == "Formula") return ReadFormula(result);
        if (name == "Value2" || name == "Value") return ReadValue(result);
        // What remains are the five properties kept as plain cell text, the same five that Put
        // lists. A new name in XL_NAMES without a branch above also ends up here.
        cells_.Read(name, result, a);
        return S_OK;
    }

private:
    // Passes on the reference that a new object is born with, so there is no Release here; the
    // caller holds the object from then on.
    static HRESULT Hand(VARIANT* result, IDispatch* object) { return PutDispatch(result, object), S_OK; }

    // Compares the texts as a caller would see them, with a leading apostrophe removed. A cell
    // with the formula text 'abc and one with the value abc therefore agree.
    HRESULT ReadFormula(VARIANT* result)
    {
        const Area& a = cells_.area;
        std::string f = Formula(a.r1, a.c1);
        for (int r = a.r1; r <= a.r2; ++r)
            for (int c = a.c1; c <= a.c2; ++c)
                if (Formula(r, c) != f) return result->vt = VT_NULL, S_OK;
        PutText(result, f);
        return S_OK;
    }
    // As Excel: True or False when every cell agrees, VT_NULL for a mix.
    HRESULT ReadHasFormula(VARIANT* result)
    {
        const Area& a = cells_.area;
        // Reads the stored text and not Formula(), which strips the apostrophe. With it gone, '=A1
        // would wrongly count as a formula.
        const bool first = ReadsAsFormula(cells_.Get(a.r1, a.c1, "Formula"));
        for (int r = a.r1; r <= a.r2; ++r)
            for (int c = a.c1; c <= a.c2; ++c)
                if (ReadsAsFormula(cells_.Get(r, c, "Formula")) != first) return result->vt = VT_NULL, S_OK;
        PutBool(result, first);
        return S_OK;
    }
    // The text a caller sees for one cell: the stored formula without its leading apostrophe, or
    // the cell's value when no formula is stored. The text '=A1 comes back as =A1.
    std::string Formula(int r, int c) const
    {
        std::string f = cells_.Get(r, c, "Formula");
        if (!f.empty()) return f[0] == '\'' ? f.substr(1) : f;
        return cells_.Get(r, c, "Value2");
    }
    // Reads the top-left cell only, whatever the size of the range, and so never answers VT_NULL
    // for a mix as the other readers do.
    HRESULT ReadValue(VARIANT* result)
    {
        const Area& a = cells_.area;
        std::string v = cells_.Get(a.r1, a.c1, "Value2");
        std::string f = cells_.Get(a.r1, a.c1, "Formula");
        if (v.empty() && !f.empty()) {
            // Returned directly as text, past ToVariant, which would turn it into a number where
            // it reads as one: '012 has to stay 012.
            if (f[0] == '\'') return PutText(result, f.substr(1)), S_OK;
            if (ReadsAsFormula(f)) return S_OK;  // no calculator: VT_EMPTY
            // A text put through Formula that is no formula counts as the cell's value, so 12
            // written that way reads back as a number.
            v = f;
        }
        ToVariant("Value2", v, result);
        return S_OK;
    }

    // Handles all writes to a range. Values are converted and checked before the first cell is
    // touched, so a refused put changes nothing.
    HRESULT Put(const std::string& name, VARIANT* value)
    {
        Area& a = cells_.area;
        std::string v;
        if (name == "Formula" || name == "Value2" || name == "Value") {
            // Value and Value2 are converted by the rules for Formula too, so the same input gives
            // the same stored text under each of the three names.
            if (!FromVariant("Formula", value, &v)) return DISP_E_TYPEMISMATCH;
            for (int r = a.r1; r <= a.r2; ++r)
                for (int c = a.c1; c <= a.c2; ++c) {
                    // A cell keeps either a formula or a value. If the other one stayed, ReadValue
                    // would prefer an old Value2 and Formula() an old formula over what was just
                    // written. Value is stored as Value2.
                    cells_.Erase(r, c, name == "Formula" ? "Value2" : "Formula");
                    cells_.Set(r, c, name == "Formula" ? "Formula" : "Value2", v);
                }
            return S_OK;
        }
        if (name == "ColumnWidth" || name == "RowHeight") {
            double d = 0;
            if (FAILED(ArgReal(value, &d))) return DISP_E_TYPEMISMATCH;
            // One limit serves both properties, in characters for ColumnWidth and in points for
            // RowHeight; 0 and 409 themselves are accepted.
            if (d < 0 || d > 409) return DISP_E_EXCEPTION;
            // Characters become points before storing: 11.88 gives 75. The getter divides by the
            // same constant.
            if (name == "ColumnWidth")
                for (int c = a.c1; c <= a.c2; ++c) cells_.sheet->widths[c] = d * kPointsPerChar;
            else
                for (int r = a.r1; r <= a.r2; ++r) cells_.sheet->heights[r] = d;
            return S_OK;
        }
        if (name == "MergeCells") {
            bool on = false;
            if (FAILED(ArgBool(value, &on))) return DISP_E_TYPEMISMATCH;
            auto& m = cells_.sheet->merges;
            // Goes from the end so that an erase does not shift entries still to be visited;
            // counting i down to 1 and using i - 1 keeps the unsigned index from wrapping. A merge
            // that merely overlaps the area goes as a whole, whether merging is being switched on
            // or off.
            for (size_t i = m.size(); i > 0; --i)
                if (m[i - 1].Meets(a)) m.erase(m.begin() + (i - 1));
            // A single cell is not recorded as a merge, so MergeCells still reads False after True
            // was put on one cell. As overlapping merges were removed above, the new one shares no
            // cell with those left.
            if (on && !(a.c1 == a.c2 && a.r1 == a.r2)) m.push_back(a);
            return S_OK;
        }
        // The writable properties that need no special treatment. A new one has to be added here
        // as well as to XL_NAMES, or a put reports it as not found.
        static const char* const plain[] = {"NumberFormat", "HorizontalAlignment", "VerticalAlignment",
                                            "ShrinkToFit", "PageBreak"};
        for (const char* p : plain)
            if (name == p) {
                if (!FromVariant(name, value, &v)) return DISP_E_TYPEMISMATCH;
                cells_.Write(name, v, a);
                return S_OK;
            }
        return DISP_E_MEMBERNOTFOUND;  // read-only properties
    }

    // Passed on to the ranges this one hands out. Holding it also keeps the workbook's data alive
    // after Close has taken it off the session's list.
    BookPtr book_;
    Cells cells_;
};

// Page settings belong to the sheet, not to cells: they live in its props under keys such as
// "PageSetup.LeftMargin", so each PageSetup object of a sheet sees the same values.
class PageSetup : public Disp {
public:
    explicit PageSetup(SheetPtr sheet) : Disp("PageSetup(" + sheet->name + ")"), sheet_(std::move(sheet)) {}

protected:
    XL_NAMES("PaperSize", "Orientation", "LeftMargin", "RightMargin", "TopMargin", "BottomMargin", "HeaderMargin",
             "FooterMargin", "Zoom")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        std::string p = "PageSetup." + name;
        if (call != Call::kPut) {
            // A setting never put is answered with its default and is not added to the sheet.
            auto it = sheet_->props.find(p);
            ToVariant(p, it == sheet_->props.end() ? DefaultOf(p) : it->second, result);
            return S_OK;
        }
        std::string v;
        if (!FromVariant(p, args.back(), &v)) return DISP_E_TYPEMISMATCH;
        sheet_->props[p] = v;
        return S_OK;
    }

private:
    SheetPtr sheet_;
};

class Picture : public Disp {
public:
    // The number is the picture's identity: position and size are in the sheet's props under a
    // prefix such as "Picture1.", so they outlast this object.
    Picture(SheetPtr sheet, int n)
        : Disp("Picture(" + std::to_string(n) + ")"), sheet_(std::move(sheet)), prefix_("Picture" + std::to_string(n) + ".")
    {
    }

protected:
    XL_NAMES("Left", "Top", "Width", "Height")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        std::string p = prefix_ + name;
        if (call != Call::kPut) {
            // A position or size that was never put reads as 0, since inserting a picture does not
            // measure it.
            PutReal(result, std::strtod(sheet_->props[p].c_str(), nullptr));
            return S_OK;
        }
        double d = 0;
        if (FAILED(ArgReal(args.back(), &d))) return DISP_E_TYPEMISMATCH;
        sheet_->props[p] = FormatReal(d);
        return S_OK;
    }

private:
    SheetPtr sheet_;
    std::string prefix_;
};

class Pictures : public Disp {
public:
    explicit Pictures(SheetPtr sheet) : Disp("Pictures(" + sheet->name + ")"), sheet_(std::move(sheet)) {}

protected:
    XL_NAMES("Insert", "Count")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        if (name == "Count") return PutLong(result, sheet_->pictures), S_OK;
        if (HRESULT hr = NeedArgs(args, 1); FAILED(hr)) return hr;
        std::string path;
        if (FAILED(ArgText(args[0], &path))) return DISP_E_TYPEMISMATCH;
        // The file has to exist, but it is not opened; the sheet merely keeps its path. A relative
        // path is resolved against the process's current directory.
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return DISP_E_EXCEPTION;
        // Numbers start at 1, so the first picture's path is stored under "Picture1.Path".
        int n = ++sheet_->pictures;
        sheet_->props["Picture" + std::to_string(n) + ".Path"] = path;
        PutDispatch(result, new Picture(sheet_, n));
        return S_OK;
    }

private:
    SheetPtr sheet_;
};

class Worksheet : public Disp {
public:
    // The label takes the sheet's name as it is now, so an object made before a rename goes on
    // under the old name in the journal.
    Worksheet(BookPtr book, SheetPtr sheet)
        : Disp("Worksheet(" + sheet->name + ")"), book_(std::move(book)), sheet_(std::move(sheet))
    {
    }

protected:
    XL_NAMES("Activate", "Name", "Range", "PageSetup", "Pictures", "DisplayPageBreaks")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        if (name == "Name") {
            if (call != Call::kPut) return PutText(result, sheet_->name), S_OK;
            return ArgText(args.back(), &sheet_->name);
        }
        if (name == "DisplayPageBreaks") {
            if (call != Call::kPut) {
                // Unless it has been set to True it reads as False; the setting is kept as text
                // like the sheet's other props.
                PutBool(result, sheet_->props["DisplayPageBreaks"] == "True");
                return S_OK;
            }
            bool on = false;
            if (FAILED(ArgBool(args.back(), &on))) return DISP_E_TYPEMISMATCH;
            sheet_->props["DisplayPageBreaks"] = on ? "True" : "False";
            return S_OK;
        }
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        // Accepted without effect, as neither the session nor the workbook records an active
        // sheet.
        if (name == "Activate") return S_OK;
        if (name == "PageSetup") return PutDispatch(result, new PageSetup(sheet_)), S_OK;
        if (name == "Pictures") return PutDispatch(result, new Pictures(sheet_)), S_OK;
        // Range(address)
        if (HRESULT hr = NeedArgs(args, 1); FAILED(hr)) return hr;
        // Range is reached by elimination, so any further name needs its own branch above this
        // point.
        std::string address;
        if (FAILED(ArgText(args[0], &address))) return DISP_E_TYPEMISMATCH;
        Area a;
        if (!ParseArea(address, &a)) return DISP_E_EXCEPTION;
        PutDispatch(result, new Range(book_, sheet_, a));
        return S_OK;
    }

private:
    BookPtr book_;
    SheetPtr sheet_;
};

class Worksheets : public Disp {
public:
    explicit Worksheets(BookPtr book) : Disp("Worksheets"), book_(std::move(book)) {}

protected:
    XL_NAMES("Count", "Item")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        if (name == "Count") return PutLong(result, static_cast<long>(book_->sheets.size())), S_OK;
        if (HRESULT hr = NeedArgs(args, 1); FAILED(hr)) return hr;
        // Any string is taken as a name, even one made of digits: "2" looks for a sheet called 2,
        // while the number 2 means the second sheet. Case is ignored, so "sheet1" finds Sheet1.
        if (args[0]->vt == VT_BSTR) {
            std::string n = Narrow(args[0]->bstrVal);
            for (const SheetPtr& s : book_->sheets)
                if (lstrcmpiA(s->name.c_str(), n.c_str()) == 0) return PutDispatch(result, NewWorksheet(book_, s)), S_OK;
            return DISP_E_BADINDEX;
        }
        long i = 0;
        if (FAILED(ArgLong(args[0], &i))) return DISP_E_TYPEMISMATCH;
        // Indexes start at 1. The test for less than 1 comes first, because a negative number cast
        // to size_t would become a huge one.
        if (i < 1 || static_cast<size_t>(i) > book_->sheets.size()) return DISP_E_BADINDEX;
        PutDispatch(result, NewWorksheet(book_, book_->sheets[i - 1]));
        return S_OK;
    }

private:
    BookPtr book_;
};

class Window : public Disp {
public:
    explicit Window(BookPtr book) : Disp("Window(1)"), book_(std::move(book)) {}

protected:
    XL_NAMES("ScrollRow", "ScrollColumn")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        // The reference lets one body serve both members, for reading and writing. The position
        // belongs to the Book, so it survives this object, and the next Window of the workbook
        // shows it again.
        int& v = name == "ScrollRow" ? book_->scrollRow : book_->scrollColumn;
        if (call != Call::kPut) return PutLong(result, v), S_OK;
        long n = 0;
        if (FAILED(ArgLong(args.back(), &n))) return DISP_E_TYPEMISMATCH;
        v = static_cast<int>(n);
        return S_OK;
    }

private:
    BookPtr book_;
};

class Windows : public Disp {
public:
    explicit Windows(BookPtr book) : Disp("Windows"), book_(std::move(book)) {}

protected:
    XL_NAMES("Item", "Count")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        if (name == "Count") return PutLong(result, 1), S_OK;
        if (HRESULT hr = NeedArgs(args, 1); FAILED(hr)) return hr;
        long i = 0;
        if (FAILED(ArgLong(args[0], &i))) return DISP_E_TYPEMISMATCH;
        // Each workbook has exactly one window, so 1 is the only valid index.
        if (i != 1) return DISP_E_BADINDEX;
        PutDispatch(result, new Window(book_));
        return S_OK;
    }

private:
    BookPtr book_;
};

// Finds the workbook by pointer and not by name, since two open ones may share a name. If it is no
// longer listed nothing happens, so a second Close does no harm.
void Forget(const BookPtr& book)
{
    auto& books = S().books;
    for (size_t i = 0; i < books.size(); ++i)
        if (books[i] == book) {
            books.erase(books.begin() + i);
            return;
        }
}

class Workbook : public Disp {
public:
    explicit Workbook(BookPtr book) : Disp("Workbook(" + book->name + ")"), book_(std::move(book)) {}

protected:
    XL_NAMES("Windows", "Worksheets", "Save", "Close", "Name")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        if (name == "Name") return PutText(result, book_->name), S_OK;
        if (name == "Windows") return PutDispatch(result, new Windows(book_)), S_OK;
        if (name == "Worksheets") return PutDispatch(result, new Worksheets(book_)), S_OK;
        if (name == "Save") {
            // Writes at each call, without asking whether anything has changed.
            WriteBook(*book_);
            return S_OK;
        }
        // Close is what remains after the names above. Without an argument the changes are not
        // written, and a value that cannot be converted returns before the workbook is taken off
        // the list.
        bool save = false;  // Close(SaveChanges)
        if (!args.empty() && FAILED(ArgBool(args[0], &save))) return DISP_E_TYPEMISMATCH;
        if (save) WriteBook(*book_);
        Forget(book_);
        return S_OK;
    }

private:
    BookPtr book_;
};

class Workbooks : public Disp {
public:
    Workbooks() : Disp("Workbooks") {}

protected:
    XL_NAMES("Open", "Add", "Count", "Item")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        if (call == Call::kPut) return DISP_E_MEMBERNOTFOUND;
        // A reference to the session's own list, so the push_back at the end makes the workbook
        // visible to every Workbooks object.
        auto& books = S().books;
        if (name == "Count") return PutLong(result, static_cast<long>(books.size())), S_OK;
        if (name == "Item") {
            long i = 0;
            if (args.empty() || FAILED(ArgLong(args[0], &i))) return DISP_E_TYPEMISMATCH;
            if (i < 1 || static_cast<size_t>(i) > books.size()) return DISP_E_BADINDEX;
            // Each request makes a new object around the same Book; comparing the pointers of two
            // such objects does not tell whether the workbook is the same.
            return PutDispatch(result, NewWorkbook(books[i - 1])), S_OK;
        }
        // Filled in privately and listed only at the end, so an Open that fails at any step leaves
        // the session's workbooks unchanged.
        auto book = std::make_shared<Book>();
        if (name == "Add") {
            // The counter is not lowered at Close, so after Book1 has been closed the next new
            // workbook is Book2.
            book->name = "Book" + std::to_string(++S().added);
            auto sheet = std::make_shared<SheetData>();
            sheet->name = "Sheet1";
            book->sheets.push_back(sheet);
        } else {  // Open(Filename, UpdateLinks, ReadOnly, Format, Password)
            if (HRESULT hr = NeedArgs(args, 1); FAILED(hr)) return hr;
            std::string path, password;
            bool readOnly = false;
            if (FAILED(ArgText(args[0], &path))) return DISP_E_TYPEMISMATCH;
            // The password is the fifth argument, so a shorter list counts as not given. This is
            // kept apart from the text, because an empty password that was given must fail and not
            // prompt.
            const bool passwordGiven = args.size() >= 5 && !Missing(args[4]);
            if (passwordGiven && FAILED(ArgText(args[4], &password))) return DISP_E_TYPEMISMATCH;
            if (args.size() >= 3 && !Missing(args[2]) && FAILED(ArgBool(args[2], &readOnly))) return DISP_E_TYPEMISMATCH;
            // The file is read before the password checks because the passwords and the in-use
            // mark are part of its contents.
            if (!ReadBook(path, book.get())) return DISP_E_EXCEPTION;
            // As Excel: without a password argument it asks for one; with a wrong one
            // (an empty one too) it fails. A book reserved for writing, or open
            // elsewhere, asks whether to open it read-only unless it is opened so (and, in
            // use, unless alerts are off, when Excel takes read-only itself).
            if (!book->password.empty() && !passwordGiven) return Prompt("Password", path);
            // Reached only when a password was given; the comparison is exact, including case.
            if (!book->password.empty() && book->password != password) return DISP_E_EXCEPTION;
            // Comes after the password check, so a book with both passwords asks for the opening
            // one first. ReadOnly skips this question and the next one.
            if (!book->writePassword.empty() && !readOnly) return Prompt("WriteResPassword", path);
            if (book->inUse && !readOnly && S().alerts) return Prompt("FileInUse", path);
            // The name is what follows the last slash or backslash: C:\data\a.txt becomes a.txt. A
            // path without either is used whole.
            size_t slash = path.find_last_of("\\/");
            book->name = slash == std::string::npos ? path : path.substr(slash + 1);
            // A file that names no sheet still gets one, so that Worksheets.Item(1) works on every
            // opened workbook.
            if (book->sheets.empty()) {
                auto sheet = std::make_shared<SheetData>();
                sheet->name = "Sheet1";
                book->sheets.push_back(sheet);
            }
        }
        books.push_back(book);
        PutDispatch(result, NewWorkbook(book));
        return S_OK;
    }
};

// Keeps nothing of its own: visibility, alerts, security and workbooks are all in the session, so
// two Application objects show the same state.
class Application : public Disp {
public:
    Application() : Disp("Application") {}

protected:
    // StandinLiveObjects is ours, not Excel's: the objects this server holds, for tests
    // that see the server only across the process boundary.
    XL_NAMES("Workbooks", "Visible", "WindowState", "Hwnd", "Quit", "AutomationSecurity", "Name", "DisplayAlerts",
             "StandinLiveObjects")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        Session& s = S();
        if (call == Call::kPut) {
            long v = 0;
            // These two take a truth value and are dealt with first; every other put is converted
            // to a number below.
            if (name == "Visible" || name == "DisplayAlerts") {
                bool on = false;
                if (FAILED(ArgBool(args.back(), &on))) return DISP_E_TYPEMISMATCH;
                (name == "Visible" ? s.visible : s.alerts) = on;
                return S_OK;
            }
            // Conversion comes before the name is looked at, so text that is no number put to a
            // read-only member gives a type mismatch rather than member not found.
            if (FAILED(ArgLong(args.back(), &v))) return DISP_E_TYPEMISMATCH;
            if (name == "WindowState") return s.windowState = v, S_OK;
            if (name == "AutomationSecurity") {
                // Values outside 1 to 3 are refused and the earlier setting stays.
                if (v < 1 || v > 3) return DISP_E_EXCEPTION;
                return s.security = v, S_OK;
            }
            return DISP_E_MEMBERNOTFOUND;
        }
        if (name == "Workbooks") return PutDispatch(result, NewWorkbooks()), S_OK;
        if (name == "Visible") return PutBool(result, s.visible), S_OK;
        if (name == "DisplayAlerts") return PutBool(result, s.alerts), S_OK;
        if (name == "StandinLiveObjects") return PutLong(result, s.live), S_OK;
        if (name == "WindowState") return PutLong(result, s.windowState), S_OK;
        if (name == "AutomationSecurity") return PutLong(result, s.security), S_OK;
        if (name == "Name") return PutText(result, "Microsoft Excel"), S_OK;
        // Window handles carry no more than 32 significant bits, even in a 64-bit process, so the
        // cast to long loses nothing.
        if (name == "Hwnd")
            return PutLong(result, static_cast<long>(reinterpret_cast<INT_PTR>(StandinWindow()))), S_OK;
        // Only notes the request: workbooks stay listed and objects go on answering. Since Quit is
        // whatever name is left over, a new member without a branch above would set this flag.
        s.quit = true;  // Quit
        return S_OK;
    }
};

// Unlike Application, it keeps its state in the object itself, so two browsers do not share
// address or size.
class Browser : public Disp {
public:
    Browser() : Disp("Browser") {}

protected:
    XL_NAMES("Visible", "Navigate", "Busy", "Refresh", "FullScreen", "Left", "Top", "Width", "Height", "HWND",
             "Quit", "LocationURL")
    HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args, VARIANT* result) override
    {
        if (call == Call::kPut) {
            long v = 0;
            if (FAILED(ArgLong(args.back(), &v))) return DISP_E_TYPEMISMATCH;
            // A put is remembered under its name and has no other effect; no window is moved or
            // shown.
            values_[name] = v;
            return S_OK;
        }
        if (name == "Navigate") {
            // Only stores the address for LocationURL; no page is loaded.
            if (args.empty() || FAILED(ArgText(args[0], &url_))) return DISP_E_TYPEMISMATCH;
            return S_OK;
        }
        if (name == "LocationURL") return PutText(result, url_), S_OK;
        // As nothing is ever loading, a caller that polls until the browser is idle goes on at
        // once.
        if (name == "Busy") return PutBool(result, false), S_OK;
        if (name == "Refresh" || name == "Quit") return S_OK;
        if (name == "HWND") return PutLong(result, static_cast<long>(reinterpret_cast<INT_PTR>(StandinWindow()))), S_OK;
        // Truth values are stored as numbers, so anything but 0 counts as True; a property never
        // put reads as False.
        if (name == "Visible" || name == "FullScreen") return PutBool(result, values_[name] != 0), S_OK;
        // Left, Top, Width and Height end here and read 0 until they are put.
        PutLong(result, values_[name]);
        return S_OK;
    }

private:
    std::map<std::string, long> values_;
    std::string url_;
};

}  // namespace

// The classes above are local to this source, so other sources create these objects through the
// functions here. Each returns an object with a count of 1 that belongs to the caller.
IDispatch* NewWorkbooks() { return new Workbooks(); }
IDispatch* NewWorkbook(BookPtr book) { return new Workbook(std::move(book)); }
IDispatch* NewWorksheet(BookPtr book, SheetPtr sheet) { return new Worksheet(std::move(book), std::move(sheet)); }
IDispatch* NewRange(BookPtr book, SheetPtr sheet, Area area) { return new Range(std::move(book), std::move(sheet), area); }

// Each call makes a separate object, but the Excel ones all work on the one session.
IDispatch* CreateExcelApplication() { return new Application(); }
IDispatch* CreateBrowserApplication() { return new Browser(); }

}  // namespace xlstandin
