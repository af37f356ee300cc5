/*
 * A loading pop-up with an animated picture, a comment, a progress bar and optional cancel and
 * minimise buttons. The picture is decoded on first use and shared by the pop-ups behind one lock;
 * a ZYOMIKOMI_FRAME message picks the frame and Draw paints it while the running flag is set.
 * Clicks on the buttons go to the listener, while timers and ZYOMIKOMI_ALPHA commands change the
 * opacity. The destructor clears the flag and waits for the animation thread before it destroys
 * the child windows.
 */
#include "ZYomikomiPopup.h"

#include <memory>
#include <mutex>
#include <string>

#include "core/BusySteps.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "imaging/GdiPlus.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// wait.gif beside the program: the library, the programs and their tests all run from
// one folder, whatever the current folder is at the time.
std::wstring WaitImagePath()
{
    wchar_t path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // 0 means failure, and a result equal to the buffer size means the path was cut off. Both give
    // an empty path, which LoadWaitImage takes as no picture.
    if (n == 0 || n >= MAX_PATH) return L"";
    std::wstring folder(path, n);
    size_t slash = folder.find_last_of(L"\\/");
    // Keeps the slash: for C:\app\x.exe it is at index 6, so 7 characters stay and the result is
    // C:\app\wait.gif. Without a slash just the file name is left.
    folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return folder + L"wait.gif";
}

// The shared wait picture with its frame dimension and count, under one lock: GDI+
// objects are not safe to use from two threads at once.
struct WaitPicture {
    std::mutex lock;
    std::unique_ptr<Gdiplus::Image> image;
    GUID dimension{};
    int frames = 0;
};

WaitPicture& Wait()
{
    static WaitPicture* picture = new WaitPicture;  // never destroyed: GDI+ may be gone by then
    return *picture;
}

// Decodes the picture unless it is there; the caller holds the lock.
void LoadWaitImage(WaitPicture& w)
{
    if (w.image) return;
    const std::wstring path = WaitImagePath();
    if (path.empty()) return;
    auto image = std::make_unique<Gdiplus::Image>(path.c_str());
    GUID dimension{};
    if (image->GetLastStatus() != Gdiplus::Ok || image->GetFrameDimensionsCount() < 1 ||
        image->GetFrameDimensionsList(&dimension, 1) != Gdiplus::Ok)
        return;
    // The shared record is filled only after the decoding has succeeded, so a set image means that
    // frames and dimension belong to it. After a failure the record is untouched and the next call
    // tries again.
    w.frames = static_cast<int>(image->GetFrameCount(&dimension));
    w.dimension = dimension;
    w.image = std::move(image);
}

void Place(ZControl& c, const RECT& r)
{
    // Controls that have no window yet are passed over.
    if (c.GetHWND()) c.Move(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

constexpr int kCommentId = 0;
constexpr int kBarId = 1;
}  // namespace

Gdiplus::Image* ZGetWaitImage()
{
    WaitPicture& w = Wait();
    std::lock_guard<std::mutex> hold(w.lock);
    LoadWaitImage(w);
    // The shared record keeps ownership: callers must not delete the image, and the pointer is
    // dead after ZReleaseWaitImage.
    return w.image.get();
}

int ZGetWaitFrameCount()
{
    WaitPicture& w = Wait();
    std::lock_guard<std::mutex> hold(w.lock);
    LoadWaitImage(w);
    return w.image ? w.frames : 0;
}

// Draws one frame in the middle of the area and returns false if there is no picture. The lock is
// held from choosing the frame to drawing it, so another caller cannot switch the active frame in
// between.
bool ZDrawWaitFrame(Gdiplus::Graphics& g, int frame, int width, int height)
{
    WaitPicture& w = Wait();
    std::lock_guard<std::mutex> hold(w.lock);
    LoadWaitImage(w);
    if (!w.image || w.frames <= 0) return false;
    // Frame numbers from 0 up wrap round: with 12 frames, 13 draws frame 1.
    w.image->SelectActiveFrame(&w.dimension, static_cast<UINT>(frame % w.frames));
    const int iw = static_cast<int>(w.image->GetWidth()), ih = static_cast<int>(w.image->GetHeight());
    // For a width of 200 and a picture 32 wide the left edge is 100 - 16 = 84.
    g.DrawImage(w.image.get(), width / 2 - iw / 2, height / 2 - ih / 2, iw, ih);
    return true;
}

void ZReleaseWaitImage()
{
    WaitPicture& w = Wait();
    std::lock_guard<std::mutex> hold(w.lock);
    // GDI+ objects must be deleted before GDI+ is shut down, so this belongs before that. A later
    // request loads the picture again.
    w.image.reset();
    w.frames = 0;
}

ZYomikomiPopupX2::ZYomikomiPopupX2(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height),
      cancelBt(std::make_unique<ZLabelButtonX>(Text("キャンセル"), 0, 0, 0, 0)),
      minimumBt(std::make_unique<ZLabelButtonX>(Text("最小化"), 0, 0, 0, 0)),
      commentLb(std::make_unique<ZYomikomiLabelX>(Text(""), 0, 0, 0, 0)),
      progressBar(std::make_unique<ZProgressBarX>(Text(""), 0, 0, 120, 10))
{
    GetFontable()->SetFontSize(13);
    StyleButton(*cancelBt);
    StyleButton(*minimumBt);
    Fontable* label = commentLb->GetFontable();
    label->SetFormat(DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    label->SetFontSize(12);
    label->SetFontWeight(FW_BOLD);
    // Runs after the children are built, because both setters write colours into them. SetCrKey
    // also creates defBrush, which Draw needs.
    SetCrKey(crKey);
    SetLabelCrKey(labelCrKey);
}

ZYomikomiPopupX2::~ZYomikomiPopupX2()
{
    // The animation thread reads this object until it leaves; it leaves within one pass
    // of its loop and its fade-out, which only post and sleep.
    running.store(0);
    for (int waited = 0; threads.load() > 0 && waited < 3000; waited += 10)
        Sleep(10);
    DestroyOwnedWindow(cancelBt.get());
    DestroyOwnedWindow(minimumBt.get());
    DestroyOwnedWindow(commentLb.get());
    DestroyOwnedWindow(progressBar.get());
    if (defBrush) DeleteObject(defBrush);
}

void ZYomikomiPopupX2::StyleButton(ZLabelButtonX& button)
{
    Colorable* font = button.GetFontable()->GetFontC();
    // With red in the low byte, the text is red under the pointer, blue while selected and cyan
    // with the focus. The resting colours come from SetCrKey and SetLabelCrKey.
    font->SetOverCr(0x0000FF);
    font->SetSelectCr(0xFF0000);
    font->SetFocusCr(0xFFFF00);
    for (Colorable* set : {button.GetBackGroundC(), button.GetPenC()})
        set->SetOverCr(0xC6C6C6);
    button.GetFontable()->SetFontSize(13);
    button.GetFontable()->SetFontWeight(FW_BOLD);
}

void ZYomikomiPopupX2::Show(HWND owner, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindowEx(
        WS_EX_LAYERED, "ZYomikomiPopupX2", GetCaption(), WS_POPUP | WS_VISIBLE, GetLeft(), GetTop(),
        GetWidth(), GetHeight(), owner, 0, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // A layered window is not shown until its attributes are set, so the current alpha is applied
    // as soon as the window exists.
    if (GetHWND()) ApplyAlpha(GetHWND(), alpha.load());
}

void ZYomikomiPopupX2::ApplyAlpha(HWND hwnd, int value)
{
    // Only the low byte counts, and with LWA_ALPHA alone crKey makes nothing transparent; here it
    // is just the ground colour.
    SetLayeredWindowAttributes(hwnd, crKey, static_cast<BYTE>(value & 0xFF), LWA_ALPHA);
}

LRESULT ZYomikomiPopupX2::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // WM_CREATE comes before the first WM_SIZE, so the children have their windows when Layout
    // first places them.
    cancelBt->Show(hwnd, ZYOMIKOMI_CANCEL);
    minimumBt->Show(hwnd, ZYOMIKOMI_MINIMUM);
    commentLb->Show(hwnd, kCommentId);
    progressBar->Show(hwnd, kBarId);
    return 0;
}

LRESULT ZYomikomiPopupX2::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    Layout(LOWORD(lParam), HIWORD(lParam));
    return 0;
}

void ZYomikomiPopupX2::Layout(int w, int h)
{
    busy::LoadingLayout l = busy::LoadingPopupLayout(w, h, cancelBl != 0, minimumBl != 0);
    Place(*progressBar, l.bar);
    Place(*commentLb, l.comment);
    Place(*cancelBt, l.cancel);
    Place(*minimumBt, l.minimise);
}

void ZYomikomiPopupX2::IsCancelBl(int v)
{
    cancelBl = v;
    RECT rc;
    // With a window the change shows at once; before that the stored flag is enough, as the first
    // WM_SIZE reads it.
    if (GetHWND() && GetClientRect(GetHWND(), &rc)) Layout(rc.right, rc.bottom);
}

void ZYomikomiPopupX2::IsMinimumBl(int v)
{
    minimumBl = v;
    RECT rc;
    if (GetHWND() && GetClientRect(GetHWND(), &rc)) Layout(rc.right, rc.bottom);
}

void ZYomikomiPopupX2::Draw(HDC hdc, RECT* rect)
{
    // The ground is painted in either case; the picture is added only while the animation runs.
    FillRect(hdc, rect, defBrush);
    if (!running.load()) return;
    Gdiplus::Graphics g(hdc);
    if (g.GetLastStatus() != Gdiplus::Ok) return;
    ZDrawWaitFrame(g, currentFrame, rect->right - rect->left, rect->bottom - rect->top);
}

LRESULT ZYomikomiPopupX2::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != ZYOMIKOMI_FRAME) return ZControl::ZControlWndProc(hwnd, msg, wParam, lParam);
    // The frame number comes as a message, so currentFrame changes on the window's own thread,
    // where Draw reads it.
    ShowFrame(static_cast<int>(wParam));
    return 0;
}

void ZYomikomiPopupX2::ShowFrame(int frame)
{
    const int frames = ZGetWaitFrameCount();
    if (frames <= 0) return;
    currentFrame = frame % frames;
    InvalidateRect(GetHWND(), nullptr, TRUE);
}

LRESULT ZYomikomiPopupX2::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZYOMIKOMI_CANCEL:
    case ZYOMIKOMI_MINIMUM:
        // The listener gets the button's own id in wParam and decides what happens; the pop-up
        // takes no action itself.
        if (listenerCtrl && listenerCtrl->GetHWND())
            SendMessageA(listenerCtrl->GetHWND(), WM_COMMAND, wParam, lParam);
        break;
    case ZYOMIKOMI_ALPHA:
        // Changes only what is on screen. The stored alpha, from which the fade timers count,
        // stays as it was.
        ApplyAlpha(hwnd, static_cast<int>(lParam));
        break;
    default: break;
    }
    return 0;
}

LRESULT ZYomikomiPopupX2::OnTimer(HWND hwnd, WPARAM wParam, LPARAM)
{
    busy::FadeStep step{};
    if (wParam == ZYOMIKOMI_FADE_IN) step = busy::FadeInStep(alpha.load(), maxAlpha.load());
    else if (wParam == ZYOMIKOMI_FADE_OUT) step = busy::FadeOutStep(alpha.load());
    else return 0;
    // A step holds two values: applied goes to the window, alpha is kept as the start of the next
    // tick. When the step is done the timer ends itself, as wParam is its id.
    ApplyAlpha(hwnd, step.applied);
    alpha.store(step.alpha);
    if (step.done) KillTimer(hwnd, wParam);
    return 0;
}

void ZYomikomiPopupX2::SetCrKey(COLORREF c)
{
    crKey = c;
    GetBackGroundC()->SetDefCr(c);
    // The old brush goes only once its successor exists; on the first call there is none to
    // delete.
    HBRUSH fresh = CreateSolidBrush(c);
    if (defBrush) DeleteObject(defBrush);
    defBrush = fresh;
    for (ZLabelButtonX* b : {cancelBt.get(), minimumBt.get()}) {
        for (Colorable* set : {b->GetBackGroundC(), b->GetPenC()}) {
            set->SetSelectCr(c);
            set->SetFocusCr(c);
        }
        // The buttons are drawn in reverse: their text takes the ground colour, while
        // SetLabelCrKey gives face and frame the label colour. When selected or focused, the face
        // takes the ground colour instead.
        b->GetFontable()->GetFontC()->SetDefCr(c);
    }
    commentLb->GetBackGroundC()->SetDefCr(c);
    commentLb->GetPenC()->SetDefCr(c);
    progressBar->GetBackGroundC()->SetDefCr(c);
    progressBar->GetPenC()->SetDefCr(c);
}

void ZYomikomiPopupX2::SetLabelCrKey(COLORREF c)
{
    labelCrKey = c;
    for (ZLabelButtonX* b : {cancelBt.get(), minimumBt.get()}) {
        b->GetBackGroundC()->SetDefCr(c);
        b->GetPenC()->SetDefCr(c);
    }
    commentLb->GetFontable()->GetFontC()->SetDefCr(c);
    progressBar->SetProgCR(c);
}

void ZYomikomiPopupX2::Isthread(int v)
{
    running.store(v);
    // Stopping, or starting without a rectangle or window, leaves the pop-up where it is.
    // Otherwise it is laid over awrc: (100, 50) to (500, 350) gives 400 by 300 at (100, 50), or at
    // (0, 0) when printDlg is set.
    if (!v || !awrc || !GetHWND()) return;
    const int x = printDlg ? 0 : awrc->left;
    const int y = printDlg ? 0 : awrc->top;
    Move(x, y, awrc->right - awrc->left, awrc->bottom - awrc->top, TRUE);
}
