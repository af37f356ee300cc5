// The store program's controls as a user touches them: every menu item chosen from the
// menu its title-bar label opens, every page of the settings dialog operated through its
// radios, boxes, edit and run button (a click at the element's place, keys typed through
// the message loop), the dialog closed with its close item, and what each one does: the
// page shown, a file written, rows deleted, an update started, a setting stored. Also
// the colours of the window items and the notice.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "DisplayPicture.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "../controls/NoticeContrast.h"
#include "Pixels.h"
#include "StoreScreen.h"
#include "SystemDialogUser.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZDateText.h"
#include "ZDrawIconItem.h"
#include "ZLabelButtonX.h"
#include "ZMenuPopup.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZSetteiCodePanel.h"
#include "ZSetteiDialog.h"
#include "ZStringList.h"
#include "ZTitleBar.h"
#include "ZToumeiPopup.h"
#include "VersionP.h"
#include "ui/StorePages.h"

namespace {

enum Label { kFile = 0, kKinou = 1, kSettei = 2, kHelp = 3 };

class StoreControls : public StoreScreen {
protected:
    void TearDown() override
    {
        ModalRecorder::Handler(nullptr);
        ModalRecorder::Answer(IDOK);
        StoreScreen::TearDown();
    }
    // The update notice, slid in as its timer does (null when it does not reach its width).
    ZApliPopup* SlideInNotice()
    {
        ZApliPopup* notice = panel->GetNoticePopup();
        SetTimer(panel->GetHWND(), kTimerNotice, 10, nullptr);
        const bool in = PumpUntil([&] {
            RECT r{};
            GetWindowRect(notice->GetHWND(), &r);
            return r.right - r.left == 300;
        });
        return in ? notice : nullptr;
    }
    // A click in the middle of a window.
    static void ClickWindow(HWND hwnd)
    {
        RECT r{};
        GetClientRect(hwnd, &r);
        input::Click(hwnd, r.right / 2, r.bottom / 2);
        PumpMessages();
    }
    // The menu of a title-bar label, opened by a click on the label.
    ZMenuRoundRectPopup* OpenMenu(int label)
    {
        ClickWindow(titleBar->GetLabel(label)->GetHWND());
        ZMenuRoundRectPopup* menu = app->GetMenuRoundPop();
        return menu && IsWindowVisible(menu->GetHWND()) ? menu : nullptr;
    }
    // The item chosen from its opened menu: the pointer rests on its row and the button
    // is released there.
    bool Choose(int label, const std::string& item)
    {
        ZMenuRoundRectPopup* menu = OpenMenu(label);
        if (!menu || menu->GetMenuGroups().empty()) return false;
        const MenuGroup& items = menu->GetMenuGroups()[0];
        int row = -1;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].text == item) row = static_cast<int>(i);
        if (row < 0) return false;
        const int pitch = menu->GetRowHeight() + menu->GetRowPadding();
        const int y = row * pitch + pitch / 2;
        input::HoverWhile(menu->GetHWND(), 60, y,
                          [&] { PostMessageA(menu->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(60, y)); });
        PumpMessages();
        return true;
    }
    // A click on an element of a page, where it is drawn; the pointer goes there too, as
    // the elements ask it where a press is.
    static void Click(ZCanpusPanelX* page, ZPanelControlElement* e)
    {
        HWND area = page->GetCanpusPanelArea()->GetHWND();
        const int x = e->GetLeft() - page->GetDrawLeft() + e->GetWidth() / 2;
        const int y = e->GetTop() - page->GetDrawTop() + e->GetHeight() / 2;
        input::MovePointer(area, x, y);
        input::Hover(area, x, y);
        input::Click(area, x, y);
        PumpMessages();
    }
    // The page's run button clicked, and an export's or deletion's end awaited (they run
    // off the window's thread).
    void Run(StorePage* page)
    {
        Click(page, page->GetRunButton());
        EXPECT_TRUE(PumpUntil([this] { return !panel->DataOperationRunning(); }, 20000));
        PumpMessages();
    }
    // Digits typed as key presses into the focused window (the loop makes the characters).
    static void TypeKeys(const std::string& digits)
    {
        for (char c : digits) input::Key(GetFocus(), static_cast<UINT>(c));
        PumpMessages();
    }
    bool DialogShows(ZPanelX* page) const
    {
        ZSetteiDialog* d = panel->GetSetteiDialog();
        return IsWindowVisible(d->GetHWND()) && d->GetPropertyPanel() == page && IsWindowVisible(page->GetHWND());
    }
    std::string DialogTitle() const
    {
        ZApplicationTitleBar* bar = panel->GetSetteiDialog()->GetTitleBar();
        return bar && bar->GetCaption() ? bar->GetCaption() : "";
    }
    // The close item of the settings dialog's title bar, clicked.
    void CloseDialog() { ClickWindow(panel->GetSetteiDialog()->GetTitleBar()->GetCloseButton()->GetHWND()); }
    // Saves chosen by the user go to `path`.
    static void SaveTo(const std::string& path, std::string* asked = nullptr)
    {
        ModalRecorder::Handler([path, asked](ZModalCall* call) -> INT_PTR {
            if (call->kind != ZMODAL_SAVEFILE) return IDOK;
            auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
            if (asked) *asked = ofn->lpstrFile;
            snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", path.c_str());
            return TRUE;
        });
    }
    std::string One(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(*app->GetKabukaSqlElm()->GetDb(), sql.c_str(), -1, &st, nullptr);
        std::string value = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)
                                ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                                : "";
        sqlite3_finalize(st);
        return value;
    }
};

}  // namespace

// Each page of the settings dialog opens from its menu item with its title.
TEST_F(StoreControls, EveryPageOpensFromItsMenuItem)
{
    ShowScreen();
    struct {
        Label label;
        const char* item;
        ZPanelX* page;
        const char* title;
    } items[] = {
        {kFile, "CSVエクスポート", panel->GetExportPage(), "設定"},
        {kFile, "ログの出力", panel->GetLogPage(), "設定"},
        {kKinou, "日別の更新", panel->GetDayUpdatePage(), "設定"},
        {kKinou, "データの削除", panel->GetDeletePage(), "設定"},
        {kSettei, "タイマーのセット", panel->GetTimerPage(), "設定"},
        {kSettei, "銘柄情報", panel->GetCodeListPage(), "設定"},
        {kHelp, "ソフトウエア情報", panel->GetVersionPage(), "ソフトウエア情報"},
    };
    for (const auto& i : items) {
        ASSERT_TRUE(Choose(i.label, i.item)) << i.item;
        EXPECT_TRUE(PumpUntil([&] { return DialogShows(i.page); })) << i.item;
        EXPECT_EQ(DialogTitle(), i.title) << i.item;
        EXPECT_FALSE(IsWindowVisible(app->GetMenuRoundPop()->GetHWND())) << "the choice hides the menu";
        CloseDialog();
        EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(panel->GetSetteiDialog()->GetHWND()); }))
            << "its close item closes the dialog: " << i.item;
    }
}

// A menu that was left scrolled opens again at its first item: choosing the first row
// chooses the first item.
TEST_F(StoreControls, AMenuOpensAtItsFirstItem)
{
    ShowScreen();
    ZMenuRoundRectPopup* menu = app->GetMenuRoundPop();
    menu->SetStartRow(1);
    ASSERT_TRUE(Choose(kFile, "CSVエクスポート"));
    EXPECT_EQ(menu->GetStartRow(), 0);
    EXPECT_TRUE(PumpUntil([&] { return DialogShows(panel->GetExportPage()); }));
}

TEST_F(StoreControls, TheHelpItemsOpenTheWebPagesAndAskBeforeTheSoftwareUpdate)
{
    ShowScreen();
    {
        MenuRecorder recorder;
        ASSERT_TRUE(Choose(kHelp, "マニュアル"));
        ASSERT_TRUE(Choose(kHelp, "バージョン履歴"));
        ASSERT_EQ(recorder.opened.size(), 2u);
        EXPECT_EQ(recorder.opened[0], "https://www.velkarta.invalid/docs/dataupdate/korvane/korvane/");
        EXPECT_EQ(recorder.opened[1], "https://www.velkarta.invalid/docs/dataupdate/korvane/releases/");
    }
    ModalRecorder::Clear();
    ModalRecorder::Answer(IDNO);
    ASSERT_TRUE(Choose(kHelp, "ソフトウエアアップデート"));
    const std::vector<RecordedModal> calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "ソフトウエア更新");
    EXPECT_EQ(app->UpdateRequested, 0) << "No keeps the program running";
}

TEST_F(StoreControls, DataUpdateStartsOneUpdate)
{
    Scenario scenario("only-listed");
    AddCodes({"0101"});
    ShowScreen();
    ASSERT_TRUE(Choose(kKinou, "データ更新"));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(scenario.Runs().size(), 1u);
    EXPECT_EQ(app->StartupUpdateFlag, 0);
}

// The pages' run buttons reach the main panel, which runs their operation.
TEST_F(StoreControls, TheExportPageWritesTheDayOrTheCodeItsControlsChoose)
{
    AddCodes({"0101", "0102"});
    const std::string today = getTodayDate();
    sqlite3_exec(*app->GetKabukaSqlElm()->GetDb(),
                 ("INSERT INTO kabukadb VALUES ('0101','" + today + "',100,101,99,100,5000),"
                  "('0102','" + today + "',200,201,199,200,7000),('0101','2024-06-27',102,103,101,102.5,4000);")
                     .c_str(),
                 nullptr, nullptr, nullptr);
    ShowScreen();
    ASSERT_TRUE(Choose(kFile, "CSVエクスポート"));
    ExportCsvPP* page = panel->GetExportPage();
    ASSERT_TRUE(PumpUntil([&] { return DialogShows(page); }));
    const std::string day = dir.File("day.csv"), code = dir.File("code.csv");
    std::string asked;
    SaveTo(day, &asked);
    Run(page);
    EXPECT_EQ(asked, "korvane_export_" + today + ".csv");
    EXPECT_EQ(ReadWholeFile(day), "0101," + today + ",100,101,99,100,5000\r\n0102," + today + ",200,201,199,200,7000\r\n");
    EXPECT_EQ(page->Message(), "CSVファイルに出力しました: \r\n" + day);

    Click(page, page->GetCodeRadio());
    EXPECT_EQ(page->GetCodeEdit()->isEnable(), 1);
    EXPECT_EQ(page->GetDateField()->isEnable(), 0);
    Click(page, page->GetCodeEdit());
    TypeKeys("0101");
    SaveTo(code, &asked);
    Run(page);
    EXPECT_EQ(page->CodeText(), "0101");
    EXPECT_EQ(asked, "korvane_export_0101.csv");
    EXPECT_EQ(ReadWholeFile(code), "2024-06-27,102.000000,103.000000,101.000000,102.500000,4000\r\n" + today +
                                       ",100.000000,101.000000,99.000000,100.000000,5000\r\n");
    SaveGallery("ExportCsvPP_by_code", panel->GetSetteiDialog()->GetHWND());
}

// The export and log pages ask for their file in the system's own save dialog, answered
// as a user does; when it closes, the settings dialog with the page is in front again, as
// the display shows it, and the result message is not hidden by the main window.
TEST_F(StoreControls, ThePagesComeBackToTheFrontWhenTheirSaveDialogCloses)
{
    AddCodes({"0101"});
    sqlite3_exec(*app->GetKabukaSqlElm()->GetDb(),
                 ("INSERT INTO kabukadb VALUES ('0101','" + getTodayDate() + "',100,101,99,100,5000);").c_str(),
                 nullptr, nullptr, nullptr);
    ShowScreen();
    app->UpdLog("見本の行");
    const struct {
        const char* item;
        StorePage* page;
        const char* title;
        std::string file;
        std::string message;
        const char* picture;
    } cases[] = {
        {"CSVエクスポート", panel->GetExportPage(), "CSVファイルに保存します。", dir.File("export.csv"),
         "CSVファイルに出力しました: \r\n", "Korvane_ExportCsvPP_after_save"},
        {"ログの出力", panel->GetLogPage(), "テキストファイルに保存します。", dir.File("log.txt"),
         "テキストファイルに出力しました: \r\n", "Korvane_LogPP_after_save"},
    };
    HWND dialog = panel->GetSetteiDialog()->GetHWND();
    for (const auto& c : cases) {
        ASSERT_TRUE(Choose(kFile, c.item)) << c.item;
        ASSERT_TRUE(PumpUntil([&] { return DialogShows(c.page); })) << c.item;
        SystemDialogUser user;
        user.title = c.title;
        user.name = c.file;
        user.waitMs = 30000;
        user.Run([&] {
            Run(c.page);
            return true;
        });
        ASSERT_TRUE(user.seen) << c.item << ": no save dialog";
        EXPECT_FALSE(user.refused) << c.item;
        EXPECT_EQ(c.page->Message(), c.message + c.file);
        RECT shown{};
        GetWindowRect(dialog, &shown);
        EXPECT_TRUE(ShowThemselves({{dialog, shown}}, c.picture)) << c.item;
    }
}

TEST_F(StoreControls, TheDeletePageDeletesTheCodeTypedOrTheDay)
{
    AddCodes({"0101", "0102"});
    const std::string today = getTodayDate();
    sqlite3_exec(*app->GetKabukaSqlElm()->GetDb(),
                 ("INSERT INTO kabukadb VALUES ('0101','" + today + "',1,1,1,1,1),('0101','2024-06-27',1,1,1,1,1),"
                  "('0102','" + today + "',2,2,2,2,2),('0102','2024-06-27',2,2,2,2,2);")
                     .c_str(),
                 nullptr, nullptr, nullptr);
    ShowScreen();
    ASSERT_TRUE(Choose(kKinou, "データの削除"));
    DeleteDbPP* page = panel->GetDeletePage();
    ASSERT_TRUE(PumpUntil([&] { return DialogShows(page); }));
    Click(page, page->GetCodeRadio());
    Run(page);
    EXPECT_EQ(page->Message(), "コードが入力されていません。");
    Click(page, page->GetCodeEdit());
    TypeKeys("0101");
    Run(page);
    EXPECT_EQ(page->Message(), "コード 0101 のデータを 2 件削除しました。");
    EXPECT_EQ(One("SELECT group_concat(code||' '||date, ',') FROM (SELECT * FROM kabukadb ORDER BY code, date);"),
              "0102 2024-06-27,0102 " + today);
    Click(page, page->GetDayRadio());
    EXPECT_EQ(page->GetDateField()->isEnable(), 1);
    Run(page);
    EXPECT_EQ(page->Message(), today + " のデータを 1 件削除しました。");
    EXPECT_EQ(One("SELECT group_concat(code||' '||date, ',') FROM kabukadb;"), "0102 2024-06-27");
}

TEST_F(StoreControls, TheLogPagesRunButtonWritesTheLogOfItsPeriod)
{
    ShowScreen();
    app->UpdLog("見本の行,カンマ入り");
    ASSERT_TRUE(Choose(kFile, "ログの出力"));
    LogPP* page = panel->GetLogPage();
    ASSERT_TRUE(PumpUntil([&] { return DialogShows(page); }));
    const std::string target = dir.File("log.txt");
    std::string asked;
    SaveTo(target, &asked);
    Click(page, page->GetRunButton());
    EXPECT_EQ(asked, "korvane_log_" + getTodayDate() + ".txt");
    EXPECT_EQ(page->Message(), "テキストファイルに出力しました: \r\n" + target);
    const std::string written = ReadWholeFile(target);
    EXPECT_EQ(written.rfind(getTodayDate() + ",", 0), 0u) << written;
    EXPECT_NE(written.find(",見本の行,カンマ入り\r\n"), std::string::npos) << written;
    SaveGallery("LogPP_written", panel->GetSetteiDialog()->GetHWND());
}

TEST_F(StoreControls, TheDayUpdatePagesRunButtonClosesTheDialogAndUpdatesThatDay)
{
    Scenario scenario("only-listed");
    AddCodes({"0101"});
    ShowScreen();
    ASSERT_TRUE(Choose(kKinou, "日別の更新"));
    DownloadDayUpdatePP* page = panel->GetDayUpdatePage();
    ASSERT_TRUE(PumpUntil([&] { return DialogShows(page); }));
    SaveGallery("DownloadDayUpdatePP", panel->GetSetteiDialog()->GetHWND());
    Click(page, page->GetRunButton());
    EXPECT_FALSE(IsWindowVisible(panel->GetSetteiDialog()->GetHWND()));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(scenario.Runs().size(), 1u);
}

TEST_F(StoreControls, TheTimerPagesBoxesAndSaveButtonStoreTheSchedule)
{
    ShowScreen();
    ASSERT_TRUE(Choose(kSettei, "タイマーのセット"));
    UploadTimerPP* page = panel->GetTimerPage();
    ASSERT_TRUE(PumpUntil([&] { return DialogShows(page); }));
    Click(page, page->GetWeekdayRadio());
    EXPECT_EQ(page->GetDayBox(2)->isEnable(), 1);
    Click(page, page->GetDayBox(2));
    Click(page, page->GetStartupBox());
    // The hour from the combo's list: the next row below the one it opens on, taken with
    // Down and Enter.
    ZComboPopup* list = page->GetCanpusPanelArea()->GetComboPop();
    Click(page, page->GetHourCombo());
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(list->GetHWND()) && list->GetSelectStr()[0]; }));
    const std::string opened = list->GetSelectStr();
    SaveGallery("UploadTimerPP_hour_list", std::vector<HWND>{panel->GetSetteiDialog()->GetHWND(), list->GetHWND()});
    input::Key(list->GetHWND(), VK_DOWN);
    const std::string hour = list->GetSelectStr();
    EXPECT_NE(hour, opened);
    EXPECT_TRUE(hour.size() == 2 && isdigit(static_cast<unsigned char>(hour[0])) &&
                isdigit(static_cast<unsigned char>(hour[1])))
        << "the list holds the hours only: " << hour;
    EXPECT_EQ(page->GetHourCombo()->GetStringList()->GetElmCount(), 24);
    EXPECT_EQ(page->GetMinuteCombo()->GetStringList()->GetElmCount(), 60);
    input::Key(list->GetHWND(), VK_RETURN);
    EXPECT_EQ(std::string(page->GetHourCombo()->PeekCaption()), hour);
    Click(page, page->GetRunButton());
    EXPECT_EQ(page->Message(), "タイマーの設定を保存しました");
    EXPECT_EQ(SetteiRows(), "active_ch=1 day_radio=0 fri_ch=0 init_active_ch=1 ji_cb=" + hour +
                                " mon_ch=0 pun_cb=00 sat_ch=0 sun_ch=0 thu_ch=0 tyu_ch=1 wed_ch=0 youbi_radio=1 ");
    Click(page, page->GetActiveBox());
    EXPECT_EQ(page->GetDayBox(2)->isEnable(), 0) << "the schedule is greyed without the timer";
    Click(page, page->GetRunButton());
    EXPECT_STREQ(app->TimerSettings[kActiveCh], "0");
}

TEST_F(StoreControls, TheCodeListPageIsSavedWhenItsDialogIsClosed)
{
    const std::string mine = dir.File("mine.csv");
    WriteWholeFile(mine, Utf8Of("コード,銘柄名,業種,市場\r\n0201,見本銘柄E,見本,見本\r\n"));
    snprintf(app->CodeListCsvPath, sizeof app->CodeListCsvPath, "%s", mine.c_str());
    app->CodeAutoFlag = 0;
    ShowScreen();
    ASSERT_TRUE(Choose(kSettei, "銘柄情報"));
    ZSetteiCodePanel* page = panel->GetCodeListPage();
    ASSERT_TRUE(PumpUntil([&] { return DialogShows(page); }));
    CloseDialog();
    EXPECT_EQ(SetteiRows(), "codeauto_ch=0 codelistcsvpath=" + Utf8Of(mine) + " ") << "stored as UTF-8";
    EXPECT_EQ(One("SELECT group_concat(code, ' ') FROM stockinfo;"), "0201");
    // Its box for the server's list, ticked with a click, is saved at the next close.
    ASSERT_TRUE(Choose(kSettei, "銘柄情報"));
    ASSERT_TRUE(PumpUntil([&] { return DialogShows(page); }));
    Click(page, page->GetAutoCheck());
    CloseDialog();
    EXPECT_EQ(app->CodeAutoFlag, 1);
    EXPECT_NE(SetteiRows().find("codeauto_ch=1 "), std::string::npos) << SetteiRows();
}

// The window items lie on the title bar's ground and light up in their hover colours;
// the close item in the close-hover colour.
TEST_F(StoreControls, TheWindowItemsTakeTheTitleBarsColours)
{
    ShowScreen();
    struct {
        ZControl* item;
        COLORREF hover;
        const char* picture;
    } items[] = {{static_cast<ZControl*>(titleBar->GetMinimumItem()), app->GetDlgOverCr(), nullptr},
                 {static_cast<ZControl*>(titleBar->GetCloseItem()), app->GetDlgCloseOverCr(),
                  "Korvane_TitleBar_close_hover"}};
    for (const auto& i : items) {
        HWND item = i.item->GetHWND();
        EXPECT_TRUE(AreaColour(item, RECT{1, 1, 5, 5}, app->GetDlgCr())) << "at rest";
        input::HoverWhile(item, 20, 17, [&] {
            EXPECT_TRUE(AreaColour(item, RECT{1, 1, 5, 5}, i.hover)) << "hovered";
            if (i.picture) SaveGallery(i.picture, titleBar->GetHWND());
        });
    }
}

// The notice in the program's colours: its "開く" text in theme colour 3, theme colour 1
// under the pointer; its close item lights up in the close-hover colour.
TEST_F(StoreControls, TheNoticeShowsTheProgramsColours)
{
    ShowScreen();
    ZApliPopup* notice = SlideInNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->GetFontable()->GetFontC()->GetSelectCr(), ZApliElement::GetApliThema2Cr()) << "the title's colour";
    HWND open = notice->GetOpenLb()->GetHWND();
    notice->OpenLbHidden(false);
    auto inked = [&](COLORREF colour) {
        const Pixels p = CaptureWindow(open);
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += p.At(x, y) == colour;
        return n;
    };
    EXPECT_GT(inked(ZApliElement::GetApliThema3Cr()), 10) << "at rest";
    input::Hover(open, 30, 15);
    EXPECT_GT(inked(ZApliElement::GetApliThema1Cr()), 10) << "under the pointer";
    SaveGallery("Korvane_Notice_open_hover", notice->GetHWND());
    input::Leave(open);
    notice->OpenLbHidden(true);
    HWND close = notice->GetCloseButton()->GetHWND();
    input::HoverWhile(close, 20, 15, [&] {
        EXPECT_TRUE(AreaColour(close, RECT{1, 1, 5, 5}, app->GetDlgCloseOverCr()));
        SaveGallery("Korvane_Notice_close_hover", notice->GetHWND());
    });
}

// In the program's colours "開く" and the close mark read on their own ground in each
// state a user can meet: the text at 4.5:1 at least, as at rest the mark too; the mark on
// the close-hover ground, a shape, at 3:1; and so does the title.
TEST_F(StoreControls, TheNoticesOpenAndCloseReadInEveryState)
{
    ShowScreen();
    ZApliPopup* notice = SlideInNotice();
    ASSERT_TRUE(notice);
    notice->OpenLbHidden(false);
    SaveGallery("Korvane_Notice_at_rest", notice->GetHWND());
    for (const NoticeContrast& c : NoticeContrasts(notice))
        EXPECT_GE(c.contrast, !c.text && c.hovered ? 3.0 : 4.5) << c.state;
    // The program's name beside the icon, large and bold, in the text's selected colour:
    // 3:1 at least on the notice's ground.
    EXPECT_GE(Contrast(notice->GetFontable()->GetFontC()->GetSelectCr(), notice->GetBackGroundC()->GetDefCr()), 3.0)
        << "the title";
    notice->OpenLbHidden(true);
}

// The title bar's items clicked: maximise fills the work area and gives way to restore,
// which puts the window back; minimise asks the main window to minimise; the stop button,
// shown while an update runs, cancels it.
TEST_F(StoreControls, TheTitleBarsItemsAndStopButtonDoTheirJobsWhenClicked)
{
    Scenario scenario("hang");
    AddCodes({"0101"});
    ShowScreen();
    RECT before{}, work{}, now{};
    GetWindowRect(host.hwnd(), &before);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ClickWindow(static_cast<ZControl*>(titleBar->GetMaximumItem())->GetHWND());
    GetWindowRect(host.hwnd(), &now);
    EXPECT_TRUE(EqualRect(&now, &work)) << "maximised onto the work area";
    HWND restore = static_cast<ZControl*>(titleBar->GetRestoreItem())->GetHWND();
    EXPECT_TRUE(IsWindowVisible(restore));
    EXPECT_FALSE(IsWindowVisible(static_cast<ZControl*>(titleBar->GetMaximumItem())->GetHWND()));
    ClickWindow(restore);
    GetWindowRect(host.hwnd(), &now);
    EXPECT_TRUE(EqualRect(&now, &before)) << "restored";

    ASSERT_TRUE(Choose(kKinou, "データ更新"));
    HWND stop = static_cast<ZControl*>(titleBar->GetStopButton())->GetHWND();
    ASSERT_TRUE(PumpUntil([&] { return !scenario.Runs().empty() && IsWindowVisible(stop); }));
    ClickWindow(stop);
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(LogView().find("更新をキャンセルしました"), std::string::npos) << LogView();

    ClickWindow(static_cast<ZControl*>(titleBar->GetMinimumItem())->GetHWND());
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(host.hwnd()) != FALSE; }));
    ShowWindow(host.hwnd(), SW_RESTORE);
}
