// The canvas panel's factories of the table areas, the area variants whose cells behave
// like a grid's.
#include "ZCanpusPanelX.h"

#include "ZEditInCanpus.h"
#include "ZSimpleTableCPXArea.h"
#include "ZTableCPXArea.h"
#include "canvas/CanvasArea.h"

using canvasarea::NewArea;

void ZCanpusPanelX::CreateZSimpleTableCPXArea()
{
    ReplaceArea(NewArea<ZSimpleTableCPXArea>(panelList, vScroll, hScroll, apli));
}

void ZCanpusPanelX::CreateZTableCPXArea()
{
    ReplaceArea(NewArea<ZTableCPXArea>(panelList, vScroll, hScroll, apli));
}

void ZCanpusPanelX::CreateZTableAndCanpasCPXArea()
{
    ReplaceArea(NewArea<ZTableAndCanpasCPXArea>(panelList, vScroll, hScroll, apli));
}

void ZCanpusPanelX::CreateZTableAndCanpasCPEnterRightXArea()
{
    ReplaceArea(NewArea<ZTableAndCanpasCPEnterRightXArea>(panelList, vScroll, hScroll, apli));
    // The table cells' own editor moves right on Enter too, or Enter in a cell would go down.
    for (ZEditInCanpus* e : {area->GetZEdit(), area->GetZHankakuEdit(), area->GetZNumberEdit(),
                             static_cast<ZEditInCanpus*>(area->GeZRichEdit()->GetEdit())})
        e->SetSusumuIchi(VK_RIGHT);
}

void ZCanpusPanelX::CreateZTableAndPaperXArea()
{
    ReplaceArea(NewArea<ZTableAndPaperXArea>(panelList, vScroll, hScroll, apli));
}

