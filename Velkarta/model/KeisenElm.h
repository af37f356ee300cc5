// One price bar of a chart (KeisenElm) and the series of bars one chart draws
// (KeisenList), newest first. Chart positions count from the oldest bar, 1-based.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "KeisenPool.h"

// A price that a bar may lack.
using KeisenPrice = std::optional<double>;

class KeisenElm {
public:
    KeisenElm();
    virtual ~KeisenElm();
    // `next` is the older neighbour, `prev` the newer one.
    virtual void SetNext(KeisenElm* e) { next = e; }
    virtual KeisenElm* GetNext() { return next; }
    virtual void SetPrev(KeisenElm* e) { prev = e; }
    virtual KeisenElm* GetPrev() { return prev; }
    // Empties everything, links and id included.
    virtual void Clear();
    // Empties prices, texts, volume and the no-trade flag; keeps date, id and links.
    virtual void ClearValues();

    // Copies the text (cut to 63 bytes) and reads year, month and day from it with the
    // framework's date reader (2024-01-05, 2024/1/5, 20240105); all three are 0 for a
    // text that is no date.
    void SetDate(const char* text);
    const char* GetDate() const { return date; }
    int GetYear() const { return year; }
    int GetMonth() const { return month; }
    int GetDay() const { return day; }
    // The date as yyyymmdd.
    int GetDateNum() const;
    // Week-of-year number, weeks beginning on Monday: strftime's "%W" from 1970 on
    // (days before the year's first Monday are week 0), the framework's table of weeks
    // before 1970. It carries no year.
    int GetWeekNum() const;
    // The Monday that begins the bar's week, as yyyymmdd. Days of one Monday-to-Sunday
    // week share it, across New Year too, and no two weeks of any years do.
    int GetWeekKey() const;

    const KeisenPrice& GetOpen() const { return open; }
    const KeisenPrice& GetHigh() const { return high; }
    const KeisenPrice& GetLow() const { return low; }
    const KeisenPrice& GetClose() const { return close; }
    void SetOpen(KeisenPrice v) { open = v; }
    void SetHigh(KeisenPrice v) { high = v; }
    void SetLow(KeisenPrice v) { low = v; }
    void SetClose(KeisenPrice v) { close = v; }
    // "%.2f" of the price, or the empty text when it is absent.
    const char* GetOpenText();
    const char* GetHighText();
    const char* GetLowText();
    const char* GetCloseText();

    long long GetVolume() const { return volume; }
    void SetVolume(long long v) { volume = v; }
    // Adds a volume (the sums of weeks, months and years): a sum beyond 64 bits stays at
    // the largest volume (or the smallest) rather than wrapping round.
    void AddVolume(long long v);
    // Sets the volume to `v` rounded, held within 64 bits likewise (NaN is 0).
    void SetVolumeRounded(double v);

    // Split ratio text (at most 7 characters), empty when none.
    const char* GetBunkatsuText() const { return bunkatsuText; }
    void SetBunkatsuText(const char* ratio);
    // For period bars that hold several splits: the first ratio is copied; each further
    // one multiplies the factor shown ("%.2f"), so ratios 2 and 4 show "8.00".
    void AddBunkatsuText(const char* ratio);

    // Set on a daily bar inside the traded range that had no open.
    int isNoTrade() const { return noTrade; }
    void isNoTrade(int v) { noTrade = v; }

    int GetId() const { return id; }
    void SetId(int v) { id = v; }

    KeisenElm(const KeisenElm&) = delete;
    KeisenElm& operator=(const KeisenElm&) = delete;

private:
    const char* PriceText(int i, const KeisenPrice& p);

    char date[64];
    KeisenPrice open, high, low, close;
    std::string priceTexts[4];
    long long volume;
    char bunkatsuText[8];
    KeisenElm* next;
    KeisenElm* prev;
    int noTrade;
    int year, month, day;
    int id;
};

class KeisenList {
public:
    KeisenList();
    // Deletes every bar and the head.
    virtual ~KeisenList();
    // Deletes every bar after the head; nothing points at them afterwards (`last` and
    // the cursor are the head again). The counters and keys stay until Reset.
    virtual void DeleteAll();
    // Clears the head, points `last` and the find cursor at it, zeroes the counters.
    virtual void Reset();
    // ClearValues on every bar.
    virtual void ClearValues();

    // A new bar (id = the incremented count) linked after the oldest bar.
    KeisenElm* AddKeisenElm(KeisenPrice open, KeisenPrice high, KeisenPrice low,
                            KeisenPrice close);
    // A new bar linked directly in front of `before` (one step newer than it).
    KeisenElm* InsertKeisenElm(KeisenElm* before, KeisenPrice open, KeisenPrice high,
                               KeisenPrice low, KeisenPrice close);
    // Empty bars for the market days of a Shift-JIS date file (one date per line,
    // ascending) that are later than the newest bar and not past a year from today
    // (MarketDayHorizon). The list must hold a bar. Dates are read as the date reader
    // reads them (2024-1-5, 2024/01/05) and the bars get the form 2024-01-05; the lines
    // that are no date or cannot be read at all (a field past 259 bytes, a zero byte)
    // are passed over and logged as one line (DataLog), as are the days not later than
    // the day before them: the other days still come.
    void AddMarketDays(const char* csvPath);
    // The same from the days of such a file already read (yyyymmdd, ascending); a day
    // given twice makes one bar.
    void AddMarketDays(const std::vector<int>& days);

    // Exact date search that starts near the last hit (case-insensitive text compare).
    KeisenElm* FindDate(const char* date);
    // The bar of that date, else the nearest older bar; none when every bar is newer.
    KeisenElm* SearchDate(const char* date);
    // The bar of that date when it has a close, else the nearest older bar with a close.
    KeisenElm* FindDateWithClose(const char* date);
    long long GetMaxVolume();

    KeisenElm* GetHeadElm() { return &head; }
    // The newest bar, null when empty.
    KeisenElm* GetFirstElm() { return head.GetNext(); }
    // The oldest bar; the head when the list is empty.
    KeisenElm* GetLastElm() { return last; }
    int GetBarCount() const { return barCount; }

    // Keys of the period bar being filled during aggregation; 0 after Reset.
    int GetYearKey() const { return yearKey; }
    void SetYearKey(int v) { yearKey = v; }
    int GetMonthKey() const { return monthKey; }
    void SetMonthKey(int v) { monthKey = v; }
    int GetWeekKey() const { return weekKey; }
    void SetWeekKey(int v) { weekKey = v; }

    KeisenList(const KeisenList&) = delete;
    KeisenList& operator=(const KeisenList&) = delete;

private:
    KeisenElm* NewBar(KeisenPrice open, KeisenPrice high, KeisenPrice low, KeisenPrice close);

    int barCount;
    // One load makes thousands of bars: they live in pool blocks.
    KeisenPoolChain<KeisenElm> bars;
    KeisenElm head;
    KeisenElm* last;
    int yearKey, monthKey, weekKey;
    KeisenElm* findCursor;
};

// Position of `bar` counted from `from` towards newer bars, `from` being 1; 0 when the
// walk does not meet it.
int GetKeisenElmIndex(KeisenElm* from, KeisenElm* bar);
// The bar at position startPosition + x / barWidth (1 = the oldest bar); none beyond
// the newest bar, before the oldest, or for a bar width of 0 or less.
KeisenElm* GetKeisenElmAtX(int x, int barWidth, int startPosition, KeisenList* list);
// (position - startPosition) * barWidth of the first bar with that date, counted from
// the oldest; position 0 when no bar has it.
int GetDateXPos(const char* date, int barWidth, int startPosition, KeisenList* list);
