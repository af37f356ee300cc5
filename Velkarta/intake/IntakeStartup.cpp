// The price intake's start-up and reload steps: the merge of the store program's prices.
#include "IntakeSteps.h"
#include "model/ChartApliElement.h"
#include "model/StoreMerge.h"
#include "shell/ChartStartup.h"
#include "shell/StatusBar.h"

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
    if (store.empty()) return;
    // A merge that fails (the store program holding either database past the wait) is
    // told: the reload then shows the prices without the store's new ones.
    const std::string failure = MergeStoreKabukaDb(a->GetKabukaSqlElm(), store.c_str());
    if (failure.empty()) return;
    a->UpdLog(("同期失敗: " + failure).c_str());
    if (StatusBar* bar = a->GetStatusBar()) bar->ShowStatus(kStoreMergeFailed);
}
