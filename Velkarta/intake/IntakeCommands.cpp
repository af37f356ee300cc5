// The main panel's price-intake commands.
#include "IntakeSteps.h"
#include "shell/MainPanel.h"

void MainPanel::OnIntakeCommand(HWND, WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case INTAKE_WORKER_ENDED:
        FinishWorkers();
        ViewShadowWithSpinner(0);
        break;
    default:
        break;
    }
}
