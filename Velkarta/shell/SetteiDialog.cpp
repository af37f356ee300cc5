/*
 * Builds the settings dialog with its pages, opens its window and hands the theme on to the frame
 * and the pages. The constructor fills `pages`, indexed by SettingsPage: two pages are made here
 * and the others come from CreateSettingsPageStep, which may return null. The pages present are
 * then added to the base in the order of kListOrder. ShownPage, OnCreate and UpdateThemaColor all
 * work from the same array, so each allows for an empty slot.
 */
#include "SetteiDialog.h"

#include <shellapi.h>

#include "ChartStartup.h"
#include "ChartThema.h"
#include "ThemaColorP.h"
#include "VersionP.h"
#include "ZCanpusPanelXArea.h"
#include "ZControlList.h"
#include "ZDrawIconItem.h"
#include "ZScrollablePanelX.h"
#include "ZSizeBar.h"
#include "ZTitleBar.h"
#include "model/ChartApliElement.h"

namespace {

// A writable array, because the page constructors take their caption as a plain char pointer, to
// which a string literal does not convert.
char g_empty[] = "";

// The order of the base's page list (the order in which the pages recolour).
const MainPanel::SettingsPage kListOrder[] = {
    MainPanel::PAGE_VERSION,  MainPanel::PAGE_CODE,       MainPanel::PAGE_KABUKADATA, MainPanel::PAGE_KORVANE,
    MainPanel::PAGE_DOWNLOAD, MainPanel::PAGE_TORIKOMI,   MainPanel::PAGE_BUNSEKI,    MainPanel::PAGE_CTRLPROP,
    MainPanel::PAGE_MEMO,     MainPanel::PAGE_CSVTOUROKU, MainPanel::PAGE_FUKUGEN,    MainPanel::PAGE_THEMA,
    MainPanel::PAGE_IMPORTEXPORT,
};

// A null control is passed over, so callers can hand in a part of the dialog without testing it
// first.
void Colour(ZControl* c, COLORREF back, COLORREF line)
{
    if (!c) return;
    c->GetBackGroundC()->SetDefCr(back);
    c->GetPenC()->SetDefCr(line);
}

}  // namespace

SetteiDialog::SetteiDialog(ChartApliElement* apliElement)
    : ZSetteiDialog(g_empty, 0, 0, 1, 0, apliElement), apli(apliElement)
{
    // These two are also kept under their own types; UpdateThemaColor needs the version page's own
    // colour call.
    version = new VersionP(g_empty, 0, 0, 0, 0, apli, apli->GetNoticeText());
    thema = new ThemaColorP(g_empty, 0, 0, 0, 0, apli);
    pages[MainPanel::PAGE_VERSION] = version;
    pages[MainPanel::PAGE_THEMA] = thema;
    // Only empty slots are filled, so the two pages above are not made twice. This relies on the
    // array starting out as nulls. The step asks the price intake first and then the chart
    // document.
    for (int p = 0; p < MainPanel::PAGE_COUNT; ++p)
        if (!pages[p]) pages[p] = CreateSettingsPageStep(static_cast<MainPanel::SettingsPage>(p), apli);
    // A page left out of kListOrder would be created but neither added to the dialog nor
    // recoloured.
    for (MainPanel::SettingsPage p : kListOrder)
        if (pages[p]) AddControl(pages[p]);
}

void SetteiDialog::Show(HWND owner, int id)
{
    SetId(id);
    // Without an owner window the instance is that of the running program.
    auto inst = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : GetModuleHandleA(nullptr);
    // For a popup window Windows reads the id argument as a menu handle, so 0 is passed and the id
    // is kept by SetId alone.
    SetHWND(CreateZControlWindow("SetteiDialog", "", WS_POPUP | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(), GetHeight(),
                                 owner, 0, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT SetteiDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSetteiDialog::OnCreate(hwnd, wParam, lParam);
    // The base must have run first, since files can be dropped only on an area whose window
    // exists. The cast gives null for a missing page as well as for one of another type, and both
    // are skipped.
    if (auto* page = dynamic_cast<ZCanpusPanelX*>(pages[MainPanel::PAGE_IMPORTEXPORT]))
        if (page->GetCanpusPanelArea() && page->GetCanpusPanelArea()->GetHWND())
            DragAcceptFiles(page->GetCanpusPanelArea()->GetHWND(), TRUE);
    return 1;
}

LRESULT SetteiDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSetteiDialog::OnSize(hwnd, wParam, lParam);
    return 0;
}

MainPanel::SettingsPage SetteiDialog::ShownPage() const
{
    ZPanelX* shown = GetPropertyPanel();
    // The test of `shown` matters: with no page shown, a null would otherwise equal the first
    // empty slot. PAGE_COUNT is the answer for no page, so callers must check for it before using
    // the result as an index.
    for (int p = 0; p < MainPanel::PAGE_COUNT; ++p)
        if (shown && pages[p] == shown) return static_cast<MainPanel::SettingsPage>(p);
    return MainPanel::PAGE_COUNT;
}

void SetteiDialog::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
    if (ZScrollablePanelX* host = GetScrollablePn()) {
        Colour(host, p.ThemaPageBackCr, p.ThemaPageBackCr);
        Colour(reinterpret_cast<ZControl*>(host->GetScrollablecontaner()), p.ThemaPageBackCr, p.ThemaPageBackCr);
        UpdateScrollThemaColor(host->GetVertScroll(), p.ThemaPopupColors.GetDefCr(), p.ThemaScrollColors);
        UpdateScrollThemaColor(host->GetHorizonScroll(), p.ThemaPopupColors.GetDefCr(), p.ThemaScrollColors);
    }
    if (ZApplicationTitleBar* title = GetTitleBar()) {
        title->GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
        title->GetFontable()->GetFontC()->SetDefCr(p.ThemaDialogMojiCr);
        if (ZControl* close = reinterpret_cast<ZControl*>(title->GetCloseButton())) {
            close->GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
            close->GetBackGroundC()->SetOverCr(p.ThemaPrintBackCr);
            close->GetPenC()->SetDefCr(p.ThemaMoji2Cr);
            close->GetPenC()->SetOverCr(p.ThemaMojiOverCr);
        }
    }
    // The left, right and bottom bars share the dialog's ground. The top bar is done separately
    // below, in the title bar's colour, so that the two look like one strip.
    for (ZSizeBar* bar : {static_cast<ZSizeBar*>(GetLeftBar()), static_cast<ZSizeBar*>(GetRightBar()),
                          static_cast<ZSizeBar*>(GetBottomBar())}) {
        if (!bar) continue;
        bar->GetBackGroundC()->SetDefCr(p.ThemaDialogBackCr);
        bar->GetFuchiC()->SetDefCr(p.ThemaDialogBackCr);
    }
    if (ZSizeBar* top = GetTopBar()) {
        top->GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
        top->GetFuchiC()->SetDefCr(p.ThemaPageBack2Cr);
    }
    // The version page takes its two colours through this call and is therefore left out of the
    // loop that follows.
    version->SetThemaColours(p.ThemaPageBackCr, p.ThemaPageMojiCr);
    for (MainPanel::SettingsPage page : kListOrder)
        if (pages[page] && pages[page] != version) pages[page]->UpdateThemaColor();
    // One repaint after all colours are set. Before the window exists there is nothing to
    // invalidate, and the first paint uses the new colours.
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, TRUE);
}
