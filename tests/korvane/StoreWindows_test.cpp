// The store program's windows in a test host: the title bar and the main panel with the
// log view, the status bar, the menus, the settings dialog and its pages, the timers and
// the notice, on a temporary profile, with the update engine on the downloader
// stand-ins.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <atomic>
#include <memory>
#include <thread>

#include "ElementCanvas.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "KorvaneTestSupport.h"
#include "ModalRecorder.h"
#include "TestWindows.h"
#include "VersionP.h"
#include "ZControlList.h"
#include "ZDrawIconItem.h"
#include "ZLabelButtonX.h"
#include "ZLogEdit.h"
#include "ZMenuPopup.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZSetteiCodePanel.h"
#include "ZSetteiDialog.h"
#include "ZSpinner.h"
#include "ZStatusBar.h"
#include "ZToumeiPopup.h"
#include "model/StoreApliElement.h"
#include "model/StoreCodeList.h"
#include "model/StoreDb.h"
#include "ui/MainPanel.h"
#include "ui/StorePages.h"
#include "ui/StorePalette.h"
#include "ui/StoreTitleBar.h"

#include "StoreScreen.h"

using storetest::Text;
using storetest::WindowTextOf;

// Drives the store's real windows from the outside. The fixture builds the application object on a
// temporary profile, a test first puts in the codes and settings the start should find, and
// ShowScreen then creates the title bar and the main panel. From there commands, clicks and timers
// go in as window messages, work done on other threads reports back through the message queue, and
// the test pumps that queue until the expected state shows. What counts is what a user would find:
// texts, enabled elements, visible windows, files and database rows.
TEST_F(StoreScreen, TheEnginesReportsArriveWholeAndInOrder)
{
    ShowScreen();
    EXPECT_EQ(LogView(), "待機中．．．");
    // The program's icon at the title bar's left, on the bar's ground.
    const Pixels bar = CaptureWindow(titleBar->GetHWND());
    // Counts the pixels in the icon's 24 x 24 square at (8, 6) that differ from the ground. More
    // than 100 of the 576 is enough, as an icon may leave much of its square transparent.
    int icon = 0;
    for (int y = 6; y < 30; ++y)
        for (int x = 8; x < 32; ++x) icon += bar.At(x, y) != titleBar->GetBackGroundC()->GetDefCr();
    EXPECT_GT(icon, 100) << "the program's icon drawn";
    // The window items stand on the same ground, with no box of their own.
    for (ZControl* item : {static_cast<ZControl*>(titleBar->GetMinimumItem()), static_cast<ZControl*>(titleBar->GetMaximumItem()),
                           static_cast<ZControl*>(titleBar->GetCloseItem())}) {
        // The captured picture is in the title bar's coordinates and GetWindowRect answers in the
        // screen's. Passing the RECT as two points converts both corners at once.
        RECT r{};
        GetWindowRect(item->GetHWND(), &r);
        MapWindowPoints(nullptr, titleBar->GetHWND(), reinterpret_cast<POINT*>(&r), 2);
        for (POINT p : {POINT{r.left + 2, r.top + 2}, POINT{r.right - 3, r.bottom - 3}, POINT{r.left + 2, r.bottom - 3}})
            EXPECT_EQ(bar.At(p.x, p.y), titleBar->GetBackGroundC()->GetDefCr()) << p.x << "," << p.y;
    }
    EXPECT_FALSE(IsWindowVisible(titleBar->GetSpinner()->GetHWND()));
    SaveGallery("Korvane_MainWindow_idle", host.hwnd());
    // The reports come from a second thread while this one sits in join and handles no messages. A
    // report that waited for the window to answer would therefore hang the test here.
    std::thread worker([this] {
        UpdateReporter* r = panel->Reporter();
        r->ClearLog();
        r->SetUpdatingState();
        for (int i = 0; i < 200; ++i) {
            r->AppendLog("行" + std::to_string(i) + "\r\n");
            r->ShowStatus("状態 " + std::to_string(i));
            r->ShowProgress(i / 2);
        }
    });
    worker.join();
    // The reports are still in the queue after the join. The status of the last round is the one
    // waited for, since earlier ones show for a moment only.
    PumpUntil([this] { return panel->StatusText() == "状態 199"; });
    // Updating: the stop button and beside it the spinner, whoever reports the state.
    EXPECT_TRUE(IsWindowVisible(titleBar->GetStopButton()->GetHWND()));
    EXPECT_TRUE(IsWindowVisible(titleBar->GetSpinner()->GetHWND()));
    SaveGallery("Korvane_MainWindow_updating", host.hwnd());
    panel->Reporter()->SetIdleState();
    PumpUntil([this] { return !IsWindowVisible(titleBar->GetStopButton()->GetHWND()); });
    EXPECT_FALSE(IsWindowVisible(titleBar->GetSpinner()->GetHWND()));
    // The idle text is not part of it, because ClearLog was the first report. A line lost, doubled
    // or out of its place makes the texts differ.
    std::string expected;
    for (int i = 0; i < 200; ++i) expected += "行" + std::to_string(i) + "\r\n";
    EXPECT_EQ(LogView(), expected);
    // The last round reports 199 / 2, which is 99 in whole numbers.
    EXPECT_EQ(panel->ProgressPercent(), 99);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(titleBar->GetLabel(i)->isEnable(), 1) << i;
    EXPECT_FALSE(IsWindowVisible(titleBar->GetStopButton()->GetHWND()));
}

TEST_F(StoreScreen, AnUpdateRunsOnTheStandinsAndTheStopButtonCancelsIt)
{
    // The test needs a download that is still under way when the stop command comes; with one that
    // ends by itself there would be nothing to cancel.
    Scenario scenario("hang");
    AddCodes({"0101", "0102"});
    ShowScreen();
    panel->StartFullUpdate();
    // The download and the stop button come about independently of each other, so both are waited
    // for before either is checked.
    PumpUntil([&] { return !scenario.Runs().empty() && IsWindowVisible(titleBar->GetStopButton()->GetHWND()); });
    EXPECT_TRUE(IsWindowVisible(titleBar->GetStopButton()->GetHWND()));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(titleBar->GetLabel(i)->isEnable(), 0) << "menus are off while it runs";
    SaveGallery("Korvane_MainWindow_updating_standins", host.hwnd());
    panel->StartFullUpdate();  // a second start while one runs does nothing
    SendMessageA(titleBar->GetHWND(), WM_COMMAND, kStopButtonCommand, 0);
    ASSERT_TRUE(WaitIdle());
    // One run in all: the second start launched nothing, and neither did the update after its
    // cancel.
    EXPECT_EQ(scenario.Runs().size(), 1u);
    EXPECT_NE(LogView().find("error:[その他のエラー] 更新をキャンセルしました"), std::string::npos);
    EXPECT_FALSE(IsWindowVisible(titleBar->GetStopButton()->GetHWND()));

    scenario.Set("");
    sqlite3_exec(*app->GetKabukaSqlElm()->GetDb(), "INSERT INTO marketday_jpn VALUES ('2024-06-03'),('2024-06-04');",
                 nullptr, nullptr, nullptr);
    // A cancelled update must leave the panel able to start another one, so the same panel runs
    // again here, without being rebuilt.
    panel->StartFullUpdate();
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(LogView().find("成功件数: 2"), std::string::npos) << LogView();
    EXPECT_EQ(panel->StatusText(), "データの更新終了");
}

TEST_F(StoreScreen, MenusOpenUnderTheirLabelsAndTheHelpPagesOpenInTheBrowser)
{
    ShowScreen();
    // The application object has a single popup that all four labels share. Each command fills it
    // anew, so the group and item counts also show that nothing is left of the menu before.
    ZMenuRoundRectPopup* menu = app->GetMenuRoundPop();
    struct {
        int label;
        size_t items;
        const char* picture;
    } menus[] = {{169, 2, "Korvane_Menu_File"}, {170, 3, "Korvane_Menu_Kinou"}, {171, 2, "Korvane_Menu_Settei"},
                 {168, 4, "Korvane_Menu_Help"}};
    for (const auto& m : menus) {
        // The label's number travels as the command's id, just as the title bar tells its listener
        // of a click.
        SendMessageA(titleBar->GetHWND(), WM_COMMAND, static_cast<WPARAM>(m.label), 0);
        PumpMessages();
        ASSERT_EQ(menu->GetMenuGroups().size(), 1u);
        EXPECT_EQ(menu->GetMenuGroups()[0].size(), m.items) << m.label;
        RECT r{};
        GetWindowRect(menu->GetHWND(), &r);
        EXPECT_EQ(r.right - r.left, 270);
        SaveGallery(m.picture, std::vector<HWND>{host.hwnd(), menu->GetHWND()});
        ShowWindow(menu->GetHWND(), SW_HIDE);
    }
    MenuRecorder recorder;
    recorder.answer = 0;
    SendMessageA(titleBar->GetHWND(), WM_COMMAND, 168, 0);
    // The popup needs the pointer over an item when the button goes up, so the release is posted
    // while the hover is held. The point (40, 20) lies on the first item of the help menu, which
    // is the manual.
    input::HoverWhile(menu->GetHWND(), 40, 20, [&] { PostMessageA(menu->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(40, 20)); });
    PumpMessages();
    ASSERT_EQ(recorder.opened.size(), 1u);
    EXPECT_EQ(recorder.opened[0], "https://www.velkarta.invalid/docs/dataupdate/korvane/korvane/");
}

TEST_F(StoreScreen, TheTimerPageFollowsItsRuleAndSavesItsRows)
{
    ShowScreen();
    UploadTimerPP* page = panel->GetTimerPage();
    panel->ShowPropertyPage("設定", page);
    PumpMessages();
    EXPECT_EQ(page->GetActiveBox()->isSelect(), 1);
    EXPECT_EQ(page->GetEveryDayRadio()->isSelect(), 1);
    EXPECT_EQ(page->GetDayBox(1)->isEnable(), 0) << "weekdays are greyed with 毎日";
    SaveGallery("UploadTimerPP", panel->GetSetteiDialog()->GetHWND());
    // The values are set on the elements directly, so the command that names the changed element
    // is sent by hand afterwards. The page works out from it what to enable, and only then can the
    // weekday boxes be checked.
    page->GetWeekdayRadio()->SetKoumokuValue("1");
    page->GetEveryDayRadio()->SetKoumokuValue("0");
    SendMessageA(page->GetHWND(), WM_COMMAND, 32916, reinterpret_cast<LPARAM>(page->GetWeekdayRadio()));
    EXPECT_EQ(page->GetDayBox(1)->isEnable(), 1);
    page->GetDayBox(1)->SetKoumokuValue("1");
    page->GetDayBox(3)->SetKoumokuValue("1");
    page->GetHourCombo()->SetCaption("09");
    page->GetMinuteCombo()->SetCaption("05");
    // Switching the timer off greys the hour and the weekdays although the weekday radio is still
    // chosen. The start-up box stays usable, since it does not depend on the timed update.
    page->GetActiveBox()->SetKoumokuValue("0");
    SendMessageA(page->GetHWND(), WM_COMMAND, 32916, reinterpret_cast<LPARAM>(page->GetActiveBox()));
    EXPECT_EQ(page->GetHourCombo()->isEnable(), 0);
    EXPECT_EQ(page->GetDayBox(1)->isEnable(), 0);
    EXPECT_EQ(page->GetStartupBox()->isEnable(), 1);
    SendMessageA(page->GetHWND(), WM_COMMAND, kCmdTimerSaved, reinterpret_cast<LPARAM>(page->GetRunButton()));
    EXPECT_EQ(page->Message(), "タイマーの設定を保存しました");
    // The rows come in key order. Boxes 1 and 3 turn up as mon_ch and wed_ch, the hour keeps its
    // leading zero, and the weekdays are saved although the timer is off, so they are there when
    // it is switched on again.
    EXPECT_EQ(SetteiRows(), "active_ch=0 day_radio=0 fri_ch=0 init_active_ch=0 ji_cb=09 mon_ch=1 pun_cb=05 sat_ch=0 sun_ch=0 "
                    "thu_ch=0 tyu_ch=0 wed_ch=1 youbi_radio=1 ");
    // Saving also has to reach the settings in memory, not just the database.
    EXPECT_STREQ(app->TimerSettings[kJiCb], "09");
    // A settings database that cannot be opened: nothing is said to be saved, and the
    // schedule in use stays the one settei.db holds.
    app->SetSetteiDbFilePath(dir.File("no-such-folder\\settei.db").c_str());
    page->GetHourCombo()->SetCaption("03");
    page->GetActiveBox()->SetKoumokuValue("1");
    elmtest::ClickOn(page->GetCanpusPanelArea()->GetHWND(), page->GetRunButton());
    elmtest::ParkPointerAfterQueue();
    EXPECT_EQ(page->Message(), "タイマーの設定を保存できませんでした");
    // The page now shows hour 03 and an active timer; the settings in memory must still hold the
    // 09 and the 0 of the save that worked.
    EXPECT_STREQ(app->TimerSettings[kJiCb], "09");
    EXPECT_STREQ(app->TimerSettings[kActiveCh], "0");
}

TEST_F(StoreScreen, OperationPagesWriteTheirFilesAndSayWhatHappened)
{
    AddCodes({"0101"});
    // The second row is a placeholder without prices. The export of the day before must not
    // contain it, but a deletion by code has to count it.
    sqlite3_exec(*app->GetKabukaSqlElm()->GetDb(),
                 "INSERT INTO kabukadb VALUES ('0101','2024-06-26',100.4,101,99,100.6,5000),"
                 "('0101','2024-06-27',NULL,NULL,NULL,NULL,NULL);",
                 nullptr, nullptr, nullptr);
    ShowScreen();
    ExportCsvPP* page = panel->GetExportPage();
    panel->ShowPropertyPage("設定", page);
    page->GetDateField()->SetCaption("2024-06-26");
    std::string asked;
    const std::string target = dir.File("day.csv");
    // Stands in for the save dialog. On entry the buffer holds the name the page suggests, which
    // is kept for the check, and the chosen path is then written into the same buffer, as the real
    // dialog does.
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_SAVEFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        asked = ofn->lpstrFile;
        snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", target.c_str());
        return TRUE;
    });
    Operation(kCmdExportCsv);
    EXPECT_EQ(asked, "korvane_export_2024-06-26.csv");
    // Prices leave as whole numbers, rounded to the nearest: 100.4 becomes 100 and 100.6 becomes
    // 101.
    EXPECT_EQ(ReadWholeFile(target), "0101,2024-06-26,100,101,99,101,5000\r\n");
    EXPECT_EQ(page->Message(), "CSVファイルに出力しました: \r\n" + target);
    SaveGallery("ExportCsvPP", panel->GetSetteiDialog()->GetHWND());

    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_SAVEFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        // A folder's path cannot be opened as a file to write, so the export fails after the
        // dialog was answered and not before it.
        snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", dir.Path().c_str());  // a folder
        return TRUE;
    });
    Operation(kCmdExportCsv);
    EXPECT_EQ(page->Message(), "CSVファイルの作成に失敗しました");
    ModalRecorder::Handler(nullptr);
    // With the handler gone this fixed answer applies, and FALSE is what a save dialog returns
    // when it is cancelled. The message is emptied first, as the failure text from above would
    // otherwise still stand there.
    ModalRecorder::Answer(FALSE);
    page->SetMessage("");
    Operation(kCmdExportCsv);
    EXPECT_EQ(page->Message(), "") << "a cancelled dialog says nothing";
    // Back to agreeing, so that a question asked by the pages that follow is not answered with a
    // cancel.
    ModalRecorder::Answer(IDOK);

    DeleteDbPP* del = panel->GetDeletePage();
    panel->ShowPropertyPage("設定", del);
    del->GetCodeRadio()->SetKoumokuValue("1");
    del->GetDayRadio()->SetKoumokuValue("0");
    SendMessageA(del->GetHWND(), WM_COMMAND, 32916, reinterpret_cast<LPARAM>(del->GetCodeRadio()));
    EXPECT_EQ(del->GetDateField()->isEnable(), 0);
    EXPECT_EQ(del->GetCodeEdit()->isEnable(), 1);
    // The code field is still empty. The page must stop at that and delete nothing, which the
    // count of 2 in the next deletion confirms.
    Operation(kCmdDeleteData);
    EXPECT_EQ(del->Message(), "コードが入力されていません。");
    del->GetCodeEdit()->SetCaption("0101");
    Operation(kCmdDeleteData);
    // Both rows of the code are counted, the real bar and the placeholder.
    EXPECT_EQ(del->Message(), "コード 0101 のデータを 2 件削除しました。");
    SaveGallery("DeleteDbPP", panel->GetSetteiDialog()->GetHWND());
    for (auto [page2, name] : {std::pair<ZPanelX*, const char*>{panel->GetLogPage(), "LogPP"},
                               {panel->GetDayUpdatePage(), "DownloadDayUpdatePP"},
                               {panel->GetVersionPage(), "VersionP"},
                               {panel->GetCodeListPage(), "ZSetteiCodePanel_korvane"}}) {
        panel->ShowPropertyPage("設定", page2);
        PumpMessages();
        SaveGallery(name, panel->GetSetteiDialog()->GetHWND());
        // The dialog holds the page, sized to it and centred over the main window.
        ZSetteiDialog* dialog = panel->GetSetteiDialog();
        EXPECT_EQ(dialog->GetPropertyPanel(), page2) << name;
        EXPECT_TRUE(IsWindowVisible(dialog->GetHWND()) && IsWindowVisible(page2->GetHWND())) << name;
        RECT d{}, main{};
        GetWindowRect(dialog->GetHWND(), &d);
        GetWindowRect(host.hwnd(), &main);
        // The dialog is larger than its page by a fixed 20 pixels across and 50 down, so it has to
        // be sized anew for every page it shows.
        EXPECT_EQ(d.right - d.left, page2->GetViewWidth() + 20) << name;
        EXPECT_EQ(d.bottom - d.top, page2->GetViewHeight() + 50) << name;
        // The centring goes by the page's size and not the dialog's: for a page 500 wide the
        // dialog starts 250 left of the main window's middle and, being 520 wide, ends 270 right
        // of it.
        EXPECT_EQ(d.left, (main.left + main.right) / 2 - page2->GetViewWidth() / 2) << name;
        EXPECT_EQ(d.top, (main.top + main.bottom) / 2 - page2->GetViewHeight() / 2) << name;
        EXPECT_GT(OffBackground(CaptureWindow(page2->GetHWND())), 200) << name << " shows its elements";
        // The run button of an operation page stands 110 pixels from the right, 100 x 30.
        if (auto* op = dynamic_cast<StorePage*>(page2)) {
            RECT c{};
            GetClientRect(page2->GetHWND(), &c);
            const ZPanelButtonElement* run = op->GetRunButton();
            EXPECT_EQ(run->GetLeft(), c.right - 110) << name;
            EXPECT_EQ(run->GetWidth(), 100) << name;
            EXPECT_EQ(run->GetHeight(), 30) << name;
            EXPECT_STREQ(run->PeekCaption(), "実行") << name;
        }
    }
}

TEST_F(StoreScreen, ExportsAndDeletesLeaveTheWindowAnsweringWhileAnUpdateHoldsTheDatabase)
{
    AddCodes({"0101"});
    sqlite3_exec(*app->GetKabukaSqlElm()->GetDb(),
                 "INSERT INTO kabukadb VALUES ('0101','2024-06-26',100,101,99,100,5000);", nullptr, nullptr, nullptr);
    ShowScreen();
    const std::string target = dir.File("held.csv");
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_SAVEFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", target.c_str());
        return TRUE;
    });
    ExportCsvPP* exporting = panel->GetExportPage();
    DeleteDbPP* deleting = panel->GetDeletePage();
    // The export comes first because the deletion takes away the very row that it writes. Each
    // case fills in its page before the click and checks the outcome once the database is free
    // again.
    struct Case {
        StorePage* page;
        std::function<void()> prepare;
        std::function<void()> check;
    } cases[] = {
        {exporting, [&] { exporting->GetDateField()->SetCaption("2024-06-26"); },
         [&] {
             EXPECT_EQ(ReadWholeFile(target), "0101,2024-06-26,100,101,99,100,5000\r\n");
             EXPECT_EQ(exporting->Message(), "CSVファイルに出力しました: \r\n" + target);
         }},
        {deleting, [&] { deleting->GetDateField()->SetCaption("2024-06-26"); },
         [&] { EXPECT_EQ(deleting->Message(), "2024-06-26 のデータを 1 件削除しました。"); }},
    };
    for (const Case& c : cases) {
        panel->ShowPropertyPage("設定", c.page);
        PumpMessages();
        c.prepare();
        // An update's batch holds the database; it lets go after 5 s at the latest.
        std::atomic<bool> held{false}, release{false};
        std::thread batch([&] {
            // The lock is recursive, so taking it on the test's own thread would not keep that
            // thread out. It has to be held by another one to act like an update.
            std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
            held = true;
            for (int i = 0; i < 500 && !release; ++i) Sleep(10);
        });
        while (!held) Sleep(1);
        // The clock starts only once the other thread reports that it has the lock, so the
        // measured time is that of a click made against a held database.
        const DWORD started = GetTickCount();
        elmtest::ClickOn(c.page->GetCanpusPanelArea()->GetHWND(), c.page->GetRunButton());
        elmtest::ParkPointerAfterQueue();
        const DWORD took = GetTickCount() - started;
        // The lock is held for about 5 s if nobody releases it, so a click that waited for it
        // would go well past these 2 s.
        EXPECT_LT(took, 2000u) << "the click came back while the database was held";
        EXPECT_EQ(c.page->Message(), "処理中...");
        if (c.page == exporting) SaveGallery("ExportCsvPP_working", panel->GetSetteiDialog()->GetHWND());
        // The first operation still waits for the lock, so this second click has to be turned down
        // with a message and not put in line.
        elmtest::ClickOn(c.page->GetCanpusPanelArea()->GetHWND(), c.page->GetRunButton());
        elmtest::ParkPointerAfterQueue();
        EXPECT_EQ(c.page->Message(), "処理中です。終わるまでお待ちください。") << "one at a time";
        release = true;
        batch.join();
        // Only now can the operation finish. The wait must follow the release, and the pump after
        // it delivers the result to the page before the check reads it.
        ASSERT_TRUE(PumpUntil([&] { return !panel->DataOperationRunning(); }, 20000));
        PumpMessages();
        c.check();
    }
    ModalRecorder::Handler(nullptr);
}

TEST_F(StoreScreen, TheVersionPageIsTheSharedPageInTheStoresLook)
{
    ShowScreen();
    VersionP* page = panel->GetVersionPage();
    panel->ShowPropertyPage("ソフトウエア情報", page);
    PumpMessages();
    EXPECT_EQ(page->GetViewWidth(), 500);
    EXPECT_EQ(page->GetViewHeight(), 200);
    EXPECT_STREQ(page->GetNoticeText(), app->VersionText);
    // The rights line under the title is drawn in the store's fixed dark grey, not in the
    // font's colour: its darkest ink is that grey.
    const Pixels px = CaptureWindow(page->GetHWND());
    uint32_t darkest = 0xFFFFFF;
    // Starts below the title, whose own darker ink would otherwise win. The darkest pixel, by the
    // sum of its three channels, is the nearest to the pure text colour, since smoothed edges mix
    // with the white page and come out lighter.
    for (int y = 55; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            const uint32_t c = px.rgb[static_cast<size_t>(y) * px.width + x];
            if ((c & 0xFF) + ((c >> 8) & 0xFF) + (c >> 16) < (darkest & 0xFF) + ((darkest >> 8) & 0xFF) + (darkest >> 16))
                darkest = c;
        }
    // All three channels must lie within 6 of 0x24, which rules out a tinted colour as well as
    // black.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((darkest >> shift) & 0xFF), 0x24, 6) << std::hex << darkest;
    EXPECT_TRUE(AreaColour(page->GetHWND(), RECT{0, 0, 5, 5}, 0xFFFFFF)) << "a white page";
}

TEST_F(StoreScreen, TheCodeListPageSavesItsChoiceAndTheStoresCodesFollowIt)
{
    const std::string mine = dir.File("mine.csv");
    WriteWholeFile(mine, Utf8Of("コード,銘柄名,業種,市場\r\n0201,見本銘柄E,見本,見本\r\n0202,見本銘柄F,見本,見本\r\n"));
    // The path and the flag are set before the screen is made, as a start that has read its
    // settings would leave them; the page shows them when it opens.
    snprintf(app->CodeListCsvPath, sizeof app->CodeListCsvPath, "%s", mine.c_str());
    app->CodeAutoFlag = 0;
    // This code goes into stockinfo now so that its absence at the end proves that the list was
    // replaced and not added to.
    AddCodes({"0101"});
    ShowScreen();
    ZSetteiCodePanel* page = panel->GetCodeListPage();
    panel->ShowPropertyPage("設定", page);
    PumpMessages();
    EXPECT_EQ(std::string(page->GetPathLabel()->GetCaption()), mine);
    EXPECT_EQ(page->GetAutoCheck()->isSelect(), 0);
    EXPECT_EQ(page->GetTable()->RowCount(), 3) << "the file as a table, its title row included";
    // Closing the dialog on the page saves it and runs the store's step.
    SendMessageA(panel->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, reinterpret_cast<LPARAM>(panel->GetSetteiDialog()));
    PumpMessages();
    EXPECT_EQ(SetteiRows(), "codeauto_ch=0 codelistcsvpath=" + Utf8Of(mine) + " ") << "stored as UTF-8";
    sqlite3_stmt* st = nullptr;
    // Joins the codes into one text, so a single comparison shows that the two codes of the chosen
    // file are there and 0101 is gone.
    sqlite3_prepare_v2(*app->GetKabukaSqlElm()->GetDb(), "SELECT group_concat(code, ' ') FROM stockinfo ORDER BY code;",
                       -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "0201 0202");
    sqlite3_finalize(st);
}

TEST_F(StoreScreen, TheStartupTimerStartsOneUpdate)
{
    Scenario scenario("only-listed");
    AddCodes({"0101"});
    // The fixture sets this to 0, which keeps the other tests free of an update of their own. It
    // has to be 1 before ShowScreen, because the panel sets up its timers while it is being made.
    snprintf(app->TimerSettings[kInitActiveCh], 260, "1");
    app->StartupUpdateDelay = 200;
    ShowScreen();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(app->StartupUpdateFlag, 1);
    EXPECT_FALSE(KillTimer(panel->GetHWND(), kTimerStartupUpdate)) << "the timer fires once: it is gone";
    EXPECT_EQ(scenario.Runs().size(), 1u);
}

TEST_F(StoreScreen, DraggingTheTitleBarMovesTheWindowWithoutResizingIt)
{
    ShowScreen();
    RECT before{}, after{};
    GetWindowRect(host.hwnd(), &before);
    // The pointer moves on the screen, each move told in the title bar's coordinates of
    // the moment, as the system tells them while the window follows.
    HWND bar = titleBar->GetHWND();
    // The press is kept as a point on the screen. Client coordinates would lose their meaning as
    // soon as the window starts to move.
    POINT press{300, 15};
    ClientToScreen(bar, &press);
    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 15));
    PumpMessages();
    for (int step = 1; step <= 4; ++step) {
        // Four moves of 10 across and 7, 15, 22 and 30 down in whole numbers, which end at (40,
        // 30) from the press.
        POINT at{press.x + 10 * step, press.y + 15 * step / 2};
        // Converted anew for each move, after the last one was handled: the window has followed
        // the pointer by then, so the point in the bar stays close to (300, 15). Converting all
        // moves beforehand would add the distance already covered again and again.
        ScreenToClient(bar, &at);
        PostMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PumpMessages();
    }
    POINT end{press.x + 40, press.y + 30};
    ScreenToClient(bar, &end);
    PostMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
    PumpMessages();
    GetWindowRect(host.hwnd(), &after);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 30);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_NE(GetCapture(), titleBar->GetHWND()) << "the release ends the drag";
}

TEST_F(StoreScreen, TheNoticeSlidesInAndItsCloseCollapsesIt)
{
    ShowScreen();
    // Starts the slide by its timer, at a short interval of 10 ms. Each tick widens the popup, so
    // the test pumps until the full width of 300 is reached.
    SetTimer(panel->GetHWND(), kTimerNotice, 10, nullptr);
    ZApliPopup* notice = panel->GetNoticePopup();
    PumpUntil([&] {
        RECT r{};
        GetWindowRect(notice->GetHWND(), &r);
        return r.right - r.left == 300;
    });
    RECT r{};
    GetWindowRect(notice->GetHWND(), &r);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_STREQ(notice->GetComment(), "更新プログラムがみつかりました。ヘルプタブよりソフトウエアアップロードを実行してください。");
    SaveGallery("Korvane_Notice", notice->GetHWND());
    // The popup's close reaches the panel as a system command that carries the popup itself, which
    // is how the panel tells it from the settings dialog. The notice is put away by taking its
    // width to 0, so the width is what gets checked.
    SendMessageA(panel->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, reinterpret_cast<LPARAM>(notice));
    GetWindowRect(notice->GetHWND(), &r);
    EXPECT_EQ(r.right - r.left, 0);
}

// What the start tells the user (a move of an older installation that put data out of
// use) stays until the user closes it: the update's notice waits meanwhile, and comes
// once the close button was clicked.
TEST_F(StoreScreen, AStartNoticeStaysUntilClosedAndTheUpdatesWaits)
{
    ShowScreen();
    ZApliPopup* notice = panel->GetNoticePopup();
    const char told[] = "以前のtmpフォルダのデータは「C:\\data\\buckup\\x 移行元 kabukadb」に残しました。";
    panel->ShowNotice(told);
    // The width tells the notice's state: 300 when it is fully out, 0 when it is closed, and
    // anything between while it slides.
    auto width = [&] {
        RECT r{};
        GetWindowRect(notice->GetHWND(), &r);
        return r.right - r.left;
    };
    ASSERT_TRUE(PumpUntil([&] { return width() == 300; }));
    EXPECT_STREQ(notice->GetComment(), told);
    SaveGallery("Korvane_Notice_start", notice->GetHWND());
    // The update found meanwhile does not cover it.
    panel->ShowUpdateNotice();
    // Lets everything the call may have queued take effect first; otherwise the unchanged text
    // would prove nothing.
    PumpMessages();
    EXPECT_STREQ(notice->GetComment(), told);
    EXPECT_EQ(width(), 300);
    // Closed by its close button, it makes way for the update's.
    HWND close = notice->GetCloseButton()->GetHWND();
    ASSERT_NE(close, nullptr);
    RECT c{};
    GetClientRect(close, &c);
    // A real click on the middle of the button, so the whole way from the button to the panel is
    // covered and not just the panel's own command.
    input::Click(close, c.right / 2, c.bottom / 2);
    ASSERT_TRUE(PumpUntil([&] { return width() == 0; }));
    // Asked for again after the close, the same call that was held back before now brings its own
    // text.
    panel->ShowUpdateNotice();
    ASSERT_TRUE(PumpUntil([&] { return width() == 300; }));
    EXPECT_STREQ(notice->GetComment(), "更新プログラムがみつかりました。ヘルプタブよりソフトウエアアップロードを実行してください。");
}
