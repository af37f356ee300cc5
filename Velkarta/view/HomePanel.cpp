/*
 * Moves chart data from a loader into four chart panels and keeps their detached windows, the two
 * strips and the side browser in step with it. StartLoadKeisen and LoadKeisen both describe the
 * job through MakeRequest and end in TakeLoad; a background result gets there by WM_COMMAND 160
 * with kRefreshAfterLoadCode. TakeLoad swaps the set, raises the load number, reads the scales and
 * only then refills the charts. ReadScales overwrites CurrentScale and ScaleCode, which
 * SaveShownScales writes out, so the shown scales have to be saved before the next load is taken.
 */
#include "HomePanel.h"

#include <cstring>

#include "ChartStrips.h"
#include "ChildWindow.h"
#include "GraphDialog.h"
#include "GraphPanel.h"
#include "GraphPlotAreaPanel.h"
#include "IconBank.h"
#include "ShadowPanel.h"
#include "SideBrowser.h"
#include "ZDateText.h"
#include "ZServerAccount.h"
#include "ZSpinner.h"
#include "ZTitleBar.h"
#include "model/ChartApliElement.h"
#include "model/ChartLayout.h"
#include "model/CodeList.h"
#include "model/GraphDataStore.h"
#include "model/KeisenChartSet.h"
#include "model/KeisenLoadThread.h"
#include "model/TodayBar.h"
#include "model/TodayBarRequest.h"

namespace {

// Indexed by period: daily, weekly, monthly, yearly. The chart and its detached window share the
// caption.
const char* const kCaptions[4] = {"日足", "週足", "月足", "年足"};
// The program's icon, shown in the detached windows' title bars.
constexpr int kProgramIcon = 107;

bool FileExists(const std::string& path)
{
    // A folder of that name counts as missing, and so does a path whose attributes cannot be read.
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Null without a program element, a spinner or the spinner's window; ShowBusy then has nothing to
// post to.
HWND Spinner(ChartApliElement* apli)
{
    ZSpinner* s = apli ? apli->GetTitleSpinner() : nullptr;
    return s ? s->GetHWND() : nullptr;
}

}  // namespace

std::string SideBrowserPath(const CodeElm* code, int darkTheme)
{
    // The market matches wherever 指数 occurs in it, so 米国指数 counts as well. This return comes
    // before the theme is looked at, so the blog's path is the same in both themes. For ticker
    // 1234 in the dark theme the code below gives
    // "/others/meigara/meigarainfo.html?code=1234&theme=dark".
    if (!code || !code->GetCode()[0] || strstr(code->GetMarket(), "指数")) return "/others/blog/";
    std::string path = std::string("/others/meigara/meigarainfo.html?code=") + code->GetTicker();
    if (darkTheme) path += "&theme=dark";
    return path;
}

void SaveGraphData(ChartApliElement* apli, CodeElm* next)
{
    // The scales are stored under ScaleCode, not under the current code, so choosing several codes
    // in quick succession cannot file them under the wrong one.
    SaveShownScales(apli);
    apli->SetCurrentCode(next);
}

void SaveShownScales(ChartApliElement* apli)
{
    // The scales belong to the code whose load was last shown: a code chosen since, whose
    // load is not shown yet (or never will be), has not had its own read.
    if (apli->ScaleCode.empty()) return;
    ChartGeometry g;
    for (int p = 0; p < 4; ++p) {
        g.x_haba_p[p] = apli->CurrentScale[p].x_haba_p;
        g.y_ichimemori[p] = apli->CurrentScale[p].y_ichimemori;
        g.step[p] = apli->CurrentSonota[p];
    }
    UpsertGraphData(apli->GetGraphDataMemSqlElm(), apli->ScaleCode.c_str(), g);
}

// ---------------------------------------------------------------------------

HomePanel::HomePanel(ChartApliElement* apli)
    : ZPanelX(const_cast<char*>(""), 0, 0, 0, 0), apli(apli),
      side(std::make_unique<VL_AdContainerPanel>(apli)),
      idou(std::make_unique<IdouPanel>(apli)), ashi(std::make_unique<AshiPanel>(apli)),
      loader(std::make_unique<KabukaKeisenLoader>()), chartSet(std::make_unique<KeisenChartSet>())
{
    if (apli->AdPanelViewType != 0) {
        // No code is chosen yet, so this is the blog page; StartLoadKeisen points the browser at
        // the code's own page later.
        sidePage = SideBrowserPath(nullptr, 0);
        side->GetAdPanel()->SetCurrentPage(ZWebsiteAddress(apli->GetServerAccounts(), sidePage.c_str()).c_str());
    }
    HICON icon = IconBank::Instance().Load_Icon(apli->GetHInst() ? apli->GetHInst() : GetModuleHandleA(nullptr),
                                                MAKEINTRESOURCEA(kProgramIcon), 24, 24);
    for (int p = 0; p < 4; ++p) {
        graphs[p] = std::make_unique<GraphPanel>(const_cast<char*>(kCaptions[p]), apli, p);
        // The chart keeps a pointer into chartSet, so the empty set from the initialiser list must
        // exist before this loop. TakeLoad repoints it after each load.
        graphs[p]->SetChart(&chartSet->Chart(p));
        dialogs[p] = std::make_unique<GraphDialog>(const_cast<char*>(kCaptions[p]), apli);
        InitDialogControl(apli, dialogs[p].get(), icon);
    }
}

HomePanel::~HomePanel()
{
    // Whatever could still report to this window is stopped first. The load thread holds a bare
    // pointer to the loader, so it has to end while the loader lives.
    if (todayRequest) todayRequest->Stop();
    loadThread.reset();
    auto destroy = DestroyBoundWindow;
    destroy(ashi.get());
    ashi.reset();
    destroy(idou.get());
    idou.reset();
    // A chart still detached goes with its window: give it back first.
    for (int p = 0; p < 4; ++p)
        if (graphs[p]->GetHWND() && GetHWND() && IsWindow(GetHWND()) && GetParent(graphs[p]->GetHWND()) != GetHWND())
            SetParent(graphs[p]->GetHWND(), GetHWND());
    for (int p = 3; p >= 0; --p) {
        destroy(dialogs[p].get());
        dialogs[p].reset();
    }
    // The charts point into chartSet, which is still alive here because members are destroyed only
    // after this body.
    for (int p = 3; p >= 0; --p) {
        destroy(graphs[p].get());
        graphs[p].reset();
    }
    destroy(side.get());
    side.reset();
}

void HomePanel::Show(HWND parent, int id) { ShowChildWindow(this, "HomePanel", parent, id); }

HWND HomePanel::MainWindow() const
{
    // Until the program element knows its main window, the topmost ancestor of this panel stands
    // in for it.
    HWND main = apli ? apli->GetApliHWND() : nullptr;
    return main ? main : GetAncestor(GetHWND(), GA_ROOT);
}

LRESULT HomePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnCreate(hwnd, wParam, lParam);
    // The detached windows are set up now and hidden at once, so ShowGraphDialog only has to move
    // a chart into one and show it.
    for (auto& d : dialogs) {
        d->Show(hwnd, 1);
        ShowWindow(d->GetHWND(), SW_HIDE);
    }
    side->Show(hwnd, 1);
    for (int p = 0; p < 4; ++p) {
        graphs[p]->Show(hwnd, 1);
        graphs[p]->GetPlotArea()->SetListener(hwnd);
        // The daily chart, period 0, is the one left visible at the start.
        if (p) ShowWindow(graphs[p]->GetHWND(), SW_HIDE);
    }
    // The strips are shown on the main window, not on this panel, so moving, showing or hiding the
    // panel has to be passed on to them by hand, as OnMove and ShowStrips do.
    idou->Show(MainWindow(), 1);
    ashi->Show(MainWindow(), 1);
    // A panel made visible gets no WM_SHOWWINDOW: the strips follow its style now.
    shown = (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) ? 1 : 0;
    PostMessageA(hwnd, WM_COMMAND, kHomeStripsCommand, 0);
    return 0;
}

void HomePanel::SetLoader(std::unique_ptr<KeisenLoader> replacement)
{
    // The thread was given the old loader's bare pointer, so it must go before that loader is
    // freed. LoadThread makes a new one at the next load.
    loadThread.reset();
    loader = std::move(replacement);
}

// Returns null while the panel has no window, because the thread is given that window to report
// to.
KeisenLoadThread* HomePanel::LoadThread()
{
    // Made at the first load: by then the title bar's spinner exists.
    if (!loadThread && GetHWND()) loadThread = std::make_unique<KeisenLoadThread>(loader.get(), GetHWND(), GetHWND());
    return loadThread.get();
}

void HomePanel::SetMainPanel(ZControl* mainPanel)
{
    idou->SetListener(mainPanel);
    ashi->SetListener(mainPanel);
    for (int p = 0; p < 4; ++p) {
        graphs[p]->SetMainPanel(mainPanel);
        dialogs[p]->SetListenerControl(mainPanel);
        // A null main panel clears the other listeners, but the detached windows keep the listener
        // window they had.
        if (mainPanel) dialogs[p]->SetListener(mainPanel->GetHWND());
    }
}

// ---------------------------------------------------------------------------
// Layout

HomeLayout HomePanel::Layout() const
{
    RECT client{}, window{};
    GetClientRect(GetHWND(), &client);
    GetWindowRect(GetHWND(), &window);
    return LayoutHome(window, client.right, client.bottom, ShownSideType(), ShownTitleRight());
}

int HomePanel::ShownTitleRight() const
{
    // The chart's own style: the first load lays out before the main window shows.
    for (const auto& g : graphs)
        if (g->GetHWND() && GetParent(g->GetHWND()) == GetHWND() &&
            (GetWindowLongPtrA(g->GetHWND(), GWL_STYLE) & WS_VISIBLE))
            return g->GetPlotArea()->TitleRight();
    return 0;
}

LRESULT HomePanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnSize(hwnd, wParam, lParam);
    const HomeLayout l = Layout();
    // A detached chart has its own window as parent and is skipped, since that window decides its
    // size.
    for (auto& g : graphs)
        if (g->GetHWND() && GetParent(g->GetHWND()) == hwnd)
            g->Move(l.charts.x, l.charts.y, l.charts.width, l.charts.height, TRUE);
    side->Move(l.side.x, l.side.y, l.side.width, l.side.height, TRUE);
    LayoutStrips();
    return 0;
}

int HomePanel::ShownSideType() const
{
    return ShownSideViewType(apli->AdPanelViewType, side->GetAdPanel()->HasNoBrowser(), sideOpened);
}

bool HomePanel::SideBrowserSetAside() { return ShownSideType() != apli->AdPanelViewType; }

// Only sets the flag. Layout reads it on its next pass, so the panel appears once something lays
// the screen out again.
void HomePanel::OpenSideBrowser() { sideOpened = true; }

void HomePanel::LayoutStrips()
{
    if (!GetHWND()) return;
    // After the charts: the title's end is measured on the plot as it now stands.
    const HomeLayout l = Layout();
    idou->Move(l.navigator.x, l.navigator.y, l.navigator.width, l.navigator.height, TRUE);
    ashi->Move(l.switcher.x, l.switcher.y, l.switcher.width, l.switcher.height, TRUE);
}

LRESULT HomePanel::OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnMove(hwnd, wParam, lParam);
    RECT strip{};
    if (ashi->GetHWND()) GetWindowRect(ashi->GetHWND(), &strip);
    for (auto& d : dialogs) *d->GetTitleBar()->GetExitRc1() = strip;
    LayoutStrips();
    return 0;
}

LRESULT HomePanel::OnShowWindow(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPanelX::OnShowWindow(hwnd, wParam, lParam);
    shown = wParam ? 1 : 0;
    // Posted, not called: ShowStrips reads `shown` when the message is handled, so after two quick
    // changes both messages apply the last state.
    PostMessageA(hwnd, WM_COMMAND, kHomeStripsCommand, 0);
    return 0;
}

void HomePanel::ShowStrips()
{
    // Showing without activation leaves the keyboard focus where it was.
    const int how = shown ? SW_SHOWNOACTIVATE : SW_HIDE;
    // Shown over the main window, which may have been raised while they were hidden; under
    // the shade while it dims the window for a dialog.
    ShadowPanel* shadow = apli->GetShadowPanel();
    const bool shaded = shadow && shadow->GetHWND() && IsWindowVisible(shadow->GetHWND());
    const HWND strips[] = {idou->GetHWND(), ashi->GetHWND()};
    for (HWND strip : strips)
        if (strip) ShowWindow(strip, how);
    if (shown && !shaded)
        for (HWND strip : strips)
            if (strip) RaiseOnScreen(strip);
}

void HomePanel::CloseStrips()
{
    // Only the windows go here. The two objects stay owned until the destructor, which hands them
    // to DestroyBoundWindow once more.
    DestroyBoundWindow(ashi.get());
    DestroyBoundWindow(idou.get());
}

void HomePanel::RelayoutNavigator()
{
    // Sent, so the navigator has handled it on return; StartLoadKeisen posts the same message
    // instead.
    if (idou->GetHWND()) SendMessageA(idou->GetHWND(), WM_SIZE, 1, 1);
}

void HomePanel::ShowGraphDialog(GraphDialog* dialog, GraphPanel* chart, HWND anchor)
{
    // The listener's window may have come after SetMainPanel: the title bar's dock
    // command goes to it.
    if (!dialog->GetListener() && chart->GetMainPanel()) dialog->SetListener(chart->GetMainPanel()->GetHWND());
    dialog->SetControler(chart);
    // The chart may be hidden in the home panel, and a change of parent does not make it visible,
    // so it is shown explicitly.
    ShowWindow(chart->GetHWND(), SW_SHOW);
    SetParent(chart->GetHWND(), dialog->GetHWND());
    ShowWindow(dialog->GetHWND(), SW_SHOW);
    RECT at{}, own{};
    if (anchor) GetWindowRect(anchor, &at);
    GetWindowRect(GetHWND(), &own);
    // At the anchor with the home panel's size, but inside the work area of the anchor's
    // screen, so that no part of the chart opens off the screen.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // With the anchor at 300, 200 and a home panel of 1000 by 700, the wanted rectangle runs from
    // 300, 200 to 1300, 900. If the monitor cannot be queried it is used as it is.
    const RECT wanted{at.left, at.top, at.left + own.right - own.left, at.top + own.bottom - own.top};
    RECT place = wanted;
    if (GetMonitorInfoA(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &monitor))
        place = FitInWorkArea(wanted, monitor.rcWork);
    MoveWindow(dialog->GetHWND(), place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    RECT client{};
    GetClientRect(dialog->GetHWND(), &client);
    // MoveWindow brings no WM_SIZE when the size stays the same, as on a second detach at an equal
    // size, yet the chart just moved in still has to be fitted to the client area.
    SendMessageA(dialog->GetHWND(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    ZApplicationTitleBar* bar = dialog->GetTitleBar();
    bar->SetClickptLeftIndent(20);
    bar->SetClickptTopIndent(10);
    // The window follows the pointer while the drag that detached it goes on.
    const WPARAM buttons = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? MK_LBUTTON : 0;
    if (bar->GetHWND()) bar->OnMouseMove(bar->GetHWND(), buttons, 0);
}

void HomePanel::ViewGraphDialogSpinner(int on)
{
    for (auto& d : dialogs)
        if (d->GetHWND() && IsWindowVisible(d->GetHWND())) d->ViewShadowPanelWithSpinner(on);
}

// The mask wraps the index instead of rejecting it, so the array is never overrun: 4 gives period
// 0 and -1 gives period 3.
HWND HomePanel::ChartWindow(int period) { return graphs[period & 3]->GetHWND(); }

// ---------------------------------------------------------------------------
// Commands

LRESULT HomePanel::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kTodayReplyMessage) {
        // The message carries ownership of the reply, so it is freed here even when its load is
        // out of date. A null reply is passed on as empty text, which still lets OnTodayReply end
        // the wait.
        std::unique_ptr<TodayBarReply> reply(reinterpret_cast<TodayBarReply*>(lParam));
        OnTodayReply(static_cast<int>(wParam), reply ? reply->text.c_str() : "");
        return 0;
    }
    if (msg == kSpinnerOn || msg == kSpinnerOff) {
        // Only the load's share of the busy state changes here; ShowBusy combines it with the wait
        // for today's bar.
        loadBusy = msg == kSpinnerOn;
        ShowBusy();
        return 0;
    }
    return ZPanelX::ZControlWndProc(hwnd, msg, wParam, lParam);
}

LRESULT HomePanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case 130:
    case 131:
    case 135: Reload(); break;
    case 138:
    case 139:
    case 140:
    case 142: RecordObjectStep(LOWORD(wParam), lParam); break;
    case 147: SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam); break;
    case 160: RefreshGraphs(lParam); break;
    case kHomeStripsCommand: ShowStrips(); break;
    case 32912:
    // Layout reads the window's size itself, so the zeros do not reach it. The missing browser
    // matters because ShownSideType asks for it.
    case ADPANEL_NO_BROWSER: OnSize(hwnd, 0, 0); break;
    default: break;
    }
    return 0;
}

void HomePanel::Reload() { StartLoadKeisen(); }

void HomePanel::ApplyUpdNum()
{
    for (auto& g : graphs) {
        // The plot is redrawn even without a window; only the invalidation needs one.
        g->GetPlotArea()->Draw();
        if (g->GetPlotArea()->GetHWND()) InvalidateRect(g->GetPlotArea()->GetHWND(), nullptr, FALSE);
    }
}

void HomePanel::RefreshGraphs(LPARAM code)
{
    switch (code) {
    case kRefreshAfterLoadCode:
        // TakeLoad refills the combos and scroll positions itself, hence the return. Without a
        // waiting result, the charts are only refilled from the set they already have.
        if (std::unique_ptr<KeisenChartSet> set = loadThread ? loadThread->TakeResult() : nullptr) {
            TakeLoad(std::move(set));
            return;
        }
        for (auto& g : graphs) {
            g->InitNehabaCombo();
            g->InitScrollPosition();
        }
        break;
    case kRefreshFull:
    case kRefreshQuick:
        for (auto& g : graphs) {
            GraphPlotAreaPanel* plot = g->GetPlotArea();
            if (code == kRefreshFull)
                plot->Draw();
            else
                plot->DrawForScroll();
            if (plot->GetHWND()) InvalidateRect(plot->GetHWND(), nullptr, FALSE);
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Loading

std::string HomePanel::SelectMarketDayFile()
{
    const CodeElm* code = apli->GetCurrentCode();
    marketDayName = MarketDayFileName(code ? code->GetMarket() : "");
    const std::string path = std::string(apli->GetMarketdayFolderPath()) + "\\" + marketDayName;
    // The name is kept even when the file is missing; only the path is emptied, and the request
    // then carries an empty path.
    marketDayPath = FileExists(path) ? path : std::string();
    return marketDayPath;
}

std::unique_ptr<KeisenLoadRequest> HomePanel::MakeRequest()
{
    auto r = std::make_unique<KeisenLoadRequest>();
    // Dereferenced without a test: both callers make sure that there is a current code before they
    // ask for a request.
    r->SetCode(*apli->GetCurrentCode());
    r->definitions.CopyFrom(*apli->GetBunsekiList());
    r->darkTheme = apli->ColorThema;
    r->marketDayPath = SelectMarketDayFile();
    r->db = apli->GetKabukaSqlElm();
    return r;
}

void HomePanel::SetLoading(int flag)
{
    for (auto& g : graphs) g->GetGraphStyle()->loading_bl = flag;
}

void HomePanel::HideShadow()
{
    if (ShadowPanel* shadow = apli->GetShadowPanel())
        if (shadow->GetHWND() && IsWindowVisible(shadow->GetHWND())) shadow->ViewPanel(0);
}

void HomePanel::PointSideBrowser()
{
    // With the side view off nothing is navigated, and sidePage keeps its earlier value.
    if (apli->AdPanelViewType == 0) return;
    sidePage = SideBrowserPath(apli->GetCurrentCode(), apli->ColorThema);
    side->GetAdPanel()->NavigateTo(ZWebsiteAddress(apli->GetServerAccounts(), sidePage.c_str()).c_str());
}

void HomePanel::StartLoadKeisen()
{
    if (!apli->GetCurrentCode()) {
        if (loadThread) loadThread->Cancel();
        SetLoading(0);
        // The shade comes off only if the list holds at least one code; with an empty list it
        // stays up.
        if (apli->GetCodeList() && apli->GetCodeList()->GetFirstElement()) HideShadow();
    } else if (KeisenLoadThread* thread = LoadThread()) {
        // Set before the start because the fallback below runs the whole load at once and clears
        // the flag in TakeLoad. Set afterwards, it would stay on.
        SetLoading(1);
        // Without a worker the code is loaded here, so the chart neither waits for a load
        // that never comes nor keeps ignoring the pointer.
        if (!thread->Start(MakeRequest())) LoadKeisen();
    }
    // Does not wait for the load, and also runs without a current code, when it leads to the blog.
    PointSideBrowser();
    if (idou->GetHWND()) PostMessageA(idou->GetHWND(), WM_SIZE, 1, 1);
}

void HomePanel::LoadKeisen()
{
    if (loadThread) loadThread->Cancel();
    if (!apli->GetCurrentCode()) {
        SetLoading(0);
        if (apli->GetCodeList() && apli->GetCodeList()->GetFirstElement()) HideShadow();
        return;
    }
    // The load fills a set of its own, so one that fails leaves the charts on the set they are
    // showing.
    auto set = std::make_unique<KeisenChartSet>();
    if (!loader->Load(*MakeRequest(), *set)) return;
    TakeLoad(std::move(set));
}

void HomePanel::TakeLoad(std::unique_ptr<KeisenChartSet> set)
{
    // The old set is held until all four charts point at the new one and have dropped their
    // mouse-over state; freeing it sooner would leave them with dangling pointers.
    std::unique_ptr<KeisenChartSet> old = std::move(chartSet);
    chartSet = std::move(set);
    ++loadNumber;
    for (int p = 0; p < 4; ++p) {
        graphs[p]->SetChart(&chartSet->Chart(p));
        graphs[p]->GetPlotArea()->ClearMouseOver();
    }
    old.reset();
    RestoreGraphCtrl();
    // Has to precede the loop below, so that the combos and scroll positions are set up with the
    // new code's scales in place.
    ReadScales();
    for (auto& g : graphs) {
        g->InitNehabaCombo();
        g->InitScrollPosition();
    }
    SetLoading(0);
    HideShadow();
    // Another code has another name: the navigator stands clear of it.
    LayoutStrips();
    StartTodayBar();
}

void HomePanel::ReadScales()
{
    const CodeElm* code = apli->GetCurrentCode();
    ChartGeometry g;
    // Without a code nothing is read, and the charts get the default values of ChartGeometry.
    if (code) ReadGraphData(apli->GetGraphDataMemSqlElm(), code->GetCode(), &g);
    for (int p = 0; p < 4; ++p) {
        GraphStyle* s = graphs[p]->GetGraphStyle();
        s->x_haba_p = g.x_haba_p[p];
        s->y_ichimemori = g.y_ichimemori[p];
        // Derived, not stored, so it must be worked out again whenever y_ichimemori changes: a
        // y_ichimemori of 2 gives 100.
        s->kijyun_px = 50.0 * s->y_ichimemori;
        apli->CurrentScale[p].x_haba_p = s->x_haba_p;
        apli->CurrentScale[p].y_ichimemori = s->y_ichimemori;
        apli->CurrentSonota[p] = g.step[p];
    }
    // Marks whose scales CurrentScale now holds. Empty without a code, which makes SaveShownScales
    // write nothing.
    apli->ScaleCode = code ? code->GetCode() : "";
}

void HomePanel::StartTodayBar()
{
    // A request of an earlier load is over either way: the new one replaces it.
    todayPending = 0;
    const CodeElm* code = apli->GetCurrentCode();
    if (todayRequest && apli->UseKorvankaDayData == 1 && code &&
        FindTodayBarToFill(*chartSet, getTodayDate().c_str())) {
        // TakeLoad has already raised loadNumber, so it is at least 1 here and cannot be mistaken
        // for 0, "nothing pending". The same number comes back with the reply.
        todayPending = loadNumber;
        todayRequest->Start(code->GetTicker(), loadNumber, GetHWND());
    }
    // Needed even when nothing was asked, since clearing todayPending above may have ended the
    // last reason to spin.
    ShowBusy();
}

void HomePanel::ShowBusy()
{
    // Either reason keeps the spinner turning: if a load ends while todayPending is 5, busy stays
    // true and no message goes out. Start and stop are posted only when the combined state
    // changes.
    const bool busy = loadBusy || todayPending != 0;
    if (busy == spinnerOn) return;
    spinnerOn = busy;
    if (HWND spinner = Spinner(apli)) PostMessageA(spinner, busy ? ZSPINNER_START : ZSPINNER_STOP, 0, 0);
}

void HomePanel::OnTodayReply(int number, const char* text)
{
    // With request 5 pending, a late reply 4 neither stops the spinner nor touches the bars. Reply
    // 5 ends the wait before its text is parsed, so an unusable answer cannot leave the spinner
    // turning.
    if (todayPending == number) {
        todayPending = 0;
        ShowBusy();
    }
    // A reply for a load that a newer one has replaced changes nothing: its request was
    // for other bars.
    if (number != loadNumber) return;
    TodayReply reply;
    if (!ParseTodayReply(text, &reply)) return;
    if (!ApplyTodayReply(*chartSet, getTodayDate().c_str(), reply)) return;
    RefreshGraphs(kRefreshFull);
}

// ---------------------------------------------------------------------------
// Theme and the shell's settings

void HomePanel::UpdateThemaColor()
{
    GetBackGroundC()->SetDefCr(apli->ThemaBackCr);
    side->UpdateThemaColor();
    for (auto& d : dialogs) d->UpdateThemaColor();
    for (auto& g : graphs) g->UpdateThemaColor();
    for (auto& d : dialogs) d->UpdateThemaColor();
    ashi->UpdateThemaColor();
    idou->UpdateThemaColor();
}

void HomePanel::EndEditing()
{
    // Applies to detached charts too, since graphs holds all four wherever their windows are.
    for (auto& g : graphs) g->GetGraphStyle()->drawing_bl = 0;
}
