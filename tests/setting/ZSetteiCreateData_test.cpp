// The folder pages as real windows: the frame and path row in place, the folder chooser
// (answered through the modal seam) with a network drive stood in for by the seam of
// ZSetteiNetPath.h, and Save into a temporary settei.db, also when it cannot be opened.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <string>

#include "Caption.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "SetteiFixture.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSetteiCreateData.h"
#include "ZSetteiNetPath.h"

using namespace settei_test;

namespace {

// The chooser answers with `folder` (null: cancelled).
const char* chosenFolder = nullptr;
// The handler is a lambda without captures, so the answer travels through chosenFolder. Only the
// pointer is kept: the text must live until the last click that opens the chooser.
void AnswerChooser(const char* folder)
{
    chosenFolder = folder;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        // Any other modal call, such as a message box, gets IDOK, so the test does not wait for a
        // user.
        if (call->kind != ZMODAL_BROWSEFOLDER) return IDOK;
        // The result has the form SHBrowseForFolder gives: an item list allocated by the shell, or
        // null for a cancelled dialog.
        return chosenFolder ? reinterpret_cast<INT_PTR>(ILCreateFromPathA(chosenFolder)) : 0;
    });
}

// Drive C: stands for a mapped network drive whose share is \\server\share.
UINT RemoteC(const char* root) { return _stricmp(root, "C:\\") == 0 ? DRIVE_REMOTE : DRIVE_FIXED; }
// Skips the two characters of the drive and keeps the rest, so "C:\data" becomes
// "\\server\share\data".
DWORD ShareName(const char* path, char* out, DWORD size)
{
    snprintf(out, size, "\\\\server\\share%s", path + 2);
    return NO_ERROR;
}
// Fails without writing to the output buffer, so a caller has to fall back on the path it already
// had.
DWORD NoNetwork(const char*, char*, DWORD) { return ERROR_NO_NETWORK; }

// Installs a net seam for one test and puts the system's back at the end.
struct NetSeam {
    explicit NetSeam(ZSetteiNetApi api) { ZSetteiSetNetApi(api); }
    ~NetSeam() { ZSetteiSetNetApi({nullptr, nullptr}); }
};

// One folder page shown in its own host with its own settings file. app is declared before page
// because the page takes a pointer to app.apli, and members are destroyed in reverse order, so the
// page goes first.
template <class Page>
struct PageIn {
    App app;
    Shown<Page> page{Text("page"), 0, 0, 800, 500, &app.apli};
    PageIn()
    {
        ModalRecorder::Clear();
        page.Show(app.host, 3);
        MoveWindow(page.hwnd(), 0, 0, 800, 500, TRUE);
        PumpMessages();
        // Messages caused by showing and sizing the page are dropped, so the counts in a test
        // start from zero.
        app.host.clear();
    }
    // A test's TempDir is declared after this object and destroyed before it, which ends the text
    // chosenFolder points to. The answer therefore goes back to a plain IDOK here.
    ~PageIn() { ModalRecorder::Answer(IDOK); }
    // Counts the WM_COMMAND messages the host received with id 275 in the low word and this page's
    // window as sender. Comparing lParam keeps commands of other windows out of the count.
    int BrowseNotices() const
    {
        int n = 0;
        for (const HostMessage& m : app.host.received(WM_COMMAND))
            n += LOWORD(m.wParam) == 275 && m.lParam == reinterpret_cast<LPARAM>(page.hwnd());
        return n;
    }
};

}  // namespace

// A root always ends in a backslash, even where the input has none ("Z:" gives "Z:\"), and a
// relative path has an empty root. The last share name ends in a Shift-JIS character whose second
// byte is 0x5C, the code of a backslash, so a search byte by byte would cut the root in the wrong
// place.
TEST(ZSetteiNetPath, RootsOfDriveAndSharePaths)
{
    struct Case {
        const char* path;
        const char* root;
    } cases[] = {{"C:\\data\\x", "C:\\"},      {"Z:", "Z:\\"},
                 {"\\\\srv\\share\\a\\b", "\\\\srv\\share\\"}, {"\\\\srv\\share", "\\\\srv\\share\\"},
                 {"relative\\x", ""},          {"\\\\srv\\表\\a", "\\\\srv\\表\\"}};
    for (const Case& k : cases) {
        char root[MAX_PATH];
        ZSetteiPathRoot(k.path, root, sizeof root);
        EXPECT_STREQ(root, k.root) << k.path;
    }
}

// The stored name changes only if the drive is remote and the lookup succeeds. When either
// condition fails, the chosen path must come out unchanged.
TEST(ZSetteiNetPath, ARemoteFolderIsNamedByItsShareUnlessTheLookupFails)
{
    struct Case {
        const char* what;
        ZSetteiNetApi api;
        const char* chosen;
        const char* stored;
    } cases[] = {
        {"remote drive", {RemoteC, ShareName}, "C:\\data", "\\\\server\\share\\data"},
        {"remote drive, lookup fails", {RemoteC, NoNetwork}, "C:\\data", "C:\\data"},
        {"local drive", {RemoteC, ShareName}, "D:\\data", "D:\\data"},
    };
    for (const Case& k : cases) {
        // Constructed inside the loop, so the system's functions are back before the next case
        // installs its own pair.
        NetSeam seam(k.api);
        char out[1024];
        ZSetteiResolveFolder(k.chosen, out, sizeof out);
        EXPECT_STREQ(out, k.stored) << k.what;
    }
}

TEST(ZSetteiCreateData, TheFrameAndPathRowSitWhereTheUserLooks)
{
    PageIn<ZSetteiCreateData> t;
    ZSetteiCreateData& p = *t.page;
    ZPanelLabelElement* path = p.GetCreateDataFolderPathLb();
    ZPanelButtonElement* button = p.GetSansyoButton();
    EXPECT_EQ(path->GetWidth(), 400);
    EXPECT_EQ(button->GetRight(), path->GetRight());
    EXPECT_EQ(button->GetTop(), path->GetBottom() + 5);
    EXPECT_EQ(CaptionOf(*button), "参照");
    // The view ends 10 pixels beyond the path label on the right and, in the next check, 10 below
    // the button, so the scrollable area follows the row's geometry.
    EXPECT_EQ(p.GetViewWidth(), path->GetRight() + 10);
    EXPECT_EQ(p.GetViewHeight(), button->GetBottom() + 10);
    // A label that belongs to no page: DrawSetsumeiLb fills in whatever label it is given.
    ZPanelLabelElement desc;
    p.DrawSetsumeiLb(&desc);
    EXPECT_EQ(CaptionOf(desc),
              "データの作成先フォルダーを選択します。ここで選択されたフォルダーの直下にデータを作成します。");
}

TEST(ZSetteiCreateData, BrowseShowsTheChosenFolderByItsShareNameAndTellsTheParent)
{
    PageIn<ZSetteiCreateData> t;
    TempDir folder("zsetting-chosen");
    NetSeam seam({RemoteC, ShareName});
    ZPanelLabelElement* path = t.page->GetCreateDataFolderPathLb();
    // A known starting caption lets the cancelled round show that the old path survives, not
    // merely that the label is empty.
    path->SetInitCaption("D:\\before");

    AnswerChooser(nullptr);
    Click(*t.page, t.page->GetSansyoButton());
    EXPECT_EQ(CaptionOf(*path), "D:\\before") << "a cancelled chooser changes nothing";
    EXPECT_EQ(t.BrowseNotices(), 0);

    AnswerChooser(folder.Path().c_str());
    Click(*t.page, t.page->GetSansyoButton());
    std::string expected = folder.Path();
    // The expected text depends on where the temporary folder lies. On C: a path such as
    // "C:\Temp\x" must show as "\\server\share\Temp\x"; on another drive RemoteC reports a fixed
    // disk and the path stays as it is.
    if (_strnicmp(expected.c_str(), "C:", 2) == 0) expected = "\\\\server\\share" + expected.substr(2);
    EXPECT_EQ(CaptionOf(*path), expected);
    // One notice after two clicks: the cancelled round sent none.
    EXPECT_EQ(t.BrowseNotices(), 1);
    auto calls = ModalRecorder::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, ZMODAL_BROWSEFOLDER);
    // The page's own window has to own the chooser, because a modal dialog disables its owner
    // while it is open.
    EXPECT_EQ(calls.back().owner, t.page.hwnd());
}

TEST(ZSetteiCreateData, SaveWritesTheKeyAndReportsIt)
{
    PageIn<ZSetteiCreateData> t;
    // SetCaption counts as an edit, as the failure test below shows with IsUpdate() at 1, so the 0
    // after Update comes from the save.
    t.page->GetCreateDataFolderPathLb()->SetCaption("D:\\データ");
    t.page->Update();
    EXPECT_EQ(t.app.db.Koumoku("CreateDataPath"), "D:\\データ");
    EXPECT_EQ(t.app.Status(), "データーの作成先を\"D:\\データ\"に設定しました。");
    EXPECT_EQ(t.page->GetCreateDataFolderPathLb()->IsUpdate(), 0) << "saved: no longer an edit";
}

// Each folder page, with a settings file that cannot be opened (its folder is missing)
// and with one that has no koumokutb: the failure is told and nothing counts as saved.
TEST(ZSetteiFolderPages, AFailedSaveIsToldAndNotShownAsSaved)
{
    struct Case {
        const char* what;
        bool missingFile;
    } cases[] = {{"unopenable", true}, {"no koumokutb", false}};
    for (const Case& k : cases) {
        // Each page gets its own App, and with it its own database and status bar, so a message or
        // a row cannot come from another page's save.
        PageIn<ZSetteiCreateData> data;
        PageIn<ZSetteiMasterDrive> master;
        PageIn<ZSetteiCreateData2> both;
        for (App* app : {&data.app, &master.app, &both.app}) {
            if (k.missingFile) {
                // SQLite creates a missing file when it opens one but not a missing folder, so
                // only a path inside an absent folder makes the open itself fail.
                std::string gone = app->db.Folder() + "\\missing\\settei.db";
                app->apli.SetSetteiDbFilePath(gone.c_str());
            } else {
                // Here the file opens and the statements fail. Both tables go, because the three
                // pages differ in which of them they write.
                app->db.Exec("DROP TABLE koumokutb;");
                app->db.Exec("DROP TABLE masterfolder;");
            }
            // Gives the application a known path that differs from the one typed below, so a
            // failed save that still changed it would show.
            app->apli.SetMasterFolderPath("C:\\master");
        }
        data.page->GetCreateDataFolderPathLb()->SetCaption("D:\\new");
        master.page->GetMasterFolderPathLb()->SetCaption("D:\\new");
        both.page->GetMasterFolderPathLb()->SetCaption("D:\\new");
        data.page->Update();
        master.page->Update();
        both.page->Update();
        for (App* app : {&data.app, &master.app, &both.app}) {
            std::string status = app->Status();
            // The wording of a failure is left open. The message must not be either success text,
            // and it must not be empty, since silence would hide the failure from the user.
            EXPECT_EQ(status.find("設定しました"), std::string::npos) << k.what << ": " << status;
            EXPECT_NE(status, "保存しました。") << k.what;
            EXPECT_FALSE(status.empty()) << k.what;
            EXPECT_STREQ(app->apli.GetMasterFolderPath(), "C:\\master") << k.what;
        }
        EXPECT_EQ(data.page->GetCreateDataFolderPathLb()->IsUpdate(), 1) << k.what << ": still an edit";
        EXPECT_EQ(master.page->GetMasterFolderPathLb()->IsUpdate(), 1) << k.what;
    }
}

TEST(ZSetteiMasterDrive, SaveWritesMasterFolderRowOneAndTheApplicationsPath)
{
    PageIn<ZSetteiMasterDrive> t;
    Shown<ZPanelX> listener(Text(""), 0, 0, 1, 1);
    listener.Show(t.app.host, 50);
    t.page->SetListener(listener.get());
    t.page->GetMasterFolderPathLb()->SetCaption("\\\\server\\マスター");
    // Drops what came before the save, so the 204 counted below can only come from Update.
    t.app.host.clear();
    t.page->Update();
    EXPECT_EQ(t.app.db.MasterFolder(), "\\\\server\\マスター");
    EXPECT_STREQ(t.app.apli.GetMasterFolderPath(), "\\\\server\\マスター");
    EXPECT_EQ(t.app.Status(), "マスターフォルダーを\"\\\\server\\マスター\"に設定しました。");
    int inited = 0;
    // Compares the whole wParam, so the high word has to be zero too. The comparison adds 1 for a
    // match and 0 otherwise.
    for (const HostMessage& m : t.app.host.received(WM_COMMAND)) inited += m.wParam == 204;
    EXPECT_EQ(inited, 1) << "the page initialises itself again";
}

TEST(ZSetteiCreateData2, SaveWritesBothFoldersAndBrowseFollowsTheButtonPressed)
{
    PageIn<ZSetteiCreateData2> t;
    TempDir folder("zsetting-chosen2");
    AnswerChooser(folder.Path().c_str());
    // No NetSeam is installed here, so the system's own lookup runs and the temporary folder has
    // to come back under its own path.
    Click(*t.page, t.page->GetMasterSansyoButton());
    EXPECT_EQ(CaptionOf(*t.page->GetMasterFolderPathLb()), folder.Path());
    // The other path label stays empty, which shows that the page tells its two browse buttons
    // apart.
    EXPECT_EQ(CaptionOf(*t.page->GetCreateDataFolderPathLb()), "");

    // Sends the browse command with a label as its source. The count stays at the 1 left by the
    // click above, so the page checks the sender and not just the id.
    SendMessageA(t.page.hwnd(), WM_COMMAND, 275, reinterpret_cast<LPARAM>(t.page->GetMasterFolderPathLb()));
    EXPECT_EQ(t.BrowseNotices(), 1) << "275 from anything but its buttons is ignored";

    t.page->GetCreateDataFolderPathLb()->SetCaption("D:\\data");
    t.page->Update();
    EXPECT_EQ(t.app.db.Koumoku("CreateDataPath"), "D:\\data");
    // The master path came from the chooser and the data path from SetCaption; a single Update has
    // to store both.
    EXPECT_EQ(t.app.db.MasterFolder(), folder.Path());
    EXPECT_EQ(std::string(t.app.apli.GetMasterFolderPath()), folder.Path());
    EXPECT_EQ(t.app.Status(), "保存しました。");
}

TEST(ZSetteiFolderPagesGallery, EachFolderPageWithItsPaths)
{
    PageIn<ZSetteiCreateData> data;
    // SetInitCaption places the text without going through an edit, so the picture shows the page
    // as it looks with stored values.
    data.page->GetCreateDataFolderPathLb()->SetInitCaption("D:\\データ");
    PageIn<ZSetteiCreateData2> both;
    both.page->GetCreateDataFolderPathLb()->SetInitCaption("D:\\データ");
    both.page->GetMasterFolderPathLb()->SetInitCaption("\\\\server\\share\\マスター");
    PageIn<ZSetteiMasterDrive> master;
    master.page->GetMasterFolderPathLb()->SetInitCaption("\\\\server\\share\\マスター");
    struct Shot {
        const char* name;
        ZCanpusPanelX* page;
    } shots[] = {{"ZSetteiCreateData", data.page.get()},
                 {"ZSetteiCreateData2", both.page.get()},
                 {"ZSetteiMasterDrive", master.page.get()}};
    for (const Shot& s : shots) {
        // Sent and not posted, so the page has handled the size message before its picture is
        // taken.
        SendMessageA(s.page->GetHWND(), WM_SIZE, 0, 0);
        EXPECT_TRUE(SaveGallery(s.name, s.page->GetHWND())) << s.name;
    }
}
