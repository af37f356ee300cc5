// The price intake's start-up and reload steps: the reference-file sync with the data
// server (the session it opens stays until exit) and the merge of the store program's
// prices.
#include "IntakeSteps.h"
#include "Shared/DataServerSync.h"
#include "data/StoreMerge.h"
#include "shell/ChartApliElement.h"
#include "shell/ChartStartup.h"
#include "shell/StatusBar.h"

// The sync's session with its reporter, kept by the application object until exit.
struct ChartDataSync {
    class Reporter : public DataSyncReporter {
    public:
        explicit Reporter(ChartApliElement* apli) : apli(apli) {}
        void Log(const char* text) override { apli->UpdLog(text); }
        // The sync runs on the UI thread: the bar is painted at once.
        void Status(const char* text) override
        {
            if (StatusBar* bar = apli->GetStatusBar()) {
                bar->SetStatusText(text);
                if (bar->GetHWND()) UpdateWindow(bar->GetHWND());
            }
        }

    private:
        ChartApliElement* apli;
    };

    ChartDataSync(ChartApliElement* apli, const DataServerLogin& login) : reporter(apli), session(login, &reporter) {}
    Reporter reporter;
    DataServerSession session;
};

namespace {

DataServerLogin LoginOf(const ZServerAccounts& a) { return {a.host, a.port, a.dataUser, a.dataPassword, a.pinSha256}; }

}  // namespace

std::vector<DataSyncItem> ChartSyncItems(ChartApliElement* a)
{
    std::vector<DataSyncItem> items = {
        {true, "/marketday", "", a->GetMarketdayFolderPath()},
        {false, "/others", "bunkatsudata.csv", a->GetOthersFolderPath()},
        {false, "/others", "bunseki.csv", a->GetOthersFolderPath()},
    };
    if (a->CodeAutoCh == 1) items.push_back({false, "/others", "code_info.csv", a->GetOthersFolderPath()});
    return items;
}

void ServerSyncStep(ChartApliElement* a)
{
    EndServerSyncStep(a);
    a->DataSync = new ChartDataSync(a, LoginOf(a->GetServerAccounts()));
    SyncServerData(a->DataSync->session, ChartSyncItems(a));
}

void EndServerSyncStep(ChartApliElement* a)
{
    if (!a->DataSync) return;
    a->DataSync->session.Close();
    delete a->DataSync;
    a->DataSync = nullptr;
}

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
