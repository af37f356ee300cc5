/*
 * Fills one chart set for a request: ReadDaily supplies the day bars, then the set's Build makes
 * the period charts from them. KabukaKeisenLoader takes the bars from the database and adds market
 * days parsed from a file. The parsed days are cached behind a mutex and shared between loads as
 * const data.
 */
#include "KeisenLoader.h"

#include <cstring>

#include <windows.h>

#include "CodeList.h"
#include "DataLog.h"
#include "KabukaDb.h"
#include "ZDateText.h"

void KeisenLoadRequest::SetCode(const CodeElm& c)
{
    code = c.GetCode();
    market = c.GetMarket();
    splits.clear();
    for (ZListXElement* e = c.GetBunkatsuList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* s = static_cast<BunkatsuElm*>(e);
        splits.push_back({s->GetDate(), s->GetRatio()});
    }
}

const char* MarketDayFileName(const char* market)
{
    return market && strcmp(market, "米国指数") == 0 ? "marketday_usa.csv" : "marketday_jpn.csv";
}

KeisenLoader::~KeisenLoader() = default;

bool KeisenLoader::Load(const KeisenLoadRequest& request, KeisenChartSet& set,
                        const std::atomic<bool>* cancel)
{
    ReadDaily(request, set.Bars(KEISEN_DAY));
    // A cancel that arrives during the read is noticed only here; Build gets the same flag for the
    // rest.
    if (cancel && cancel->load()) return false;
    return set.Build(request.splits, &request.definitions, request.darkTheme, cancel);
}

void KabukaKeisenLoader::ReadDaily(const KeisenLoadRequest& request, KeisenList& daily)
{
    LoadKabukaSeries(&daily, request.db, request.code.c_str());
    // A code without bars gets no market days, and the file is not even looked up.
    if (request.marketDayPath.empty() || !daily.GetFirstElm()) return;
    if (std::shared_ptr<const MarketDayRead> days = MarketDays(request.marketDayPath)) daily.AddMarketDays(days->days);
}

std::shared_ptr<const MarketDayRead> KabukaKeisenLoader::MarketDays(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA info{};
    // A missing file or a directory gives null, which leaves the bars without market days and the
    // cache as it was.
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return nullptr;
    const unsigned long long stamp[2] = {
        (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime,
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow};
    const int horizon = MarketDayHorizon(ZGetNow());
    // Held through the reading, so two loads that arrive together parse and log the file once.
    std::lock_guard<std::mutex> guard(lock);
    if (cached && cachedPath == path && cachedStamp[0] == stamp[0] && cachedStamp[1] == stamp[1] &&
        cached->horizon == horizon)
        return cached;
    // Loads that still walk the old days keep them alive through their own reference.
    auto read = std::make_shared<MarketDayRead>(ReadMarketDayFile(path.c_str(), horizon));
    // What the file refused is told once per reading of it, not at every load.
    const std::string log = MarketDayLogLine(*read, path.c_str());
    if (!log.empty()) DataLog(log.c_str());
    cached = read;
    cachedPath = path;
    // The stamp was taken before the reading, so a file rewritten meanwhile differs from it at the
    // next load and is read again.
    cachedStamp[0] = stamp[0];
    cachedStamp[1] = stamp[1];
    return cached;
}
