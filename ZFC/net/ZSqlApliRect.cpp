/*
 * Keeps a window rectangle and a folder path in two SQLite tables, each with its values in the row
 * of id 1. The init functions read that row into the caller's variables; when the select fails
 * they create the table and store the caller's present values, which so serve as defaults. The
 * update functions overwrite the same row. They all work through the list of the ZSqlElement and
 * reset it first, so a caller must not count on rows from an earlier call.
 */
#include "ZSqlApliRect.h"

#include <initializer_list>
#include <utility>

#include "ZSjisText.h"

namespace {

// Runs the select of a one-row table into the element's list; the SQLite code.
int SelectInto(ZSqlElement* element, const char* sql, std::initializer_list<std::pair<const char*, int>> columns)
{
    element->InitSqlList();
    element->SetSqlSend(sql);
    // The callback drops result columns that are not declared, so this has to come before the
    // select, with the names the table uses.
    for (const auto& c : columns) element->GetSqlList()->GetColumnList()->CreateElm(c.first, c.second);
    element->SetSqlRet(SQL_exec(*element->GetDb(), sql, SetSqlSQListCallback, element->GetSqlList(),
                                element->GetSqlErrMsg()));
    return element->GetSqlRet();
}

SQLListElement* AddInt(SQLListRow* row, const char* name, long long value)
{
    SQLListElement* e = row->CreateElm(name, SQL_TYPE_INTEGER);
    e->SetValue(value);
    return e;
}

void CopyInt(SQLListRow* row, const char* name, LONG* into)
{
    // A column that is NULL in the table gets no element, and the caller's value then stays.
    if (SQLListElement* e = row->GetKeyElement(name)) *into = static_cast<LONG>(e->GetValue());
}

}  // namespace

void SqlInitApriRect(ZSqlElement* element, RECT* rect)
{
    const int rc = SelectInto(element, "select * from aplirect;",
                              {{"id", SQL_TYPE_INTEGER}, {"left", SQL_TYPE_INTEGER}, {"top", SQL_TYPE_INTEGER},
                               {"right", SQL_TYPE_INTEGER}, {"bottom", SQL_TYPE_INTEGER}});
    // Whatever made the select fail is taken as a missing table.
    if (rc != 0) {
        SQL_exec(*element->GetDb(),
                 "CREATE TABLE 'aplirect' (id integer,left INTEGER,top INTEGER,right INTEGER,bottom INTEGER);",
                 nullptr, nullptr, element->GetSqlErrMsg());
        SQLListRow* row = element->GetSqlList()->CreateElm();
        AddInt(row, "id", 1);
        AddInt(row, "left", rect->left);
        AddInt(row, "top", rect->top);
        AddInt(row, "right", rect->right);
        AddInt(row, "bottom", rect->bottom);
        // Values are bound by position and not by name, so the elements must be created in the
        // order of the question marks: id comes first here, but last in the update statements.
        ExecSqlElm("insert into 'aplirect' (id,left,top,right,bottom) values (?,?,?,?,?)", element);
        return;
    }
    // A table without the row leaves the rectangle as the caller set it.
    if (SQLListRow* row = element->GetSqlList()->GetIndexKeyInt("id", 1)) {
        CopyInt(row, "left", &rect->left);
        CopyInt(row, "top", &rect->top);
        CopyInt(row, "right", &rect->right);
        CopyInt(row, "bottom", &rect->bottom);
    }
}

void SqlUpdateApriRect(ZSqlElement* element, RECT* rect)
{
    element->InitSqlList();
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // With a work area ending at 1040, a top of 1041 or a left of -1 resets the rectangle, while a
    // top of 1040 is kept. The caller's rectangle changes too, not only the stored one.
    if (rect->left < 0 || rect->top > work.bottom || rect->right < 1 || rect->bottom < 1) {
        *rect = RECT{0, 0, 1000, 800};
    }
    SQLListRow* row = element->GetSqlList()->CreateElm();
    AddInt(row, "left", rect->left);
    AddInt(row, "top", rect->top);
    AddInt(row, "right", rect->right);
    AddInt(row, "bottom", rect->bottom);
    AddInt(row, "id", 1);
    ExecSqlElm("update aplirect set left = ?,top = ?,right = ?,bottom = ? where id = ?", element);
}

void SqlInitMasterFolder(ZSqlElement* element, char* path)
{
    const int rc = SelectInto(element, "select * from masterfolder;", {{"id", SQL_TYPE_INTEGER}, {"path", SQL_TYPE_TEXT}});
    if (rc != 0) {
        SQL_exec(*element->GetDb(), "CREATE TABLE 'masterfolder' (id integer,path TEXT);", nullptr, nullptr,
                 element->GetSqlErrMsg());
        SQLListRow* row = element->GetSqlList()->CreateElm();
        AddInt(row, "id", 1);
        row->CreateElm("path", SQL_TYPE_TEXT)->SetText(path);
        ExecSqlElm("insert into 'masterfolder' (id,path) values (?,?)", element);
        return;
    }
    SQLListRow* row = element->GetSqlList()->GetIndexKeyInt("id", 1);
    SQLListElement* stored = row ? row->GetKeyElement("path") : nullptr;
    // The caller's buffer must have room for 260 bytes.
    if (stored) sjis::Copy(path, 260, stored->GetText());
}

void SqlUpdateMasterFolder(ZSqlElement* element, const char* path)
{
    element->InitSqlList();
    SQLListRow* row = element->GetSqlList()->CreateElm();
    row->CreateElm("path", SQL_TYPE_TEXT)->SetText(path);
    AddInt(row, "id", 1);
    ExecSqlElm("update masterfolder set path = ? where id = ?", element);
}
