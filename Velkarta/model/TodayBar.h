// Today's bar from the store program: its reply read into a bar, and the bar applied to
// the four charts of the code on screen (today's daily bar, and by the period rule the
// weekly, monthly and yearly bars that hold it), followed by the analysis lines again.
// Everything here runs on the thread that owns the charts; the request itself is made
// elsewhere and only its reply text comes here.
#pragma once

#include <string>

class KeisenChartSet;
class KeisenElm;

struct TodayReply {
    std::string date;
    double open = 0;
    double high = 0;
    double low = 0;
    double close = 0;
    long long volume = 0;
};

// Reads a reply of exactly seven comma-separated fields (date, symbol, open, high, low,
// close, volume; a line end may follow the volume). False for a reply that holds
// "ERROR" anywhere, has another number of fields, or a price or volume that is no
// number.
bool ParseTodayReply(const char* text, TodayReply* out);

// The period rule on one weekly, monthly or yearly bar (a stored price of 0 counts as
// missing): a bar with an open keeps it, takes a higher high and a lower low and adds
// the volume; a bar without one takes today's open, high, low and volume; both take
// today's close.
void ApplyPeriodRule(KeisenElm* bar, const TodayReply& today);

// The daily bar dated `todayDate` that still waits for its prices: present and without
// an open. Null when the daily chart has no such bar (then nothing is asked for).
KeisenElm* FindTodayBarToFill(KeisenChartSet& set, const char* todayDate);

// Applies a reply to the set when its date is `todayDate` and today's daily bar still
// has no open: the daily bar takes the reply, the weekly bar of its week (the same
// Monday-based week key as the aggregation), the monthly bar of its year and month and
// the yearly bar of its year take it by the period rule, and the analysis lines of all
// four charts are computed again. True when the bars changed.
bool ApplyTodayReply(KeisenChartSet& set, const char* todayDate, const TodayReply& reply);
