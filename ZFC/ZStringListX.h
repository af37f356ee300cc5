// String rows and string tables of the newer list family: a ZStringListX is a row of
// texts that is itself an id element, so rows stand in a ZStringListXList table (the
// form of a read CSV file or of tab-separated clipboard text). Texts are Shift-JIS, cut
// to 259 bytes at a character boundary.
//
// Storage: a table of a hundred thousand rows has a million cells, so the rows that a
// table creates stand, with their cells and the cells' texts, in large blocks that the
// table shares with its rows (freed when the table and the last of its rows are gone);
// a read CSV file's text itself becomes such a block. A row made on its own keeps its
// cells on the heap. Either way a cell's text is changed through SetStr; GetStr's text
// may be overwritten in place within its own length, and a cell created without a text
// has room for 259 bytes. A table and its rows are used by one thread at a time.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <new>

#include "ZListX.h"
#include "ZfcExport.h"

class ZStringCellPool;
struct ZStringTableAccess;

class ZFC_API ZStringXElement : public ZIdListXElement {
public:
    ZStringXElement();
    ZStringXElement(const ZStringXElement& other);
    ZStringXElement& operator=(const ZStringXElement& other);
    ~ZStringXElement() override;
    void initialize() override;
    char* GetStr() { return str; }
    void SetStr(const char* text);
    // As SetStr for a text of known length (need not be terminated).
    void SetStr(const char* text, size_t len);

private:
    friend class ZStringListX;
    friend struct ZStringTableAccess;
    // A cell constructed in a table's block, its text in `room` bytes at `storage`, which
    // the cell does not own.
    ZStringXElement(char* storage, size_t room);

    // Bytes at str; the cell frees them when it owns them (heap storage of its own).
    unsigned room : 30;
    unsigned owned : 1;
    // Constructed in a table's block: destroyed by its row, never deleted.
    unsigned carved : 1;
    char* str;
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
    // A row on its own: its cells live on the heap.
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
    // Puts the texts, joined without separator, on the clipboard as text, with `owner` (the
    // window of the control that copies) as the clipboard's owner: 1, or 0 when memory or
    // the clipboard cannot be had.
    int ClipBordCopy(HWND owner);

    ZStringListX(const ZStringListX&) = delete;
    ZStringListX& operator=(const ZStringListX&) = delete;
    // A row of a table stands in the table's blocks: deleting it ends its life there,
    // and the blocks go with the last row that holds them.
    void operator delete(ZStringListX* row, std::destroying_delete_t);

private:
    friend class ZStringListXList;
    friend struct ZStringTableAccess;
    // A row of a table, carved with its cells from the table's blocks.
    explicit ZStringListX(std::shared_ptr<ZStringCellPool> cells);

    // A new cell with the text (len bytes), carved when the row belongs to a table.
    ZStringXElement* MakeCell(const char* text, size_t len);
    template <class E>
    E* Add(E* e);
    static void Destroy(ZListXElement* e);
    void DestroyAll();

    // The head carries links only, so a row costs no text buffer beyond its cells.
    ZIdListXElement head;
    ZListXElement* dummy;
    ZListXElement* last;
    int count;
    // The blocks of the row's table; null for a row on its own.
    std::shared_ptr<ZStringCellPool> cells;
};

class ZFC_API ZStringListXList : public ZIdListX {
public:
    ZStringListXList();
    ~ZStringListXList() override;
    // Deletes every row; the blocks of their cells go with the last of them.
    void Release() override;
    // A new empty row, numbered one above the last row (1 in an empty table).
    ZStringListX* CreateZStringListX();
    // Appends the rows and cells of the clipboard's tab-separated text: 1 when text was
    // read, 0 when the clipboard holds none.
    int CreateClipBordTEXT(HWND hwnd);

private:
    friend struct ZStringTableAccess;
    ZStringCellPool& Cells();

    // Shared with the rows, so a row outlives neither its cells nor the table's blocks.
    std::shared_ptr<ZStringCellPool> cells;
};
