/*
 * Holds the analysis line definitions and fills them from the table bunsekitb. LoadBunsekiTb runs
 * one query that collects every column as text in the row list of the database element, then
 * converts each row into a new element of the target list. Clear sets the defaults an element
 * starts with, and a column that gives no text leaves its default standing. The row list is shared
 * state of the database element, so it is emptied before and after use.
 */
#include "BunsekiList.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "DataLog.h"
#include "ZNumberText.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"

BunsekiElement::BunsekiElement() { Clear(); }

// Leaves the list links alone; initialize resets those through the base class.
void BunsekiElement::Clear()
{
    name[0] = siki[0] = paramText[0] = sonotaText[0] = '\0';
    view = 1;
    color = 0;
    width = 1;
    lineStyle = 0;
    kind = 0;
    darkColor = 0;
}

void BunsekiElement::initialize()
{
    ZListXElement::initialize();
    Clear();
}

void BunsekiElement::CopyFields(const BunsekiElement& f)
{
    SetName(f.name);
    view = f.view;
    color = f.color;
    SetSiki(f.siki);
    width = f.width;
    lineStyle = f.lineStyle;
    kind = f.kind;
    SetParamText(f.paramText);
    SetSonotaText(f.sonotaText);
    darkColor = f.darkColor;
}

void BunsekiElement::SetName(const char* t) { sjis::Copy(name, sizeof name, t); }
void BunsekiElement::SetSiki(const char* t) { sjis::Copy(siki, sizeof siki, t); }
void BunsekiElement::SetParamText(const char* t) { sjis::Copy(paramText, sizeof paramText, t); }
void BunsekiElement::SetSonotaText(const char* t) { sjis::Copy(sonotaText, sizeof sonotaText, t); }

// ---------------------------------------------------------------------------

BunsekiList::BunsekiList() = default;
BunsekiList::~BunsekiList() = default;

BunsekiElement* BunsekiList::CreateBunsekiElement()
{
    auto* e = new BunsekiElement;
    Append(e);
    return e;
}

void BunsekiList::CopyFrom(const BunsekiList& from)
{
    // The old definitions go before `from` is read, so `from` must be a different list.
    Release();
    for (ZListXElement* e = from.GetFirstElement(); e; e = e->GetNextElement())
        CreateBunsekiElement()->CopyFields(*static_cast<BunsekiElement*>(e));
}

// ---------------------------------------------------------------------------

int LoadBunsekiTb(BunsekiList* list, ZSqlElement* db)
{
    static const char* const columns[] = {"graphmei", "hyouji_bl", "cr",      "width",   "sensyu",
                                          "siki",     "sonota1",   "sonota2", "sonota3", "sonota4"};
    if (!list || !db) return SQLITE_MISUSE;
    db->InitSqlList();
    SQLList* rows = db->GetSqlList();
    // The callback stores into these columns, so they must exist before the query runs. The query
    // itself names none of them: a table lacking one still loads, where naming it would make the
    // statement fail.
    for (const char* c : columns) rows->GetColumnList()->CreateElm(c, SQL_TYPE_TEXT);
    // One row past the cap tells that the table holds more than the charts take.
    const std::string query = "SELECT * FROM bunsekitb LIMIT " + std::to_string(kMaxBunsekiLines + 1) + ";";
    const int rc = SQL_exec(*db->GetDb(), query.c_str(), SetSqlSQListCallback, rows, nullptr);
    db->SetSqlRet(rc);

    // The list is replaced even when the query failed; it then holds just the rows that arrived,
    // and only the returned code tells the difference.
    list->Release();
    int taken = 0;
    for (ZListXElement* r = rows->GetFirstElement(); r; r = r->GetNextElement()) {
        // Compares before counting: rows 1 to 64 see 0 to 63 and pass, row 65 sees 64 and stops
        // the loop. A table of exactly 64 rows logs nothing.
        if (taken++ == kMaxBunsekiLines) {
            DataLog(("分析グラフの定義が " + std::to_string(kMaxBunsekiLines) + " 件を超えるため、先頭の " +
                     std::to_string(kMaxBunsekiLines) + " 件だけを使います")
                        .c_str());
            break;
        }
        auto* row = static_cast<SQLListRow*>(r);
        auto text = [row](const char* column) -> const char* {
            SQLListElement* v = row->GetKeyElement(column);
            return v ? v->GetText() : nullptr;
        };
        BunsekiElement* e = list->CreateBunsekiElement();
        if (const char* t = text("graphmei")) e->SetName(t);
        // Any text other than "1" hides the line.
        if (const char* t = text("hyouji_bl")) e->isView(strcmp(t, "1") == 0);
        if (const char* t = text("cr")) e->SetColor(ConvertTCHARtoCR(t));
        if (const char* t = text("width")) e->SetWidth(atoi(t));
        if (const char* t = text("sensyu")) {
            // The table's codes are not the element's: "2" (dots) becomes 2 but "3" (dashes)
            // becomes 1. Any other text, "1" included, stays at the default 0, solid.
            if (strcmp(t, "2") == 0) e->SetLineStyle(2);
            if (strcmp(t, "3") == 0) e->SetLineStyle(1);
        }
        if (const char* t = text("siki")) e->SetSiki(t);
        if (const char* t = text("sonota1")) e->SetKind(atoi(t));
        if (const char* t = text("sonota2")) e->SetParamText(t);
        if (const char* t = text("sonota3")) e->SetSonotaText(t);
        if (const char* t = text("sonota4")) e->SetDarkColor(ConvertTCHARtoCR(t));
    }
    // The texts read above belong to these rows. The setters have copied them into the elements,
    // so the rows can go now.
    db->InitSqlList();
    return rc;
}
