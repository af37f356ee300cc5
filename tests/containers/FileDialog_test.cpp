/*
 * These tests run the file dialog wrappers against a hook that answers in place of the system
 * dialog, so titles, filters, buffers and extensions can be checked without a user. A Chooser
 * installs the answer, the test calls the wrapper, and the recorded request and the output buffer
 * are compared afterwards. One test removes the hook for a while and lets a second thread cancel
 * the real dialog. The rest cover the extension comparison and a wait that keeps dispatching
 * messages.
 */
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ModalRecorder.h"
#include "TestWindows.h"
#include "ZFileDialog.h"

namespace {
// Answers the next file dialog with `path` and keeps what the dialog was asked.
struct Chooser {
    // The handler captures this, so a Chooser must stay alive and in place for as long as a dialog
    // call may reach it.
    explicit Chooser(std::string path) : chosen(std::move(path))
    {
        ModalRecorder::Handler([this](ZModalCall* call) -> INT_PTR {
            auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
            kind = call->kind;
            filterIndex = ofn->nFilterIndex;
            title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
            // The filter is a run of zero-terminated strings closed by an empty one, so each step
            // jumps over a text and its terminator.
            for (const char* p = ofn->lpstrFilter; p && *p; p += std::strlen(p) + 1) filters.push_back(p);
            if (chosen.empty()) return 0;  // cancelled
            // lstrcpynA copies at most nMaxFile - 1 characters and adds the terminator, so a long
            // path is cut to fit.
            lstrcpynA(ofn->lpstrFile, chosen.c_str(), static_cast<int>(ofn->nMaxFile));
            return 1;
        });
    }
    std::string chosen;
    ZModalKind kind{};
    DWORD filterIndex = 0;
    std::string title;
    std::vector<std::string> filters;
};

// The null pair in the middle must still take up a place, or index 3 would no longer mean "Text".
const FileFilterT kFilters[] = {{"CSV", "*.csv"}, {nullptr, nullptr}, {"Text", "*.txt"}};
}  // namespace

TEST(FileDialog, SaveAddsTheDefaultExtension)
{
    // Only a dot after the last slash or backslash counts as an extension, and a closing dot still
    // gets ".csv" added. The sizes 11 and 10 mark the limit: "C:\d\x" has 6 characters, ".csv"
    // adds 4 and the terminator 1. With 10 the call fails and leaves the path without its
    // extension.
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

TEST(FileDialog, FiltersAndTheirDefault)
{
    // Filter numbers start at 1; 0 and 4 lie outside the three entries and fall back to 1.
    struct Case {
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
        // The null pair is expected as "*.*" for both its label and its pattern.
        std::vector<std::string> want = {"CSV", "*.csv", "*.*", "*.*", "Text", "*.txt"};
        EXPECT_EQ(chooser.filters, want);
    }
}

TEST(FileDialog, CancelAndBadBuffers)
{
    Chooser cancel("");
    // The old content shows that a cancelled dialog empties the buffer instead of leaving it
    // alone.
    char out[16] = "junk";
    EXPECT_FALSE(ShowOpenFileDialog_T(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(ShowOpenFileDialog_T(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, nullptr, 16));
    EXPECT_FALSE(ShowOpenFileDialog_T(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, out, 0));
    Chooser tooLong("C:\\a\\very\\long\\path\\name.csv");
    // With a size of 8 the call still reports success, with 7 characters and the terminator in the
    // buffer.
    EXPECT_TRUE(ShowOpenFileDialog_T(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, 0, out, 8));
    EXPECT_EQ(std::strlen(out), 7u);  // the answer is held within the buffer
}

TEST(FileDialog, TheSystemDialogOpensAndCanBeCancelled)
{
    // Without the recorder the real dialog runs; a watcher closes it as a user would.
    TestHost host;
    std::atomic<bool> seen{false};
    std::atomic<bool> stop{false};
    std::thread watcher([&] {
        // At most 400 rounds of 50 ms, about 20 seconds; stop ends the loop sooner.
        for (int i = 0; i < 400 && !stop; ++i) {
            HWND dlg = FindWindowA(nullptr, "開くテスト");
            if (dlg) {
                seen = true;
                // Posting does not block the watcher, and the messages are repeated each round
                // until stop is set, so one that came too early is followed by another.
                PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
                PostMessageA(dlg, WM_CLOSE, 0, 0);
            }
            Sleep(50);
        }
    });
    // The hook is global to the tests, so the recorder is kept here and put back once the dialog
    // has returned.
    ZModalHookProc recorder = ZSetModalHook(nullptr);
    char out[260] = "junk";
    bool ok = ShowOpenFileDialog_T(host.hwnd(), "開くテスト", nullptr, kFilters, 3, 1, nullptr, 0, out,
                                   sizeof out);
    ZSetModalHook(recorder);
    stop = true;
    // The thread uses locals of this test and must be joined before they go; destroying a joinable
    // std::thread would end the program.
    watcher.join();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ok);
    EXPECT_STREQ(out, "");
}

TEST(FileDialog, ExtensionTest)
{
    // The comparison ignores case and takes everything after the last dot, even across a
    // backslash: "a.b\data" matches "b\data". An empty extension matches a name that ends in a
    // dot, and a null on either side gives false.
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
int g_ticks = 0;
// A timer callback runs when its thread dispatches the timer message, so the count grows only
// while the wait dispatches, and a plain int is enough.
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ++g_ticks; }
}  // namespace

TEST(UiDelayMs, DispatchesWhileWaitingAndHonoursQuit)
{
    // A wait of 0 must return without taking this message from the queue.
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 5, 0, 0);
    UiDelayMs(0);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));  // untouched

    g_ticks = 0;
    UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
    DWORD start = GetTickCount();
    UiDelayMs(200);
    DWORD took = GetTickCount() - start;
    KillTimer(nullptr, timer);
    // The bound is a little below 200 because GetTickCount advances in coarse steps.
    EXPECT_GE(took, 190u);
    EXPECT_GT(g_ticks, 3);

    // The quit message must cut the one-second wait short and still be in the queue afterwards
    // with its code 7, so that an outer message loop can end too. The peek below also removes it,
    // which keeps it from later tests.
    PostQuitMessage(7);
    start = GetTickCount();
    UiDelayMs(1000);
    EXPECT_LT(GetTickCount() - start, 500u);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}
