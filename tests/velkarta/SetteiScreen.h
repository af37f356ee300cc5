// A user's hand on the chart program's settings dialog: the main panel in a test window
// over a data folder of its own (settei.db, kabuka.db, bunseki.db, the backup and intake
// folders), its settings pages shown through the panel, and the gestures that drive them:
// a click (or a held press, or a double click) where a canvas draws an element, keys typed
// into the focused window, a choice from a combo's opened list or the colour pop-up, the
// dialog's close item. The workers a test lets start are counted instead of run.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModalRecorder.h"
#include "Pixels.h"
#include "SetteiFixture.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "model/ChartApliElement.h"
#include "model/GraphDraw.h"
#include "app/MainPanel.h"
#include "app/SetteiDialog.h"

class ZCanpusPanelX;
class ZColorPopup;
class ZPanelComboBoxElement;
class ZPanelControlElement;

class SetteiScreen {
public:
    SetteiScreen();
    // Running workers stopped, the workers' routines and the modal answers put back.
    ~SetteiScreen();
    SetteiScreen(const SetteiScreen&) = delete;
    SetteiScreen& operator=(const SetteiScreen&) = delete;

    SetteiDialog* Dialog() { return (*panel)->GetSetteiDialog(); }
    template <class Page>
    Page* PageAt(MainPanel::SettingsPage which)
    {
        return dynamic_cast<Page*>(Dialog()->PageOf(which));
    }
    // The dialog is up with that page.
    bool Shows(MainPanel::SettingsPage which);
    // The page shown through the main panel; what the host heard so far forgotten.
    void Open(MainPanel::SettingsPage which);
    // The main panel heard the command (every command reaching it goes on to the host).
    bool Heard(int command) const;

    // The worker of that kind counts its starts instead of running (it ends at once, as
    // the real ones end), and how many started.
    static void CountWorker(MainPanel::Worker kind);
    static int Started();

    // A click at the middle of an element where its canvas draws it, the pointer moved
    // there first (some elements read it). The press is posted while the pointer rests
    // there, so that a canvas whose hover loop still runs (it waits for the pointer to leave
    // a spot where it finds nothing) takes the press in that loop instead of holding the
    // test. `held` runs while the button is down, `dx` puts the click that far into the
    // element (its middle when negative), `twice` makes it a double click.
    struct Press {
        std::function<void()> held = nullptr;
        int dx = -1;
        bool twice = false;
    };
    static void Click(ZCanpusPanelX* canvas, ZPanelControlElement* e);
    static void Click(ZCanpusPanelX* canvas, ZPanelControlElement* e, const Press& press);
    // Digits and small letters typed as key presses into the focused window; the loop
    // makes the characters.
    static void TypeKeys(const std::string& text);
    static void ClickAndType(ZCanpusPanelX* canvas, ZPanelControlElement* field, const std::string& text);
    // The close item of the dialog's title bar, clicked.
    void CloseDialog();

    // The texts of the message boxes shown so far.
    static std::vector<std::string> Messages();
    // The open or save dialog of the file chooser answered with `path`.
    static void ChooseFile(const std::string& path);
    // Rows of kabukadb (`where` appended), as the intake tests format them.
    std::vector<std::string> KabukaRows(const std::string& where);

    TestHost host{1000, 760};
    settei_test::DbFile settei;
    TempDir root{"chart-controls"};
    std::unique_ptr<ChartApliElement> apli;
    std::unique_ptr<Shown<MainPanel>> panel;
    std::unique_ptr<MenuRecorder> shell;  // made by the tests that open something with the shell
    GraphDrawList memos;

private:
    MainPanel::WorkerRoutine kept[MainPanel::WORKER_COUNT] = {};
};

// An element's caption, "" for none.
std::string Caption(ZPanelControlElement* e);
// The list a click on the combo's field opened, once it has rolled out: its rows, top first
// (none when it did not open).
std::vector<std::string> OpenedList(ZCanpusPanelX* canvas, ZPanelComboBoxElement* combo);
// Row `row` of the opened list chosen with the pointer; the caption the combo then shows.
std::string ChooseFromOpenedList(ZCanpusPanelX* canvas, ZPanelComboBoxElement* combo, int row);
// A swatch of the colour pop-up that a click on the arrow opened, clicked once the pop-up
// has its full size; its colour. The opened pop-up over the dialog is pictured as `picture`.
COLORREF PickSwatch(SetteiScreen& s, ZColorPopup* popup, int row, int column, const char* picture);
// What the screen shows of an element of a page once its window has painted, read without
// taking any other message (a press may be waiting for its release in the queue).
Pixels ShownNow(ZCanpusPanelX* page, ZPanelControlElement* e);
// A page as its window shows it, pictured without taking any other message.
void PictureNow(const char* name, ZCanpusPanelX* page);
