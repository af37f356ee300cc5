// The rows of the owner-drawn tree and the list of roots.
#include "ZTreeControlX.h"

#include "ZSjisText.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/PaintState.h"
#include "files/TreeRows.h"

namespace {
// The expand mark's colours: normal, hover, selected (the selected one is not drawn).
Colorable MarkColours()
{
    Colorable c;
    c.SetDefCr(RGB(0xB2, 0xB2, 0xB2));
    c.SetOverCr(RGB(0x8A, 0x8A, 0x8A));
    c.SetSelectCr(RGB(0x6F, 0x6F, 0x6F));
    return c;
}

// The destination must hold at least 260 bytes, since that is the limit handed to the copy. Null
// text is stored as an empty string.
void CopyText(char* to, const char* from) { sjis::Copy(to, 260, from ? from : ""); }

// A null b counts as the empty string, so searching for null finds a row whose text is empty.
bool Same(const char* a, const char* b) { return lstrcmpA(a, b ? b : "") == 0; }

ZTreeXDataElement* Next(ZTreeXDataElement* e) { return e->GetNextTree(); }

// Calls fn on first, its following siblings and, depth first, all their descendants,
// until fn returns true; that element, or null.
template <class Fn>
ZTreeXDataElement* PreOrder(ZTreeXDataElement* first, Fn fn)
{
    // A row is tested before its children, and its children before its next sibling. Roots A, with
    // children A1 and A2, and B are visited as A, A1, A2, B; GetIndexIdElement relies on this
    // order for its numbering. Recursion goes one level deeper per generation, not per sibling.
    for (ZTreeXDataElement* e = first; e; e = Next(e)) {
        if (fn(e)) return e;
        if (ZTreeXDataElement* hit = PreOrder(e->GetFirstChild(), fn)) return hit;
    }
    return nullptr;
}
}  // namespace

// ---- the base row ----

ZTreeXDataElement::ZTreeXDataElement()
    : childList(std::make_unique<ZTreeXDataChildList>()), markPenC(MarkColours()),
      markBrushC(MarkColours())
{
}

ZTreeXDataElement::~ZTreeXDataElement() = default;

void ZTreeXDataElement::initialize()
{
    ZListXElement::initialize();
    select = mouseOn = normalOpen = open = view = 0;
    str[0] = '\0';
    childList->initialize();
}

// Opening or closing a row also sets the view flag of its direct children. Deeper rows keep their
// own flags, because the loop does not descend.
void ZTreeXDataElement::isOpen(int v)
{
    open = v;
    for (ZTreeXDataElement* c = GetFirstChild(); c; c = Next(c)) c->isView(v);
}

// Applies v to this row, the siblings after it and all their descendants. Siblings before this row
// are left alone, so call it on the first one to cover a whole level.
void ZTreeXDataElement::isNormalOpen(int v)
{
    for (ZTreeXDataElement* e = this; e; e = Next(e)) {
        e->normalOpen = v;
        e->isOpen(v);
        if (ZTreeXDataElement* c = e->GetFirstChild()) c->isNormalOpen(v);
    }
}

// The plain row does not react to clicks; the four empty handlers give the other kinds of row
// something to call or replace.
int ZTreeXDataElement::ClickElm(POINT) { return 0; }
int ZTreeXDataElement::ClickElm() { return 0; }
void ZTreeXDataElement::OnLbuttonDclick(HWND) {}
void ZTreeXDataElement::OnRButtonDown(HWND) {}

// Draws the background, expand mark, icon and text, and returns the text rectangle so that a kind
// of row can add something beside the text. The text's bottom comes from the row's height field,
// not from the bottom of the rectangle passed in.
RECT ZTreeXDataElement::DrawRow(HDC hdc, const RECT& row)
{
    const paint::State state =
        paint::FirstState({{paint::State::Selected, select != 0}, {paint::State::Over, mouseOn != 0}});
    gdi::Box(hdc, row, paint::ColourOf(rowPenC, state), paint::ColourOf(rowBrushC, state));

    const int y = row.top;
    int x = treerows::kIndent * GetDepth();
    if (GetFirstChild()) {
        // The mark follows hover only; selection changes the row's background but not the mark.
        const paint::State mark = mouseOn ? paint::State::Over : paint::State::Default;
        const treerows::Mark points = treerows::MarkPoints(x, y, open != 0);
        gdi::Shape(hdc, points.data(), static_cast<int>(points.size()),
                   paint::ColourOf(markPenC, mark), paint::ColourOf(markBrushC, mark));
    }
    // Added even when no mark was drawn, so rows with and without children line up at the same
    // depth.
    x += treerows::kMarkWidth;
    RECT text{x + 2, y, row.right, y + height};
    if (HICON shown = open ? openIcon : icon) {
        // The text then starts two pixels after the icon and shares its top. With y = 50, a height
        // of 20 and a 16 pixel icon, iconTop is 50 + 10 - 8 = 52.
        const int iconTop = y + height / 2 - iconHeight / 2;
        DrawIconEx(hdc, x, iconTop, shown, iconWidth, iconHeight, 0, nullptr, DI_NORMAL);
        text.left = x + iconWidth + 2;
        text.top = iconTop;
    }
    gdi::Font font(fontable.CreateFontFor(hdc));
    gdi::Text(hdc, str, text, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER, font.get(),
              fontable.GetFontC()->GetDefCr(), fontable.GetMojiBKMode());
    return text;
}

void ZTreeXDataElement::DrawElm(HDC hdc, RECT* rect)
{
    if (rect) DrawRow(hdc, *rect);
}

// Common tail of the CreateChild methods; the template keeps the concrete type, so they can return
// it without a cast. The child's view flag copies this row's open flag, so a child added to a
// closed row starts out not in view.
template <class Kind>
Kind* ZTreeXDataElement::AddChild(Kind* child, const char* text)
{
    child->SetStr(text);
    child->SetParentTree(this);
    child->isView(open);
    childList->Add(child);
    return child;
}

ZTreeXDataElement* ZTreeXDataElement::CreateChildElm(const char* text)
{
    return AddChild(new ZTreeXDataElement, text);
}

ZTreeXDataIdElement* ZTreeXDataElement::CreateChildIdElm(const char* text)
{
    return AddChild(new ZTreeXDataIdElement, text);
}

ZTreeXDataElement* ZTreeXDataElement::CreateChildUpdateElm(const char* text)
{
    return AddChild(new ZTreeXDataUpdateElement, text);
}

ZTreeXDataFileElement* ZTreeXDataElement::CreateChildFileElm(const char* text)
{
    return AddChild(new ZTreeXDataFileElement, text);
}

// Tests this row first and then its descendants depth first, so the result can be the row itself.
// With equal texts the first one in that order wins.
ZTreeXDataElement* ZTreeXDataElement::SearchChildElm(const char* text)
{
    if (Same(str, text)) return this;
    for (ZTreeXDataElement* c = GetFirstChild(); c; c = Next(c))
        if (ZTreeXDataElement* hit = c->SearchChildElm(text)) return hit;
    return nullptr;
}

// The count includes the row itself: a leaf gives 1, a row with two leaves gives 3. GetCount adds
// these up over the roots.
int ZTreeXDataElement::GetChildCount()
{
    int n = 1;
    for (ZTreeXDataElement* c = GetFirstChild(); c; c = Next(c)) n += c->GetChildCount();
    return n;
}

ZTreeXDataElement* ZTreeXDataElement::GetFirstChild() const
{
    return static_cast<ZTreeXDataElement*>(childList->GetFirstElement());
}

void ZTreeXDataElement::DeleteChildren() { childList->Release(); }

void ZTreeXDataElement::SetStr(const char* text) { CopyText(str, text); }

// Counts the parent links upwards: 0 for a root, 2 for a grandchild. DrawRow multiplies this by
// the indent.
int ZTreeXDataElement::GetDepth() const
{
    int d = 0;
    for (const ZTreeXDataElement* p = parent; p; p = p->parent) ++d;
    return d;
}

// ---- the kinds ----

void ZTreeXDataIdElement::initialize()
{
    ZTreeXDataElement::initialize();
    ids[0] = childIds[0] = initIds[0] = '\0';
}

// Looks at this row, then at all its descendants. Rows that carry no id fail the cast and cannot
// match, but the walk still goes through their children.
ZTreeXDataElement* ZTreeXDataIdElement::SearchChildIdElm(const char* id)
{
    if (Same(ids, id)) return this;
    return PreOrder(GetFirstChild(), [&](ZTreeXDataElement* e) {
        auto* withId = dynamic_cast<ZTreeXDataIdElement*>(e);
        return withId && Same(withId->ids, id);
    });
}

void ZTreeXDataIdElement::SetIds(const char* v) { CopyText(ids, v); }
void ZTreeXDataIdElement::SetChildIds(const char* v) { CopyText(childIds, v); }
void ZTreeXDataIdElement::SetInitIds(const char* v) { CopyText(initIds, v); }

void ZTreeXDataUpdateElement::initialize()
{
    ZTreeXDataElement::initialize();
    initNum = nowNum = 0;
}

// Draws the normal row and, when nowNum differs from initNum, a small dot after the text.
void ZTreeXDataUpdateElement::DrawElm(HDC hdc, RECT* rect)
{
    if (!rect) return;
    RECT text = DrawRow(hdc, *rect);
    if (nowNum == initNum) return;
    gdi::Font font(GetFontable()->CreateFontFor(hdc));
    // The font must be in the DC before measuring, because DT_CALCRECT measures with the selected
    // font. That call draws nothing; it moves the rectangle's right edge to the end of the text.
    gdi::SelectScope keep(hdc, font.get());
    DrawTextA(hdc, GetStr(), -1, &text, DT_CALCRECT);
    const COLORREF ink = GetFontable()->GetFontC()->GetDefCr();
    // A 5 by 5 dot, 3 pixels after the text: if the text ends at x = 80 it covers 83 to 88.
    gdi::Oval(hdc, {text.right + 3, text.top, text.right + 8, text.top + 5}, ink, ink);
}

// ---- the roots ----

ZTreeXDataList::ZTreeXDataList() : dummy(std::make_unique<ZTreeXDataElement>()), last(dummy.get())
{
    // The dummy stands before the first root, so appending and removing need no case for an empty
    // list.
    dummy->initialize();
}

ZTreeXDataList::~ZTreeXDataList() { Release(); }

ZTreeXDataElement* ZTreeXDataList::GetFirstElement() const { return Next(dummy.get()); }

// A root has no parent, which gives it depth 0, and it is in view from the start because there is
// no row above it to open.
template <class Kind>
Kind* ZTreeXDataList::AddRoot(Kind* e, const char* text)
{
    e->SetStr(text);
    e->SetParentTree(nullptr);
    e->isView(1);
    ConectTree(e);
    return e;
}

ZTreeXDataElement* ZTreeXDataList::CreateRootTree(const char* text)
{
    return AddRoot(new ZTreeXDataElement, text);
}

ZTreeXDataIdElement* ZTreeXDataList::CreateIdRootTree(const char* text)
{
    return AddRoot(new ZTreeXDataIdElement, text);
}

// The shown text and the path are stored separately, and the root is marked as a folder at once.
ZTreeXDataFileElement* ZTreeXDataList::CreateFileRootTree(const char* text, const char* path)
{
    auto* e = AddRoot(new ZTreeXDataFileElement, text);
    e->SetFilePath(path);
    e->isFolder(1);
    e->TakeFolderIcons(1);
    return e;
}

// Appends an existing row as a root. Its next link is cleared, so rows that used to follow it do
// not come along. From here on the list owns it: DeleteRootTree or Release will delete it.
ZTreeXDataElement* ZTreeXDataList::ConectTree(ZTreeXDataElement* e)
{
    if (!e) return nullptr;
    e->SetPrevElement(last);
    e->SetNextElement(nullptr);
    last->SetNextElement(e);
    last = e;
    return e;
}

// Works on roots only: the search runs along the top chain, so a child row is not found and the
// result is 0. On success the row is unlinked and deleted, and the caller's pointer is dead.
int ZTreeXDataList::DeleteRootTree(ZTreeXDataElement* e)
{
    ZTreeXDataElement* before = dummy.get();
    while (before && Next(before) != e) before = Next(before);
    // A null e gets past the loop, which stops at the last root because that one's next is null as
    // well; this test catches it.
    if (!e || !before) return 0;
    ZTreeXDataElement* after = Next(e);
    before->SetNextElement(after);
    if (after) after->SetPrevElement(before);
    // Without this step the next ConectTree would write into the deleted row.
    if (last == e) last = before;
    delete e;
    return 1;
}

ZTreeXDataElement* ZTreeXDataList::SearchElementStr(const char* text)
{
    return PreOrder(GetFirstElement(), [&](ZTreeXDataElement* e) { return Same(e->GetStr(), text); });
}

ZTreeXDataElement* ZTreeXDataList::SearchElementId(const char* id)
{
    return PreOrder(GetFirstElement(), [&](ZTreeXDataElement* e) {
        auto* withId = dynamic_cast<ZTreeXDataIdElement*>(e);
        return withId && Same(withId->GetIds(), id);
    });
}

// Counts rows in pre-order from start until target is met. With *counter at 0, start A having
// children A1 and A2, and target A2, the result is 3. Counting goes on from the value passed in,
// so the caller sets it first. If target is not found the result is 0, though *counter has
// advanced by the rows visited.
int ZTreeXDataList::GetIndexIdElement(int* counter, ZTreeXDataElement* start, ZTreeXDataElement* target)
{
    if (!counter) return 0;
    ZTreeXDataElement* hit = PreOrder(start, [&](ZTreeXDataElement* e) {
        ++*counter;
        return e == target;
    });
    return hit ? *counter : 0;
}

// Counts all rows at all depths, whether or not they are in view.
int ZTreeXDataList::GetCount()
{
    int n = 0;
    for (ZTreeXDataElement* r = GetFirstElement(); r; r = Next(r)) n += r->GetChildCount();
    return n;
}

void ZTreeXDataList::initialize()
{
    dummy->initialize();
    last = dummy.get();
}

void ZTreeXDataList::Release()
{
    ZTreeXDataElement* e = GetFirstElement();
    while (e) {
        // Read before the delete, since the link lives in the row being deleted.
        ZTreeXDataElement* next = Next(e);
        delete e;
        e = next;
    }
    dummy->SetNextElement(nullptr);
    last = dummy.get();
}
