// The main panel's document commands and the reload of the code lists: a save-as that
// may name a new file, an open that fails (no file, or a file the document thread cannot
// read) keeping everything as it was, the shade over the charts while an open reads, the
// recent documents, and the reload keeping the codes' splits and favourites.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include "FixedClock.h"
#include "ModalRecorder.h"
#include "ShadowPanel.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "app/ChartStartup.h"
#include "app/MainPanel.h"
#include "model/ChartDocument.h"
#include "model/CodeList.h"
#include "model/GraphDraw.h"
#include "ui/StatusBar.h"
#include "view/DrawnHomePanel.h"
#include "view/GraphPanel.h"
#include "view/GraphPlotAreaPanel.h"

namespace {
char g_empty[] = "";

struct FilesInHost {
    TempDir dir{"vkfiles"};
    TestHost host{700, 400};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd());
    Shown<MainPanel> panel{g_empty, 0, 0, 0, 0, apli.get()};
    FilesInHost()
    {
        apli->SetFileOpenHisDbPath(dir.File("fileopenhis.db").c_str());
        apli->SetTempFolder(dir.Path().c_str());
        panel.Show(host, 1);
        ReadRecentFiles(apli.get());
    }
    // A chart document without objects.
    std::string Document(const std::string& name)
    {
        const std::string path = dir.File(name);
        ChartDocumentContent content;
        EXPECT_TRUE(NewChartDocument(path.c_str(), &content, nullptr));
        return path;
    }
    // Opens as the file menu does and lets the document thread finish.
    void Open(const std::string& path)
    {
        panel->OpenChartFile(path.c_str());
        DrawnHomePanel* home = DrawnHomePanel::Current();
        ASSERT_NE(home, nullptr);
        home->Worker().Wait();
        PumpMessages();
        home->ApplyDocumentResults();
    }
};
}  // namespace

TEST(MainPanelFiles, SaveAsMayNameANewFile)
{
    FilesInHost t;
    CodeElm* code = t.apli->GetCodeList()->CreateCodeElm();
    t.apli->SetCurrentCode(code);
    DWORD flags = 0;
    const std::string target = t.dir.File("新しい.vkrt");
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_SAVEFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        flags = ofn->Flags;
        lstrcpyA(ofn->lpstrFile, target.c_str());
        return TRUE;
    });
    t.panel->SaveChartFile();  // untitled: save as
    EXPECT_FALSE(flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(flags & OFN_OVERWRITEPROMPT);
    EXPECT_STREQ(t.apli->GetHensyuFile(), target.c_str());
    EXPECT_STREQ(t.apli->GetTempFile(), "新しい.vkrt");
    EXPECT_STREQ(t.apli->GetHozonFolder(), t.dir.Path().c_str());
    EXPECT_STREQ(t.panel->GetStatusBar()->GetFileText(), target.c_str());
}

TEST(MainPanelFiles, AFailedOpenKeepsTitlePathsStatusAndRecentList)
{
    FilesInHost t;
    const std::string good = t.Document("a.vkrt");
    t.Open(good);
    ASSERT_EQ(t.apli->GetRecentFileList().size(), 1u);
    const std::string broken = t.dir.File("壊れた.vkrt");
    WriteWholeFile(broken, "no chart document, only text\r\n");
    for (const std::string& failing : {t.dir.File("gone.vkrt"), broken}) {
        ModalRecorder::Clear();
        t.Open(failing);
        EXPECT_STREQ(t.apli->GetHensyuFile(), good.c_str()) << failing;
        EXPECT_STREQ(t.apli->GetChartDocPath(), good.c_str());
        EXPECT_STREQ(t.apli->GetTempFile(), "a.vkrt");
        EXPECT_STREQ(t.panel->GetStatusBar()->GetFileText(), good.c_str());
        EXPECT_EQ(t.apli->GetRecentFileList().size(), 1u);
        ASSERT_FALSE(ModalRecorder::Calls().empty());
        EXPECT_EQ(ModalRecorder::Calls().back().kind, ZMODAL_MESSAGEBOX);
        EXPECT_NE(ModalRecorder::Calls().back().text.find("を開けませんでした。"), std::string::npos);
    }
}

// While an open reads, the document on screen takes no edit that the read would replace:
// the main window lies under the shade with its spinner, and the keys go from the chart
// to the panel. The shade goes once the read is applied, the file opened or not, before
// the box that says why it was not.
TEST(MainPanelFiles, AnOpenShadesTheChartsUntilItsReadIsApplied)
{
    FilesInHost t;
    HWND shade = t.apli->GetShadowPanel()->GetHWND();
    ASSERT_NE(shade, nullptr);
    ShowWindow(shade, SW_HIDE);
    const std::string good = t.Document("a.vkrt"), broken = t.dir.File("壊れた.vkrt");
    WriteWholeFile(broken, "no chart document, only text\r\n");
    DrawnHomePanel* home = DrawnHomePanel::Current();
    ASSERT_NE(home, nullptr);
    HWND plot = home->GetGraph(0)->GetPlotArea()->GetHWND();
    ASSERT_NE(plot, nullptr);
    for (const std::string& path : {good, broken}) {
        SCOPED_TRACE(path);
        SetFocus(plot);
        ASSERT_EQ(GetFocus(), plot);
        std::vector<bool> shadedAtBox;
        ModalRecorder::Handler([&](ZModalCall*) -> INT_PTR {
            shadedAtBox.push_back(IsWindowVisible(shade) != FALSE);
            return IDOK;
        });
        t.panel->OpenChartFile(path.c_str());
        EXPECT_TRUE(IsWindowVisible(shade)) << "shaded while the file is read";
        EXPECT_EQ(GetFocus(), t.panel.hwnd()) << "the keys go from the chart";
        home->Worker().Wait();
        PumpMessages();
        home->ApplyDocumentResults();
        EXPECT_FALSE(IsWindowVisible(shade)) << "the read applied";
        EXPECT_EQ(shadedAtBox, std::vector<bool>(path == broken ? 1 : 0, false));
        ModalRecorder::Handler(nullptr);
    }
    EXPECT_STREQ(t.apli->GetHensyuFile(), good.c_str());
}

// A close while an open reads (the system's close, the end of the session): the read is
// waited for and applied, and the question is about the document then on screen. Read,
// the new document has nothing to ask about; not read, the one shown still holds the step
// the user kept, and the close asks about it.
TEST(MainPanelFiles, ACloseWhileAnOpenReadsAsksAboutTheDocumentItLeavesOnScreen)
{
    FilesInHost t;
    DrawnHomePanel* home = DrawnHomePanel::Current();
    ASSERT_NE(home, nullptr);
    t.Open(t.Document("a.vkrt"));
    const std::string broken = t.dir.File("壊れた.vkrt");
    WriteWholeFile(broken, "no chart document, only text\r\n");
    GraphDrawList placing;
    TextElm* text = AddTextElm(&placing);
    text->id = 1;
    text->SetDate("2024-03-01");
    const struct {
        std::string open, shownAfter;
        std::vector<std::string> boxes;  // at the close, in turn
        bool goesOn;
    } cases[] = {
        {t.Document("b.vkrt"), "b.vkrt", {}, true},
        {broken, "b.vkrt", {broken + "を開けませんでした。\nチャートのファイルではありません。", "「b.vkrt」の変更を保存しますか？"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        home->RecordObject("d", text);
        ASSERT_TRUE(home->DocumentChanged());
        ModalRecorder::Clear();
        ModalRecorder::Answer(IDNO);  // the step is not saved: the open goes on
        t.panel->OpenChartFile(c.open.c_str());
        ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
        ModalRecorder::Clear();
        ModalRecorder::Answer(IDCANCEL);
        EXPECT_EQ(t.panel->ConfirmDocumentClose(), c.goesOn);
        std::vector<std::string> boxes;
        for (const RecordedModal& m : ModalRecorder::Calls()) boxes.push_back(m.text);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_STREQ(t.apli->GetTempFile(), c.shownAfter.c_str());
        EXPECT_FALSE(IsWindowVisible(t.apli->GetShadowPanel()->GetHWND())) << "the read applied";
    }
    ModalRecorder::Clear();
}

TEST(MainPanelFiles, ANewDocumentThatCannotBeMadeChangesNothing)
{
    FilesInHost t;
    const std::string good = t.Document("a.vkrt");
    t.Open(good);
    DrawnHomePanel* home = DrawnHomePanel::Current();
    ASSERT_NE(home, nullptr);
    GraphDrawList placing;
    TextElm* text = AddTextElm(&placing);
    text->id = 1;
    text->SetDate("2024-03-01");
    home->RecordObject("d", text);
    ASSERT_EQ(home->GetUpdNum(), 1);
    // The untitled document's file is held by another program that shares nothing.
    const std::string untitled = t.dir.File("無題.vkrt");
    WriteWholeFile(untitled, "");
    HANDLE hold = CreateFileA(untitled.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hold, INVALID_HANDLE_VALUE);
    ModalRecorder::Clear();
    ModalRecorder::Answer(IDNO);  // the step is not saved
    t.panel->NewChartDocument();
    CloseHandle(hold);
    EXPECT_STREQ(t.apli->GetHensyuFile(), good.c_str());
    EXPECT_STREQ(t.apli->GetChartDocPath(), good.c_str());
    EXPECT_STREQ(t.apli->GetTempFile(), "a.vkrt");
    EXPECT_EQ(home->GetUpdNum(), 1) << "the step stays: the objects are the document's own";
    EXPECT_EQ(home->GetMaxUpdNum(), 1);
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "「a.vkrt」の変更を保存しますか？");
    EXPECT_EQ(calls[1].text, "新しいファイルを作成できませんでした。");
    ModalRecorder::Clear();
}

TEST(MainPanelFiles, SixDocumentsLeaveTheLastFiveNewestFirst)
{
    FilesInHost t;
    for (int i = 1; i <= 6; ++i) {
        const std::string path = t.Document("doc" + std::to_string(i) + ".vkrt");
        FixedClock clock(2025, 6, 1, 9, 0, i);  // a second apart: the list orders by the second
        t.Open(path);
    }
    const auto& recent = t.apli->GetRecentFileList();
    ASSERT_EQ(recent.size(), 5u);
    EXPECT_EQ(recent.front(), t.dir.File("doc6.vkrt"));
    EXPECT_EQ(recent.back(), t.dir.File("doc2.vkrt"));
}

TEST(MainPanelFiles, ReloadingTheCodeListsKeepsSplitsAndFavourites)
{
    FilesInHost t;
    const std::string codes = t.dir.File("code_info.csv");
    WriteWholeFile(codes, "1301,極洋,水産,東証\r\n7203,トヨタ自動車,輸送用機器,東証\r\n");
    WriteWholeFile(t.dir.File("bunkatsudata.csv"), "2021-09-29,7203,5\r\n");
    t.apli->SetCodeListCsvPath(codes.c_str());
    t.apli->SetBunkatsuCsvPath(t.dir.File("bunkatsudata.csv").c_str());
    ReloadCodeLists(t.apli.get());
    auto* toyota = static_cast<CodeElm*>(t.apli->GetCodeList()->GetIndexElement(2));
    ASSERT_NE(toyota, nullptr);
    toyota->isFavorite(1);
    t.apli->SetCurrentCode(toyota);
    SendMessageA(t.panel.hwnd(), WM_COMMAND, 155, 0);
    auto* first = static_cast<CodeElm*>(t.apli->GetCodeList()->GetFirstElement());
    EXPECT_EQ(t.apli->GetCurrentCode(), first) << "the first code becomes current";
    auto* again = static_cast<CodeElm*>(t.apli->GetCodeList()->GetIndexElement(2));
    EXPECT_EQ(again->isFavorite(), 1);
    EXPECT_EQ(again->GetBunkatsuList()->GetCount(), 1);
}
