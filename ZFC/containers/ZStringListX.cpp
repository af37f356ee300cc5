#include "ZStringListX.h"

#include <cstring>
#include <string>

#include "ListLinks.h"
#include "ZSjisText.h"

ZStringXElement::ZStringXElement() { str[0] = '\0'; }

void ZStringXElement::initialize()
{
    ZIdListXElement::initialize();
    str[0] = '\0';
}

void ZStringXElement::SetStr(const char* text) { sjis::Copy(str, sizeof str, text); }

void ZStringXElement::SetStr(const char* text, size_t len)
{
    size_t n = sjis::FitLen(text, len, sizeof str - 1);
    std::memcpy(str, text, n);
    str[n] = '\0';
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

ZStringListX::~ZStringListX()
{
    zchain::DeleteAll<XLinks>(dummy);
    head.initialize();
}

void ZStringListX::initialize()
{
    ZIdListXElement::initialize();
    dummy->initialize();
    last = dummy;
    count = 0;
}

void ZStringListX::Release()
{
    zchain::DeleteAll<XLinks>(dummy);
    dummy->SetNextElement(nullptr);
    last = dummy;
    count = 0;
}

void ZStringListX::Delete(int n)
{
    if (ZStringXElement* e = GetIndexElement(n)) DeleteElm(e);
}

void ZStringListX::DeleteElm(ZListXElement* e)
{
    if (!e) return;
    zchain::Unlink<XLinks>(last, e);
    delete e;
    --count;
}

ZStringXElement* ZStringListX::GetFirstElement() const
{
    return static_cast<ZStringXElement*>(dummy->GetNextElement());
}

template <class E>
E* ZStringListX::Add(E* e)
{
    unsigned id = count == 0 ? 1 : static_cast<ZIdListXElement*>(last)->GetId() + 1;
    e->SetId(id);
    ++count;
    zchain::Append<XLinks>(last, static_cast<ZListXElement*>(e));
    return e;
}

ZStringXElement* ZStringListX::CreateElm() { return Add(new ZStringXElement); }

ZStringXElement* ZStringListX::CreateElm(const char* text)
{
    ZStringXElement* e = Add(new ZStringXElement);
    e->SetStr(text);
    return e;
}

ZStringXElement* ZStringListX::CreateElm(const char* text, size_t len)
{
    ZStringXElement* e = Add(new ZStringXElement);
    e->SetStr(text, len);
    return e;
}

ZStringXKeyElement* ZStringListX::CreateKeyElm() { return Add(new ZStringXKeyElement); }

ZStringXKeyElement* ZStringListX::CreateKeyElm(const char* key, const char* text)
{
    ZStringXKeyElement* e = Add(new ZStringXKeyElement);
    e->SetKey(key);
    e->SetStr(text);
    return e;
}

ZStringXIdElement* ZStringListX::CreateIdElm() { return Add(new ZStringXIdElement); }

ZStringXIdElement* ZStringListX::CreateIdElm(int id, const char* text)
{
    ZStringXIdElement* e = Add(new ZStringXIdElement);
    e->SetId(static_cast<unsigned>(id));
    e->SetStr(text);
    return e;
}

ZStringXBoolElement* ZStringListX::CreateBoolElm() { return Add(new ZStringXBoolElement); }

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

int ZStringListX::ClipBordCopy()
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
    if (!OpenClipboard(nullptr)) {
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

ZStringListX* ZStringListXList::CreateZStringListX()
{
    auto* row = new ZStringListX;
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
    std::string text(data);
    GlobalUnlock(h);
    CloseClipboard();
    if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);

    // A cell keeps what fits its 259 bytes; the rest of a longer cell is dropped.
    std::string cell;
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
    if (!cell.empty()) flush();
    return 1;
}
