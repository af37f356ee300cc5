// String rows and string tables of the newer list family: a ZStringListX is a row of
// texts that is itself an id element, so rows stand in a ZStringListXList table (the
// form of a read CSV file or of tab-separated clipboard text). Texts are Shift-JIS in
// 260-byte buffers, cut to 259 bytes at a character boundary.
#pragma once

#include <windows.h>

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZStringXElement : public ZIdListXElement {
public:
    ZStringXElement();
    void initialize() override;
    char* GetStr() { return str; }
    void SetStr(const char* text);
    // As SetStr for a text of known length (need not be terminated).
    void SetStr(const char* text, size_t len);

private:
    char str[260];
};

class ZFC_API ZStringXKeyElement : public ZStringXElement {
public:
    ZStringXKeyElement();
    void initialize() override;
    char* GetKey() { return key; }
    void SetKey(const char* text);

private:
    char key[260];
};

class ZFC_API ZStringXBoolElement : public ZStringXElement {
public:
    ZStringXBoolElement();
    void initialize() override;
    int GetBl() const { return bl; }
    void SetBl(int v) { bl = v; }

private:
    int bl;
};

class ZFC_API ZStringXIdElement : public ZStringXElement {};

class ZFC_API ZStringListX : public ZIdListXElement {
public:
    ZStringListX();
    // Deletes every text element and the dummy head, then clears the row's own links.
    ~ZStringListX() override;
    // Clears the row's own links and id and forgets the texts without deleting them.
    void initialize() override;
    // Deletes every text element; the row is left empty (its own links stay).
    virtual void Release();
    virtual void Delete(int n);
    virtual void DeleteElm(ZListXElement* e);

    ZListXElement* GetDummyElement() const { return dummy; }
    ZStringXElement* GetFirstElement() const;
    ZListXElement* GetLastElement() const { return last; }
    void SetLastElement(ZListXElement* e) { last = e; }
    int GetCount() const { return count; }
    void SetCount(int n) { count = n; }

    // Each creation (except CreateIdElm(id, text)) numbers the new element one above
    // the last element's id, 1 in an empty row.
    ZStringXElement* CreateElm();
    ZStringXElement* CreateElm(const char* text);
    ZStringXElement* CreateElm(const char* text, size_t len);
    ZStringXKeyElement* CreateKeyElm();
    ZStringXKeyElement* CreateKeyElm(const char* key, const char* text);
    ZStringXIdElement* CreateIdElm();
    ZStringXIdElement* CreateIdElm(int id, const char* text);
    ZStringXBoolElement* CreateBoolElm();

    // 1-based; null outside 1..count.
    ZStringXElement* GetIndexElement(int n) const;
    ZStringXElement* FindStr(const char* text) const;
    int GetAllStringCount() const;
    // Puts the texts, joined without separator, on the clipboard as text: 1, or 0 when
    // memory or the clipboard cannot be had.
    int ClipBordCopy();

    ZStringListX(const ZStringListX&) = delete;
    ZStringListX& operator=(const ZStringListX&) = delete;

private:
    template <class E>
    E* Add(E* e);

    // The head carries links only, so a row costs no text buffer beyond its cells.
    ZIdListXElement head;
    ZListXElement* dummy;
    ZListXElement* last;
    int count;
};

class ZFC_API ZStringListXList : public ZIdListX {
public:
    ZStringListXList();
    ~ZStringListXList() override;
    // A new empty row, numbered one above the last row (1 in an empty table).
    ZStringListX* CreateZStringListX();
    // Appends the rows and cells of the clipboard's tab-separated text: 1 when text was
    // read, 0 when the clipboard holds none.
    int CreateClipBordTEXT(HWND hwnd);
};
