// The main panel's price-intake commands: the import and export page's three buttons,
// and the end of a worker.
#include "DataImportExportP.h"
#include "DataTorikomi.h"
#include "IntakeSteps.h"
#include "model/ChartApliElement.h"
#include "shell/MainPanel.h"
#include "shell/SetteiDialog.h"

void MainPanel::OnIntakeCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    auto* page = Settei ? dynamic_cast<DataImportExportP*>(Settei->PageOf(PAGE_IMPORTEXPORT)) : nullptr;
    switch (LOWORD(wParam)) {
    case 158:
        if (page) ImportKabukaCsvStep(Apli, page);
        break;
    case 159:
        if (page) ExportKabukaCsvStep(Apli, page, Apli->GetApliHWND());
        break;
    case 272:
        // Only the page's own folder button opens the file dialog: the same id from
        // anything else is passed on untouched.
        if (page && lParam == reinterpret_cast<LPARAM>(static_cast<ZControl*>(page)))
            ChooseImportFileStep(page, Settei->GetHWND());
        break;
    case INTAKE_WORKER_ENDED:
        WorkerEnded();
        if (auto* intake = Settei ? dynamic_cast<DataTorikomi*>(Settei->PageOf(PAGE_TORIKOMI)) : nullptr)
            intake->GetFilePanel()->InitPanel();
        break;
    default:
        break;
    }
}
