/*
 * Drives the settings dialog as a hand would and reads back what it shows, stores or asks for. The
 * constructor builds a host, scratch folders, databases and the main panel; a test then opens a
 * page, clicks or types, and looks at captions, pixels, rows, recorded message boxes or commands
 * heard by the host. Mouse presses are posted to the canvas and consumed by whichever message loop
 * is running, so each helper pumps before it returns to its caller or waits for a state. Worker
 * routines and the modal recorder are shared by the whole process, and the destructor puts them
 * back.
 */
#include "SetteiScreen.h"

#include <gtest/gtest.h>
#include <commdlg.h>

#include <cctype>

#include "../support/Input.h"
#include "ComboHand.h"
#include "Gallery.h"
#include "IntakeFixture.h"
#include "ShellFixture.h"
#include "ZCanpusPanelXArea.h"
#include "ZColorPopup.h"
#include "ZComboPopup.h"
#include "ZDrawIconItem.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZStringList.h"
#include "ZTitleBar.h"
#include "app/IntakeSteps.h"
#include "model/KabukaDb.h"

namespace {

char g_empty[] = "";

// Atomic because the workers raise it on their own threads while the test reads it. The
// constructor sets it to zero for each screen.
std::atomic<int> g_started{0};
HWND g_panel = nullptr;

// Stands in for a real worker: it counts first and posts afterwards, so once the panel handles the
// end message the count already includes this run. Posting keeps the thread from waiting on the
// panel's loop.
DWORD WINAPI CountedWorker(LPVOID)
{
    ++g_started;
    PostMessageA(g_panel, WM_COMMAND, INTAKE_WORKER_ENDED, 0);
    return 0;
}

// A function run when its posted message comes up, from whichever loop takes it (the
// test's pump, a canvas's hover loop, a pressed control's loop).
class Later {
public:
    // The window class is registered once per process, through the static, because a second
    // registration under the same name would fail. The window is message-only: it is never seen
    // and takes no part in focus or hit testing.
    explicit Later(std::function<void()> run) : run_(std::move(run))
    {
        static const bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "SetteiScreenLater";
            return RegisterClassExA(&wc) != 0;
        }();
        (void)registered;
        hwnd_ = CreateWindowExA(0, "SetteiScreenLater", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    }
    ~Later() { DestroyWindow(hwnd_); }
    // A copy would hold the same window handle and destroy it a second time.
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;
    // The message carries the object's address, so the object must live until the message is taken
    // or its window is destroyed.
    void Post() { PostMessageA(hwnd_, WM_APP, 0, reinterpret_cast<LPARAM>(this)); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        // Creation messages come through here too and need the default answer, or CreateWindowExA
        // would fail.
        if (msg != WM_APP) return DefWindowProcA(hwnd, msg, wParam, lParam);
        reinterpret_cast<Later*>(lParam)->run_();
        return 0;
    }
    std::function<void()> run_;
    HWND hwnd_ = nullptr;
};

// A page that comes up under the resting pointer starts its canvas's hover loop, which
// holds the capture until the pointer moves; once the queue is quiet (a timer's turn), the
// pointer moves off the window holding it, as a hand moves on after a click.
void CALLBACK PointerMovesOn(HWND, UINT, UINT_PTR, DWORD)
{
    // GetCapture sees only windows of the calling thread. With no holder there is no hover loop to
    // end, and the timer simply tries again at its next turn.
    HWND holder = GetCapture();
    if (!holder) return;
    RECT r{};
    GetClientRect(holder, &r);
    // A point beyond the lower right corner: a client area of 300 by 200 gives (310, 210), which
    // the holder reads as the pointer having left.
    PostMessageA(holder, WM_MOUSEMOVE, 0, MAKELPARAM(r.right + 10, r.bottom + 10));
}

// The press and release (twice for a double click) at (x, y), posted while the pointer
// rests there; `held` runs between the first press and its release.
void PostPress(HWND area, int x, int y, const SetteiScreen::Press& press)
{
    // With no window given, the system picks the timer's id, and that id is what KillTimer needs
    // at the end.
    const UINT_PTR moveOn = SetTimer(nullptr, 0, 50, PointerMovesOn);
    // Calling an empty std::function throws, so a missing `held` becomes a function that does
    // nothing. The object stays alive past the pump below, where its message may still be waiting.
    Later held(press.held ? press.held : [] {});
    // The system turns a second press into a double click only for classes with CS_DBLCLKS. Posted
    // messages skip that step, so the choice is made here.
    const UINT second = (GetClassLongPtrA(area, GCL_STYLE) & CS_DBLCLKS) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    input::HoverWhile(area, x, y, [&] {
        // The order in the queue is press, held, release. A pressed control that runs its own loop
        // takes `held` while the button is still down.
        PostMessageA(area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        held.Post();
        PostMessageA(area, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        if (!press.twice) return;
        PostMessageA(area, second, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(area, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    });
    PumpMessages();
    KillTimer(nullptr, moveOn);
}

}  // namespace

SetteiScreen::SetteiScreen()
{
    ModalRecorder::Clear();
    SetWindowPos(host.hwnd(), nullptr, 100, 20, 1000, 760, SWP_NOZORDER);
    apli = MakeApli(host.hwnd());
    apli->SetSetteiDbFilePath(settei.Path().c_str());
    apli->SetDataFolderPath(root.File("data").c_str());
    // CreateDirectoryA makes one level at a time, so each parent stands before its children. The
    // folders must exist before the database is opened in one of them.
    for (const char* f : {"data", "data\\kabukadb", "data\\buckup", "tmp", "tmp\\createcsv"})
        CreateDirectoryA(root.File(f).c_str(), nullptr);
    apli->SetKabukaFolderPath(root.File("data\\kabukadb").c_str());
    OpenKabukaDb(apli->GetKabukaSqlElm(), root.File("data\\kabukadb").c_str());
    apli->SetTempFolder(root.File("tmp").c_str());
    MakeBunsekiDb(root.File("bunseki.db"), {{"tenkan", "1", "1,2,3", "1", "1", "", "1", "9", "", "4,5,6"},
                                            {"mine", "1", "7,8,9", "2", "2", "", "2", "12", "", "7,8,9"}});
    apli->SetBunsekiDbPath(root.File("bunseki.db").c_str());
    panel = std::make_unique<Shown<MainPanel>>(g_empty, 0, 0, 0, 0, apli.get());
    panel->Show(host, 1);
    (*panel)->UpdateThemaColor();
    MoveWindow(panel->hwnd(), 0, 0, 980, 700, TRUE);
    PumpMessages();
    g_panel = panel->hwnd();
    g_started = 0;
    // The routines are kept before a test can replace any with CountWorker, so the destructor
    // restores the real ones.
    for (int w = 0; w < MainPanel::WORKER_COUNT; ++w) kept[w] = MainPanel::WorkerRoutines[w];
}

SetteiScreen::~SetteiScreen()
{
    (*panel)->StopWorkers();
    // Done after StopWorkers, so the table changes only once the workers have been told to stop.
    for (int w = 0; w < MainPanel::WORKER_COUNT; ++w) MainPanel::WorkerRoutines[w] = kept[w];
    ModalRecorder::Handler(nullptr);
    ModalRecorder::Answer(IDOK);
    ModalRecorder::Clear();
}

bool SetteiScreen::Shows(MainPanel::SettingsPage which)
{
    // Both are asked, because the page number alone does not tell whether the dialog is up.
    return IsWindowVisible(Dialog()->GetHWND()) && Dialog()->ShownPage() == which;
}

void SetteiScreen::Open(MainPanel::SettingsPage which)
{
    (*panel)->ShowSettingsPage(which);
    PumpMessages();
    // Cleared after the pump, so Heard answers only for commands sent since the page opened.
    host.clear();
}

bool SetteiScreen::Heard(int command) const
{
    for (const HostMessage& m : host.received(WM_COMMAND))
        if (LOWORD(m.wParam) == command) return true;
    return false;
}

void SetteiScreen::CountWorker(MainPanel::Worker kind) { MainPanel::WorkerRoutines[kind] = CountedWorker; }

int SetteiScreen::Started() { return g_started; }

void SetteiScreen::Click(ZCanpusPanelX* canvas, ZPanelControlElement* e) { Click(canvas, e, Press{}); }

void SetteiScreen::Click(ZCanpusPanelX* canvas, ZPanelControlElement* e, const Press& press)
{
    ASSERT_TRUE(e->isEnable()) << "a greyed control takes no click";
    HWND area = canvas->GetCanpusPanelArea()->GetHWND();
    // A negative dx means the control's middle; otherwise dx counts from its left edge. With left
    // 40, draw offset 10 and width 80, dx -1 gives 70 and dx 5 gives 35.
    const int x = e->GetLeft() - canvas->GetDrawLeft() + (press.dx < 0 ? e->GetWidth() / 2 : press.dx);
    const int y = e->GetTop() - canvas->GetDrawTop() + e->GetHeight() / 2;
    RECT client{};
    GetClientRect(area, &client);
    ASSERT_TRUE(x > 0 && y > 0 && x < client.right && y < client.bottom) << "in sight at " << x << "," << y;
    input::MovePointer(area, x, y);
    PostPress(area, x, y, press);
}

void SetteiScreen::TypeKeys(const std::string& text)
{
    // The virtual key of a letter or digit is its upper case ASCII code, so 'a' goes out as 0x41.
    // Other characters do not map this way: '.' is 0x2E, which is VK_DELETE. Focus is asked for
    // each key, as a key may move it.
    for (char c : text) input::Key(GetFocus(), static_cast<UINT>(std::toupper(static_cast<unsigned char>(c))));
    PumpMessages();
}

void SetteiScreen::ClickAndType(ZCanpusPanelX* canvas, ZPanelControlElement* field, const std::string& text)
{
    Click(canvas, field);
    TypeKeys(text);
}

void SetteiScreen::CloseDialog()
{
    HWND item = Dialog()->GetTitleBar()->GetCloseButton()->GetHWND();
    RECT r{};
    GetClientRect(item, &r);
    input::Click(item, r.right / 2, r.bottom / 2);
    PumpMessages();
}

std::vector<std::string> SetteiScreen::Messages()
{
    std::vector<std::string> texts;
    for (const RecordedModal& c : ModalRecorder::Calls())
        if (c.kind == ZMODAL_MESSAGEBOX) texts.push_back(c.text);
    return texts;
}

void SetteiScreen::ChooseFile(const std::string& path)
{
    // The path is captured by value because the handler outlives this call. Modals other than file
    // choosers are answered with IDOK.
    ModalRecorder::Handler([path](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_SAVEFILE && call->kind != ZMODAL_OPENFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        // Copies at most nMaxFile characters including the terminator, so a longer path is cut and
        // the caller's buffer is not overrun.
        lstrcpynA(ofn->lpstrFile, path.c_str(), static_cast<int>(ofn->nMaxFile));
        return TRUE;
    });
}

std::vector<std::string> SetteiScreen::KabukaRows(const std::string& where)
{
    // `where` is appended as it stands, so it must bring its own keyword, such as WHERE or ORDER
    // BY.
    return intake_test::QueryRows(*apli->GetKabukaSqlElm()->GetDb(),
                                  "SELECT code,date,open,high,low,close,volume FROM kabukadb " + where);
}

// A null caption becomes an empty string, since std::string must not be built from null.
std::string Caption(ZPanelControlElement* e) { return e->PeekCaption() ? e->PeekCaption() : ""; }

std::vector<std::string> OpenedList(ZCanpusPanelX* canvas, ZPanelComboBoxElement* combo)
{
    ZComboPopup* list = canvas->GetCanpusPanelArea()->GetComboPop();
    // Does not click; the caller has done so. The popup is reached through the canvas, so its
    // listener must be this combo, and it must have grown to full height: at 60 of 120 the wait
    // goes on.
    const bool opened = PumpUntil([&] {
        return IsWindowVisible(list->GetHWND()) && list->GetListenerElm() == combo && combo->GetCurrentPopHeight() > 0 &&
               combo_hand::ListHeight(list->GetHWND()) >= combo->GetCurrentPopHeight();
    });
    EXPECT_TRUE(opened) << "a click on the field opens its list";
    std::vector<std::string> rows;
    if (!opened) return rows;
    for (ZStringElement* e = list->GetStringList()->GetFirstStringElm(); e; e = e->GetNextStringElm())
        rows.push_back(e->GetStr());
    return rows;
}

std::string ChooseFromOpenedList(ZCanpusPanelX* canvas, ZPanelComboBoxElement* combo, int row)
{
    // Rows count from zero, so row 2 of a two-row list returns an empty string without choosing.
    if (static_cast<int>(OpenedList(canvas, combo).size()) <= row) return "";
    EXPECT_TRUE(combo_hand::Choose(canvas, row));
    return Caption(combo);
}

COLORREF PickSwatch(SetteiScreen& s, ZColorPopup* popup, int row, int column, const char* picture)
{
    // Waits for the popup's full size before the picture and the press, so the swatch is at its
    // final place.
    EXPECT_TRUE(PumpUntil([&] {
        RECT r{};
        GetWindowRect(popup->GetHWND(), &r);
        return IsWindowVisible(popup->GetHWND()) && r.right - r.left >= s.apli->GetColorPopWidth() &&
               r.bottom - r.top >= s.apli->GetColorPopHeight();
    })) << "the arrow opens the colours";
    SaveGallery(picture, std::vector<HWND>{s.Dialog()->GetHWND(), popup->GetHWND()});
    ZColorPanel* palette = popup->GetColorPanel();
    ZPanelColorChoseElement* swatch = palette->GetColorCho(row, column);
    HWND area = palette->GetCanpusPanelArea()->GetHWND();
    const int x = swatch->GetLeft() + swatch->GetWidth() / 2, y = swatch->GetTop() + swatch->GetHeight() / 2;
    input::MovePointer(area, x, y);
    PostPress(area, x, y, SetteiScreen::Press{});
    return swatch->GetMyCR();
}

Pixels ShownNow(ZCanpusPanelX* page, ZPanelControlElement* e)
{
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    // No RDW_INVALIDATE is given, so only areas already marked for painting are drawn; a control
    // that never asked to be repainted shows its old pixels.
    RedrawWindow(area, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const int left = e->GetLeft() - page->GetDrawLeft(), top = e->GetTop() - page->GetDrawTop();
    HDC dc = GetDC(area);
    const Pixels part = Capture(dc, RECT{left, top, left + e->GetWidth(), top + e->GetHeight()});
    ReleaseDC(area, dc);
    return part;
}

void PictureNow(const char* name, ZCanpusPanelX* page)
{
    HWND area = page->GetCanpusPanelArea()->GetHWND();
    RECT r{};
    GetClientRect(area, &r);
    HDC dc = GetDC(area);
    SaveGallery(name, dc, r);
    ReleaseDC(area, dc);
}
