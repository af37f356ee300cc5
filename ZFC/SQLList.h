// The in-memory table of the SQLite helpers: parameter rows of a bulk write and result
// rows of a query. Every value carries a type code; texts are Shift-JIS in memory.
#pragma once

#include <string>

#include "ZListX.h"
#include "ZfcExport.h"

// Type codes of declared columns and of values.
enum : int {
    SQL_TYPE_INTEGER = 101,
    SQL_TYPE_TEXT = 102,
    SQL_TYPE_BLOB = 103,
    SQL_TYPE_REAL = 104,
};

// One typed value of a row.
class ZFC_API SQLListElement : public ZIdListXElement {
public:
    SQLListElement();
    ~SQLListElement() override;
    // Clears links, id, key, both texts, value, bytes, size, double, type and element id.
    void initialize() override;

    char* GetKey() { return key; }
    // At most 63 bytes are kept (cut at a character boundary).
    void SetKey(const char* name);
    // A fresh copy of the TEXT value, valid until the next GetText on this element or
    // its destruction ("" when no text is set).
    char* GetText();
    void SetText(const char* value);
    long long GetValue() const { return value; }
    void SetValue(long long v) { value = v; }
    // BLOB bytes: not owned by the element.
    void* GetByteData() const { return byteData; }
    void SetByteData(void* bytes) { byteData = bytes; }
    double GetDoubleValue() const { return doubleValue; }
    void SetDoubleValue(double v) { doubleValue = v; }
    int GetDataGata() const { return dataType; }
    void SetDataGata(int type) { dataType = type; }
    int GetDataSize() const { return dataSize; }
    void SetDataSize(int size) { dataSize = size; }
    int GetElmId() const { return elmId; }
    void SetElmId(int id) { elmId = id; }

    SQLListElement(const SQLListElement&) = delete;
    SQLListElement& operator=(const SQLListElement&) = delete;

private:
    friend class SQLListRow;
    friend class SQLList;
    friend struct SqlValueAccess;  // the bulk writers bind the stored text without copying it
    void Clear();
    const char* StoredText() const { return text ? text : ""; }

    char key[64];
    char* text;
    char* textCopy;
    long long value;
    void* byteData;
    double doubleValue;
    int dataType;
    int dataSize;
    int elmId;
};

// One row: itself an element of its list and a list of its values.
class ZFC_API SQLListRow : public ZIdListXElement {
public:
    SQLListRow();
    // Deletes every value and the dummy head.
    ~SQLListRow() override;
    // Empties the row without deleting its values: links and id cleared, count 0,
    // result 1, no cached hit, element id 0.
    void initialize() override;
    // Deletes every value; the row is left empty.
    virtual void Release();
    // Unlinks and deletes one value of this row.
    virtual void DeleteElm(SQLListElement* e);

    SQLListElement* CreateElm(const char* name, int type);
    // The value of the column (cached search, see SQLList); null when none.
    SQLListElement* GetKeyElement(const char* name);
    // The row's first value with the key of `probe`, when its value equals probe's.
    SQLListElement* GetKeyElement(SQLListElement* probe);
    SQLListElement* GetIndexElementTemp(int elmId);
    // Numbers the values' list ids 1, 2, 3 ... in row order.
    void UpdateIdStruct();

    SQLListElement* GetDummyElement() const { return dummy; }
    SQLListElement* GetFirstElement() const;
    SQLListElement* GetLastElement() const { return last; }
    void SetLastElement(SQLListElement* e) { last = e; }
    int GetCount() const { return count; }
    void SetCount(int n) { count = n; }
    int GetResult() const { return result; }
    void SetResult(int r) { result = r; }
    int GetElmId() const { return elmId; }
    void SetElmId(int id) { elmId = id; }

    SQLListRow(const SQLListRow&) = delete;
    SQLListRow& operator=(const SQLListRow&) = delete;

private:
    friend class SQLList;
    // The first value keyed `name`, without the cache.
    SQLListElement* FirstKeyed(const char* name) const;

    SQLListElement* dummy;
    SQLListElement* last;
    int count;
    int result;
    SQLListElement* lastHit;
    int elmId;
};

// One declared result column.
class ZFC_API SQLColumnElement : public ZListXElement {
public:
    SQLColumnElement();
    void initialize() override;
    char* GetKey() { return key; }
    void SetKey(const char* name);
    int GetDataGata() const { return dataType; }
    void SetDataGata(int type) { dataType = type; }

private:
    char key[64];
    int dataType;
};

class ZFC_API SQLColumnList : public ZListX {
public:
    SQLColumnElement* CreateElm(const char* name, int type);
    SQLColumnElement* GetColumnKeyElement(const char* name);
};

// The table: rows, declared columns and a name. Also an element, so that whole tables
// can be kept in an SQLListList.
class ZFC_API SQLList : public ZIdListX, public ZListXElement {
public:
    SQLList();
    ~SQLList() override;
    // Empties the row list without deleting the rows; both caches cleared.
    void initialize() override;
    void Release() override;
    void DeleteElm(ZListXElement* e) override;

    SQLListRow* CreateElm();
    // Cached searches: with a cached hit, the first match after it, else the nearest
    // match at or before it; without one, the first match.
    SQLListRow* GetIndexRow(int elmId);
    SQLListRow* GetIndexKey(SQLListElement* probe);
    SQLListRow* GetIndexKeyStr(const char* name, const char* text);
    SQLListRow* GetIndexKeyInt(const char* name, long long value);
    // Scans from the first row, without the cache.
    SQLListRow* GetIndexKeyInt(const char* name1, long long value1, const char* name2, long long value2);
    SQLListRow* GetIndexKeyStr(const char* name1, const char* text1, const char* name2, const char* text2);
    int GetCountStr(const char* name, const char* text);
    // Deletes rows and column declarations and clears the name.
    void InitSqlList();

    SQLColumnList* GetColumnList() const { return columns; }
    char* GetListName() { return listName; }
    void SetListName(const char* name);

private:
    SQLColumnList* columns;
    char listName[260];
    SQLListRow* lastHitRow;
};

class ZFC_API SQLListList : public ZListX {
public:
    SQLList* CreateElm();
    SQLList* GetSQLList(const char* name);
};

// Copies of tables, rows and declarations. TEXT values are copied, BLOB bytes shared.
ZFC_API void CopySqlList(SQLList* source, SQLList* target);
ZFC_API void CopySqlRow(SQLListRow* source, SQLListRow* target);
ZFC_API void CopySqlListColumnList(SQLList* source, SQLList* target);
ZFC_API void AddSqlList(SQLList* source, SQLList* target);

// Value formatters: the INTEGER value in decimal, the REAL value as "%f"; "" for null.
struct ZFC_API SqlSafeInt {
    std::string operator()(SQLListElement* e) const;
};
struct ZFC_API SqlSafeReal {
    std::string operator()(SQLListElement* e) const;
};
extern ZFC_API const SqlSafeInt safeInt;
extern ZFC_API const SqlSafeReal safeReal;
