/*
 * Collects a code's market and splits into a request, then loads it: the daily bars first, then
 * Build on the same set, with a cancel check between.
 */
#include "KeisenLoader.h"

#include <cstring>

#include "data/CodeList.h"

void KeisenLoadRequest::SetCode(const CodeElm& c)
{
    code = c.GetCode();
    market = c.GetMarket();
    // A reused request must not keep the splits of the code before.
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
    // With a null `cancel` the load cannot be stopped.
    if (cancel && cancel->load()) return false;
    return set.Build(request.splits, &request.definitions, request.darkTheme, cancel);
}
