// The weekly date list of a chart's date axis: date texts from the earliest to the
// latest.
#pragma once

#include <ctime>

class DateElm {
public:
    DateElm();
    virtual ~DateElm();
    // `next` is the later date, `prev` the earlier one.
    virtual void SetNext(DateElm* e) { next = e; }
    virtual DateElm* GetNext() { return next; }
    virtual void SetPrev(DateElm* e) { prev = e; }
    virtual DateElm* GetPrev() { return prev; }
    // Empties the text and the links.
    virtual void Clear();

    const char* GetDate() const { return date; }
    // Copies the text, cut to 31 bytes.
    void SetDate(const char* text);

    DateElm(const DateElm&) = delete;
    DateElm& operator=(const DateElm&) = delete;

private:
    char date[32];
    DateElm* next;
    DateElm* prev;
};

class DateList {
public:
    DateList();
    // Deletes every element and the head.
    virtual ~DateList();
    // Deletes the elements after the head; nothing points at them afterwards (`last` is
    // the head again). Callers follow it with Reset.
    virtual void DeleteAll();
    // Clears the head and makes it the last element.
    virtual void Reset();

    DateElm* AddDate(const char* text);
    // The entry of that date, else the next later entry (the earliest entry for a date
    // before every entry); none for a date after every entry.
    DateElm* SearchDate(const char* date);

    DateElm* GetHeadElm() { return &head; }
    // The earliest date, null when empty.
    DateElm* GetFirstElm() { return head.GetNext(); }
    // The latest date; the head when empty.
    DateElm* GetLastElm() { return last; }

    DateList(const DateList&) = delete;
    DateList& operator=(const DateList&) = delete;

private:
    DateElm head;
    DateElm* last;
};

// Fills the list with one date every 7 days from 1983-01-02 up to today plus 60 months.
void InitWeekDateList(DateList* list);
// The same with a given local "today" (for a fixed clock).
void InitWeekDateList(DateList* list, const tm& today);
