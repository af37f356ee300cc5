// The chart screen with its drawn objects and chart document: each period chart's plot
// area gets a drawn-object layer and a text editor; the plot areas' notices become undo
// steps of the document's working database, and every rebuild takes the current code's
// objects at the current step from it. The document thread opens and saves files; its
// results come back as kDocumentDoneMessage and are applied here on the UI thread.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HomePanel.h"
#include "model/ChartDocument.h"
#include "model/ChartDocumentWorker.h"
#include "model/GraphDrawLayer.h"

class GraphPlotEdit;

constexpr UINT kDocumentDoneMessage = WM_APP + 0x130;

// Posts `message` (ZSPINNER_START or ZSPINNER_STOP) to the title bar's busy spinner.
void PostTitleSpinner(ChartApliElement* apli, UINT message);

class DrawnHomePanel : public HomePanel {
public:
    explicit DrawnHomePanel(ChartApliElement* apli);
    ~DrawnHomePanel() override;
    // The home panel of the running program (the latest made and not yet destroyed), for
    // the shell's document steps; null when none.
    static DrawnHomePanel* Current();

    LRESULT ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The objects of the current step rebuilt, then the charts repainted.
    void ApplyUpdNum() override;
    // The current code's objects rebuilt; what a rebuild leaves out is told on screen
    // through the notice set here, once per code and document.
    void RestoreGraphCtrl() override;
    void SetNotice(std::function<void(const char* text)> show) { notice = std::move(show); }
    void RecordObjectStep(int notice, LPARAM plotArea) override;

    // The document steps of the shell. New: the file gets empty tables, the working
    // database is fresh (false, nothing changed, when the file cannot be written). Open:
    // read on the document thread, applied when it is done; `applied` then runs with the
    // path and whether the file became the document (a file that cannot be read leaves
    // everything as it was), before the load it starts or the box that says why it
    // failed. Save: the state at the current step written on the document thread.
    using OpenApplied = std::function<void(const std::string& path, bool opened)>;
    bool NewDocument(const char* path, std::string* reason = nullptr);
    void OpenDocument(const char* path, OpenApplied applied = {});
    void SaveDocument(const char* path);
    // Applies the finished jobs of the document thread (also called by the message).
    void ApplyDocumentResults();
    // Runs `reload`, which reads the code lists again, keeping the document's favourites:
    // the new list's codes among them are marked, and those it lacks stay the document's.
    void KeepFavouritesAcross(const std::function<void()>& reload);
    // Whether the document holds changes since it was opened, saved or made new: its
    // drawn objects at the current step (History()->Changed()) or its favourite codes.
    // Waits for the document thread first and applies what it did, so a save or an open
    // still running counts once it is done.
    bool DocumentChanged();

    ChartHistory* History() const { return history.get(); }
    GraphDrawLayer& Layer(int period) { return layers[period]; }
    GraphPlotEdit* Editor(int period) const { return editors[period].get(); }
    ChartDocumentWorker& Worker() { return worker; }
    // Records the selected objects of every chart (the style page's apply with the
    // selection tool); false when none is selected or the step could not be recorded.
    bool RecordSelected();
    // Records one object of the chart with that period letter (the memo page's apply).
    void RecordObject(const char* period, GraphDrawElement* object);
    // The period (0 .. 3) of a plot area window; -1 for another window.
    int PeriodOfPlot(HWND plot) const;
    // The memo the memo tool clicked last on the plot area `plot` and that chart's period
    // letter; null when none (or `plot` is no chart's plot area).
    GraphDrawElement* ClickedMemo(HWND plot, const char** period);
    // The memo of the chart with that period letter whose id is `id`, while `code` is the
    // current code; null when there is none.
    GraphDrawElement* FindMemo(const char* period, int id, const std::string& code);
    // The current code ("" when none).
    const char* CurrentCode() const;

private:
    void SyncCounters();
    // Records the objects as one step; when there are objects and the step cannot be
    // recorded, the charts are rebuilt at the recorded step (the changes made on the
    // screen undone) and the user is told. False when nothing was recorded.
    bool RecordOrUndo(const std::vector<RecordedObject>& objects);

    ChartApliElement* apli;
    std::function<void(const char* text)> notice;  // the shell's notice pop-up
    std::unique_ptr<ChartHistory> history;
    GraphDrawLayer layers[4];
    std::unique_ptr<GraphPlotEdit> editors[4];
    ChartDocumentWorker worker{nullptr, kDocumentDoneMessage};
    // What each open still running calls once applied, in the order they were started.
    std::deque<OpenApplied> openedSteps;
    // What each save still running writes: the working database it was taken from (its
    // count of documents below), the state and the favourite codes. A save that succeeds
    // makes them what the file holds.
    struct PendingSave {
        int document;
        unsigned long long mark;
        std::vector<std::string> favourites;
    };
    std::deque<PendingSave> pendingSaves;
    // Counts the working databases made or opened: a save of an earlier one marks nothing.
    int document = 0;
    // The document's favourites as they were read, or as they stood when the code lists
    // were last read again: those of codes the code list lacks (delisted, or of another
    // list) stay the document's, and every save writes them again.
    std::vector<std::string> documentFavourites;
    // The favourite codes the document file holds, sorted.
    std::vector<std::string> savedFavourites;
    // The document's favourites now: the list's marked codes and those of
    // documentFavourites the list lacks (FavouritesToSave).
    std::vector<std::string> Favourites() const;
    // `file`, the favourites the file holds, become the document's and the saved ones.
    void TakeFavouritesAsSaved(const std::vector<std::string>& file);
};
