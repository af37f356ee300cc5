/*
 * Provides two building blocks shared by settings pages: a frame of icon, title and section bars,
 * and a row with a path label and a browse button. Both are used in the same order: Build creates
 * the controls without a size, Show gives them windows inside the page's canvas area, and the
 * layout methods position them. The controls are created through the page, and these blocks keep
 * pointers to them for later calls.
 */
#include "ZSetteiPageFrame.h"

#include "ZApliElement.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSetteiPanelElement.h"
#include "ZSharedObjects.h"
#include "settei/SetteiWindow.h"

using settei::Text;

namespace {
constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_END_ELLIPSIS;
constexpr int kRowHeight = 25;
}  // namespace

void ZSetteiPageFrame::Build(ZCanpusPanelX* page, HICON iconHandle, const char* titleText,
                             std::initializer_list<const char*> sectionTitles, int size)
{
    iconSize = size;
    icon = page->CreateZPanelIconLabelElement(Text(""), 0, 0, 0, 0);
    icon->SetDefIcon(iconHandle);
    icon->SetDefIconWidth(size);
    icon->SetDefIconHeight(size);
    title = page->CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    title->SetInitCaption(titleText);
    title->GetFontable()->SetFontSize(15);
    title->GetFontable()->SetFormat(kTitleFormat);
    ZApliElement* apli = ApliElementOf(page->GetApliState());
    // The colour is copied once, so a page must colour its area before calling Build or the title
    // keeps the old ground.
    COLORREF ground = page->GetCanpusPanelArea()->GetBackGroundC()->GetDefCr();
    title->GetBackGroundC()->SetDefCr(ground);
    title->GetPenC()->SetDefCr(ground);
    for (const char* s : sectionTitles) {
        ZPanelLabelElement* bar = page->CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
        bar->SetInitCaption(s);
        // Without an application element the shared grey is used instead.
        COLORREF grey = apli ? apli->GetGray2Cr() : GetGray2Cr();
        bar->GetBackGroundC()->SetDefCr(grey);
        bar->GetPenC()->SetDefCr(grey);
        bar->GetFontable()->SetFormat(kTitleFormat);
        bar->GetFontable()->SetFontWeight(600);
        bar->GetFontable()->SetLeftIndent(6);
        sections.push_back(bar);
    }
}

void ZSetteiPageFrame::Show(HWND area) const
{
    icon->Show(area, 1);
    title->Show(area, 1);
    for (ZPanelLabelElement* s : sections) s->Show(area, 1);
}

void ZSetteiPageFrame::Layout(const RECT& c, int titleWidth)
{
    icon->Move(c.left + 20, c.top + 10, iconSize, iconSize, 0);
    // A negative title width means "up to the right edge". With a client width of 800 and an icon
    // of 64, the icon spans 20 to 84 and the title starts at 86 with width 712, ending at 798.
    int width = titleWidth >= 0 ? titleWidth : c.right - icon->GetRight() - 4;
    title->Move(icon->GetRight() + 2, icon->GetTop(), width, icon->GetHeight(), 0);
    if (sections.empty()) return;
    // Only the first bar has a fixed place. The others depend on the height of the page's own
    // fields and are set through PlaceSection.
    sections[0]->Move(icon->GetLeft(), title->GetBottom() + 10, c.right - icon->GetLeft() - 10, kRowHeight, 0);
}

// Takes left edge, width and height from the first bar, so Layout must have run before. An index
// without a bar is ignored.
void ZSetteiPageFrame::PlaceSection(size_t index, int top)
{
    if (index >= sections.size()) return;
    const ZPanelLabelElement* first = sections[0];
    sections[index]->Move(first->GetLeft(), top, first->GetWidth(), first->GetHeight(), 0);
}

void ZSetteiPathRow::Build(ZCanpusPanelX* page, const char* captionText, COLORREF ground, bool withCaption)
{
    // Without a caption the pointer is not set here; Show and LayoutAt test it before use.
    if (withCaption) {
        caption = page->CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
        caption->SetInitCaption(captionText);
        caption->GetFontable()->SetFontSize(9);
        caption->GetFontable()->SetFormat(kCaptionFormat);
        caption->GetBackGroundC()->SetDefCr(ground);
        caption->GetPenC()->SetDefCr(ground);
    }
    path = page->CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    path->GetFontable()->SetFontSize(9);
    path->GetFontable()->SetFormat(kTitleFormat);
    ZApliElement* apli = ApliElementOf(page->GetApliState());
    path->GetPenC()->SetDefCr(apli ? apli->GetGray2Cr() : GetGray2Cr());
    path->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
    button = page->CreateZPanelButtonElement(Text("参照"), 0, 0, 0, 0);
    button->GetBackGroundC()->SetDefCr(ground);
    // A grey frame, so the button shows as one on the page's white ground.
    button->GetPenC()->SetDefCr(apli ? apli->GetGray2Cr() : GetGray2Cr());
}

void ZSetteiPathRow::Show(HWND area) const
{
    if (caption) caption->Show(area, 1);
    path->Show(area, 1);
    // The command id ZSETTEI_BROWSE tells the button apart from the labels, which get 1.
    button->Show(area, ZSETTEI_BROWSE);
}

void ZSetteiPathRow::Layout(const ZPanelControlElement* section)
{
    LayoutAt(section->GetLeft() + 10, section->GetBottom() + 20);
}

void ZSetteiPathRow::LayoutAt(int captionLeft, int captionTop)
{
    // With a caption, the path box follows it, 2 pixels to the right and 2 lower; without one, it
    // takes the caption's place.
    if (caption) {
        caption->Move(captionLeft, captionTop, 170, kRowHeight, 0);
        path->Move(caption->GetRight() + 2, caption->GetTop() + 2, 400, kRowHeight, 0);
    } else {
        path->Move(captionLeft, captionTop, 400, kRowHeight, 0);
    }
    PlaceButton();
}

// Sets the button under the path box with both right edges in line, so the box must be placed
// first.
void ZSetteiPathRow::PlaceButton()
{
    button->Move(path->GetRight() - 100, path->GetBottom() + 5, 100, kRowHeight, 0);
}
