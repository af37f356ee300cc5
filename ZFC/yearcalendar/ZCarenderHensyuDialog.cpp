// The rule editor's frame and its content panel: the choice of rule kind over the two
// pages.
#include "ZCarenderHensyuDialog.h"

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZCheckBoxX.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
// Serves both as the height of the radio button strip and as the top of the pages, so the two
// cannot drift apart.
constexpr int kChoiceHeight = 35;
}  // namespace

// ---- the content panel ----

ZCarenderHensyuPanel::ZCarenderHensyuPanel(char* caption, int left, int top, int width, int height,
                                           ZApliElement* apli)
    : ZPanelX(caption, left, top, width, height), apli(apli),
      nichiRadio(std::make_unique<ZRadioButtonX>(Text("日付で作成"), 0, 0, 0, 0)),
      youbiRadio(std::make_unique<ZRadioButtonX>(Text("曜日で作成"), 0, 0, 0, 0)),
      radioPanel(std::make_unique<ZRadioButtonPanel>(Text(""), 0, 0, 0, 0)),
      nichi(std::make_unique<ZCarenderHensyuNichiPanel>(Text(""), 0, 0, 0, 0, apli)),
      youbi(std::make_unique<ZCarenderHensyuYoubiPanel>(Text(""), 0, 0, 0, 0, apli))
{
    const COLORREF back = GetBackGroundC()->GetDefCr();
    for (ZRadioButtonX* radio : {nichiRadio.get(), youbiRadio.get()}) {
        InitRadioButton(apli, radio);
        radio->GetBackGroundC()->SetDefCr(back);
        radio->GetBackGroundC()->SetSelectCr(back);
        // The list receives raw pointers; the buttons stay owned by this panel's unique_ptrs.
        radioPanel->GetControlList()->AddControl(radio);
    }
    // The by-date choice is the starting one and has to agree with OnCreate, which hides the
    // by-weekday page.
    nichiRadio->isSelect(1);
    radioPanel->GetBackGroundC()->SetDefCr(back);
    radioPanel->GetPenC()->SetDefCr(back);
    for (ZCanpusPanelX* page :
         {static_cast<ZCanpusPanelX*>(nichi.get()), static_cast<ZCanpusPanelX*>(youbi.get())})
        page->GetCanpusPanelArea()->GetBackGroundC()->SetDefCr(back);
}

// For each control the window goes first and the object after it, so no window is left whose
// object is gone. The radio panel's window is the parent of the two buttons' windows and Windows
// destroys children with their parent, so the button objects must still be alive at that point.
ZCarenderHensyuPanel::~ZCarenderHensyuPanel()
{
    DestroyOwnedWindow(youbi.get());
    youbi.reset();
    DestroyOwnedWindow(nichi.get());
    nichi.reset();
    DestroyOwnedWindow(radioPanel.get());
    radioPanel.reset();
    DestroyOwnedWindow(nichiRadio.get());
    nichiRadio.reset();
    DestroyOwnedWindow(youbiRadio.get());
    youbiRadio.reset();
}

void ZCarenderHensyuPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZCarenderHensyuPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZCarenderHensyuPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // WM_CREATE arrives while Show is still waiting for the new handle, so the handle is stored
    // here already. The radio panel is shown before its buttons because they need its window as
    // parent.
    SetHWND(hwnd);
    radioPanel->Show(hwnd, 1);
    nichiRadio->Show(radioPanel->GetHWND(), ZCARENDERHENSYU_BY_DATE);
    youbiRadio->Show(radioPanel->GetHWND(), ZCARENDERHENSYU_BY_WEEKDAY);
    nichi->Show(hwnd, 1);
    youbi->Show(hwnd, 1);
    ShowWindow(youbi->GetHWND(), SW_HIDE);
    return 0;
}

LRESULT ZCarenderHensyuPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    RECT c{};
    GetClientRect(hwnd, &c);
    radioPanel->Move(0, 0, c.right, kChoiceHeight, TRUE);
    nichiRadio->Move(10, 5, 110, 25, TRUE);
    youbiRadio->Move(130, 5, 110, 25, TRUE);
    // A window lower than the strip gives the pages a height of 0 instead of a negative one: 200
    // leaves 165, 20 leaves 0. Both pages are sized, the hidden one too, so switching needs no new
    // layout.
    const int pageHeight = c.bottom > kChoiceHeight ? c.bottom - kChoiceHeight : 0;
    nichi->Move(0, kChoiceHeight, c.right, pageHeight, TRUE);
    youbi->Move(0, kChoiceHeight, c.right, pageHeight, TRUE);
    return 0;
}

LRESULT ZCarenderHensyuPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZCARENDERHENSYU_OK:
    // wParam and lParam go up as they came. The page has put its own object into lParam, which
    // tells the receiver whose OK or cancel it was.
    case ZCARENDERHENSYU_CANCEL: SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, lParam); break;
    case ZCARENDERHENSYU_BY_DATE:
    case ZCARENDERHENSYU_BY_WEEKDAY: PreparePanel(); break;
    default: break;
    }
    return 0;
}

// Resets both pages, including the hidden one; the radio choice stays as it is.
void ZCarenderHensyuPanel::InitPanel()
{
    nichi->InitPanel();
    youbi->InitPanel();
}

// Hides both pages, then fills the chosen one before showing it, so it appears with its current
// content. If neither button is selected, both stay hidden.
void ZCarenderHensyuPanel::PreparePanel()
{
    for (ZControl* page :
         {static_cast<ZControl*>(nichi.get()), static_cast<ZControl*>(youbi.get())})
        if (page->GetHWND()) ShowWindow(page->GetHWND(), SW_HIDE);
    ZCanpusPanelX* shown = nullptr;
    if (nichiRadio->isSelect()) {
        nichi->PreparePanel();
        shown = nichi.get();
    } else if (youbiRadio->isSelect()) {
        youbi->PreparePanel();
        shown = youbi.get();
    }
    if (shown && shown->GetHWND()) ShowWindow(shown->GetHWND(), SW_SHOW);
}

// ---- the frame ----

ZCarenderHensyuDialog::ZCarenderHensyuDialog(char* caption, int left, int top, int width,
                                             int height, ZApliElement* apli)
    : ZDialogControlX(caption, left, top, width, height, apli),
      panel(std::make_unique<ZCarenderHensyuPanel>(Text(""), 0, 0, 0, 0, apli))
{
    SetControler(panel.get());
    SetModal(1);
}

ZCarenderHensyuDialog::~ZCarenderHensyuDialog()
{
    DestroyOwnedWindow(panel.get());
    panel.reset();
    // The base class destructor runs after this body, so the pointer to the freed panel must not
    // be left in it.
    SetControler(nullptr);
}

void ZCarenderHensyuDialog::Show(HWND owner, int) { ShowAs("ZCarenderHensyuDialog", owner, 0); }

LRESULT ZCarenderHensyuDialog::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off
    // before the comparison.
    if ((wParam & 0xFFF0) != SC_CLOSE) return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
    // Closing is left to the listener: the message does not go on to DefWindowProcA, which would
    // destroy the window. Without a listener a close request has no effect.
    if (HWND listener = GetListener()) SendMessageA(listener, WM_SYSCOMMAND, wParam, lParam);
    return 0;
}
