// One load of a code: its daily bars with the coming market days, then the four period
// charts built from them (KeisenChartSet::Build). The request holds copies of all it
// needs, so that a load on a worker thread shares nothing with the windows.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BunsekiList.h"
#include "KeisenChartSet.h"
#include "Shared/ReferenceFiles.h"

class CodeElm;
class ZSqlElement;

struct KeisenLoadRequest {
    std::string code;
    std::string market;
    std::vector<KeisenSplit> splits;
    BunsekiList definitions;
    int darkTheme = 0;
    // The market-day file; empty when none.
    std::string marketDayPath;
    // The price database connection (not owned).
    ZSqlElement* db = nullptr;

    // Copies code, market and splits of a code-list entry.
    void SetCode(const CodeElm& code);
};

// The market-day file of a market: "marketday_usa.csv" for 米国指数, else
// "marketday_jpn.csv".
const char* MarketDayFileName(const char* market);

class KeisenLoader {
public:
    virtual ~KeisenLoader();
    // Fills the empty daily list with the code's bars, newest first, and the coming
    // market days.
    virtual void ReadDaily(const KeisenLoadRequest& request, KeisenList& daily) = 0;
    // The whole load into an empty set; false when `cancel` was set on the way.
    bool Load(const KeisenLoadRequest& request, KeisenChartSet& set,
              const std::atomic<bool>* cancel = nullptr);
};

// The program's loader: the daily bars from the price database, the market days from
// the request's file when it exists. The market-day file is read once and read again
// only when its size or time changes, or the day moves the horizon: every load of every
// code needs it, and what it refused is logged once for each reading.
class KabukaKeisenLoader : public KeisenLoader {
public:
    void ReadDaily(const KeisenLoadRequest& request, KeisenList& daily) override;

private:
    std::shared_ptr<const MarketDayRead> MarketDays(const std::string& path);

    std::mutex lock;
    std::string cachedPath;
    unsigned long long cachedStamp[2] = {0, 0};
    std::shared_ptr<const MarketDayRead> cached;
};
