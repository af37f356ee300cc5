// The shell's steps that belong to the chart document and its pages: new, open and save
// through the home panel's document; the memo, style and analysis line pages made, set
// and applied.
#include <string>

#include "DocumentSeams.h"

#include "ChartStartup.h"
#include "ZSpinner.h"
#include "model/ChartApliElement.h"
#include "view/BunsekiP2.h"
#include "view/CtrlProp.h"
#include "view/DrawnHomePanel.h"
#include "view/GraphPanel.h"
#include "view/MemoProp.h"

namespace {

// Null when there is no home or its control is another kind of panel; the callers take that as
// having no document.
DrawnHomePanel* HomeOf(ChartHome* home)
{
    return home ? dynamic_cast<DrawnHomePanel*>(home->Control()) : nullptr;
}

// Writes all four entries, null where a chart or the whole home is missing, so callers may pass an
// array they have not initialised.
void StylesOf(DrawnHomePanel* home, GraphStyle* styles[4])
{
    for (int i = 0; i < 4; ++i)
        styles[i] = home && home->GetGraph(i) ? home->GetGraph(i)->GetGraphStyle() : nullptr;
}

// The analysis line page's table written back when it changed, then the lines read again
// and the charts loaded anew.
void ApplyAnalysisPage(BunsekiP2* page, ChartApliElement* apli)
{
    // An untouched table costs neither a write nor a reload of the charts.
    if (!page->Table()->Changed()) return;
    PostTitleSpinner(apli, ZSPINNER_START);
    const bool written = WriteBunsekiRows(apli->GetBunsekiDbPath(), page->Table()->Rows());
    // Stopped before the result is looked at, so the return on failure does not leave the spinner
    // turning.
    PostTitleSpinner(apli, ZSPINNER_STOP);
    if (!written) {
        apli->UpdLog("bunsekitb を更新できませんでした");
        return;
    }
    // The list is read again before the charts reload, so they find the new lines. After a failed
    // write both keep the old ones.
    ReloadBunsekiList(apli->GetBunsekiDbPath(), apli->GetBunsekiList());
    if (DrawnHomePanel* home = DrawnHomePanel::Current()) home->Reload();
}

}  // namespace

bool NewChartDocumentStep(ChartApliElement* apli)
{
    std::string why;
    bool made;
    if (DrawnHomePanel* home = DrawnHomePanel::Current()) {
        made = home->NewDocument(apli->GetChartDocPath(), &why);
    } else {
        ChartDocumentContent content;
        // Without a home panel only the file is made; the content read back into the local object
        // is dropped.
        made = NewChartDocument(apli->GetChartDocPath(), &content, &why);
    }
    if (!made) apli->UpdLog((std::string(apli->GetChartDocPath()) + "を作成できませんでした。 " + why).c_str());
    return made;
}

void OpenChartDocumentStep(ChartApliElement*, ChartHome* home, const char* path,
                           std::function<void(const std::string& path, bool opened)> applied)
{
    // With no document panel the callback runs at once, before this function returns, with false
    // and the path, or "" for a null path. Otherwise it is handed over to the document.
    if (DrawnHomePanel* h = HomeOf(home)) h->OpenDocument(path, std::move(applied));
    else if (applied) applied(path ? path : "", false);
}

void SaveChartDocumentStep(ChartApliElement* apli, ChartHome* home)
{
    if (DrawnHomePanel* h = HomeOf(home)) h->SaveDocument(apli->GetChartDocPath());
}

void ReloadCodeListsStep(ChartApliElement* apli, ChartHome* home)
{
    // The reload runs inside the document's own step, which keeps its favourites; without a
    // document only the marks of the working list are carried over.
    if (DrawnHomePanel* h = HomeOf(home)) h->KeepFavouritesAcross([apli] { ReloadCodeLists(apli); });
    else ReloadCodeLists(apli);
}

bool ChartDocumentChangedStep(ChartHome* home)
{
    DrawnHomePanel* h = HomeOf(home);
    // No document panel counts as no changes.
    return h && h->DocumentChanged();
}

void MemoPageStep(ZPanelX* memoPage, MainPanel*, LPARAM plotArea)
{
    auto* page = dynamic_cast<MemoProp*>(memoPage);
    DrawnHomePanel* home = DrawnHomePanel::Current();
    if (!page || !home) return;
    // The memo of the chart that sent the command, never another chart's.
    const char* period = nullptr;
    // Fills in the period as well, so it has to run before SetMemo takes both.
    const GraphDrawElement* memo = home->ClickedMemo(reinterpret_cast<HWND>(plotArea), &period);
    page->SetMemo(memo, period, home->CurrentCode());
}

ZPanelX* CreateDocumentPage(MainPanel::SettingsPage page, ChartApliElement* apli)
{
    DrawnHomePanel* home = DrawnHomePanel::Current();
    GraphStyle* styles[4];
    StylesOf(home, styles);
    // Static, so the text outlives this call however long a page holds the pointer.
    static char caption[] = "";
    // The analysis page is made even without a home panel, with four null styles; the pages below
    // need the charts and give null.
    if (page == MainPanel::PAGE_BUNSEKI) return new BunsekiP2(caption, 0, 0, 0, 0, apli, styles);
    if (!home) return nullptr;
    if (page == MainPanel::PAGE_CTRLPROP) return new CtrlProp(caption, 0, 0, 0, 0, apli, styles);
    if (page != MainPanel::PAGE_MEMO) return nullptr;
    auto* memo = new MemoProp(caption, 0, 0, 0, 0, apli, styles);
    memo->SetTmpFolder(apli->GetTempFolder());
    return memo;
}

// The page's type and the page id must agree; any other pair changes nothing. The analysis page
// comes before the test for a home panel, because its rows go to a database and can be saved
// without charts.
void ApplyDocumentPage(MainPanel::SettingsPage page, ZPanelX* shown, MainPanel* panel)
{
    if (auto* analysis = dynamic_cast<BunsekiP2*>(shown); analysis && page == MainPanel::PAGE_BUNSEKI) {
        if (panel) ApplyAnalysisPage(analysis, panel->GetApli());
        return;
    }
    DrawnHomePanel* home = DrawnHomePanel::Current();
    if (!home) return;
    if (auto* memo = dynamic_cast<MemoProp*>(shown); memo && page == MainPanel::PAGE_MEMO) {
        const MemoProp::Key& key = memo->GetKey();
        // The memo is looked up again by period, id and code, not through a pointer held since the
        // page opened.
        GraphDrawElement* target = home->FindMemo(key.period.c_str(), key.id, key.code);
        // Only an edit that took effect is recorded and then shown.
        if (memo->ApplyEdit(target)) {
            home->RecordObject(key.period.c_str(), target);
            home->ApplyUpdNum();
        }
        return;
    }
    auto* style = dynamic_cast<CtrlProp*>(shown);
    if (!style || page != MainPanel::PAGE_CTRLPROP || !style->CheckChange()) return;
    GraphStyle* styles[4];
    StylesOf(home, styles);
    // Recorded only when at least one style was changed; the charts are brought up to date in
    // either case.
    if (ApplyCtrlProp(styles, style->Tool(), style->Values()) > 0) home->RecordSelected();
    home->ApplyUpdNum();
}
