/*
 * Exercises the open and save file dialogs in two ways, then an extension check and a wait that
 * keeps messages flowing. With Chooser, a handler at the modal hook takes the place of the dialog,
 * so the tests can see the OPENFILENAMEA it receives and choose the answer. With SystemDialogUser
 * the real dialog runs on a TestHost window and is operated while the call blocks. Both ways check
 * that a path is returned only if it fits the caller's buffer with its terminator.
 */
#include <windows.h>
#include <commdlg.h>
#include <commctrl.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ModalRecorder.h"
#include "SystemDialogUser.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZFileDialog.h"

namespace {
// Stands in for the system's dialog at the framework's modal hook: keeps what the code
// hands over there and answers with `path` as the system's dialog would.
struct Chooser {
    // The handler keeps `this`, so the object has to stay alive and in place while a dialog call
    // can reach it. A newly built Chooser takes over from the one before.
    explicit Chooser(std::string path) : chosen(std::move(path))
    {
        ModalRecorder::Handler([this](ZModalCall* call) -> INT_PTR {
            auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
            kind = call->kind;
            filterIndex = ofn->nFilterIndex;
            title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
            // The filter list is a run of strings, name and pattern in turn, closed by an empty
            // string. An empty name in the middle would therefore end the walk early.
            for (const char* p = ofn->lpstrFilter; p && *p; p += std::strlen(p) + 1) filters.push_back(p);
            if (chosen.empty()) return 0;  // cancelled
            // As the system's dialogs do: a path that does not fit the buffer is no
            // answer (the dialog fails with FNERR_BUFFERTOOSMALL), never a cut path.
            if (chosen.size() + 1 > ofn->nMaxFile) {
                // The real dialog leaves the needed size in the first two bytes of the buffer on
                // this failure. Writing a value there makes sure the code under test clears it and
                // does not pass it on as text.
                if (ofn->nMaxFile >= 2) *reinterpret_cast<WORD*>(ofn->lpstrFile) = 0x00FF;
                return 0;
            }
            std::memcpy(ofn->lpstrFile, chosen.c_str(), chosen.size() + 1);
            return 1;
        });
    }
    std::string chosen;
    ZModalKind kind{};
    DWORD filterIndex = 0;
    std::string title;
    std::vector<std::string> filters;
};

// The middle entry has neither name nor pattern, to check that it keeps its place: the types after
// it must not move up.
const FileFilterT kFilters[] = {{"CSV", "*.csv"}, {nullptr, nullptr}, {"Text", "*.txt"}};

}  // namespace

TEST(FileDialog, SaveAddsTheDefaultExtension)
{
    // Only a dot in the last path part counts as an extension, so "C:\a.b\data" still gets ".csv".
    // The size cases sit on the edge: "C:\d\x.csv" is 10 characters and needs 11 bytes. With 10
    // the call returns false and the buffer holds the path without the extension, so the return
    // value has to be checked.
    struct Case {
        const char* chosen;
        size_t size;
        bool ok;
        const char* want;
    } cases[] = {
        {"C:\\out\\data", 260, true, "C:\\out\\data.csv"},
        {"C:\\out\\data.txt", 260, true, "C:\\out\\data.txt"},
        {"C:\\out\\data.", 260, true, "C:\\out\\data..csv"},
        {"C:\\a.b\\data", 260, true, "C:\\a.b\\data.csv"},
        {"C:/a.b/data", 260, true, "C:/a.b/data.csv"},
        {"C:\\d\\x", 11, true, "C:\\d\\x.csv"},
        {"C:\\d\\x", 10, false, "C:\\d\\x"},
        {"", 260, false, ""},
    };
    for (const Case& c : cases) {
        Chooser chooser(c.chosen);
        char out[260] = "junk";
        bool ok = ShowSaveFileDialog_T(nullptr, "保存", nullptr, kFilters, 3, 1, "csv", 0, out, c.size);
        EXPECT_EQ(ok, c.ok) << c.chosen;
        EXPECT_STREQ(out, c.want) << c.chosen;
        EXPECT_EQ(chooser.kind, ZMODAL_SAVEFILE);
        EXPECT_EQ(chooser.title, "保存");
    }
}

TEST(FileDialog, AHookIsHandedTheFiltersAndTheirDefault)
{
    // A hook gets the types as an OPENFILENAMEA list, where an empty name would end the
    // list: a type without a name goes by its pattern there.
    struct Case {
        // The default type counts from 1. Both 0 and 4, outside the three types, fall back to the
        // first.
        unsigned index;
        DWORD want;
    } cases[] = {{0, 1}, {1, 1}, {3, 3}, {4, 1}};
    for (const Case& c : cases) {
        Chooser chooser("C:\\in\\a.csv");
        char out[260];
        EXPECT_TRUE(ShowOpenFileDialog_T(nullptr, "開く", "C:\\", kFilters, 3, c.index, nullptr, 0, out,
                                         sizeof out));
        EXPECT_STREQ(out, "C:\\in\\a.csv");
        EXPECT_EQ(chooser.kind, ZMODAL_OPENFILE);
        EXPECT_EQ(chooser.filterIndex, c.want) << c.index;
        std::vector<std::string> want = {"CSV", "*.csv", "*.*", "*.*", "Text", "*.txt"};
        EXPECT_EQ(chooser.filters, want);
    }
}

TEST(FileDialog, CancelAndBadBuffers)
{
    // An empty path makes the handler answer as if cancelled, and the "junk" in the buffer must
    // then give way to an empty text.
    Chooser cancel("");
    char out[16] = "junk";
    EXPECT_FALSE(ShowOpenFileDialog_T(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, out, sizeof out));
    EXPECT_STREQ(out, "");
    // A null buffer or a size of 0 leaves no room even for a terminator, so the call must fail
    // without writing.
    EXPECT_FALSE(ShowOpenFileDialog_T(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, nullptr, 16));
    EXPECT_FALSE(ShowOpenFileDialog_T(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, out, 0));
    // A dialog that fails for want of room leaves nothing of its answer behind.
    Chooser tooLong("C:\\a\\very\\long\\path\\name.csv");
    std::strcpy(out, "junk");
    // The path is longer than the 8 bytes offered, so the handler leaves its two size bytes in the
    // buffer; the empty text below shows that they were cleared.
    EXPECT_FALSE(ShowOpenFileDialog_T(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, out, 8));
    EXPECT_STREQ(out, "");
}

TEST(FileDialog, TheSystemDialogShowsTheFileTypesItIsGiven)
{
    // What the user sees is what the code hands over: every type by its name, a type
    // without a name as an empty entry, and the default type chosen.
    const FileFilterT types[] = {{"CSVファイル", "*.csv"}, {nullptr, nullptr}, {"テキスト", "*.txt"}};
    // The default type counts from 1 and the shown index from 0: type 3 appears as 2, and 0 or 4
    // as the first entry. Type 2 has no name but can still be chosen.
    struct Case {
        bool save;
        unsigned defaultType;
        int shown;  // 0-based
    } cases[] = {{false, 0, 0}, {false, 3, 2}, {false, 4, 0}, {true, 2, 1}};
    for (const Case& c : cases) {
        TestHost host;
        SystemDialogUser user;
        // The user and the dialog are given the same title, and it differs between open and save.
        user.title = c.save ? "保存テスト" : "開くテスト";
        char out[260] = "junk";
        bool ok = user.Run([&] {
            // The conditional works only while both functions have the same signature; a parameter
            // added to one must be added to the other.
            auto show = c.save ? ShowSaveFileDialog_T : ShowOpenFileDialog_T;
            return show(host.hwnd(), user.title.c_str(), nullptr, types, 3, c.defaultType, nullptr, 0,
                        out, sizeof out);
        });
        // The checks below read what was noted from the dialog, so they mean nothing unless it was
        // seen.
        ASSERT_TRUE(user.seen) << user.title;
        EXPECT_EQ(user.types, (std::vector<std::string>{"CSVファイル", "", "テキスト"})) << c.defaultType;
        EXPECT_EQ(user.typeIndex, c.shown) << c.defaultType;
        EXPECT_FALSE(ok);  // cancelled
        EXPECT_STREQ(out, "");
    }
}

TEST(FileDialog, TheSystemDialogTakesTheOptionsItIsGiven)
{
    // FOS_ALLOWMULTISELECT reaches the system dialog: its file list allows more than one
    // selection only then.
    for (unsigned long options : {0ul, static_cast<unsigned long>(FOS_ALLOWMULTISELECT)}) {
        TestHost host;
        SystemDialogUser user;
        user.title = "開くテスト";
        char out[260];
        user.Run([&] {
            return ShowOpenFileDialog_T(host.hwnd(), user.title.c_str(), nullptr, kFilters, 3, 1, nullptr,
                                        options, out, sizeof out);
        });
        ASSERT_TRUE(user.seen);
        EXPECT_EQ(user.singleSelection, options == 0) << options;
    }
}

TEST(FileDialog, TheChosenPathComesBackWholeOrNotAtAll)
{
    TempDir dir("filedialog");
    std::string file = dir.File("chosen.csv");
    ASSERT_TRUE(WriteWholeFile(file, "a,b\r\n"));
    // The length leaves out the terminator, so a buffer of len + 1 just holds the path and one of
    // len is a byte short.
    const size_t len = file.size();
    struct Case {
        const char* what;
        std::string typed;
        const char* folder;
        size_t size;
        bool ok;
    } cases[] = {
        {"full path", file, nullptr, 260, true},
        {"a name in the initial folder", "chosen.csv", dir.Path().c_str(), 260, true},
        {"exactly fits", file, nullptr, len + 1, true},
        {"one byte short", file, nullptr, len, false},  // never a cut path
        {"far too long", file, nullptr, 8, false},
    };
    for (const Case& c : cases) {
        TestHost host;
        SystemDialogUser user;
        user.title = "開くテスト";
        user.name = c.typed;
        char out[260] = "junk";
        bool ok = user.Run([&] {
            return ShowOpenFileDialog_T(host.hwnd(), user.title.c_str(), c.folder, kFilters, 3, 1, nullptr, 0,
                                        out, c.size);
        });
        ASSERT_TRUE(user.seen) << c.what;
        EXPECT_FALSE(user.refused) << c.what;
        EXPECT_EQ(ok, c.ok) << c.what;
        // A bare name typed in the initial folder must come back as the full path, hence the
        // comparison with file and not with c.typed.
        EXPECT_EQ(std::string(out), c.ok ? file : "") << c.what;
    }
}

TEST(FileDialog, APathShiftJisCannotHoldIsNoAnswer)
{
    // é has no Shift-JIS character: a converted path would name another file (cafe.csv)
    // or none.
    TempDir dir("filedialog");
    const std::wstring folder = WideOf(dir.Path());
    std::wstring file = folder + L"\\caf\u00e9.csv";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    // With cafe.csv in place, a conversion that turns é into e would name an existing file and
    // look like a success. Only an empty answer passes.
    ASSERT_TRUE(WriteWholeFile(dir.File("cafe.csv"), "x"));
    TestHost host;
    SystemDialogUser user;
    user.title = "開くテスト";
    user.wideName = file;
    char out[260] = "junk";
    bool ok = user.Run([&] {
        return ShowOpenFileDialog_T(host.hwnd(), user.title.c_str(), nullptr, kFilters, 3, 1, nullptr, 0, out,
                                    sizeof out);
    });
    ASSERT_TRUE(user.seen);
    EXPECT_FALSE(user.refused);
    EXPECT_FALSE(ok);
    EXPECT_STREQ(out, "");
}

TEST(FileDialog, TheSystemSaveDialogAddsTheDefaultExtension)
{
    TempDir dir("filedialog");
    std::string want = dir.File("report.csv");
    struct Case {
        size_t size;
        bool ok;
    } cases[] = {{260, true}, {want.size() + 1, true}, {want.size(), false}};
    // The extension counts towards the size: the buffer must hold report.csv with its folder and
    // terminator. One byte less gives an empty text here, unlike the hook case above, where the
    // bare path stays.
    for (const Case& c : cases) {
        TestHost host;
        SystemDialogUser user;
        user.title = "保存テスト";
        user.name = "report";
        char out[260] = "junk";
        bool ok = user.Run([&] {
            return ShowSaveFileDialog_T(host.hwnd(), user.title.c_str(), dir.Path().c_str(), kFilters, 3, 1,
                                        "csv", 0, out, c.size);
        });
        ASSERT_TRUE(user.seen) << c.size;
        EXPECT_FALSE(user.refused) << c.size;
        EXPECT_EQ(ok, c.ok) << c.size;
        EXPECT_EQ(std::string(out), c.ok ? want : "") << c.size;
    }
}

TEST(FileDialog, TheSystemDialogOpensAndCanBeCancelled)
{
    // Without the recorder the real dialog runs; a watcher closes it as a user would.
    TestHost host;
    // Both flags are shared between this thread, which the dialog blocks, and the watcher, so they
    // are atomic.
    std::atomic<bool> seen{false};
    std::atomic<bool> stop{false};
    std::thread watcher([&] {
        // The watcher looks every 50 ms, at most 400 times, so it gives up after about 20 seconds.
        // It goes on posting until told to stop, in case the dialog was not yet ready for the
        // first messages.
        for (int i = 0; i < 400 && !stop; ++i) {
            HWND dlg = FindWindowA(nullptr, "開くテスト");
            if (dlg) {
                seen = true;
                PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
                PostMessageA(dlg, WM_CLOSE, 0, 0);
            }
            Sleep(50);
        }
    });
    // Clearing the hook returns the previous one, which has to be put back after the call, or
    // later tests would open real dialogs.
    ZModalHookProc recorder = ZSetModalHook(nullptr);
    char out[260] = "junk";
    bool ok = ShowOpenFileDialog_T(host.hwnd(), "開くテスト", nullptr, kFilters, 3, 1, nullptr, 0, out,
                                   sizeof out);
    ZSetModalHook(recorder);
    // Set before the join; otherwise the join would wait until the watcher has used up its rounds.
    stop = true;
    watcher.join();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ok);
    EXPECT_STREQ(out, "");
}

TEST(FileDialog, ExtensionTest)
{
    // The text after the last dot is compared without regard to case. Folders are not treated
    // specially, so "a.b\data" has the extension "b\data". A trailing dot matches an empty
    // extension, and a null on either side is false.
    struct Case {
        const char* name;
        const char* ext;
        bool want;
    } cases[] = {{"data.CSV", "csv", true}, {"data", "csv", false},    {"a.b\\data", "b\\data", true},
                 {"x.tar.gz", "gz", true},   {"x.tar.gz", "tar", false}, {nullptr, "csv", false},
                 {"a.csv", nullptr, false},  {"a.", "", true}};
    for (const Case& c : cases)
        EXPECT_EQ(EndsWithExtA(c.name, c.ext), c.want) << (c.name ? c.name : "null");
}

namespace {
// A plain int is enough: the timer callback runs on the thread that dispatches its messages, which
// is the test's own.
int g_ticks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }
}  // namespace

TEST(UiDelayMs, DispatchesWhileWaitingAndHonoursQuit)
{
    // A delay of 0 must not touch the message queue, so this message has to be still there
    // afterwards. The peek also removes it before the next part.
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 5, 0, 0);
    UiDelayMs(0);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));  // untouched

    g_ticks = 0;
    // Without a window the id passed in is ignored, and KillTimer needs the returned one. The
    // ticks arrive as messages, so the count rises only if the wait dispatches them.
    UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
    DWORD start = GetTickCount();
    UiDelayMs(200);
    DWORD took = GetTickCount() - start;
    KillTimer(nullptr, timer);
    // GetTickCount moves in coarse steps, so the bound is a little under 200 ms; the tick count is
    // loose for the same reason.
    EXPECT_GE(took, 190u);
    EXPECT_GT(g_ticks, 3);

    // A pending quit must end the wait early, yet stay in the queue with its code 7 for the outer
    // message loop. Taking it out below keeps it from reaching later tests.
    PostQuitMessage(7);
    start = GetTickCount();
    UiDelayMs(1000);
    EXPECT_LT(GetTickCount() - start, 500u);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}
