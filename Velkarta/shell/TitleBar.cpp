/*
 * Runs the strip along the top of the borderless main window: it lays out tabs, search box and
 * buttons, and moves, maximises and restores the window itself. LayoutTitleBar computes the boxes
 * from the client rectangle alone, and OnSize applies them. Clicks arrive in OnCommand, which
 * either acts on the main window or hands the command to mainPanel. savedRect links maximise with
 * restore, while grab and dragging link the three mouse handlers. The child objects are made in
 * the constructor and get their windows in OnCreate, so sizing has to come after both.
 */
#include "TitleBar.h"

#include <windowsx.h>

#include "ChartThema.h"
#include "IconBank.h"
#include "ShellDraw.h"
#include "ZDrawIconItem.h"
#include "ZLabelButtonX.h"
#include "ZMenuPopup.h"
#include "ZPainter.h"
#include "ZScrollControl.h"
#include "ZSearchEdit.h"
#include "ZSpinner.h"
#include "model/ChartApliElement.h"

namespace {

// The three tables run in step: one index gives a tab's caption, command id and width.
const char* const kTabCaptions[5] = {"ファイル", "描画", "表示", "設定", "ヘルプ"};
const int kTabIds[5] = {TITLE_TAB_FILE, TITLE_TAB_DRAW, TITLE_TAB_VIEW, TITLE_TAB_SETTEI, TITLE_TAB_HELP};
const int kTabWidths[5] = {75, 46, 46, 46, 52};

constexpr COLORREF kHoverCr = 0xE6E4E3;
constexpr COLORREF kTabTextCr = 0x766D65;

// Stores width and height in right and bottom, not edges. Win32 calls that expect edges would
// misread such a box; its right edge is left + right.
RECT Box(int x, int y, int w, int h) { return RECT{x, y, w, h}; }

void MoveTo(ZControl* c, const RECT& box) { c->Move(box.left, box.top, box.right, box.bottom, 1); }

// Ground and pen get the same colour in each state, so a tab shows no outline. The text keeps one
// colour throughout; only the ground answers the pointer.
void ColourTab(ZLabelButtonX* tab, COLORREF back, COLORREF hover, COLORREF text)
{
    for (Colorable* set : {tab->GetBackGroundC(), tab->GetPenC()}) {
        set->SetDefCr(back);
        set->SetOverCr(hover);
        set->SetSelectCr(hover);
    }
    Colorable* font = tab->GetFontable()->GetFontC();
    font->SetDefCr(text);
    font->SetOverCr(text);
    font->SetSelectCr(text);
    font->SetOnLbtDownCr(text);
    font->SetFocusCr(text);
}

void ColourIconButton(ZIconButtonX2* button, COLORREF back, COLORREF hover)
{
    for (Colorable* set : {button->GetBackGroundC(), button->GetPenC()}) {
        set->SetDefCr(back);
        set->SetOverCr(hover);
        set->SetSelectCr(hover);
    }
}

// One icon serves the three states, so only the ground reacts to the pointer. 24 pixels with an
// inset of 2 on each side fill the 28-pixel box of the layout.
void SetIcons(ZIconButtonX2* button, HICON icon)
{
    button->SetDefIcon(icon);
    button->SetOverIcon(icon);
    button->SetSelectIcon(icon);
    button->SetDefIconLeft(2);
    button->SetDefIconTop(2);
    button->SetDefIconWidth(24);
    button->SetDefIconHeight(24);
}

void ColourWindowItem(ZControl* item, COLORREF back, COLORREF hoverBack, COLORREF glyph, COLORREF hoverGlyph)
{
    item->GetBackGroundC()->SetDefCr(back);
    item->GetBackGroundC()->SetOverCr(hoverBack);
    item->GetPenC()->SetDefCr(glyph);
    item->GetPenC()->SetOverCr(hoverGlyph);
}

std::unique_ptr<ZIconButtonX2> IconButton(const char* caption, HICON icon, COLORREF back)
{
    auto b = std::make_unique<ZIconButtonX2>(const_cast<char*>(caption), 0, 0, 0, TITLEBAR_HEIGHT);
    ColourIconButton(b.get(), back, kHoverCr);
    SetIcons(b.get(), icon);
    return b;
}

}  // namespace

TitleBarLayout LayoutTitleBar(const RECT& c)
{
    TitleBarLayout l{};
    const int L = c.left, T = c.top, R = c.right;
    l.menu = Box(L + 40, 4, 0, 0);
    int x = L + 40;
    // With c.left at 0 the tabs begin at 40, 120, 171, 222 and 273, and the last one ends at 325.
    for (int i = 0; i < 5; ++i) {
        l.tabs[i] = Box(x, T + 6, kTabWidths[i], 25);
        x += kTabWidths[i] + 5;
    }
    const int searchWidth = R < 1000 ? 200 : 310;
    // Centres the search box and hangs the two arrow buttons on its left: for a client 0..1200 it
    // starts at 600 - 155 = 445 and the back button at 375.
    const int searchLeft = L + (R - L) / 2 - searchWidth / 2;
    l.back = Box(searchLeft - 70, 4, 28, 28);
    l.forward = Box(l.back.left + 28 + 6, 4, 28, 28);
    l.search = Box(searchLeft, 4, searchWidth, 28);
    l.spinner = Box(searchLeft + searchWidth + 10, 6, 25, 25);
    const RECT& help = l.tabs[4];
    // help.right is a width, so the sum is where the last tab ends. At 1200 wide, 325 lies left of
    // 375 and the tabs stay; at 900 the back button starts at 280, so they give way to the menu
    // button.
    l.narrow = help.left + help.right > l.back.left;
    if (l.narrow) {
        for (RECT& tab : l.tabs) tab.right = tab.bottom = 0;
        l.menu = Box(L + 40, 4, 28, 28);
    }
    // The right-hand group is counted from the right edge: 160 in for the side view button, then
    // 122, 82 and 42, so the close button ends 2 pixels short of it.
    l.sideView = Box(R - 160, 4, 28, 28);
    l.minimise = Box(l.sideView.left + 28 + 10, T + 2, 40, 34);
    l.maximise = Box(l.minimise.left + 40, T + 2, 40, 34);
    // Both share one box, which works because OnCreate and OnCommand keep one of the two hidden.
    l.restore = l.maximise;
    l.close = Box(l.maximise.left + 40, T + 2, 40, 34);
    return l;
}

TitleBar::TitleBar(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement)
    : ZControl(caption, left, top, width, height), apli(apliElement)
{
    DefIconLeft = 8;
    DefIconTop = 6;
    DefIconWidth = 24;
    DefIconHeight = 24;
    char empty[] = "";
    minimiseButton = std::make_unique<ZMinimumWindowItem>(empty, 0, 0, 0, 0);
    maximiseButton = std::make_unique<ZMaximumWindowItem>(empty, 0, 0, 0, 0);
    closeButton = std::make_unique<ZCloseWindowItem>(empty, 0, 0, 0, 0);
    restoreButton = std::make_unique<ZRestoreWindowItem>(empty, 0, 0, 0, 0);

    const COLORREF back = apli->GetDlgCr();
    for (int i = 0; i < 5; ++i) {
        tabs[i] = std::make_unique<ZLabelButtonX>(const_cast<char*>(kTabCaptions[i]), 0, 0, 0, 0);
        ColourTab(tabs[i].get(), back, kHoverCr, kTabTextCr);
    }
    tabs[4]->GetFontable()->SetFontSize(10);

    searchBox = std::make_unique<ZSearchEdit>(empty, 0, 0, 0, 0, apli->GetApliHWND());
    searchBox->GetBackGroundC()->SetDefCr(back);
    searchBox->SetParentCr(back);
    ZMenuRoundRectNonFocusPopup* list = searchBox->GetPopUp();
    // Limits the list to nine rows: a row height of 20 with a padding of 2 would give 198 pixels
    // below the top padding.
    list->SetMaxHeight(list->GetTopPadding() + 9 * (list->GetRowHeight() + list->GetRowPadding()));

    IconBank& bank = IconBank::Instance();
    backButton = IconButton("前に戻る", bank.YajirusiHidariGray24Icon, back);
    forwardButton = IconButton("次に進む", bank.YajirusiMigiGray24Icon, back);
    sideViewButton = IconButton("サイドビューの切り替え", bank.SideViewHidariGray24Icon, back);
    menuButton = IconButton("メニュー", bank.MenuGray24Icon, back);

    spinner = std::make_unique<ZSpinner>(empty, 0, 0, 0, TITLEBAR_HEIGHT);
    spinner->GetBackGroundC()->SetDefCr(back);
    spinner->GetPenC()->SetDefCr(0xB2B2B2);
    // apli receives a plain pointer to a control that this bar owns, hence the reset in the
    // destructor.
    apli->SetTitleSpinner(spinner.get());
}

TitleBar::~TitleBar()
{
    // Resets the pointer only while it is still this bar's spinner, so one registered later by
    // another bar survives.
    if (apli && apli->GetTitleSpinner() == spinner.get()) apli->SetTitleSpinner(nullptr);
    // Children first, in the order the bar was built the other way round; the search
    // box's list is a pop-up of the main window and goes with the box.
    ZControl* const children[] = {tabs[2].get(), menuButton.get(), spinner.get(), sideViewButton.get(),
                                  forwardButton.get(), backButton.get(), tabs[1].get(), tabs[3].get(),
                                  tabs[4].get(), tabs[0].get(), minimiseButton.get(), maximiseButton.get(),
                                  closeButton.get(), restoreButton.get(), searchBox.get()};
    // This body runs before the unique_ptr members are freed, so the objects still exist while
    // their windows are destroyed. IsWindow passes over those that already went with the bar's own
    // window.
    for (ZControl* c : children)
        if (c && IsWindow(c->GetHWND())) DestroyWindow(c->GetHWND());
}

void TitleBar::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("TitleBar", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                 GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT TitleBar::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZControl::OnCreate(hwnd, wParam, lParam);
    for (int i = 0; i < 5; ++i) tabs[i]->Show(hwnd, kTabIds[i]);
    searchBox->Show(hwnd, TITLE_SEARCH);
    searchBox->GetFontable()->GetFontC()->SetDefCr(kTabTextCr);
    minimiseButton->Show(hwnd, ZWINDOWITEM_MINIMUM);
    maximiseButton->Show(hwnd, ZWINDOWITEM_MAXIMUM);
    closeButton->Show(hwnd, ZWINDOWITEM_CLOSE);
    restoreButton->Show(hwnd, ZWINDOWITEM_RESTORE);
    backButton->Show(hwnd, TITLE_BACK);
    forwardButton->Show(hwnd, TITLE_FORWARD);
    sideViewButton->Show(hwnd, TITLE_SIDE_VIEW);
    ShowWindow(restoreButton->GetHWND(), SW_HIDE);
    // Gives restore a valid rectangle before the first maximise. MainWindow() goes through
    // GetHWND(), so the bar's handle has to be stored by now.
    GetWindowRect(MainWindow(), &savedRect);
    spinner->Show(hwnd, TITLE_SPINNER);
    ShowWindow(spinner->GetHWND(), SW_HIDE);
    menuButton->Show(hwnd, TITLE_MENU);
    return 0;
}

// AdPanelViewType 2 takes one icon, every other value the other. OnSize calls this, so a change of
// the type shows at the next resize unless this is called directly.
void TitleBar::ApplySideViewIcon()
{
    IconBank& bank = IconBank::Instance();
    SetIcons(sideViewButton.get(),
             apli->AdPanelViewType == 2 ? bank.SideViewMigiGray24Icon : bank.SideViewHidariGray24Icon);
}

LRESULT TitleBar::OnSize(HWND hwnd, WPARAM, LPARAM)
{
    ApplySideViewIcon();
    RECT client;
    GetClientRect(hwnd, &client);
    const TitleBarLayout l = LayoutTitleBar(client);
    MoveTo(menuButton.get(), l.menu);
    for (int i = 0; i < 5; ++i) MoveTo(tabs[i].get(), l.tabs[i]);
    MoveTo(backButton.get(), l.back);
    MoveTo(forwardButton.get(), l.forward);
    MoveTo(searchBox.get(), l.search);
    MoveTo(spinner.get(), l.spinner);
    MoveTo(sideViewButton.get(), l.sideView);
    MoveTo(minimiseButton.get(), l.minimise);
    // The hidden one of the pair is moved too, so swapping them later needs no new layout.
    MoveTo(maximiseButton.get(), l.maximise);
    MoveTo(restoreButton.get(), l.restore);
    MoveTo(closeButton.get(), l.close);
    return 0;
}

void TitleBar::Draw(HDC hdc, RECT* rect)
{
    shell::FillSolid(hdc, *rect, GetBackGroundC()->GetDefCr());
    // The bottom edge is exclusive, so bottom - 1 is the last pixel row inside the rectangle.
    shell::HorizontalLine(hdc, rect->left, rect->right, rect->bottom - 1, GetPenC()->GetDefCr());
    if (DefIcon) DrawIconEx(hdc, DefIconLeft, DefIconTop, DefIcon, DefIconWidth, DefIconHeight, 0, nullptr, DI_NORMAL);
}

// The bar must be a direct child of the main window: moving, minimising and closing act on
// whatever this returns.
HWND TitleBar::MainWindow() const { return GetParent(GetHWND()); }

// Returns only after the panel has handled the command. Without a panel, or before it has a
// window, the command is dropped.
void TitleBar::SendToMainPanel(WPARAM wParam, LPARAM lParam)
{
    if (mainPanel && mainPanel->GetHWND()) SendMessageA(mainPanel->GetHWND(), WM_COMMAND, wParam, lParam);
}

// Called before the button is hidden or the window moves from under the pointer, when the hover
// look could otherwise stay behind. A control that is not a ZDrawIconItem is only repainted.
void TitleBar::ClearHover(ZControl* button)
{
    if (auto* item = dynamic_cast<ZDrawIconItem*>(button)) item->isMouseOver(0);
    InvalidateRect(button->GetHWND(), nullptr, TRUE);
}

LRESULT TitleBar::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    HWND main = MainWindow();
    switch (id) {
    case TITLE_TAB_HELP:
    case TITLE_TAB_FILE:
    case TITLE_TAB_DRAW:
    case TITLE_TAB_SETTEI:
    case TITLE_TAB_VIEW:
    case TITLE_MENU:
        // Sends the bare id, without the high word, and this bar as lParam in place of the sender.
        SendToMainPanel(id, reinterpret_cast<LPARAM>(this));
        break;
    case TITLE_BACK:
    case TITLE_FORWARD:
    case TITLE_SIDE_VIEW:
    case 7061:
    case 32917:
        // Passed on unchanged, high word and sender included.
        SendToMainPanel(wParam, lParam);
        break;
    case ZWINDOWITEM_MINIMUM:
        ClearHover(minimiseButton.get());
        GetWindowRect(main, &savedRect);
        SendMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case ZWINDOWITEM_MAXIMUM: {
        ClearHover(maximiseButton.get());
        ShowWindow(restoreButton->GetHWND(), SW_SHOW);
        ShowWindow(maximiseButton->GetHWND(), SW_HIDE);
        // Has to be read before the MoveWindow below, because restore goes back to it.
        GetWindowRect(main, &savedRect);
        RECT work;
        // Maximising is an ordinary move to the primary monitor's work area, which leaves the
        // taskbar free: 1920 x 1080 with a 40-pixel taskbar at the bottom gives 1920 x 1040.
        // Windows itself does not count the window as maximised.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        MoveWindow(main, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
        break;
    }
    case ZWINDOWITEM_RESTORE:
        ClearHover(restoreButton.get());
        ShowWindow(restoreButton->GetHWND(), SW_HIDE);
        ShowWindow(maximiseButton->GetHWND(), SW_SHOW);
        MoveWindow(main, savedRect.left, savedRect.top, savedRect.right - savedRect.left,
                   savedRect.bottom - savedRect.top, TRUE);
        break;
    case ZWINDOWITEM_CLOSE:
        ClearHover(closeButton.get());
        // DefWindowProc turns SC_CLOSE into WM_CLOSE, which may destroy the bar before this call
        // returns, so nothing after it touches a member.
        SendMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT TitleBar::OnLButtonDown(HWND hwnd, WPARAM, LPARAM lParam)
{
    SetFocus(hwnd);
    // The grab point relative to the main window, so that it stays under the pointer.
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &at);
    RECT main;
    GetWindowRect(MainWindow(), &main);
    // With the window at (100, 50) and a press at screen point (340, 62), grab is (240, 12).
    grab = POINT{at.x - main.left, at.y - main.top};
    dragging = true;
    // Capture keeps the moves coming when the pointer outruns the bar.
    SetCapture(hwnd);
    return 0;
}

LRESULT TitleBar::OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM)
{
    if (!dragging) return 0;
    // Ends a drag whose button-up never arrived here, for instance because another window took the
    // capture.
    if (!(wParam & MK_LBUTTON) || GetCapture() != hwnd) {
        dragging = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    }
    POINT cursor;
    // The screen position is used because client coordinates shift along with the window being
    // moved. With grab (240, 12), a cursor at (400, 100) puts the window at (160, 88).
    GetCursorPos(&cursor);
    HWND main = MainWindow();
    RECT rc;
    GetWindowRect(main, &rc);
    MoveWindow(main, cursor.x - grab.x, cursor.y - grab.y, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    return 0;
}

LRESULT TitleBar::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    dragging = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

void TitleBar::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    GetBackGroundC()->SetDefCr(p.ThemaBackCr);
    GetPenC()->SetDefCr(p.ThemaFrameCr);
    ColourWindowItem(minimiseButton.get(), p.ThemaBackCr, p.ThemaBackOverCr, p.ThemaMoji2Cr, p.ThemaMojiOverCr);
    ColourWindowItem(maximiseButton.get(), p.ThemaBackCr, p.ThemaBackOverCr, p.ThemaMoji2Cr, p.ThemaMojiOverCr);
    ColourWindowItem(restoreButton.get(), p.ThemaBackCr, p.ThemaBackOverCr, p.ThemaMoji2Cr, p.ThemaMojiOverCr);
    ColourWindowItem(closeButton.get(), p.ThemaBackCr, apli->GetDlgCloseOverCr(), p.ThemaMoji2Cr,
                     p.ThemaMojiOverCr);
    for (auto& tab : tabs) ColourTab(tab.get(), p.ThemaBackCr, p.ThemaBackOverCr, p.ThemaMojiCr);
    for (ZIconButtonX2* b : {menuButton.get(), backButton.get(), forwardButton.get(), sideViewButton.get()})
        ColourIconButton(b, p.ThemaBackCr, p.ThemaBackOverCr);
    spinner->GetBackGroundC()->SetDefCr(p.ThemaBackCr);

    searchBox->GetBackGroundC()->SetDefCr(p.ThemaBackCr);
    searchBox->SetParentCr(p.ThemaBackCr);
    // Comes last because it sets the box's ground again, from ThemaSearchColors; the parent colour
    // set above stays.
    ThemeSearchBox(searchBox.get(), p);
    if (HWND h = GetHWND()) InvalidateRect(h, nullptr, TRUE);
}
