/*
 * Holds tables in memory as linked lists: a list has columns and rows, and a row has typed values.
 * Values and rows hang behind a head element that is not itself data, and each new one gets a
 * number one above the last. Lookups by number, by name or by one key and value go through
 * CachedFind, which remembers its last hit, so their answer can depend on earlier calls. Lookups
 * with two keys, FirstKeyed and the counting start at the front and leave that memory alone. Code
 * that removes a remembered element must also forget it.
 */
#include "SQLList.h"

#include <cstdio>
#include <cstring>

#include "ZSjisText.h"

namespace {

char* Dup(const char* s)
{
    size_t n = strlen(s) + 1;
    char* d = new char[n];
    memcpy(d, s, n);
    return d;
}

// The search of the row and list caches: without a cached hit the first match from
// the start; with one, the first match after it, then the nearest match at or before it.
template <class E, class Pred>
E* CachedFind(ZListXElement* head, E*& lastHit, Pred match)
{
    if (!lastHit) {
        for (ZListXElement* e = head->GetNextElement(); e; e = e->GetNextElement())
            if (match(static_cast<E*>(e))) return lastHit = static_cast<E*>(e);
        return nullptr;
    }
    for (ZListXElement* e = lastHit->GetNextElement(); e; e = e->GetNextElement())
        if (match(static_cast<E*>(e))) return lastHit = static_cast<E*>(e);
    // The walk back starts at the last hit itself. With keys A, B, A the first call for A gives
    // element 1, the second element 3, and the third finds nothing behind 3 and gives 3 again.
    // Repeated calls therefore do not end in null while a match exists.
    for (ZListXElement* e = lastHit; e && e != head; e = e->GetPrevElement())
        if (match(static_cast<E*>(e))) return lastHit = static_cast<E*>(e);
    // Both walks together cover the whole list, so null means no match; the last hit stays as it
    // was.
    return nullptr;
}

// The value comparison of key lookups; `stored` is the row's value.
bool SameValue(SQLListElement* stored, SQLListElement* probe, const char* storedText, const char* probeText)
{
    // The row's type picks the comparison and the probe's own type is not looked at, so the probe
    // must have the field for that type filled.
    switch (stored->GetDataGata()) {
    case SQL_TYPE_INTEGER: return stored->GetValue() == probe->GetValue();
    case SQL_TYPE_TEXT:
        // A stored "0123" matches a given "123": codes are kept with and without zeros.
        if (storedText[0] == '0' && probeText[0] != '0') {
            while (*storedText == '0') ++storedText;
        }
        // Zeros are dropped on the stored side only, and only if the given text does not start
        // with one: a stored "123" does not match "0123", nor a stored "00" a given "0".
        return strcmp(storedText, probeText) == 0;
    case SQL_TYPE_BLOB: return stored->GetByteData() == probe->GetByteData();
    case SQL_TYPE_REAL: return stored->GetDoubleValue() == probe->GetDoubleValue();
    default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

SQLListElement::SQLListElement() : text(nullptr), textCopy(nullptr) { Clear(); }

SQLListElement::~SQLListElement()
{
    delete[] text;
    delete[] textCopy;
}

// Frees both texts but only drops byteData, whose bytes are not freed here. The constructor sets
// the text pointers to null before calling this, because the deletes read them.
void SQLListElement::Clear()
{
    key[0] = '\0';
    delete[] text;
    delete[] textCopy;
    text = textCopy = nullptr;
    value = 0;
    byteData = nullptr;
    doubleValue = 0;
    dataType = 0;
    dataSize = 0;
    elmId = 0;
}

void SQLListElement::initialize()
{
    ZIdListXElement::initialize();
    Clear();
}

void SQLListElement::SetKey(const char* name) { sjis::Copy(key, sizeof key, name ? name : ""); }

// The returned text belongs to the element: it lives until the next GetText, Clear or destruction,
// while SetText leaves it alone.
char* SQLListElement::GetText()
{
    // The new copy is made before the old one goes, so each call hands out a new pointer.
    char* fresh = Dup(StoredText());
    delete[] textCopy;
    textCopy = fresh;
    return textCopy;
}

void SQLListElement::SetText(const char* v)
{
    // Copying before the delete lets a caller pass this element's own text.
    char* copy = v ? Dup(v) : nullptr;
    delete[] text;
    text = copy;
}

// ---------------------------------------------------------------------------

SQLListRow::SQLListRow()
    : dummy(new SQLListElement), last(dummy), count(0), result(1), lastHit(nullptr), elmId(0)
{
}

SQLListRow::~SQLListRow()
{
    Release();
    delete dummy;
}

// Deletes no values, so Release must come first on a row that holds some.
void SQLListRow::initialize()
{
    ZIdListXElement::initialize();
    dummy->initialize();
    last = dummy;
    count = 0;
    result = 1;
    lastHit = nullptr;
    elmId = 0;
}

void SQLListRow::Release()
{
    SQLListElement* e = GetFirstElement();
    while (e) {
        SQLListElement* next = static_cast<SQLListElement*>(e->GetNextElement());
        delete e;
        e = next;
    }
    // Left empty, so that a later initialize, Release or destruction finds no
    // deleted value behind the head.
    dummy->SetNextElement(nullptr);
    last = dummy;
    count = 0;
    lastHit = nullptr;
}

// The element must be a value of this row. For the first value prev is the head, as CreateElm
// linked it, so unlinking needs no special case. Numbers are not closed up: deleting 2 from 1, 2,
// 3 makes the next new value 4, while deleting 3 makes it 3 again.
void SQLListRow::DeleteElm(SQLListElement* e)
{
    if (!e || e == dummy) return;
    auto* prev = static_cast<SQLListElement*>(e->GetPrevElement());
    auto* next = static_cast<SQLListElement*>(e->GetNextElement());
    if (prev) prev->SetNextElement(next);
    if (next) next->SetPrevElement(prev);
    if (last == e) last = prev ? prev : dummy;
    if (lastHit == e) lastHit = nullptr;
    delete e;
    --count;
}

SQLListElement* SQLListRow::GetFirstElement() const
{
    return static_cast<SQLListElement*>(dummy->GetNextElement());
}

SQLListElement* SQLListRow::CreateElm(const char* name, int type)
{
    auto* e = new SQLListElement;
    ++count;
    e->SetKey(name);
    e->SetDataGata(type);
    e->SetElmId(last == dummy ? 1 : last->GetElmId() + 1);
    last->SetNextElement(e);
    e->SetPrevElement(last);
    last = e;
    return e;
}

// Asking for names in their stored order is cheap, as each search starts just behind the last hit.
SQLListElement* SQLListRow::GetKeyElement(const char* name)
{
    if (!name) return nullptr;
    return CachedFind(dummy, lastHit, [name](SQLListElement* e) { return strcmp(e->GetKey(), name) == 0; });
}

// Leaves the last hit alone, so value comparisons see the first value of that name whatever was
// looked up before. The name must not be null.
SQLListElement* SQLListRow::FirstKeyed(const char* name) const
{
    for (SQLListElement* e = GetFirstElement(); e; e = static_cast<SQLListElement*>(e->GetNextElement()))
        if (strcmp(e->GetKey(), name) == 0) return e;
    return nullptr;
}

// Only the first value under the key is compared; a later one with the same key is not tried.
SQLListElement* SQLListRow::GetKeyElement(SQLListElement* probe)
{
    if (!probe) return nullptr;
    SQLListElement* stored = FirstKeyed(probe->GetKey());
    if (stored && SameValue(stored, probe, stored->StoredText(), probe->StoredText())) return stored;
    return nullptr;
}

// Shares the last hit with the lookup by name, so a call here also moves where that one starts.
SQLListElement* SQLListRow::GetIndexElementTemp(int id)
{
    return CachedFind(dummy, lastHit, [id](SQLListElement* e) { return e->GetElmId() == id; });
}

// Numbers the ids from 1 in list order; the elmId that GetIndexElementTemp searches is not
// changed.
void SQLListRow::UpdateIdStruct()
{
    unsigned id = 1;
    for (SQLListElement* e = GetFirstElement(); e; e = static_cast<SQLListElement*>(e->GetNextElement()))
        e->SetId(id++);
}

// ---------------------------------------------------------------------------

SQLColumnElement::SQLColumnElement() : dataType(0) { key[0] = '\0'; }

void SQLColumnElement::initialize()
{
    ZListXElement::initialize();
    key[0] = '\0';
    dataType = 0;
}

void SQLColumnElement::SetKey(const char* name) { sjis::Copy(key, sizeof key, name ? name : ""); }

SQLColumnElement* SQLColumnList::CreateElm(const char* name, int type)
{
    auto* e = new SQLColumnElement;
    e->SetKey(name);
    e->SetDataGata(type);
    Append(e);
    return e;
}

SQLColumnElement* SQLColumnList::GetColumnKeyElement(const char* name)
{
    if (!name) return nullptr;
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<SQLColumnElement*>(e);
        if (strcmp(c->GetKey(), name) == 0) return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

SQLList::SQLList() : columns(new SQLColumnList), lastHitRow(nullptr) { listName[0] = '\0'; }

SQLList::~SQLList() { delete columns; }

void SQLList::initialize()
{
    ZIdListX::initialize();
    lastHitRow = nullptr;
}

void SQLList::Release()
{
    ZIdListX::Release();
    lastHitRow = nullptr;
}

void SQLList::DeleteElm(ZListXElement* e)
{
    // A deleted row must not stay remembered, or the next CachedFind would walk on from it.
    if (e == lastHitRow) lastHitRow = nullptr;
    ZIdListX::DeleteElm(e);
}

SQLListRow* SQLList::CreateElm()
{
    auto* row = new SQLListRow;
    auto* previous = GetCount() > 0 ? static_cast<SQLListRow*>(GetLastElement()) : nullptr;
    row->SetElmId(previous ? previous->GetElmId() + 1 : 1);
    Append(row);
    return row;
}

namespace {
SQLListRow* FirstRow(SQLList* list) { return static_cast<SQLListRow*>(list->GetFirstElement()); }
SQLListRow* NextRow(SQLListRow* row) { return static_cast<SQLListRow*>(row->GetNextElement()); }
}  // namespace

SQLListRow* SQLList::GetIndexRow(int id)
{
    return CachedFind(GetDummyElement(), lastHitRow, [id](SQLListRow* r) { return r->GetElmId() == id; });
}

// Shares lastHitRow with GetIndexRow. The rows' own last hits stay untouched, because the probe
// lookup goes through FirstKeyed.
SQLListRow* SQLList::GetIndexKey(SQLListElement* probe)
{
    if (!probe) return nullptr;
    return CachedFind(GetDummyElement(), lastHitRow, [probe](SQLListRow* r) { return r->GetKeyElement(probe) != nullptr; });
}

SQLListRow* SQLList::GetIndexKeyStr(const char* name, const char* text)
{
    SQLListElement probe;
    probe.SetKey(name);
    probe.SetDataGata(SQL_TYPE_TEXT);
    probe.SetText(text);
    return GetIndexKey(&probe);
}

SQLListRow* SQLList::GetIndexKeyInt(const char* name, long long value)
{
    SQLListElement probe;
    probe.SetKey(name);
    probe.SetDataGata(SQL_TYPE_INTEGER);
    probe.SetValue(value);
    return GetIndexKey(&probe);
}

// Gives the first matching row from the front at each call. The first key is compared through
// GetValue whatever its type, the second through SameValue; name1 must not be null.
SQLListRow* SQLList::GetIndexKeyInt(const char* name1, long long value1, const char* name2, long long value2)
{
    SQLListElement probe;
    probe.SetKey(name2);
    probe.SetDataGata(SQL_TYPE_INTEGER);
    probe.SetValue(value2);
    for (SQLListRow* r = FirstRow(this); r; r = NextRow(r)) {
        SQLListElement* first = r->FirstKeyed(name1);
        if (first && first->GetValue() == value1 && r->GetKeyElement(&probe)) return r;
    }
    return nullptr;
}

// The first text must match exactly, while the second may lack leading zeros: a stored "0123" fits
// a given "123" only as the second pair.
SQLListRow* SQLList::GetIndexKeyStr(const char* name1, const char* text1, const char* name2, const char* text2)
{
    SQLListElement probe;
    probe.SetKey(name2);
    probe.SetDataGata(SQL_TYPE_TEXT);
    probe.SetText(text2);
    for (SQLListRow* r = FirstRow(this); r; r = NextRow(r)) {
        SQLListElement* first = r->FirstKeyed(name1);
        if (first && strcmp(first->StoredText(), text1 ? text1 : "") == 0 && r->GetKeyElement(&probe)) return r;
    }
    return nullptr;
}

// Counts exact texts only, so "123" does not count a stored "0123" that GetIndexKeyStr would find.
int SQLList::GetCountStr(const char* name, const char* text)
{
    int n = 0;
    for (SQLListRow* r = FirstRow(this); r; r = NextRow(r)) {
        SQLListElement* e = r->FirstKeyed(name);
        if (e && e->GetDataGata() == SQL_TYPE_TEXT && strcmp(e->StoredText(), text ? text : "") == 0) ++n;
    }
    return n;
}

// Unlike initialize, this also clears the name and the columns.
void SQLList::InitSqlList()
{
    listName[0] = '\0';
    columns->Release();
    columns->initialize();
    lastHitRow = nullptr;
    Release();
    ZIdListX::initialize();
}

void SQLList::SetListName(const char* name) { sjis::Copy(listName, sizeof listName, name ? name : ""); }

// ---------------------------------------------------------------------------

SQLList* SQLListList::CreateElm()
{
    auto* list = new SQLList;
    Append(list);
    return list;
}

// A null name is taken as the empty one and finds the first list without a name.
SQLList* SQLListList::GetSQLList(const char* name)
{
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* list = static_cast<SQLList*>(e);
        if (strcmp(list->GetListName(), name ? name : "") == 0) return list;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

void CopySqlRow(SQLListRow* source, SQLListRow* target)
{
    if (!source || !target) return;
    // Appends to what the target already holds. Source and target must be different rows, or each
    // append would give this loop another value to copy.
    for (SQLListElement* s = source->GetFirstElement(); s; s = static_cast<SQLListElement*>(s->GetNextElement())) {
        SQLListElement* t = target->CreateElm(s->GetKey(), s->GetDataGata());
        t->SetValue(s->GetValue());
        t->SetDoubleValue(s->GetDoubleValue());
        t->SetByteData(s->GetByteData());
        t->SetDataSize(s->GetDataSize());
        // GetText replaces the source value's handed-out copy, so a pointer taken from it earlier
        // is no longer valid.
        if (s->GetDataGata() == SQL_TYPE_TEXT) t->SetText(s->GetText());
    }
}

// The two lists must differ, because the target's columns are emptied before the source's are
// read.
void CopySqlListColumnList(SQLList* source, SQLList* target)
{
    if (!source || !target) return;
    SQLColumnList* to = target->GetColumnList();
    to->Release();
    to->initialize();
    for (ZListXElement* e = source->GetColumnList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<SQLColumnElement*>(e);
        to->CreateElm(c->GetKey(), c->GetDataGata());
    }
}

// Copied rows are numbered on from the target's last: after row 3 the first copy gets 4. The lists
// must differ, or the loop would keep meeting its own new rows.
void AddSqlList(SQLList* source, SQLList* target)
{
    if (!source || !target) return;
    for (ZListXElement* e = source->GetFirstElement(); e; e = e->GetNextElement()) {
        CopySqlRow(static_cast<SQLListRow*>(e), target->CreateElm());
    }
}

// Replaces the target's columns and rows but not its name. A list given as both is left alone,
// since emptying the target would empty the source.
void CopySqlList(SQLList* source, SQLList* target)
{
    if (!source || !target || source == target) return;
    CopySqlListColumnList(source, target);
    target->Release();
    target->initialize();
    AddSqlList(source, target);
}

std::string SqlSafeInt::operator()(SQLListElement* e) const
{
    return e ? std::to_string(e->GetValue()) : std::string();
}

std::string SqlSafeReal::operator()(SQLListElement* e) const
{
    if (!e) return {};
    char buf[512];
    // Six decimals, so 1.5 gives "1.500000". The largest double takes a sign, 309 digits, a point,
    // six decimals and the terminator, 318 bytes in all, which fits.
    snprintf(buf, sizeof buf, "%f", e->GetDoubleValue());
    return buf;
}

const SqlSafeInt safeInt{};
const SqlSafeReal safeReal{};
