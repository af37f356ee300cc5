/*
 * Runs the strip at the top of the main window and the panel pair that shows the log. Constructors
 * only build the control objects and their colours; Show creates a window, its OnCreate then shows
 * the children, and OnSize places them. Commands from the panels climb from parent to parent,
 * while the title bar sends its menu and stop commands to a listener and carries out the window
 * items itself on the root window. Maximise and restore share `remembered`, and the three mouse
 * handlers share `grab`, `dragStart` and `dragging`. Destructors destroy the child windows while
 * the objects behind them still exist.
 */
#include "StoreTitleBar.h"

#include "UiSteps.h"
#include "ZControlList.h"
#include "ZDrawIconItem.h"
#include "ZLabelButtonX.h"
#include "ZLogEdit.h"
#include "ZSharedIcons.h"
#include "ZSpinner.h"
#include "model/StoreApliElement.h"
#include "model/StoreUiRules.h"

namespace {

// The cast only satisfies constructors that take a char*. String literals are passed through it,
// so nothing may write to the result.
char* Text(const char* text) { return const_cast<char*>(text); }

void Place(ZControl* c, const RECT& box) { c->Move(box.left, box.top, box.right, box.bottom, 1); }

void DressLabel(ZLabelButtonX* label, COLORREF dialog)
{
    // Ground and pen get equal colours in each state, so an outline drawn with the pen does not
    // stand out from the label.
    for (Colorable* c : {label->GetBackGroundC(), label->GetPenC()}) {
        c->SetDefCr(dialog);
        c->SetDisableCr(dialog);
        c->SetOverCr(0xE6E4E3);
        c->SetSelectCr(0xE6E4E3);
    }
    Colorable* text = label->GetFontable()->GetFontC();
    text->SetDefCr(0x766D65);
    text->SetOverCr(0x766D65);
    text->SetSelectCr(0x766D65);
    text->SetOnLbtDownCr(0x766D65);
    text->SetFocusCr(0x766D65);
    text->SetDisableCr(0xE6E4E3);
    label->GetFontable()->SetFontSize(10);
}

// A window item on the title bar's ground, its mark in the dialog item colours.
void DressItem(ZControl* item, const StoreApliElement* app, COLORREF hover)
{
    item->GetBackGroundC()->SetDefCr(app->GetDlgCr());
    item->GetBackGroundC()->SetOverCr(hover);
    item->GetPenC()->SetDefCr(app->GetDlgItemCr());
    item->GetPenC()->SetOverCr(app->GetDlgItemOverCr());
}

}  // namespace

// Colours and icon are read from `app` once, here, so they must be set on it before a bar is
// built; a later change there does not reach this bar's copies.
TitleBar::TitleBar(char* caption, int left, int top, int width, int height, StoreApliElement* app)
    : ZControl(caption, left, top, width, height),
      app(app),
      minimum(std::make_unique<ZMinimumWindowItem>(Text(""), 0, 0, 40, 34)),
      maximum(std::make_unique<ZMaximumWindowItem>(Text(""), 0, 0, 40, 34)),
      close(std::make_unique<ZCloseWindowItem>(Text(""), 0, 0, 40, 34)),
      restore(std::make_unique<ZRestoreWindowItem>(Text(""), 0, 0, 40, 34)),
      items(std::make_unique<ZControlList>()),
      spinner(std::make_unique<ZSpinner>(Text(""), 0, 0, 25, 38)),
      stopButton(std::make_unique<ZIconButtonX2>(Text("停止"), 0, 0, 28, 28))
{
    // The casts give the braced list one element type; the four item classes differ, and the list
    // could not be deduced without them.
    for (ZControl* item : {static_cast<ZControl*>(minimum.get()), static_cast<ZControl*>(maximum.get()),
                           static_cast<ZControl*>(close.get()), static_cast<ZControl*>(restore.get())})
        items->AddControl(item);
    for (ZControl* item : {static_cast<ZControl*>(minimum.get()), static_cast<ZControl*>(maximum.get()),
                           static_cast<ZControl*>(restore.get())})
        DressItem(item, app, app->GetDlgOverCr());
    DressItem(close.get(), app, app->GetDlgCloseOverCr());
    SetDefIconLeft(8);
    SetDefIconTop(6);
    SetDefIconWidth(24);
    SetDefIconHeight(24);
    SetDefIcon(app->GetApliIcon());
    // The order is shared with `ids` in OnCreate and `labels` of the layout in OnSize: index 0 is
    // ファイル, sends kMenuFile and takes the first label box. Change all three together.
    const char* captions[4] = {"ファイル", "機能", "設定", "ヘルプ"};
    const COLORREF dialog = app->GetDlgCr();
    for (int i = 0; i < 4; ++i) {
        labels[i] = std::make_unique<ZLabelButtonX>(Text(captions[i]), 0, 0, 50, 25);
        DressLabel(labels[i].get(), dialog);
        app->GetUpdateControlList()->AddControl(labels[i].get());
    }
    spinner->GetBackGroundC()->SetDefCr(dialog);
    spinner->GetPenC()->SetDefCr(0xB2B2B2);
    app->BusySpinner = spinner.get();
    for (Colorable* c : {stopButton->GetBackGroundC(), stopButton->GetPenC()}) {
        c->SetDefCr(dialog);
        c->SetDisableCr(dialog);
        c->SetOverCr(0xE6E4E3);
        c->SetSelectCr(0xE6E4E3);
    }
    stopButton->SetDefIconLeft(6);
    stopButton->SetDefIconTop(6);
    stopButton->SetDefIconWidth(16);
    stopButton->SetDefIconHeight(16);
    stopButton->SetDefIcon(GetBatsuIcon());
    stopButton->SetOverIcon(GetBatsuIcon());
    stopButton->SetSelectIcon(GetBatsuIcon());
    stopButton->SetEnableIcon(GetBatsuUenIcon());
    GetBackGroundC()->SetDefCr(dialog);
}

TitleBar::~TitleBar()
{
    // Cleared only while it still points at this bar's spinner; a pointer stored since by someone
    // else is left alone.
    if (app->BusySpinner == spinner.get()) app->BusySpinner = nullptr;
    // The members are freed after this body, so the windows go first and none outlives its
    // control. IsWindow covers the case where the parent was destroyed earlier and took its
    // children with it.
    for (ZControl* c : {static_cast<ZControl*>(stopButton.get()), static_cast<ZControl*>(spinner.get()),
                        static_cast<ZControl*>(labels[1].get()), static_cast<ZControl*>(labels[2].get()),
                        static_cast<ZControl*>(labels[3].get()), static_cast<ZControl*>(labels[0].get()),
                        static_cast<ZControl*>(minimum.get()), static_cast<ZControl*>(maximum.get()),
                        static_cast<ZControl*>(close.get()), static_cast<ZControl*>(restore.get())})
        if (c->GetHWND() && IsWindow(c->GetHWND())) DestroyWindow(c->GetHWND());
}

void TitleBar::Show(HWND parent, int id) { ShowWindowOf(this, "TitleBar", WS_CHILD | WS_VISIBLE, parent, id); }

void TitleBar::Draw(HDC hdc, RECT* rect)
{
    HBRUSH back = CreateSolidBrush(GetBackGroundC()->GetDefCr());
    FillRect(hdc, rect, back);
    DeleteObject(back);
    // FillRect leaves out the bottom edge: with rect->bottom 40 the line spans 38 to 39, so row 38
    // is painted and row 39 keeps the ground colour.
    RECT line{rect->left, rect->bottom - 2, rect->right, rect->bottom - 1};
    HBRUSH pen = CreateSolidBrush(lineCr);
    FillRect(hdc, &line, pen);
    DeleteObject(pen);
    if (GetDefIcon())
        DrawIconEx(hdc, GetDefIconLeft(), GetDefIconTop(), GetDefIcon(), GetDefIconWidth(), GetDefIconHeight(), 0,
                   nullptr, DI_NORMAL);
}

LRESULT TitleBar::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    // These ids come back in OnCommand, as do the literal ones below; a number changed here must
    // change in its switch too.
    const int ids[4] = {kMenuFile, kMenuKinou, kMenuSettei, kMenuHelp};
    for (int i = 0; i < 4; ++i) labels[i]->Show(hwnd, ids[i]);
    minimum->Show(hwnd, 32896);
    maximum->Show(hwnd, 32897);
    close->Show(hwnd, 32898);
    restore->Show(hwnd, 32899);
    // The bar starts in the unmaximised state. From here on OnCommand swaps the maximise and
    // restore items, so one of the two is visible at a time.
    ShowWindow(restore->GetHWND(), SW_HIDE);
    RememberMainWindow();
    spinner->Show(hwnd, 1);
    ShowWindow(spinner->GetHWND(), SW_HIDE);
    stopButton->Show(hwnd, kStopButtonCommand);
    ShowWindow(stopButton->GetHWND(), SW_HIDE);
    return 0;
}

LRESULT TitleBar::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    // Hidden controls are placed as well, so an item or the spinner is already in position when it
    // is shown without a new size message.
    const StoreTitleLayout l = LayoutStoreTitleBar(ClientOf(hwnd));
    for (int i = 0; i < 4; ++i) Place(labels[i].get(), l.labels[i]);
    Place(minimum.get(), l.minimise);
    Place(maximum.get(), l.maximise);
    Place(restore.get(), l.restore);
    Place(close.get(), l.close);
    Place(spinner.get(), l.spinner);
    Place(stopButton.get(), l.stop);
    return 0;
}

// GA_ROOT climbs the whole parent chain, so the bar may sit at any depth below the top-level
// window.
HWND TitleBar::MainWindow() const { return GetAncestor(GetHWND(), GA_ROOT); }

void TitleBar::RememberMainWindow()
{
    // GetAncestor gives null for a null window; `remembered` then keeps its earlier value.
    if (HWND main = MainWindow()) GetWindowRect(main, &remembered);
}

LRESULT TitleBar::OnCommand(HWND hwnd, WPARAM wParam, LPARAM)
{
    // The high word of a WM_COMMAND wParam can hold a notification code, so only the low word is
    // compared.
    const int id = LOWORD(wParam);
    HWND main = MainWindow();
    switch (id) {
    case kMenuHelp:
    case kMenuFile:
    case kMenuKinou:
    case kMenuSettei:
    case kStopButtonCommand:
        // Without a listener window the command is dropped. The lParam carries this object's
        // pointer, not a window handle as is usual for WM_COMMAND, and the call returns only when
        // the listener has finished.
        if (listener && listener->GetHWND())
            SendMessageA(listener->GetHWND(), WM_COMMAND, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(this));
        break;
    case 32896:
        minimum->isMouseOver(0);
        InvalidateRect(minimum->GetHWND(), nullptr, TRUE);
        RememberMainWindow();
        SendMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, reinterpret_cast<LPARAM>(this));
        break;
    case 32897: {
        maximum->isMouseOver(0);
        ShowWindow(restore->GetHWND(), SW_SHOW);
        ShowWindow(maximum->GetHWND(), SW_HIDE);
        // Must come before MoveWindow, or `remembered` would hold the enlarged rectangle and
        // restore would change nothing.
        RememberMainWindow();
        RECT work{};
        // The work area is the primary screen without the taskbar: 1920 x 1080 with a 40-pixel
        // taskbar at the bottom gives 0, 0, 1920, 1040. As the window is merely moved there,
        // Windows does not count it as maximised, and restoring is a plain move back.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        MoveWindow(main, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
        break;
    }
    case 32898:
        close->isMouseOver(0);
        InvalidateRect(close->GetHWND(), nullptr, TRUE);
        // The main window handles the close before this returns and may destroy the bar's window
        // meanwhile, so no member is used after it.
        SendMessageA(main, WM_SYSCOMMAND, SC_CLOSE, reinterpret_cast<LPARAM>(this));
        break;
    case 32899:
        restore->isMouseOver(0);
        ShowWindow(restore->GetHWND(), SW_HIDE);
        ShowWindow(maximum->GetHWND(), SW_SHOW);
        MoveWindow(main, remembered.left, remembered.top, remembered.right - remembered.left,
                   remembered.bottom - remembered.top, TRUE);
        break;
    default:
        break;
    }
    (void)hwnd;
    return 1;
}

LRESULT TitleBar::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    SetFocus(hwnd);
    grab = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // Kept in screen coordinates, because the client origin travels with the window during the
    // drag.
    ClientToScreen(hwnd, &grab);
    GetWindowRect(MainWindow(), &dragStart);
    dragging = true;
    // With the capture, moves still arrive when the pointer runs ahead of the window and leaves
    // the bar.
    SetCapture(hwnd);
    return 0;
}

// Works from the state at the press, not from the previous move, so skipped moves add no error.
// With dragStart.left 100, grab.x 150 and the pointer now at 180, the new left is 100 + 180 - 150
// = 130.
LRESULT TitleBar::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!dragging || GetCapture() != hwnd) return 0;
    // The button was released without this window hearing of it; the drag ends here instead of
    // following a pointer with no button held.
    if (!(wParam & MK_LBUTTON)) {
        dragging = false;
        ReleaseCapture();
        return 0;
    }
    // Coordinates are signed while captured: a low word of 0xFFFB is -5, five pixels left of the
    // bar, and would read as 65531 without the cast to short.
    POINT cursor{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hwnd, &cursor);
    // The point grabbed stays under the pointer; the size stays.
    MoveWindow(MainWindow(), dragStart.left + cursor.x - grab.x, dragStart.top + cursor.y - grab.y,
               dragStart.right - dragStart.left, dragStart.bottom - dragStart.top, TRUE);
    return 0;
}

LRESULT TitleBar::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // Released only if this window holds it, so that another window's capture is not taken away.
    if (dragging && GetCapture() == hwnd) ReleaseCapture();
    dragging = false;
    return 0;
}

// ---------------------------------------------------------------------------

LogPanel::LogPanel(char* caption, int left, int top, int width, int height, StoreApliElement* app)
    : ZPanelX(caption, left, top, width, height),
      app(app),
      logEdit(std::make_unique<ZLogEdit>(Text(""), 0, 0, 0, 0)),
      brush(CreateSolidBrush(0xF3F3F3))
{
}

LogPanel::~LogPanel()
{
    // The edit goes before the brush, since Colours hands that brush out for painting it.
    if (logEdit->GetHWND() && IsWindow(logEdit->GetHWND())) DestroyWindow(logEdit->GetHWND());
    DeleteObject(brush);
}

void LogPanel::Show(HWND parent, int id) { ShowWindowOf(this, "LogPanel", WS_CHILD | WS_VISIBLE, parent, id); }

LRESULT LogPanel::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    logEdit->Show(hwnd, 1);
    logEdit->AppendText("待機中．．．");
    return 0;
}

LRESULT LogPanel::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    // A client rectangle starts at 0, 0, so right and bottom are also its width and height.
    const RECT c = ClientOf(hwnd);
    logEdit->Move(0, 0, c.right, c.bottom, 0);
    return 0;
}

LRESULT LogPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // First hop of the climb: HomePanel::OnCommand receives this and passes it to its own parent
    // with wParam and lParam unchanged.
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 0;
}

// Shared by both colour handlers below. Null means the child has no user data, and the caller
// falls back to ZPanelX.
HBRUSH LogPanel::Colours(WPARAM wParam, LPARAM lParam)
{
    HWND child = reinterpret_cast<HWND>(lParam);
    if (!GetWindowLongPtrA(child, GWLP_USERDATA)) return nullptr;
    HDC dc = reinterpret_cast<HDC>(wParam);
    // The text background equals the brush colour, so the cells behind the letters match the rest
    // of the view. The system does not delete the returned brush; the destructor does.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, 0xF3F3F3);
    SetTextColor(dc, 0x766D65);
    return brush;
}

// Windows sends this message for a read-only or disabled edit and the edit message for a writable
// one, so handling both keeps the colours the same in either state.
HBRUSH LogPanel::OnCTLColorStatic(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HBRUSH b = Colours(wParam, lParam);
    return b ? b : ZPanelX::OnCTLColorStatic(hwnd, wParam, lParam);
}

HBRUSH LogPanel::OnCTLColorEdit(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HBRUSH b = Colours(wParam, lParam);
    return b ? b : ZPanelX::OnCTLColorEdit(hwnd, wParam, lParam);
}

// The log panel's height of 90 is only a starting value; OnSize stretches it over the whole client
// area.
HomePanel::HomePanel(char* caption, int left, int top, int width, int height, StoreApliElement* app)
    : ZPanelX(caption, left, top, width, height),
      app(app),
      logPanel(std::make_unique<LogPanel>(Text(""), 0, 0, width, 90, app))
{
    GetBackGroundC()->SetDefCr(app->GetMenuCr());
}

HomePanel::~HomePanel()
{
    // Destroying the log panel's window also destroys the edit inside it, which the log panel's
    // own destructor allows for with its IsWindow check.
    if (logPanel->GetHWND() && IsWindow(logPanel->GetHWND())) DestroyWindow(logPanel->GetHWND());
}

void HomePanel::Show(HWND parent, int id) { ShowWindowOf(this, "HomePanel", WS_CHILD | WS_VISIBLE, parent, id); }

LRESULT HomePanel::OnCreate(HWND hwnd, WPARAM, LPARAM)
{
    // Showing the log panel runs its own OnCreate, which in turn shows the edit, so one Show of
    // the home panel builds all three windows.
    logPanel->Show(hwnd, 1);
    return 0;
}

LRESULT HomePanel::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    const RECT c = ClientOf(hwnd);
    logPanel->Move(0, 0, c.right, c.bottom, 1);
    return 0;
}

LRESULT HomePanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam);
    return 1;
}
