/*
 * Builds rows of text cells and tables of such rows, with the memory for both carved from blocks
 * shared by the whole table. A table creates its pool on first use and places each row in it; the
 * row holds a share of the pool and carves its plain text cells there, while a row without a pool
 * uses the heap. Since both kinds of cell can stand in one row, every cell records where it lives,
 * and Destroy goes by that. Blocks are given back when the last holder of the pool lets go, not
 * cell by cell.
 */
#include "ZStringListX.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "ListLinks.h"
#include "StringCells.h"
#include "ZSjisText.h"

namespace {
constexpr size_t kTextRoom = 260;  // 259 bytes and the terminator
constexpr size_t kLargestBlock = 1024 * 1024;
constexpr size_t kAlign = std::max(alignof(ZStringXElement), alignof(ZStringListX));

// Rounds up to a multiple of kAlign, which works because alignments are powers of two: with kAlign
// 8, 13 becomes (13 + 7) & ~7 = 16. Each carve therefore starts where a cell or a row may be
// placed.
size_t Aligned(size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }
}  // namespace

// A million cells of a large file: keep the element small.
static_assert(sizeof(ZStringXElement) <= 40);

// ---------------------------------------------------------------------------

void* ZStringCellPool::Carve(size_t bytes)
{
    bytes = Aligned(bytes);
    if (bytes > left) {
        // A request larger than the usual block gets a block of its own size. The unused tail of
        // the previous block is given up, but the block stays in `blocks`, as earlier carves still
        // point into it.
        size_t size = std::max(blockSize, bytes);
        blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        next = blocks.back().get();
        left = size;
        // Blocks double up to the limit, so a big table needs few allocations: after one of 512 KB
        // come blocks of 1 MB.
        blockSize = std::min(blockSize * 2, kLargestBlock);
    }
    void* p = next;
    next += bytes;
    left -= bytes;
    return p;
}

// Takes over a buffer filled elsewhere without copying it. `next` and `left` are untouched, so
// carving goes on in the block that was in use.
char* ZStringCellPool::Keep(std::unique_ptr<char[]> buffer)
{
    blocks.push_back(std::move(buffer));
    return blocks.back().get();
}

char* ZStringTableAccess::KeepText(ZStringListXList* table, std::unique_ptr<char[]> text)
{
    return table->Cells().Keep(std::move(text));
}

// Carves the element alone and lets it point at `text`. The row must have a pool, `text` must
// already end with a null at `len`, and its storage must outlive the cell, as with a buffer given
// to KeepText.
ZStringXElement* ZStringTableAccess::AddKeptCell(ZStringListX* row, char* text, size_t len)
{
    void* at = row->cells->Carve(sizeof(ZStringXElement));
    return row->Add(new (at) ZStringXElement(text, len + 1));
}

// ---------------------------------------------------------------------------

ZStringXElement::ZStringXElement() : room(kTextRoom), owned(1), carved(0), str(new char[kTextRoom])
{
    str[0] = '\0';
}

// Borrows `storage`, which must already hold a terminated text. `carved` tells where the element
// itself lives and `owned` whether its text is its own; they are separate because SetStr can later
// give a carved cell a heap text.
ZStringXElement::ZStringXElement(char* storage, size_t bytes)
    : room(static_cast<unsigned>(bytes)), owned(0), carved(1), str(storage)
{
}

// Starts from the default constructor, so the copy has a full-size buffer of its own and is an
// ordinary heap-text cell even when the source was carved.
ZStringXElement::ZStringXElement(const ZStringXElement& other) : ZStringXElement()
{
    ZIdListXElement::operator=(other);
    SetStr(other.str);
}

ZStringXElement& ZStringXElement::operator=(const ZStringXElement& other)
{
    if (this != &other) {
        ZIdListXElement::operator=(other);
        SetStr(other.str);
    }
    return *this;
}

ZStringXElement::~ZStringXElement()
{
    if (owned) delete[] str;
}

void ZStringXElement::initialize()
{
    ZIdListXElement::initialize();
    str[0] = '\0';
}

void ZStringXElement::SetStr(const char* text) { SetStr(text ? text : "", text ? std::strlen(text) : 0); }

void ZStringXElement::SetStr(const char* text, size_t len)
{
    size_t n = sjis::FitLen(text, len, kTextRoom - 1);
    if (n + 1 <= room) {
        // memmove, since `text` may point into this very cell, as when a text is set to its own
        // tail.
        std::memmove(str, text, n);
        str[n] = '\0';
        return;
    }
    // A longer text than the cell was made for: storage of the cell's own.
    char* bigger = new char[kTextRoom];
    // Copied before the old buffer is deleted, because `text` may lie in it. A cell made for "abc"
    // has room 4, so "hello" lands here; from then on every text fits, as none exceeds 259 bytes.
    std::memcpy(bigger, text, n);
    bigger[n] = '\0';
    if (owned) delete[] str;
    str = bigger;
    room = kTextRoom;
    owned = 1;
}

ZStringXKeyElement::ZStringXKeyElement() { key[0] = '\0'; }
void ZStringXKeyElement::initialize()
{
    ZStringXElement::initialize();
    key[0] = '\0';
}
void ZStringXKeyElement::SetKey(const char* text) { sjis::Copy(key, sizeof key, text); }

ZStringXBoolElement::ZStringXBoolElement() : bl(0) {}
void ZStringXBoolElement::initialize()
{
    ZStringXElement::initialize();
    bl = 0;
}

// ---------------------------------------------------------------------------

ZStringListX::ZStringListX() : dummy(&head), last(dummy), count(0) {}

ZStringListX::ZStringListX(std::shared_ptr<ZStringCellPool> pool)
    : dummy(&head), last(dummy), count(0), cells(std::move(pool))
{
}

// The head is reset so that it no longer points at destroyed cells when its own destructor runs.
ZStringListX::~ZStringListX()
{
    DestroyAll();
    head.initialize();
}

void ZStringListX::operator delete(ZStringListX* row, std::destroying_delete_t)
{
    // Must be taken while the row is alive, as dynamic_cast needs its dynamic type; it yields the
    // start of the complete object, which is what operator delete has to get.
    void* whole = dynamic_cast<void*>(row);
    // A table's row stays in the table's blocks; when it was their last holder, they
    // are freed as `blocks` goes, after the row's life has ended.
    std::shared_ptr<ZStringCellPool> blocks = std::move(row->cells);
    row->~ZStringListX();
    if (!blocks) ::operator delete(whole);
}

void ZStringListX::Destroy(ZListXElement* e)
{
    auto* cell = static_cast<ZStringXElement*>(e);
    if (cell->carved)
        cell->~ZStringXElement();  // its block belongs to the table
    else
        delete cell;
}

// Reads the successor before destroying a cell. The head link, `last` and `count` are left stale,
// so a row that lives on must reset them, as Release does.
void ZStringListX::DestroyAll()
{
    for (ZListXElement* e = dummy->GetNextElement(); e;) {
        ZListXElement* next = e->GetNextElement();
        Destroy(e);
        e = next;
    }
}

// Drops the cells from the row without destroying them; Release is the one that ends their lives.
void ZStringListX::initialize()
{
    ZIdListXElement::initialize();
    dummy->initialize();
    last = dummy;
    count = 0;
}

void ZStringListX::Release()
{
    DestroyAll();
    dummy->SetNextElement(nullptr);
    last = dummy;
    count = 0;
}

void ZStringListX::Delete(int n)
{
    if (ZStringXElement* e = GetIndexElement(n)) DeleteElm(e);
}

// `e` must belong to this row, because the count drops without a check. Unlinking comes first, as
// it needs the links of a living cell. The ids of the remaining cells are not renumbered.
void ZStringListX::DeleteElm(ZListXElement* e)
{
    if (!e) return;
    zchain::Unlink<XLinks>(last, e);
    Destroy(e);
    --count;
}

ZStringXElement* ZStringListX::GetFirstElement() const
{
    return static_cast<ZStringXElement*>(dummy->GetNextElement());
}

template <class E>
E* ZStringListX::Add(E* e)
{
    // Numbers on from the last cell, not from the count: after 1, 2, 3 with 2 deleted, the next is
    // 4. It must be read before Append, while `last` is still the old tail.
    unsigned id = count == 0 ? 1 : static_cast<ZIdListXElement*>(last)->GetId() + 1;
    e->SetId(id);
    ++count;
    zchain::Append<XLinks>(last, static_cast<ZListXElement*>(e));
    return e;
}

ZStringXElement* ZStringListX::MakeCell(const char* text, size_t len)
{
    if (!cells) {
        auto* e = new ZStringXElement;
        if (text) e->SetStr(text, len);
        return e;
    }
    // The element and its text in one carve; a cell made empty gets the full room.
    const size_t n = text ? sjis::FitLen(text, len, kTextRoom - 1) : 0;
    // A cell made with a text gets just the room for it ("abc" takes 4 bytes), which keeps big
    // tables small; a longer text later moves to the heap through SetStr.
    const size_t room = text ? n + 1 : kTextRoom;
    char* at = static_cast<char*>(cells->Carve(sizeof(ZStringXElement) + room));
    char* storage = at + sizeof(ZStringXElement);
    std::memcpy(storage, text ? text : "", n);
    storage[n] = '\0';
    return new (at) ZStringXElement(storage, room);
}

ZStringXElement* ZStringListX::CreateElm() { return Add(MakeCell(nullptr, 0)); }

// A null text is turned into "", so the cell of a table's row gets room 1 here, not the full room
// that CreateElm() gives.
ZStringXElement* ZStringListX::CreateElm(const char* text)
{
    return Add(MakeCell(text ? text : "", text ? std::strlen(text) : 0));
}

ZStringXElement* ZStringListX::CreateElm(const char* text, size_t len) { return Add(MakeCell(text, len)); }

// Key, id and bool cells come from plain new even in a table's row; their `carved` stays 0, so
// Destroy deletes them.
ZStringXKeyElement* ZStringListX::CreateKeyElm() { return Add(new ZStringXKeyElement); }

ZStringXKeyElement* ZStringListX::CreateKeyElm(const char* key, const char* text)
{
    ZStringXKeyElement* e = Add(new ZStringXKeyElement);
    e->SetKey(key);
    e->SetStr(text);
    return e;
}

ZStringXIdElement* ZStringListX::CreateIdElm() { return Add(new ZStringXIdElement); }

// The given id replaces the number Add has just assigned.
ZStringXIdElement* ZStringListX::CreateIdElm(int id, const char* text)
{
    ZStringXIdElement* e = Add(new ZStringXIdElement);
    e->SetId(static_cast<unsigned>(id));
    e->SetStr(text);
    return e;
}

ZStringXBoolElement* ZStringListX::CreateBoolElm() { return Add(new ZStringXBoolElement); }

// Positions count from 1; 0, negative numbers and those past the end give null, which Delete
// relies on to ignore them.
ZStringXElement* ZStringListX::GetIndexElement(int n) const
{
    if (n < 1 || n > count) return nullptr;
    return static_cast<ZStringXElement*>(zchain::At<XLinks>(dummy, n));
}

ZStringXElement* ZStringListX::FindStr(const char* text) const
{
    if (!text) return nullptr;
    for (ZListXElement* e = dummy->GetNextElement(); e; e = e->GetNextElement())
        if (lstrcmpA(static_cast<ZStringXElement*>(e)->GetStr(), text) == 0)
            return static_cast<ZStringXElement*>(e);
    return nullptr;
}

int ZStringListX::GetAllStringCount() const
{
    int n = 0;
    for (ZListXElement* e = dummy->GetNextElement(); e; e = e->GetNextElement())
        n += static_cast<int>(std::strlen(static_cast<ZStringXElement*>(e)->GetStr()));
    return n;
}

// Puts the cells' texts on the clipboard run together, with no separator. The memory is filled
// before the clipboard is opened, so failing to get it leaves the old contents in place. After a
// successful SetClipboardData the system owns the memory, and it must not be freed here.
int ZStringListX::ClipBordCopy(HWND owner)
{
    std::string joined;
    for (ZListXElement* e = dummy->GetNextElement(); e; e = e->GetNextElement())
        joined += static_cast<ZStringXElement*>(e)->GetStr();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, joined.size() + 1);
    if (!mem) return 0;
    char* p = static_cast<char*>(GlobalLock(mem));
    if (!p) {
        GlobalFree(mem);
        return 0;
    }
    std::memcpy(p, joined.c_str(), joined.size() + 1);
    GlobalUnlock(mem);
    // Windows places data only for an owner: a clipboard emptied while opened without a
    // window has none, and SetClipboardData then fails.
    if (!OpenClipboard(owner)) {
        GlobalFree(mem);
        return 0;
    }
    EmptyClipboard();
    bool ok = SetClipboardData(CF_TEXT, mem) != nullptr;
    if (!ok) GlobalFree(mem);  // the clipboard took nothing
    CloseClipboard();
    return ok ? 1 : 0;
}

// ---------------------------------------------------------------------------

ZStringListXList::ZStringListXList() = default;
ZStringListXList::~ZStringListXList() = default;

void ZStringListXList::Release()
{
    ZIdListX::Release();
    cells.reset();  // a refilled table starts on fresh blocks
}

ZStringCellPool& ZStringListXList::Cells()
{
    if (!cells) cells = std::make_shared<ZStringCellPool>();
    return *cells;
}

ZStringListX* ZStringListXList::CreateZStringListX()
{
    // The pool exists by the time `cells` is passed: a new-expression makes its allocation, and
    // with it the call of Cells(), before it evaluates the constructor's arguments.
    auto* row = new (Cells().Carve(sizeof(ZStringListX))) ZStringListX(cells);
    unsigned id = GetCount() == 0 ? 1 : static_cast<ZIdListXElement*>(GetLastElement())->GetId() + 1;
    row->SetId(id);
    Append(row);
    return row;
}

int ZStringListXList::CreateClipBordTEXT(HWND hwnd)
{
    if (!IsClipboardFormatAvailable(CF_TEXT)) return 0;
    if (!OpenClipboard(hwnd)) return 0;
    HANDLE h = GetClipboardData(CF_TEXT);
    const char* data = h ? static_cast<const char*>(GlobalLock(h)) : nullptr;
    if (!data) {
        CloseClipboard();
        return 0;
    }
    // Copied so that the clipboard can be closed before the rows are built.
    std::string text(data);
    GlobalUnlock(h);
    CloseClipboard();
    if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);

    // A cell keeps what fits its 259 bytes; the rest of a longer cell is dropped.
    std::string cell;
    // Null means that the next flush opens a new row. So "a\tb\r\nc" gives the rows (a, b) and
    // (c), and a blank line gives a row with one empty cell.
    ZStringListX* row = nullptr;
    auto flush = [&]() {
        if (!row) row = CreateZStringListX();
        row->CreateElm(cell.c_str());
        cell.clear();
    };
    const char* p = text.c_str();
    while (*p) {
        if (p[0] == '\r' && p[1] == '\n') {
            flush();
            row = nullptr;
            p += 2;
            continue;
        }
        if (*p == '\t') {
            flush();
            ++p;
            continue;
        }
        size_t n = sjis::CharLen(p);
        if (cell.size() + n <= 259) cell.append(p, n);
        p += n;
    }
    // A line break or tab at the very end adds nothing more: "a\t" is a single cell.
    if (!cell.empty()) flush();
    return 1;
}
