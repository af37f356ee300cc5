// Code navigation, favourites and the code search of the main panel.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

#include "ChartStartup.h"
#include "IconBank.h"
#include "MainPanel.h"
#include "TitleBar.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZMenuPopup.h"
#include "ZScrollControl.h"
#include "ZSearchEdit.h"
#include "ZSqlElement.h"
#include "model/ChartApliElement.h"
#include "model/ChartFiles.h"
#include "model/ChartNavigation.h"
#include "model/CodeList.h"
#include "model/StepDatabase.h"
#include "ui/ChartThema.h"
#include "ui/StatusBar.h"
#include "view/ChartHome.h"

namespace {

// Size in bytes with the closing zero included, so at most 1023 bytes of typed text are searched.
constexpr int kSearchTextSize = 1024;
constexpr int kVisibleRows = 7;

// The same icon is given for the plain and the hovered state, so it does not change under the
// mouse.
MenuData SearchItem(const std::string& caption, HICON icon, const ChartPalette& p)
{
    MenuData d;
    d.text = caption;
    d.icon = icon;
    d.overIcon = icon;
    ThemeMenuItem(d, p);
    return d;
}

// Joins code and name with one space. The search list shows this text and the history stores it,
// and ViewSearchPopup compares the two to leave out a duplicate, so both must keep using this one
// form.
std::string CodeCaption(CodeElm* e) { return std::string(e->GetCode()) + " " + e->GetName(); }

}  // namespace

// The new code is handed over first, because StartLoadKeisen takes no code and depends on what was
// set before it.
void MainPanel::SelectCode(CodeElm* code)
{
    Home->SaveGraphData(code);
    Home->StartLoadKeisen();
}

// Like the three moves below, it searches the code list from the current code, within the
// favourites when OkiniMode is not 0. A null result leaves the chart as it is.
void MainPanel::MoveFirstCode()
{
    if (CodeElm* e = MoveFirst(Apli->GetCodeList(), Apli->GetCurrentCode(), Apli->OkiniMode != 0)) SelectCode(e);
}

void MainPanel::MovePrevCode()
{
    if (CodeElm* e = MovePrev(Apli->GetCodeList(), Apli->GetCurrentCode(), Apli->OkiniMode != 0)) SelectCode(e);
}

void MainPanel::MoveNextCode()
{
    if (CodeElm* e = MoveNext(Apli->GetCodeList(), Apli->GetCurrentCode(), Apli->OkiniMode != 0)) SelectCode(e);
}

void MainPanel::MoveLastCode()
{
    if (CodeElm* e = MoveLast(Apli->GetCodeList(), Apli->GetCurrentCode(), Apli->OkiniMode != 0)) SelectCode(e);
}

// The store's data is synchronised before the charts load, so that the load sees the result.
// Without a current code only the synchronising is done.
void MainPanel::ReloadCode()
{
    SyncStoreKabukaDbStep(Apli);
    if (Apli->GetCurrentCode()) Home->StartLoadKeisen();
}

void MainPanel::OnNavigate(HWND, WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case 7131: MovePrevCode(); break;
    case 7141: MoveNextCode(); break;
    case 7151: MoveFirstCode(); break;
    case 7161: MoveLastCode(); break;
    case 7171: ReloadCode(); break;
    default: break;
    }
}

// isFavorite reads without an argument and writes with one: 0 becomes 1, and any other value
// becomes 0.
void MainPanel::OnFavourite(HWND, WPARAM, LPARAM)
{
    if (CodeElm* e = Apli->GetCurrentCode()) e->isFavorite(e->isFavorite() == 0 ? 1 : 0);
    Home->RelayoutNavigator();
}

// Leaving the mode keeps the current code. Entering it needs at least one favourite; with none the
// mode stays off, otherwise the first favourite is selected, so that later moves start from a
// member of the list.
void MainPanel::OnFavouriteMode(HWND, WPARAM, LPARAM)
{
    if (Apli->OkiniMode == 1) {
        Apli->OkiniMode = 0;
        Home->RelayoutNavigator();
        return;
    }
    CodeElm* first = FirstFavourite(Apli->GetCodeList());
    if (!first) return;
    Apli->OkiniMode = 1;
    SelectCode(first);
    Home->RelayoutNavigator();
}

// Blank names and the excluded caption are dropped after the query, so fewer names can come back
// than were asked for. A null exclude drops blanks alone, and a database that does not open gives
// an empty list.
std::vector<std::string> MainPanel::ViewSearchHistory(const char* exclude)
{
    std::vector<std::string> names;
    StepDatabase history(Apli->GetSearchHisDbPath());
    if (!history) return names;
    for (const std::string& name : SearchHistory(history.db(), 17))
        if (!name.empty() && (!exclude || name != exclude)) names.push_back(name);
    return names;
}

// Fills the list under the search box as the user types. Empty text shows the history, a single
// match shows itself followed by the history, several matches show themselves, and no match
// shrinks the list to nothing.
void MainPanel::ViewSearchPopup(HWND, LPARAM lParam)
{
    auto* box = reinterpret_cast<ZSearchEdit*>(lParam);
    if (!box || !box->GetHWND()) return;
    ZMenuRoundRectNonFocusPopup* pop = box->GetPopUp();
    pop->SetStartRow(0);
    ZVerticalScroll* bar = pop->GetVertScroll();
    bar->SetSriderPosition(1);
    char text[kSearchTextSize] = {};
    SendMessageA(box->GetEdit()->GetHWND(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));

    IconBank& bank = IconBank::Instance();
    const bool dark = Apli->ColorThema == 1;
    MenuGroup items;
    // ViewSearchHistory returns its whole list before the first item is added. This matters
    // because exclude may point into items.front(), whose text can move once items grows.
    const auto history = [&](const char* exclude) {
        for (const std::string& name : ViewSearchHistory(exclude))
            items.push_back(SearchItem(name, dark ? bank.HistoryLight16Icon : bank.HistoryDark16Icon, *Apli));
    };
    if (text[0]) {
        CodeList found;
        // Suggestions come from the master list, whereas SearchAndSelectCode looks in the current
        // code list, so a suggested code may still be reported as not found.
        SearchCodeList(Apli->GetMasterCodeList(), text, &found);
        for (ZListXElement* e = found.GetFirstElement(); e; e = e->GetNextElement())
            items.push_back(SearchItem(CodeCaption(static_cast<CodeElm*>(e)),
                                       dark ? bank.SearchLight32Icon : bank.SearchDarkBold32Icon, *Apli));
        if (found.GetCount() == 1) history(items.front().text.c_str());
        if (found.GetCount() == 0) {
            RECT r;
            GetWindowRect(pop->GetHWND(), &r);
            pop->Move(r.left, r.top, 0, 0, 1);
        }
    } else {
        history(nullptr);
    }
    if (!items.empty()) {
        pop->SetMenuGroups({items});
        POINT at{0, 0};
        ClientToScreen(box->GetHWND(), &at);
        RECT r;
        GetClientRect(box->GetHWND(), &r);
        // A positive maximum caps the recommended height; zero or less means no cap.
        const int height = pop->GetMaxHeight() > 0 ? std::min(pop->GetMaxHeight(), pop->GetRecomendHeight())
                                                   : pop->GetRecomendHeight();
        pop->Move(at.x, at.y + r.bottom, r.right, height, 1);
        // Shown at no size between searches, the list is raised each time it opens: the
        // strips and the windows raised since would lie over it.
        RaiseOnScreen(pop->GetHWND(), true);
        // The scroll range is the number of rows that do not fit: 12 items with 7 visible give 5.
        bar->SetMaxRimit(static_cast<int>(items.size()) - kVisibleRows);
        bar->Move(r.right - bar->GetWidth() - 2, 4, bar->GetWidth(), height - 8, 1);
    }
    pop->Draw();
    InvalidateRect(pop->GetHWND(), nullptr, FALSE);
}

void MainPanel::SearchAndSelectCode(HWND, LPARAM lParam)
{
    auto* box = reinterpret_cast<ZSearchEdit*>(lParam);
    if (!box) return;
    const std::string text = box->GetCaption();
    CodeList found;
    SearchCodeList(Apli->GetCodeList(), text.c_str(), &found);
    auto* first = static_cast<CodeElm*>(found.GetFirstElement());
    if (!first) {
        Status->ShowStatus((text + "はみつかりません").c_str());
        return;
    }
    // The hit belongs to the local result list, which ends with this call. The element with the
    // same code is therefore looked up in the application's list, and that one is selected.
    for (ZListXElement* e = Apli->GetCodeList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* code = static_cast<CodeElm*>(e);
        if (std::string(code->GetCode()) != first->GetCode()) continue;
        SelectCode(code);
        // The history is written after the selection, so a database that does not open costs the
        // entry but not the chart.
        StepDatabase history(Apli->GetSearchHisDbPath());
        if (history) RecordSearch(history.db(), CodeCaption(code).c_str(), ZGetNow());
        break;
    }
}

void MainPanel::OnSearch(HWND hwnd, WPARAM, LPARAM lParam) { SearchAndSelectCode(hwnd, lParam); }
void MainPanel::OnSearchText(HWND hwnd, WPARAM, LPARAM lParam) { ViewSearchPopup(hwnd, lParam); }

void MainPanel::OnReloadCodeLists(HWND, WPARAM, LPARAM)
{
    ViewShadowWithSpinner(1);
    // The scales of the code on screen are kept before its element goes with the list.
    Home->SaveGraphData(nullptr);
    ReloadCodeListsStep(Apli, Home);
    // The reload replaced the elements, so the first one of the new list becomes the code to show
    // before the charts load.
    Home->SaveGraphData(static_cast<CodeElm*>(Apli->GetCodeList()->GetFirstElement()));
    Home->LoadKeisen();
    ViewShadowWithSpinner(0);
}
