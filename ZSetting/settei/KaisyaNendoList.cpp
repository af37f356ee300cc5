// The fiscal periods in memory and the readers of kaisyanendojyouhou.mst.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "SQLList.h"
#include "ZApliElement.h"
#include "ZDateText.h"
#include "ZSetteiKaisyaNendoJyouhou.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZStringList.h"
#include "settei/NendoFile.h"

// ---- one period ----

KaisyaNendoElement::KaisyaNendoElement() { initialize(); }

// Puts the period back to its blank state: both text buffers are zeroed, so they read as empty
// strings, and the five numbers become 0. The constructor relies on this for a new element's
// starting values.
void KaisyaNendoElement::initialize()
{
    ZListXElement::initialize();
    std::memset(Kimei, 0, sizeof Kimei);
    std::memset(Nengo, 0, sizeof Nengo);
    Kisuu = KisyuHajimeYear = KisyuHajimeMonth = KisyuOwariYear = KisyuOwariMonth = 0;
}

// A null text is stored as an empty string; the buffer's size is passed as the limit of the copy.
void KaisyaNendoElement::SetKimei(const char* text) { sjis::Copy(Kimei, sizeof Kimei, text ? text : ""); }
void KaisyaNendoElement::SetNengo(const char* text) { sjis::Copy(Nengo, sizeof Nengo, text ? text : ""); }

// ---- the list ----

KaisyaNendoElement* KaisyaNendoList::CreateElm()
{
    return static_cast<KaisyaNendoElement*>(Append(new KaisyaNendoElement));
}

namespace {
// The local time of day 1 (or `day`) of the month, normalised as the date parser does.
time_t DayOf(int year, int month, int day)
{
    // Day 1 of April 2024 becomes the text "2024-04-01", parsed with a difference of 0 days.
    // mktime reads the result as local time and gives -1 when it cannot be represented.
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    struct tm t {};
    GetDayOfDifferDay(text, &t, 0);
    return mktime(&t);
}
}  // namespace

// Finds the first period, in list order, that contains day 1 of the given month, or null. A period
// from 2023/4 to 2024/3 spans 2023-04-01 to 2024-03-31, so 2024/3 matches it and 2024/4 does not.
KaisyaNendoElement* KaisyaNendoList::GetKaisyaNendoElmYearMonth(int year, int month)
{
    const time_t target = DayOf(year, month, 1);
    for (ZListXElement* e = GetFirstElement(); e; e = e->GetNextElement()) {
        auto* k = static_cast<KaisyaNendoElement*>(e);
        time_t start = DayOf(k->GetKisyuHajimeYear(), k->GetKisyuHajimeMonth(), 1);
        int last = GetDaysOfMonth(k->GetKisyuOwariYear(), k->GetKisyuOwariMonth());
        time_t end = DayOf(k->GetKisyuOwariYear(), k->GetKisyuOwariMonth(), last);
        // A bound of -1 is a failed conversion. Without these tests a failed start would compare
        // as earlier than nearly every date and could let the wrong period match.
        if (start != -1 && end != -1 && start <= target && target <= end) return k;
    }
    return nullptr;
}

// ---- the file's readers ----

namespace {
const char* TextOf(SQLListRow* row, const char* column)
{
    SQLListElement* v = row->GetKeyElement(column);
    return v ? v->GetText() : nullptr;
}
int NumberOf(SQLListRow* row, const char* column)
{
    // A missing column or a null text counts as 0, as does text that does not begin with a number.
    const char* t = TextOf(row, column);
    return t ? std::atoi(t) : 0;
}
}  // namespace

void SetListKaisyanendo(SQLList* rows, KaisyaNendoList* list)
{
    if (!list) return;
    // Resetting comes before the check of rows, so a null result does not leave the previous
    // periods behind.
    list->Release();
    list->initialize();
    if (!rows) return;
    for (ZListXElement* e = rows->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* row = static_cast<SQLListRow*>(e);
        KaisyaNendoElement* k = list->CreateElm();
        if (const char* t = TextOf(row, "kimei")) k->SetKimei(t);
        if (const char* t = TextOf(row, "nengo")) k->SetNengo(t);
        k->SetKisuu(NumberOf(row, "kisuu"));
        k->SetKisyuHajimeYear(NumberOf(row, "kisyuhajime_nen"));
        k->SetKisyuHajimeMonth(NumberOf(row, "kisyuhajime_tuki"));
        k->SetKisyuOwariYear(NumberOf(row, "kisyuowari_nen"));
        k->SetKisyuOwariMonth(NumberOf(row, "kisyuowari_tuki"));
    }
}

void SetKaisyanendoJyouhouFilePath(char* buffer, ZApliElement* apli)
{
    if (!buffer) return;
    // The buffer's size is not passed in, so the caller must supply at least 260 bytes.
    nendo::FilePath(apli ? apli->GetMasterFolderPath() : "", buffer, 260);
}

void SELECTSQL_kaisyanendojyouhou(char*, ZSqlElement* element)
{
    element->InitSqlList();
    // A non-zero code already held by the element, such as that of a failed open, stops the query
    // here, after the result list has been reset.
    if (element->GetSqlRet() != 0) return;
    nendo::Select(element, nendo::kSelectAll);
}

void SetKaisyanendoJyouhouSQLList(char* sql, char* folder, SQLList* out)
{
    char path[260];
    nendo::FilePath(folder ? folder : "", path, sizeof path);
    ZSqlElement element;
    if (SQL_Open(path, element.GetDb()) == 0) {
        nendo::Select(&element, sql ? sql : "");
        // The rows are copied out because the element that owns them is local. When the open
        // fails, out is left as it was.
        if (out) CopySqlList(element.GetSqlList(), out);
    }
    // The close depends on the handle, not on the open's result, because SQLite can hand back a
    // handle even when opening fails.
    if (*element.GetDb()) SQL_Close(&element);
}

void SetStringListKaisyanendo(SQLList* rows, ZStringList* list)
{
    if (!list) return;
    list->Release();
    list->initialize();
    if (!rows) return;
    for (ZListXElement* e = rows->GetFirstElement(); e; e = e->GetNextElement()) {
        const char* t = TextOf(static_cast<SQLListRow*>(e), "kimei");
        // A row without a name still adds an empty string, so positions in the list keep matching
        // the rows.
        list->CreateStringElm(t ? t : "");
    }
}
