/*
 * Keeps date texts in a doubly linked list behind a fixed head element, and fills it with weekly
 * dates. Entries are only appended, and the search compares them as text, so they must be added in
 * rising order and in the zero-padded year-month-day form.
 */
#include "DateList.h"

#include <cstdio>
#include <cstring>

#include "ZSjisText.h"

DateElm::DateElm() : date{}, next(nullptr), prev(nullptr) {}

DateElm::~DateElm() = default;

void DateElm::Clear()
{
    date[0] = '\0';
    next = prev = nullptr;
}

void DateElm::SetDate(const char* text) { sjis::Copy(date, sizeof date, text ? text : ""); }

// ---------------------------------------------------------------------------

DateList::DateList() : last(&head) {}

DateList::~DateList() { DeleteAll(); }

void DateList::DeleteAll()
{
    DateElm* e = head.GetNext();
    while (e) {
        DateElm* n = e->GetNext();
        delete e;
        e = n;
    }
    head.SetNext(nullptr);
    last = &head;
}

void DateList::Reset()
{
    // This drops the links without deleting, so DeleteAll must run first or the elements leak.
    head.Clear();
    last = &head;
}

DateElm* DateList::AddDate(const char* text)
{
    auto* e = new DateElm;
    e->SetDate(text);
    last->SetNext(e);
    e->SetPrev(last);
    last = e;
    return e;
}

DateElm* DateList::SearchDate(const char* date)
{
    if (!date) return nullptr;
    // Walks back from the latest entry. With 1983-01-02 and 1983-01-09, a search for 1983-01-05
    // stops at the 2nd and answers its successor, the 9th.
    for (DateElm* e = last; e != &head; e = e->GetPrev()) {
        const int cmp = _stricmp(e->GetDate(), date);
        if (cmp == 0) return e;
        if (cmp < 0) return e->GetNext();
    }
    return head.GetNext();
}

// ---------------------------------------------------------------------------

void InitWeekDateList(DateList* list)
{
    time_t now = time(nullptr);
    tm today = *localtime(&now);
    InitWeekDateList(list, today);
}

void InitWeekDateList(DateList* list, const tm& today)
{
    if (!list) return;
    tm end = today;
    end.tm_mon += 60;
    end.tm_isdst = -1;
    // mktime brings the month overflow back into range: 2024-02-29 plus 60 months becomes
    // 2029-03-01.
    mktime(&end);
    char endText[64];
    snprintf(endText, sizeof endText, "%04d-%02d-%02d", end.tm_year + 1900, end.tm_mon + 1,
             end.tm_mday);

    tm t{};
    t.tm_year = 1983 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_isdst = -1;
    char text[64];
    for (;;) {
        snprintf(text, sizeof text, "%d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
        if (_stricmp(endText, text) < 0) break;
        list->AddDate(text);
        t.tm_mday += 7;
        t.tm_hour = 0;
        // Summer time is worked out anew for each date; a stale flag could shift midnight into the
        // day before.
        t.tm_isdst = -1;
        time_t next = mktime(&t);
        if (next == static_cast<time_t>(-1)) break;
        t = *localtime(&next);
    }
}
