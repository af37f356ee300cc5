#include "KeisenLoader.h"

#include <cstring>

#include <windows.h>

#include "CodeList.h"
#include "KabukaDb.h"
#include "ZCsvFile.h"
#include "ZStringListX.h"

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
    if (cancel && cancel->load()) return false;
    return set.Build(request.splits, &request.definitions, request.darkTheme, cancel);
}

void KabukaKeisenLoader::ReadDaily(const KeisenLoadRequest& request, KeisenList& daily)
{
    LoadKabukaSeries(&daily, request.db, request.code.c_str());
    if (request.marketDayPath.empty() || !daily.GetFirstElm()) return;
    if (std::shared_ptr<ZStringListXList> days = MarketDays(request.marketDayPath)) daily.AddMarketDays(days.get());
}

std::shared_ptr<ZStringListXList> KabukaKeisenLoader::MarketDays(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return nullptr;
    const unsigned long long stamp[2] = {
        (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime,
        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow};
    std::lock_guard<std::mutex> guard(lock);
    if (cached && cachedPath == path && cachedStamp[0] == stamp[0] && cachedStamp[1] == stamp[1]) return cached;
    // Loads that still walk the old rows keep them alive through their own reference.
    auto rows = std::make_shared<ZStringListXList>();
    ReadCsvFileInfo(rows.get(), path.c_str(), "Shift-JIS", CsvListForm());
    cached = rows;
    cachedPath = path;
    cachedStamp[0] = stamp[0];
    cachedStamp[1] = stamp[1];
    return rows;
}
