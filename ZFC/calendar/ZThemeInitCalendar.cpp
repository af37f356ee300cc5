// The theme initialiser of the date box, on the drop-down fields' face of the controls'
// initialisers (controls/ThemeSteps.h).
#include "ZThemeInit.h"

#include "ZApliState.h"
#include "ZCarenderBox.h"
#include "ZCarenderPopup.h"
#include "controls/ThemeSteps.h"

void InitCarender(ZApliState* apli, ZCarenderBox* target)
{
    if (!apli || !target) return;
    theme::DropDownField(apli, target);
    target->SetCarenderPop(apli->GetCarenderPop());
}
