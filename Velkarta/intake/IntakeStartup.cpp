// The price intake's start-up and reload steps: the merge of the store program's prices.
#include "IntakeSteps.h"
#include "data/StoreMerge.h"
#include "shell/ChartApliElement.h"
#include "shell/ChartStartup.h"

std::string StoreMergeStep(ChartApliElement* a)
{
    const std::string store = StoreDbToMerge(StoreKabukaFolder());
    if (store.empty()) return {};
    const std::string failure = MergeStoreKabukaDb(a->GetKabukaSqlElm(), store.c_str());
    return failure.empty() ? "同期成功" : failure;
}

void SyncStoreKabukaDbStep(ChartApliElement* a)
{
    const std::string store = StoreDbToMerge(StoreKabukaFolder());
    if (!store.empty()) MergeStoreKabukaDb(a->GetKabukaSqlElm(), store.c_str());
}
