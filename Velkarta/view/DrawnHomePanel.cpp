/*
 * Connects the four charts to their drawn objects and to the document's history. The step counters
 * live twice, in the base panel and in the history: a method that records hands the panel's pair
 * to the history first, and RecordOrUndo copies the history's pair back. A rebuild goes the same
 * way, so the panel's counters decide which step is shown. Opens and saves are queued for the
 * worker, and each start leaves an entry in a queue that ApplyDocumentResults takes off again in
 * the same order. Steps that need a settled document wait for the worker and apply its results
 * before they go on.
 */
#include "DrawnHomePanel.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "GraphPanel.h"
#include "GraphPlotAreaPanel.h"
#include "GraphPlotEdit.h"
#include "ZModalHook.h"
#include "ZSpinner.h"
#include "model/ChartApliElement.h"
#include "model/CodeList.h"
#include "model/GraphStyle.h"
#include "ui/StatusBar.h"

namespace {

const char kStepNotRecorded[] =
    "図形の変更を記録できなかったため、変更を取り消しました。メモリが不足している可能性があります。";
DrawnHomePanel* g_current = nullptr;

}  // namespace

void PostTitleSpinner(ChartApliElement* apli, UINT message)
{
    // The message is posted, so the caller does not wait for the spinner. A spinner not made yet,
    // or without a window, is passed over.
    if (ZSpinner* s = apli->GetTitleSpinner())
        if (s->GetHWND()) PostMessageA(s->GetHWND(), message, 0, 0);
}

DrawnHomePanel::DrawnHomePanel(ChartApliElement* apliElement)
    : HomePanel(apliElement), apli(apliElement), history(ChartHistory::Create())
{
    // The panel made last takes the place of an earlier one; the destructor gives the place up
    // only while it still holds it.
    g_current = this;
}

DrawnHomePanel* DrawnHomePanel::Current() { return g_current; }

DrawnHomePanel::~DrawnHomePanel()
{
    if (g_current == this) g_current = nullptr;
    // A job still running is allowed to finish before the members go, but its result is not
    // applied any more.
    worker.Wait();
    for (int i = 0; i < 4; ++i) {
        if (GraphPanel* g = GetGraph(i)) {
            // The charts come from the base class, which is destroyed after this class's members.
            // Pointers into the layers are taken out first, or a chart could still reach a layer
            // that is gone.
            if (GraphPlotAreaPanel* plot = g->GetPlotArea()) plot->SetPlotObjects(nullptr);
            // Cleared only while it still points at this layer's list; a list set by someone else
            // stays.
            if (g->GetGraphStyle()->draw_list == &layers[i].List()) g->GetGraphStyle()->draw_list = nullptr;
        }
        // The editor's window is a child of the plot area and goes with it, so its handle may
        // already be dead: IsWindow is asked before destroying it. The window goes before the
        // object that serves it.
        if (editors[i] && editors[i]->GetHWND() && IsWindow(editors[i]->GetHWND())) DestroyWindow(editors[i]->GetHWND());
        editors[i].reset();
    }
}

LRESULT DrawnHomePanel::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kDocumentDoneMessage) {
        ApplyDocumentResults();
        return 0;
    }
    return HomePanel::ZControlWndProc(hwnd, msg, wParam, lParam);
}

LRESULT DrawnHomePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = HomePanel::OnCreate(hwnd, wParam, lParam);
    // From here on the worker has a window to report to; its message arrives in ZControlWndProc on
    // the thread of that window.
    worker.SetNotify(hwnd);
    for (int i = 0; i < 4; ++i) {
        GraphPanel* g = GetGraph(i);
        GraphPlotAreaPanel* plot = g ? g->GetPlotArea() : nullptr;
        if (!plot) continue;
        // A chart without a plot area is skipped and its editor stays null, which is why the
        // destructor tests each one.
        editors[i] = std::make_unique<GraphPlotEdit>(g->GetGraphStyle(), &layers[i]);
        if (plot->GetHWND()) editors[i]->Show(plot->GetHWND(), kPlotEditChildId);
        layers[i].SetEditor(editors[i].get());
        plot->SetPlotObjects(&layers[i]);
        g->GetGraphStyle()->draw_list = &layers[i].List();
    }
    return r;
}

const char* DrawnHomePanel::CurrentCode() const
{
    CodeElm* code = apli->GetCurrentCode();
    return code ? code->GetCode() : "";
}

int DrawnHomePanel::PeriodOfPlot(HWND plot) const
{
    for (int i = 0; i < 4; ++i)
        if (GraphPanel* g = GetGraph(i))
            if (g->GetPlotArea() && g->GetPlotArea()->GetHWND() == plot) return i;
    return -1;
}

GraphDrawElement* DrawnHomePanel::ClickedMemo(HWND plot, const char** period)
{
    const int i = PeriodOfPlot(plot);
    if (i < 0) return nullptr;
    // The letter is written as soon as the chart is known, so it can be set although the returned
    // memo is null.
    if (period) *period = kChartPeriodLetters[i];
    return layers[i].ClickedMemo();
}

GraphDrawElement* DrawnHomePanel::FindMemo(const char* period, int id, const std::string& code)
{
    const int i = ChartIndexOfPeriod(period);
    // The layers hold the current code's objects only, so an id asked for under another code must
    // not match one of them by chance.
    if (i < 0 || code != CurrentCode()) return nullptr;
    for (GraphDrawElement* e = layers[i].List().First(); e; e = GraphDrawList::Next(e))
        if (e->id == id && dynamic_cast<MemoElm*>(e)) return e;
    return nullptr;
}

void DrawnHomePanel::SyncCounters()
{
    SetUpdNum(history->Current());
    SetMaxUpdNum(history->Highest());
}

bool DrawnHomePanel::RecordOrUndo(const std::vector<RecordedObject>& objects)
{
    if (objects.empty()) return false;
    const bool recorded = history->RecordStep(CurrentCode(), objects) > 0;
    // The counters are copied back after a failure too: the rebuild below hands them to the
    // history again, and they have to name the step it really stands at.
    SyncCounters();
    if (recorded) return true;
    // The objects were changed on the screen but the step is not in the history, which
    // is what a save writes: they go back to the recorded step, and the user is told.
    apli->UpdLog(kStepNotRecorded);
    ApplyUpdNum();
    ZMessageBoxA(apli->GetApliHWND(), kStepNotRecorded, "ヴェルカルタ", MB_OK | MB_ICONWARNING);
    return false;
}

void DrawnHomePanel::RestoreGraphCtrl()
{
    if (!history) return;
    // The panel's counters choose the step, so setting them and calling this is enough to move to
    // another one. Every layer forgets before Restore refills the lists.
    history->SetCounters(GetUpdNum(), GetMaxUpdNum());
    GraphDrawList* lists[4];
    for (int i = 0; i < 4; ++i) {
        layers[i].Forget();
        lists[i] = &layers[i].List();
    }
    history->Restore(CurrentCode(), lists);
    // The text is taken from the history even when no notice function is set, and is then dropped.
    const std::string told = history->TakeNotice();
    if (!told.empty() && notice) notice(told.c_str());
}

void DrawnHomePanel::ApplyUpdNum()
{
    // The objects are rebuilt first, since the base class then paints the charts with them.
    RestoreGraphCtrl();
    HomePanel::ApplyUpdNum();
}

void DrawnHomePanel::RecordObjectStep(int notice, LPARAM plotArea)
{
    const int period = PeriodOfPlot(reinterpret_cast<HWND>(plotArea));
    if (period < 0 || !history) return;
    history->SetCounters(GetUpdNum(), GetMaxUpdNum());
    std::vector<RecordedObject> objects;
    // Notices 138 and 139 record the one object just placed, 140 and 142 the selected ones.
    // Another number leaves the vector empty, and RecordOrUndo then does nothing.
    if (notice == 138 || notice == 139) {
        if (GraphDrawElement* e = layers[period].PlacedObject()) objects.push_back({kChartPeriodLetters[period], e});
    } else if (notice == 140 || notice == 142) {
        GraphDrawList& list = layers[period].List();
        for (GraphDrawElement* e = list.First(); e; e = GraphDrawList::Next(e)) {
            if (!e->select_bl) continue;
            // For 140 both flags are cleared before the step is recorded, so the step holds the
            // cleared state. The object itself stays in the list, and an earlier step can bring it
            // back.
            if (notice == 140) {
                e->select_bl = 0;
                e->view_bl = 0;
            }
            objects.push_back({kChartPeriodLetters[period], e});
        }
    }
    RecordOrUndo(objects);
}

bool DrawnHomePanel::RecordSelected()
{
    history->SetCounters(GetUpdNum(), GetMaxUpdNum());
    std::vector<RecordedObject> objects;
    // The selection of all four charts goes into a single step: two objects selected on chart 0
    // and one on chart 2 make one step of three objects, undone together.
    for (int i = 0; i < 4; ++i)
        for (GraphDrawElement* e = layers[i].List().First(); e; e = GraphDrawList::Next(e))
            if (e->select_bl) objects.push_back({kChartPeriodLetters[i], e});
    return RecordOrUndo(objects);
}

void DrawnHomePanel::RecordObject(const char* period, GraphDrawElement* object)
{
    // A period letter outside the table gives a negative index and is turned away here, before it
    // is used to look up the letter below.
    if (!object || ChartIndexOfPeriod(period) < 0) return;
    history->SetCounters(GetUpdNum(), GetMaxUpdNum());
    RecordOrUndo({{kChartPeriodLetters[ChartIndexOfPeriod(period)], object}});
}

bool DrawnHomePanel::NewDocument(const char* path, std::string* reason)
{
    // An open still running would otherwise finish later and replace the new document with the
    // file it read.
    worker.Wait();
    ApplyDocumentResults();
    ChartDocumentContent content;
    if (!NewChartDocument(path, &content, reason)) return false;
    history = std::move(content.history);
    ++document;
    // The marks are cleared before TakeFavouritesAsSaved, which reads them back from the code list
    // to get the saved state.
    ApplyFavouriteCodes(apli->GetCodeList(), {});
    TakeFavouritesAsSaved({});
    SetUpdNum(0);
    SetMaxUpdNum(0);
    return true;
}

void DrawnHomePanel::OpenDocument(const char* path, OpenApplied applied)
{
    PostTitleSpinner(apli, ZSPINNER_START);
    // An empty function is queued as well: the queue must hold one entry for each open, or a later
    // result would call the wrong one.
    openedSteps.push_back(std::move(applied));
    worker.StartOpen(path ? path : "");
}

void DrawnHomePanel::SaveDocument(const char* path)
{
    if (!apli->GetCurrentCode()) return;
    history->SetCounters(GetUpdNum(), GetMaxUpdNum());
    PostTitleSpinner(apli, ZSPINNER_START);
    std::vector<std::string> favourites = Favourites();
    // The mark and the favourites are noted together with the snapshot, so what the user changes
    // while the file is written still counts as unsaved. The queue gets a copy because the worker
    // takes the original.
    pendingSaves.push_back({document, history->StateMark(), favourites});
    worker.StartSave(path ? path : "", std::move(favourites), history->Snapshot());
}

std::vector<std::string> DrawnHomePanel::Favourites() const
{
    return FavouritesToSave(apli->GetCodeList(), documentFavourites);
}

void DrawnHomePanel::TakeFavouritesAsSaved(const std::vector<std::string>& file)
{
    // Set first, because Favourites() on the next line reads it. The saved list is built through
    // the same call that DocumentChanged compares with, so the two start out equal.
    documentFavourites = file;
    savedFavourites = Favourites();
    std::sort(savedFavourites.begin(), savedFavourites.end());
}

void DrawnHomePanel::KeepFavouritesAcross(const std::function<void()>& reload)
{
    // Collected before the reload, which replaces the list that carries the marks. savedFavourites
    // is left alone, so reading the lists again neither hides a change nor makes one.
    std::vector<std::string> favourites = Favourites();
    reload();
    ApplyFavouriteCodes(apli->GetCodeList(), favourites);
    documentFavourites = std::move(favourites);
}

bool DrawnHomePanel::DocumentChanged()
{
    worker.Wait();
    ApplyDocumentResults();
    if (!history) return false;
    history->SetCounters(GetUpdNum(), GetMaxUpdNum());
    if (history->Changed()) return true;
    std::vector<std::string> favourites = Favourites();
    // Both sides are sorted, so the order of the codes is no change: b, a equals a saved a, b.
    std::sort(favourites.begin(), favourites.end());
    return favourites != savedFavourites;
}

void DrawnHomePanel::ApplyDocumentResults()
{
    ChartDocumentWorker::Result r;
    // Takes results until none is left, so one message can serve several jobs, and a message that
    // comes after a direct call may find nothing to do.
    while (worker.TakeResult(&r)) {
        PostTitleSpinner(apli, ZSPINNER_STOP);
        char text[600];
        OpenApplied applied;
        // An entry is taken off for a failed open too, which keeps the queue in step with the
        // jobs.
        if (r.open && !openedSteps.empty()) {
            applied = std::move(openedSteps.front());
            openedSteps.pop_front();
        }
        if (!r.open && !pendingSaves.empty()) {
            PendingSave saved = std::move(pendingSaves.front());
            pendingSaves.pop_front();
            // Suppose a save is started in document 3 while an open is still waiting. The open is
            // applied first and makes the count 4, so the save's 3 no longer matches, and its
            // mark, which belongs to the earlier history, is dropped.
            if (r.ok && saved.document == document && history) {
                history->MarkSaved(saved.mark);
                savedFavourites = std::move(saved.favourites);
                std::sort(savedFavourites.begin(), savedFavourites.end());
            }
        }
        if (r.open && r.ok) {
            history = std::move(r.content.history);
            ++document;
            ApplyFavouriteCodes(apli->GetCodeList(), r.content.favourites);
            TakeFavouritesAsSaved(r.content.favourites);
            SetUpdNum(0);
            SetMaxUpdNum(0);
            apli->OkiniMode = 0;
            if (applied) applied(r.path, true);
            StartLoadKeisen();
        } else if (r.open) {
            if (applied) applied(r.path, false);
            // A path too long for the buffer is cut off by snprintf, and the text still ends
            // properly.
            std::snprintf(text, sizeof text, "%sを開けませんでした。", r.path.c_str());
            apli->UpdLog((std::string(text) + " " + r.reason).c_str());
            const std::string shown = r.reason.empty() ? std::string(text) : std::string(text) + "\n" + r.reason;
            ZMessageBoxA(apli->GetApliHWND(), shown.c_str(), "ヴェルカルタ", MB_OK | MB_ICONWARNING);
        } else if (!r.ok) {
            std::snprintf(text, sizeof text, "%sを保存できませんでした。", r.path.c_str());
            apli->UpdLog((std::string(text) + " " + r.reason).c_str());
            // A failed save is told in the log and the status bar, without a box. Nothing was
            // marked as saved above, so the document still counts as changed.
            if (StatusBar* bar = apli->GetStatusBar()) StatusBar::PostStatus(bar->GetHWND(), text);
        }
    }
}
