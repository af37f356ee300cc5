// The shell's steps that belong to the chart document and its pages: new, open and save
// through the home panel's document, the memo page made, set and applied.
#include <string>

#include "DocumentSeams.h"

#include "CtrlProp.h"
#include "DrawnHomePanel.h"
#include "GraphPanel.h"
#include "MemoProp.h"
#include "shell/ChartApliElement.h"
#include "shell/ChartStartup.h"

namespace {

// Gives null both for a missing home and for a home whose control is another kind of panel, so the
// open and save steps below then do nothing.
DrawnHomePanel* HomeOf(ChartHome* home)
{
    return home ? dynamic_cast<DrawnHomePanel*>(home->Control()) : nullptr;
}

}  // namespace

void NewChartDocumentStep(ChartApliElement* apli)
{
    std::string why;
    bool made;
    // With a home panel on screen, the new file also becomes that panel's document. Without one
    // only the file is made: the content filled in here is dropped at the end of the block.
    if (DrawnHomePanel* home = DrawnHomePanel::Current()) {
        made = home->NewDocument(apli->GetChartDocPath(), &why);
    } else {
        ChartDocumentContent content;
        made = NewChartDocument(apli->GetChartDocPath(), &content, &why);
    }
    if (!made) apli->UpdLog((std::string(apli->GetChartDocPath()) + "を作成できませんでした。 " + why).c_str());
}

void OpenChartDocumentStep(ChartApliElement* apli, ChartHome* home)
{
    if (DrawnHomePanel* h = HomeOf(home)) h->OpenDocument(apli->GetChartDocPath());
}

void SaveChartDocumentStep(ChartApliElement* apli, ChartHome* home)
{
    if (DrawnHomePanel* h = HomeOf(home)) h->SaveDocument(apli->GetChartDocPath());
}

void MemoPageStep(ZPanelX* memoPage, MainPanel*)
{
    auto* page = dynamic_cast<MemoProp*>(memoPage);
    DrawnHomePanel* home = DrawnHomePanel::Current();
    if (!page || !home) return;
    const char* period = nullptr;
    if (GraphDrawElement* memo = home->ClickedMemo(&period)) page->SetMemo(memo, period);
}

ZPanelX* CreateDocumentPage(MainPanel::SettingsPage page, ChartApliElement* apli)
{
    DrawnHomePanel* home = DrawnHomePanel::Current();
    if (!home) return nullptr;
    GraphStyle* styles[4];
    // The index is the period number, and a period without a chart leaves a null at its place
    // rather than shifting the others.
    for (int i = 0; i < 4; ++i) styles[i] = home->GetGraph(i) ? home->GetGraph(i)->GetGraphStyle() : nullptr;
    // The page constructors get a writable char array, which a string literal would not be, and
    // static storage keeps it valid after this call.
    static char caption[] = "";
    if (page == MainPanel::PAGE_CTRLPROP) return new CtrlProp(caption, 0, 0, 0, 0, apli, styles);
    if (page != MainPanel::PAGE_MEMO) return nullptr;
    auto* memo = new MemoProp(caption, 0, 0, 0, 0, apli, styles);
    memo->SetTmpFolder(apli->GetTempFolder());
    return memo;
}

void ApplyDocumentPage(MainPanel::SettingsPage page, ZPanelX* shown, MainPanel*)
{
    DrawnHomePanel* home = DrawnHomePanel::Current();
    if (!home) return;
    if (auto* memo = dynamic_cast<MemoProp*>(shown); memo && page == MainPanel::PAGE_MEMO) {
        // The edit has to be recorded before ApplyUpdNum, which rebuilds the objects from the
        // history and would put the memo back to its last recorded state.
        if (memo->ApplyEdit()) {
            home->RecordObject(memo->GetKikan(), memo->GetMemo());
            home->ApplyUpdNum();
        }
        return;
    }
    auto* style = dynamic_cast<CtrlProp*>(shown);
    if (!style || page != MainPanel::PAGE_CTRLPROP || !style->CheckChange()) return;
    GraphStyle* styles[4];
    for (int i = 0; i < 4; ++i) styles[i] = home->GetGraph(i) ? home->GetGraph(i)->GetGraphStyle() : nullptr;
    // Only a result above 0 makes an undo step. The rebuild and repaint after it run either way,
    // and again must come after the recording.
    if (ApplyCtrlProp(styles, style->Tool(), style->Values()) > 0) home->RecordSelected();
    home->ApplyUpdNum();
}
