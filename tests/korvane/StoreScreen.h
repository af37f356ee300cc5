// The store program's screen in a test host, as the start-up makes it: the title bar, the
// status bar and the main panel with its settings dialog, on a temporary profile (its
// kabuka.db, log and settings databases), with the update engine on the downloader
// stand-ins.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "KorvaneTestSupport.h"
#include "ProgramRun.h"
#include "TestWindows.h"
#include "ZLogEdit.h"
#include "ZStatusBar.h"
#include "model/StoreApliElement.h"
#include "model/StoreCodeList.h"
#include "model/StoreDb.h"
#include "ui/MainPanel.h"
#include "ui/StorePalette.h"
#include "ui/StoreTitleBar.h"

namespace storetest {

inline char* Text(const char* t) { return const_cast<char*>(t); }

inline std::string WindowTextOf(HWND h)
{
    const int n = GetWindowTextLengthA(h);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(h, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
}

class StoreScreen : public testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<StoreApliElement>();
        app->SetApliTitle("korvane");
        app->SetVersion("Ver0.0.1");  // the program sets its own at start-up; pages show it
        app->SetSetteiDbFilePath(dir.File("settei.db").c_str());
        snprintf(app->KabukaDbFolderPath, sizeof app->KabukaDbFolderPath, "%s", dir.Path().c_str());
        snprintf(app->UpdatingMarkerPath, sizeof app->UpdatingMarkerPath, "%s", dir.File("updating.txt").c_str());
        snprintf(app->DefaultCodeListCsvPath, sizeof app->DefaultCodeListCsvPath, "%s", dir.File("code_info.csv").c_str());
        snprintf(app->CodeListCsvPath, sizeof app->CodeListCsvPath, "%s", app->DefaultCodeListCsvPath);
        ASSERT_EQ(OpenKabukaDb(app->GetKabukaSqlElm(), dir.Path().c_str()), SQLITE_OK);
        app->SetLogFile(dir.File("log.zfc").c_str());
        ASSERT_EQ(SQL_Open(app->GetLogFile(), app->GetLogSqlElm()->GetDb()), SQLITE_OK);
        app->CreateLogDb();
        sqlite3* settei = nullptr;
        sqlite3_open(Utf8Of(app->GetSetteiDbFilePath()).c_str(), &settei);
        sqlite3_exec(settei, "CREATE TABLE koumokutb (koumoku TEXT primary key,value TEXT,sonota1 TEXT);", nullptr,
                     nullptr, nullptr);
        sqlite3_close(settei);
        snprintf(app->TimerSettings[kInitActiveCh], 260, "0");
        ApplyStorePalette(app.get());
        app->SetApliHWND(host.hwnd());
        // The program's own icon, read from Korvane.exe, as its start-up gives it to the
        // application object.
        programImage = LoadLibraryExA((ProductFolder() + "\\Korvane.exe").c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(programImage, nullptr);
        programIcon = static_cast<HICON>(LoadImageA(programImage, MAKEINTRESOURCEA(107), IMAGE_ICON, 24, 24, 0));
        app->SetApliIcon(programIcon);
    }
    // The title bar, the status bar and the main panel, as the start-up makes them.
    void ShowScreen()
    {
        titleBar = std::make_unique<TitleBar>(Text(""), 3, 3, 994, 38, app.get());
        titleBar->Show(host.hwnd(), 1);
        statusBar = std::make_unique<ZOperateStatusBar>(Text(""), 0, 0, 0, 22);
        panel = std::make_unique<MainPanel>(app.get());
        panel->SetStatusBar(statusBar.get());
        panel->SetStopButton(titleBar->GetStopButton());
        panel->SetTitleBar(titleBar.get());
        titleBar->SetListener(panel.get());
        panel->EngineConfig().downloaderFolder = StandinFolder();
        panel->EngineConfig().pauseMs = [] { return DWORD(0); };
        panel->EngineConfig().chartDbPath = dir.File("no-chart.db");
        panel->Show(host.hwnd(), 2);
        panel->Move(3, 41, 994, 656, 1);
        panel->InitPanel();
        PumpMessages();
    }
    void TearDown() override
    {
        if (panel) {
            panel->StopWork();
            if (panel->GetHWND()) DestroyWindow(panel->GetHWND());
            panel.reset();
        }
        if (titleBar && titleBar->GetHWND()) DestroyWindow(titleBar->GetHWND());
        titleBar.reset();
        statusBar.reset();
        PumpMessages();
        app.reset();
        if (programIcon) DestroyIcon(programIcon);
        if (programImage) FreeLibrary(programImage);
    }
    // The settings rows as "key=value " texts in key order.
    std::string SetteiRows()
    {
        sqlite3* settei = nullptr;
        sqlite3_open(Utf8Of(app->GetSetteiDbFilePath()).c_str(), &settei);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(settei, "SELECT koumoku||'='||value FROM koumokutb ORDER BY koumoku;", -1, &st, nullptr);
        std::string rows;
        while (sqlite3_step(st) == SQLITE_ROW)
            rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " ";
        sqlite3_finalize(st);
        sqlite3_close(settei);
        return rows;
    }
    void Command(int id) { SendMessageA(panel->GetHWND(), WM_COMMAND, static_cast<WPARAM>(id), 0); }
    // An export or deletion's command, then its end on the UI thread.
    void Operation(int id)
    {
        Command(id);
        EXPECT_TRUE(PumpUntil([this] { return !panel->DataOperationRunning(); }, 20000));
        PumpMessages();
    }
    std::string LogView() { return WindowTextOf(panel->GetHomePanel()->GetLogPanel()->GetLogEdit()->GetHWND()); }
    void AddCodes(std::initializer_list<const char*> codes)
    {
        for (const char* code : codes) {
            CodeElm* e = app->GetCodeList()->CreateCodeElm();
            e->SetCode(code);
            e->SetName("見本");
            e->SetMarket("見本");
            e->SetSymbol((std::string(code) + ".T").c_str());
        }
        ReplaceStockInfo(*app->GetKabukaSqlElm()->GetDb(), app->GetCodeList());
    }
    // Until the update has ended and everything it reported has arrived.
    bool WaitIdle(DWORD ms = 30000)
    {
        const bool ended = PumpUntil([this] { return panel->Engine() && !panel->UpdateRunning(); }, ms);
        PumpMessages();
        return ended && LogView().find("==== 更新結果 ====") != std::string::npos;
    }

    TestHost host{1000, 700};
    TempDir dir{"storescreen"};
    std::unique_ptr<StoreApliElement> app;
    std::unique_ptr<TitleBar> titleBar;
    std::unique_ptr<ZOperateStatusBar> statusBar;
    std::unique_ptr<MainPanel> panel;
    HMODULE programImage = nullptr;  // Korvane.exe's resources
    HICON programIcon = nullptr;     // owned
};


}  // namespace storetest

using storetest::StoreScreen;
