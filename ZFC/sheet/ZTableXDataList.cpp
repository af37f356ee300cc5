/*
 * Holds the data behind the grid: column definitions, row headers, rows of cells, the selected
 * positions and the row records. They are doubly linked chains handled by the zchain helpers;
 * several keep a dummy element in front and a pointer to the last one, so appending needs no
 * special case for an empty chain. Positions count from 1, and searches answer 0 for not found.
 * Row headers and data rows are appended through an index that gives the nth element without a
 * walk, while cells within a row are found by walking. New row headers and rows take their top
 * from the one before, so they must be created in display order.
 */
#include "ZTableXDataList.h"

#include <cstring>

#include "ZPainter.h"
#include "containers/ListLinks.h"
#include "core/GdiScopes.h"
#include "sheet/GridRules.h"

// ---- the indexed list ----------------------------------------------------------------

void ZIndexedListX::ReIndex()
{
    index = zchain::Elements<XLinks>(GetDummyElement());
    indexed = true;
}

// Returns the list's own vector, which is good only until the list changes again. A relinking that
// keeps the count and both ends passes the test below unnoticed, which is why the operations that
// change links clear the flag themselves.
const std::vector<ZListXElement*>& ZIndexedListX::Elements()
{
    // The list's own operations keep the index; a count or an end that no longer matches
    // means the links were changed behind its back.
    if (!indexed || static_cast<int>(index.size()) != GetCount() ||
        (!index.empty() && (index.back() != GetLastElement() || index.front() != GetFirstElement())))
        ReIndex();
    return index;
}

// Counts from 1, so 0, a negative number or one past the end gives null. The lookup is direct
// unless the index has to be rebuilt first.
ZListXElement* ZIndexedListX::At(int n)
{
    const std::vector<ZListXElement*>& v = Elements();
    if (n < 1 || n > static_cast<int>(v.size())) return nullptr;
    return v[static_cast<size_t>(n - 1)];
}

ZListXElement* ZIndexedListX::AppendIndexed(ZListXElement* e)
{
    // Must be read before Append raises the count. If the index matched until now, one push_back
    // keeps it right and building a long list does not trigger a rebuild per element; otherwise
    // the rebuild is left to the next lookup.
    bool keep = indexed && static_cast<int>(index.size()) == GetCount();
    Append(e);
    if (keep)
        index.push_back(e);
    else
        indexed = false;
    return e;
}

void ZIndexedListX::Release()
{
    // The base list does the work first and the index is then marked stale, as in the other
    // overrides here. Its old pointers may refer to deleted elements and must not be used before
    // ReIndex has run.
    ZListX::Release();
    indexed = false;
}

void ZIndexedListX::initialize()
{
    ZListX::initialize();
    indexed = false;
}

void ZIndexedListX::Delete(int n)
{
    ZListX::Delete(n);
    indexed = false;
}

void ZIndexedListX::DeleteElm(ZListXElement* e)
{
    ZListX::DeleteElm(e);
    indexed = false;
}

void ZIndexedListX::Irekae(ZListXElement* a, ZListXElement* b)
{
    ZBaseListX::Irekae(a, b);
    indexed = false;
}

void ZIndexedListX::Insert(ZListXElement* a, ZListXElement* b)
{
    ZBaseListX::Insert(a, b);
    indexed = false;
}

// The caller must pass exactly the elements of this list, each once: the vector becomes both the
// new chain and the index without a check. The number of elements does not change.
void ZIndexedListX::Reorder(const std::vector<ZListXElement*>& order)
{
    ZListXElement* last = GetLastElement();
    // Relink updates the local copy of the end pointer, which is then stored back. Without that,
    // the next append would attach behind the wrong element.
    zchain::Relink<XLinks>(GetDummyElement(), last, order);
    SetLastElement(last);
    index = order;
    indexed = true;
}

// ---- column definitions ---------------------------------------------------------------

ColumnHeaderElement::ColumnHeaderElement() = default;

void ColumnHeaderElement::initialize()
{
    width = 0;
    str.clear();
}

void ColumnHeaderElement::SetStr(const char* text) { str = grid::Fit(text, ZTABLEX_CAPTION_BYTES); }

ColumnHeaderElement* ColumnHeaderList::CreateColumnHeaderElm(int width, const char* caption)
{
    auto* c = new ColumnHeaderElement;
    c->SetWidth(width);
    c->SetStr(caption);
    Append(c);
    return c;
}

// Adds up the widths of the columns before the given one: with widths 40, 60 and 80 the third
// starts at 100. A column that is not in the list also gives 0, the same as the first column.
int ColumnHeaderList::GetLeft(ColumnHeaderElement* column)
{
    int left = 0;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        if (e == column) return left;
        left += static_cast<ColumnHeaderElement*>(e)->GetWidth();
    }
    return 0;
}

// Gives the position of the first column with this caption, counting from 1, or 0 if there is
// none. When captions repeat, the leftmost wins.
int ColumnHeaderList::SearchColumnHeaderElm(const char* caption)
{
    int n = 1;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement(), ++n)
        if (lstrcmpA(static_cast<ColumnHeaderElement*>(e)->GetStr(), caption) == 0) return n;
    return 0;
}

// ---- row-header entries ---------------------------------------------------------------

RowHeaderElement::RowHeaderElement() = default;
RowHeaderElement::~RowHeaderElement() = default;

void RowHeaderElement::initialize()
{
    ZListXElement::initialize();
    height = 25;
    top = 0;
    str.clear();
    defFColor = 0;
    parentNext = nullptr;
}

void RowHeaderElement::SetStr(const char* text) { str = grid::Fit(text, ZTABLEX_CAPTION_BYTES); }

// Draws the caption in the typeface already selected in dc, at a size chosen from the text and the
// width available. The callers take the indent off the rectangle first, so the size is worked out
// for the narrower space.
void RowHeaderElement::DrawCaption(HDC dc, const RECT& r, UINT format)
{
    RECT area = r;
    int size = GetThyouseiFontSize(dc, str.c_str(), r.right - r.left);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    // Turns points into device units: size 9 at 96 dots per inch gives 12. The minus sign makes
    // Windows read it as character height rather than cell height.
    gdi::SelectNew<HFONT> font(
        dc, gdi::Font(CreateFontA(-MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_MEDIUM,
                                  0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH, face)));
    SetTextColor(dc, defFColor);
    DrawTextA(dc, str.c_str(), -1, &area, format);
}

// Draws the right, bottom and left sides and then the caption. There is no top line: an entry
// starting at 25 has its upper border at 24, which is the bottom line of the entry above it.
void RowHeaderElement::DrawElm(HDC dc, RECT* rect, HPEN edge, HPEN frame, int indent, UINT format)
{
    {
        gdi::SelectScope pen(dc, edge);
        MoveToEx(dc, rect->right - 1, rect->top - 1, nullptr);
        LineTo(dc, rect->right - 1, rect->bottom - 1);
    }
    {
        gdi::SelectScope pen(dc, frame);
        // Goes on from the point where the edge line ended, since changing the pen does not move
        // the current position. The two blocks must therefore stay in this order.
        LineTo(dc, rect->left, rect->bottom - 1);
        LineTo(dc, rect->left, rect->top - 1);
    }
    DrawCaption(dc, RECT{rect->left + indent, rect->top, rect->right, rect->bottom}, format);
}

RowHeaderElementDouble::RowHeaderElementDouble() = default;
RowHeaderElementDouble::~RowHeaderElementDouble() = default;

void RowHeaderElementDouble::DrawElm(HDC dc, RECT* rect, HPEN edge, HPEN frame, int indent,
                                     UINT format)
{
    // The second-level entries are stacked from the top of the rectangle by their own heights,
    // between width1Retsu and the right edge. With a top of 50 and two entries of 25 they cover 50
    // to 75 and 75 to 100.
    int y = rect->top;
    for (ZListXElement* e = headerList.GetFirstElement(); e; e = e->GetNextElement()) {
        auto* second = static_cast<RowHeaderElement*>(e);
        RECT r{width1Retsu, y, rect->right, y + second->GetHeight()};
        second->DrawElm(dc, &r, edge, frame, 0, format);
        y += second->GetHeight();
    }
    {
        gdi::SelectScope pen(dc, frame);
        // The nested entries have moved the current position, so it is set again before the outer
        // frame is drawn.
        MoveToEx(dc, rect->right - 1, rect->bottom - 1, nullptr);
        LineTo(dc, rect->left, rect->bottom - 1);
        LineTo(dc, rect->left, rect->top - 1);
    }
    DrawCaption(dc, RECT{rect->left + indent, rect->top, width1Retsu, rect->bottom}, format);
}

RowHeaderElement* RowHeaderList::Place(RowHeaderElement* e, const char* caption)
{
    // The previous entry has to be read before the new one is appended. If it has top 50 and
    // height 25, the new top is 75. In an empty list the end is the dummy, which has no place to
    // build on, and the top stays as constructed.
    ZListXElement* last = GetLastElement();
    if (last != GetDummyElement()) {
        auto* l = static_cast<RowHeaderElement*>(last);
        e->SetTop(l->GetTop() + l->GetHeight());
    }
    e->SetHeight(25);
    e->SetStr(caption);
    AppendIndexed(e);
    return e;
}

RowHeaderElement* RowHeaderList::CreateRowHeaderElm(const char* caption)
{
    return Place(new RowHeaderElement, caption);
}

RowHeaderElement* RowHeaderList::CreateRowHeaderElmDouble(const char* caption)
{
    return Place(new RowHeaderElementDouble, caption);
}

// ---- rows of cells --------------------------------------------------------------------

ZTableXDataRow::ZTableXDataRow() : dummy(new ZTableXDataElement), last(dummy) {}

// The row owns its cells, so they go with it. The dummy is deleted last because the chain hangs
// from it.
ZTableXDataRow::~ZTableXDataRow()
{
    zchain::DeleteAll<XLinks>(static_cast<ZListXElement*>(dummy));
    delete dummy;
}

// Puts the end back to the dummy without deleting a cell; Release is the call that frees them.
void ZTableXDataRow::initialize()
{
    ZListXElement::initialize();
    dummy->ZListXElement::initialize();
    dummy->initialize();
    last = dummy;
}

void ZTableXDataRow::Release()
{
    zchain::DeleteAll<XLinks>(static_cast<ZListXElement*>(dummy));
    // Both ends must be reset after the deletion, or the next walk or append would use a freed
    // cell.
    dummy->SetNextElement(nullptr);
    last = dummy;
}

ZTableXDataElement* ZTableXDataRow::GetFirstElement() const
{
    return static_cast<ZTableXDataElement*>(dummy->GetNextElement());
}

// Walks the chain from the start, as a row keeps no index. In a loop over neighbouring cells it is
// cheaper to step with GetNextElement.
ZTableXDataElement* ZTableXDataRow::GetIndexElement(int n) const
{
    return static_cast<ZTableXDataElement*>(zchain::At<XLinks>(static_cast<ZListXElement*>(dummy), n));
}

// Answers 1 or 0 for membership, not the position; a null cell gives 0.
int ZTableXDataRow::SearchElement(ZTableXDataElement* cell) const
{
    return cell && zchain::IndexOf<XLinks>(static_cast<ZListXElement*>(dummy),
                                           static_cast<const ZListXElement*>(cell))
               ? 1
               : 0;
}

void ZTableXDataRow::Delete(int n)
{
    if (ZTableXDataElement* cell = GetIndexElement(n)) DeleteElm(cell);
}

// The cell must belong to this row. The end goes through a local of the base type because Unlink
// may move it back when the last cell is removed, and it is stored before the cell is deleted.
void ZTableXDataRow::DeleteElm(ZListXElement* cell)
{
    ZListXElement* l = last;
    zchain::Unlink<XLinks>(l, cell);
    last = static_cast<ZTableXDataElement*>(l);
    delete cell;
}

void ZTableXDataRow::AllSelectFalse()
{
    for (ZTableXDataElement* c = GetFirstElement(); c; c = static_cast<ZTableXDataElement*>(c->GetNextElement()))
        c->IsSelect(0);
}

// Links the new cell in, makes it the end and gives it the row's listener. It returns the concrete
// type so that the factories below can go on with setters the base class may lack.
template <class Cell>
Cell* ZTableXDataRow::Append(Cell* cell)
{
    ZListXElement* l = last;
    zchain::Append<XLinks>(l, static_cast<ZListXElement*>(cell));
    last = cell;
    cell->SetListenerControl(listenerControl);
    return cell;
}

ZTableXDataPointerElement* ZTableXDataRow::CreatePointerElm(ZTableXDataElement* cell)
{
    auto* c = Append(new ZTableXDataPointerElement);
    c->SetPointer(cell);
    return c;
}

ZTableXDataStrElement* ZTableXDataRow::CreateStrElm(int editOk, const char* text, UINT format,
                                                    int numberOnly)
{
    auto* c = Append(new ZTableXDataStrElement);
    c->SetEditOk(editOk);
    c->SetInitStr(text);
    c->SetPrevStr(text);
    c->SetNumberOnly(numberOnly);
    c->SetUFormat(format);
    return c;
}

namespace {

// The drop-down and date factories: the three texts and the format.
template <class Cell>
Cell* FillDropDown(Cell* c, int editOk, const char* text, UINT format)
{
    c->SetEditOk(editOk);
    c->SetInitStr(text);
    c->SetPrevStr(text);
    c->SetUFormat(format);
    return c;
}

}  // namespace

// Passes 0 for editOk, so the grid's key and typing code does not open the text editor on such a
// cell and a paste skips it. CreateComboEditElm differs by passing 1.
ZTableXDataComboElement* ZTableXDataRow::CreateComboElm(const char* text, UINT format)
{
    return FillDropDown(Append(new ZTableXDataComboElement), 0, text, format);
}

ZTableXDataComboEditElement* ZTableXDataRow::CreateComboEditElm(const char* text, UINT format)
{
    return FillDropDown(Append(new ZTableXDataComboEditElement), 1, text, format);
}

ZTableXDataCarenderElement* ZTableXDataRow::CreateCarenderElm(const char* text, UINT format)
{
    return FillDropDown(Append(new ZTableXDataCarenderElement), 0, text, format);
}

ZTableXDataIconStrElement* ZTableXDataRow::CreateIconStrElm(int editOk, HICON icon, const char* text,
                                                            UINT format)
{
    auto* c = Append(new ZTableXDataIconStrElement);
    c->SetEditOk(editOk);
    c->SetIcon(icon);
    c->SetInitStr(text);
    c->SetUFormat(format);
    return c;
}

ZTableXDataCheckElement* ZTableXDataRow::CreateCheckElm(int checked)
{
    auto* c = Append(new ZTableXDataCheckElement);
    c->SetInitChecked(checked);
    return c;
}

ZTableXDataCheckStrElement* ZTableXDataRow::CreateCheckStrElm(int checked, const char* text)
{
    auto* c = Append(new ZTableXDataCheckStrElement);
    c->SetInitChecked(checked);
    c->SetStr(text);
    return c;
}

ZTableXDataPasswordElement* ZTableXDataRow::CreatePasswordElm(int editOk, const char* text)
{
    auto* c = Append(new ZTableXDataPasswordElement);
    c->SetEditOk(editOk);
    c->SetInitStr(text);
    return c;
}

ZTableXDataBitmapElement* ZTableXDataRow::CreateBitmapElm() { return Append(new ZTableXDataBitmapElement); }

// ---- the list of rows -----------------------------------------------------------------

ZTableXDataRow* ZTableXDataList::CreateRowElm()
{
    auto* row = new ZTableXDataRow;
    ZListXElement* last = GetLastElement();
    if (last != GetDummyElement()) {
        auto* l = static_cast<ZTableXDataRow*>(last);
        row->SetTop(l->GetTop() + l->GetHeight());
    }
    // The row needs its listener before cells are created in it, since each new cell is given the
    // row's listener at that moment.
    row->SetListenerControl(listenerControl);
    AppendIndexed(row);
    return row;
}

void ZTableXDataList::AllSelectFalse()
{
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement())
        static_cast<ZTableXDataRow*>(e)->AllSelectFalse();
}

// Asks the rows in turn whether they hold the cell, so the cost grows with the number of cells
// before it. The result counts from 1, and 0 means that no row has it.
int ZTableXDataList::SearchElementToRowNumber(ZTableXDataElement* cell)
{
    int n = 1;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement(), ++n)
        if (static_cast<ZTableXDataRow*>(e)->SearchElement(cell)) return n;
    return 0;
}

// Despite its name it returns 1 when some row has this text in the column and 0 otherwise, not a
// row number. Cells that are not text cells are passed over.
int ZTableXDataList::SearchStrIndex(int column, const char* text)
{
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = dynamic_cast<ZTableXDataStrElement*>(static_cast<ZTableXDataRow*>(e)->GetIndexElement(column));
        if (c && lstrcmpA(c->GetStr(), text) == 0) return 1;
    }
    return 0;
}

// ---- selected positions ---------------------------------------------------------------

namespace {

// Tells the zchain templates how to read and set the links of a selected position, so the shared
// chain code needs no common base class.
struct SelectLinks {
    using E = ZTableSelectNumberElement;
    static E* Next(E* e) { return e->GetNextElm(); }
    static E* Prev(E* e) { return e->GetPrevElm(); }
    static void SetNext(E* e, E* n) { e->SetNextElm(n); }
    static void SetPrev(E* e, E* p) { e->SetPrevElm(p); }
};

// Does the same for row records, whose link methods have other names.
struct RecordLinks {
    using E = MMRowElm;
    static E* Next(E* e) { return e->GetNextElement(); }
    static E* Prev(E* e) { return e->GetPrevElement(); }
    static void SetNext(E* e, E* n) { e->SetNextElement(n); }
    static void SetPrev(E* e, E* p) { e->SetPrevElement(p); }
};

}  // namespace

ZTableSelectNumberElement::ZTableSelectNumberElement() = default;
ZTableSelectNumberElement::~ZTableSelectNumberElement() = default;

void ZTableSelectNumberElement::initialize()
{
    rowNum = columnNum = 0;
    next = prev = nullptr;
}

ZTableSelectNumberList::ZTableSelectNumberList() : dummy(new ZTableSelectNumberElement), last(dummy) {}

ZTableSelectNumberList::~ZTableSelectNumberList()
{
    zchain::DeleteAll<SelectLinks>(dummy);
    delete dummy;
}

void ZTableSelectNumberList::Release()
{
    // The elements must be deleted before initialize, which clears the dummy's link and with it
    // the way to reach them.
    zchain::DeleteAll<SelectLinks>(dummy);
    initialize();
}

void ZTableSelectNumberList::initialize()
{
    dummy->initialize();
    last = dummy;
}

// Adds the position at the end without looking for duplicates. Copying and deleting visit the
// positions in the order in which they were created here.
ZTableSelectNumberElement* ZTableSelectNumberList::CreateElm(int row, int column)
{
    auto* e = new ZTableSelectNumberElement;
    e->SetRowNum(row);
    e->SetColumnNum(column);
    return zchain::Append<SelectLinks>(last, e);
}

ZTableSelectNumberElement* ZTableSelectNumberList::GetIndexElm(int n) { return zchain::At<SelectLinks>(dummy, n); }

// Finds the highest column number, not that of the last element: columns 2, 4, 3 give 4. An empty
// selection gives 0, which is below the first column.
int ZTableSelectNumberList::GetLastColumnNumber()
{
    int most = 0;
    for (ZTableSelectNumberElement* e = GetFirstElm(); e; e = e->GetNextElm())
        if (e->GetColumnNum() > most) most = e->GetColumnNum();
    return most;
}

// ---- row records ----------------------------------------------------------------------

MMRowElm::MMRowElm() = default;
MMRowElm::~MMRowElm() = default;

void MMRowElm::initialize()
{
    next = prev = nullptr;
    str.clear();
    updateStr.clear();
    writed = update = deleted = 0;
}

// Both texts of a record are cut to the same limit as captions, so a longer text is stored
// shortened.
void MMRowElm::SetStr(const char* text) { str = grid::Fit(text, ZTABLEX_CAPTION_BYTES); }
void MMRowElm::SetUpdateStr(const char* text) { updateStr = grid::Fit(text, ZTABLEX_CAPTION_BYTES); }

MMRowList::MMRowList() : dummy(new MMRowElm), last(dummy) {}

MMRowList::~MMRowList()
{
    zchain::DeleteAll<RecordLinks>(dummy);
    delete dummy;
}

void MMRowList::Release()
{
    // As with the selected positions, deletion has to precede initialize, which only resets the
    // dummy and the end.
    zchain::DeleteAll<RecordLinks>(dummy);
    initialize();
}

void MMRowList::initialize()
{
    dummy->initialize();
    last = dummy;
}

MMRowElm* MMRowList::CreateRowElm(const char* text, int writed)
{
    auto* e = new MMRowElm;
    e->SetStr(text);
    e->SetWrited(writed);
    // Append also moves the list's end to the new record and returns it, so the caller can set the
    // remaining flags.
    return zchain::Append<RecordLinks>(last, e);
}

MMRowElm* MMRowList::GetIndexElement(int n) { return zchain::At<RecordLinks>(dummy, n); }
