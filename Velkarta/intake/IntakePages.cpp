// The price intake's pages in the chart program's settings dialog: the code list (the
// page both programs share, in its chart variant), the KABU+ account, the first
// download, the store link and the restore page.
#include <windows.h>

#include <memory>
#include <string>

#include "BuckupFukugenP.h"
#include "CSVTourokuP.h"
#include "DataImportExportP.h"
#include "DataSettingsPages.h"
#include "DataTorikomi.h"
#include "IntakeSteps.h"
#include "Shared/ui/ZSetteiCodePanel.h"
#include "model/ChartApliElement.h"
#include "shell/ChartStartup.h"

namespace {

// The page constructors take a writable char pointer, which a string literal does not convert to,
// so all the pages share this empty caption.
char g_empty[] = "";

// The chart program's side of the code-list page: the application's fields, the colours
// of its theme, and after a save 155 to the page's parent, which the settings dialog hands
// to the main panel (it reads the code lists again).
class ChartCodeListHost : public CodeListPageHost {
public:
    // The application element is borrowed and must outlive the page, which owns this host.
    explicit ChartCodeListHost(ChartApliElement* apli) : apli(apli) {}
    std::string CurrentPath() override { return apli->GetCodeListCsvPath(); }
    std::string DefaultPath() override { return apli->GetServerCodeListCsvPath(); }
    // Only the value 1 counts as on; Keep writes back 1 or 0.
    bool AutoUpdate() override { return apli->CodeAutoCh == 1; }
    void Keep(const std::string& path, bool autoUpdate) override
    {
        apli->SetCodeListCsvPath(path.c_str());
        apli->CodeAutoCh = autoUpdate ? 1 : 0;
    }
    void Saved(ZSetteiCodePanel* page) override
    {
        // Without a window there is no parent to tell, and the message is dropped. It is sent, not
        // posted, so the parent has handled it before Saved returns. The cast to ZControl fixes
        // which base address travels in lParam, as receivers compare or cast it as a ZControl.
        if (HWND parent = page->GetHWND() ? GetParent(page->GetHWND()) : nullptr)
            SendMessageA(parent, WM_COMMAND, CODELIST_SAVED, reinterpret_cast<LPARAM>(static_cast<ZControl*>(page)));
    }
    bool StoreVariant() override { return false; }
    CodeListPageLook Look() override
    {
        // The look is built afresh from the palette at each call, so a changed theme shows the
        // next time the page asks.
        const ChartPalette& p = *apli;
        CodeListPageLook look;
        look.back = p.ThemaPageBackCr;
        look.text = p.ThemaPageMojiCr;
        look.headingBack = p.ThemaPageBack2Cr;
        look.headingText = p.ThemaLabelMojiCr;
        look.pathBack = p.ThemaEditColors.GetDefCr();
        look.headerBack = p.ThemaPageBack2Cr;
        look.headerText = p.ThemaLabelMojiCr;
        look.cellBack = p.ThemaPageBackCr;
        look.cellText = p.ThemaPageMojiCr;
        look.line = p.ThemaFrameCr;
        return look;
    }

private:
    ChartApliElement* apli;
};

}  // namespace

// Gives a new page with zero bounds and no window yet, which the caller must place, show and own.
// Null means the page is not one of the intake's.
ZPanelX* CreateIntakePage(MainPanel::SettingsPage page, ChartApliElement* apli)
{
    switch (page) {
    case MainPanel::PAGE_CODE:
        return new ZSetteiCodePanel(g_empty, 0, 0, 0, 0, apli, std::make_unique<ChartCodeListHost>(apli));
    case MainPanel::PAGE_KABUKADATA: return new ZSetteiKabukaDataPanel(g_empty, 0, 0, 0, 0, apli);
    case MainPanel::PAGE_DOWNLOAD: return new ZSetteiKabukaDownLoadPanel(g_empty, 0, 0, 0, 0, apli);
    case MainPanel::PAGE_KORVANE: return new ZSetteiKorvanePanel(g_empty, 0, 0, 0, 0, apli);
    case MainPanel::PAGE_FUKUGEN: return new BuckupFukugenP(g_empty, 0, 0, 0, 0, apli);
    case MainPanel::PAGE_TORIKOMI: return new DataTorikomi(g_empty, 0, 0, 0, 0, apli);
    case MainPanel::PAGE_CSVTOUROKU: return new CSVTourokuP(g_empty, 0, 0, 0, 0, apli);
    case MainPanel::PAGE_IMPORTEXPORT: return new DataImportExportP(g_empty, 0, 0, 0, 0, apli);
    default: return nullptr;
    }
}

// True says that the page is one handled here, not that something was stored: a null or
// differently typed page saves nothing and still gives true. The intake page stores its layout;
// the code list, account and store link pages go through Update. PAGE_DOWNLOAD, for one, gives
// false.
bool ApplyIntakePage(MainPanel::SettingsPage page, ZPanelX* shown)
{
    if (page == MainPanel::PAGE_TORIKOMI) {
        if (auto* intake = dynamic_cast<DataTorikomi*>(shown)) intake->GetLayoutPanel()->SaveTorikomiSettei();
        return true;
    }
    if (page != MainPanel::PAGE_CODE && page != MainPanel::PAGE_KABUKADATA && page != MainPanel::PAGE_KORVANE)
        return false;
    if (auto* settings = dynamic_cast<ZSetteiPanelElement*>(shown)) settings->Update();
    return true;
}

// Must succeed before a restore worker is prepared, because PrepareIntakeWorker copies the name
// left here. When the page is missing or nothing is chosen it gives false and leaves the earlier
// choice untouched.
bool RestoreChoiceMadeStep(ZPanelX* restorePage)
{
    auto* page = dynamic_cast<BuckupFukugenP*>(restorePage);
    const std::string chosen = page ? page->Chosen() : std::string();
    if (chosen.empty()) return false;
    ChooseRestoreBackup(chosen);
    return true;
}

void CsvRegistrationStep(ZPanelX* intakePage, ZPanelX* registrationPage)
{
    auto* intake = dynamic_cast<DataTorikomi*>(intakePage);
    auto* registration = dynamic_cast<CSVTourokuP*>(registrationPage);
    if (!registration) return;
    CSVTourokuTable* table = registration->GetTable();
    // The old cells go before the new rows arrive. The table is then handed the address of the
    // intake page's own list, or null without that page, so the preview shows what command 149
    // parsed there.
    table->ClearCells();
    table->SetTourokuData(intake ? intake->GetParsedRows() : nullptr);
}
