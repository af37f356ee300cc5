/*
 * Building blocks the intake pages share: a page's child window, the CSV file dialog, heading and
 * title layout, and the copying of theme colours into a page's elements. Nothing is kept between
 * calls; each function works on the page or element it is given. The colour functions set either
 * one default colour, mostly through Ground, or a whole colour set with its other states. Where
 * both touch the same colour, Ground has to run first, or it would overwrite part of the copied
 * set.
 */
#include "IntakePageLook.h"

#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZControl.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelControlElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPropertyPanelCanpusBase.h"

#include <commdlg.h>

#include "ZModalHook.h"

namespace {

// The callback form ZRunModal is given. The cast is unchecked, so the data pointer must be the
// OPENFILENAMEA that ChooseCsvFile fills.
INT_PTR ShowOpen(void* data) { return GetOpenFileNameA(static_cast<OPENFILENAMEA*>(data)); }
INT_PTR ShowSave(void* data) { return GetSaveFileNameA(static_cast<OPENFILENAMEA*>(data)); }

// Sets the default-state colours alone; colours for disabled or selected states stay as they were.
// Callers pass the same colour for back and line where no border should stand out.
void Ground(ZPanelControlElement* e, COLORREF back, COLORREF line, COLORREF text)
{
    e->GetBackGroundC()->SetDefCr(back);
    e->GetPenC()->SetDefCr(line);
    e->GetFontable()->GetFontC()->SetDefCr(text);
}

}  // namespace

HWND MakePageWindow(ZControl* page, const char* className, HWND parent, int id)
{
    page->SetId(id);
    // The instance comes from the parent window, so the page's window belongs to the same module
    // as its parent.
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    // CS_DBLCLKS is what makes Windows send double-click messages to the page; the two redraw
    // styles repaint the whole client area when its size changes.
    return page->CreateZControlWindow(className, page->GetCaption(), WS_CHILD | WS_VISIBLE, page->GetLeft(),
                                      page->GetTop(), page->GetWidth(), page->GetHeight(), parent, id, inst, nullptr,
                                      CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
}

std::string ChooseCsvFile(HWND owner, bool save, const char* filter, const char* title, const char* defaultExt,
                          const std::string& initial)
{
    char chosen[MAX_PATH] = {};
    // The one buffer carries the suggested name in and the chosen path out. A longer initial name
    // is cut to 259 characters and a closing null.
    lstrcpynA(chosen, initial.c_str(), sizeof chosen);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    // The dialog reads pairs of strings up to a double null, so the filter must be passed as a
    // literal with embedded nulls and never go through a std::string built from a char pointer.
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = sizeof chosen;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defaultExt;
    // Saving asks before replacing an existing file; opening accepts only a file that exists.
    ofn.Flags = OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    if (!ZRunModal(save ? ZMODAL_SAVEFILE : ZMODAL_OPENFILE, owner, &ofn, save ? ShowSave : ShowOpen)) return {};
    return chosen;
}

ZPanelLabelElement* MakeHeading(ZCanpusPanelX* page, const char* text)
{
    // Created without text or size: the caption follows below, and the page's own layout must
    // place the heading before it can be seen.
    ZPanelLabelElement* l = page->CreateZPanelLabelElement(const_cast<char*>(""), 0, 0, 0, 0);
    l->SetInitCaption(text);
    l->GetFontable()->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    l->GetFontable()->SetFontWeight(600);
    l->GetFontable()->SetLeftIndent(6);
    return l;
}

RECT LayoutPropertyHead(ZPropertyPanelCanpusBase* page, HWND hwnd, int titleWidth, SIZE description)
{
    RECT c;
    GetClientRect(hwnd, &c);
    page->GetModuruBt()->Move(0, 0, 0, 0, 0);
    ZPanelLabelElement* title = page->GetDaimeiLb();
    title->Move(c.left + 10, c.top + 10, titleWidth, 25, 0);
    // Reads the title's new place, so the title has to be moved first. With the client area at (0,
    // 0) the title spans 10 to 35 downwards and the description starts at (20, 45).
    page->GetSetsumeiLb()->Move(title->GetLeft() + 10, title->GetBottom() + 10, description.cx, description.cy, 0);
    return c;
}

void LookPage(ZCanpusPanelX* page, const ChartPalette& p)
{
    page->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    // A page may have no area yet; then just its own ground is coloured.
    if (ZCanpusPanelXArea* area = page->GetCanpusPanelArea()) {
        area->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
        area->GetPenC()->SetDefCr(p.ThemaPageBackCr);
    }
}

void LookFrame(ZSetteiPageFrame& frame, const ChartPalette& p)
{
    // The icon is optional, but the title and each listed section must exist.
    if (frame.icon) Ground(frame.icon, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaLabelMojiCr);
    Ground(frame.title, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaLabelMojiCr);
    for (ZPanelLabelElement* s : frame.sections) LookHeading(s, p);
}

void LookLabel(ZPanelControlElement* label, const ChartPalette& p)
{
    Ground(label, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaPageMojiCr);
}

void LookHeading(ZPanelControlElement* heading, const ChartPalette& p)
{
    Ground(heading, p.ThemaPageBack2Cr, p.ThemaPageBack2Cr, p.ThemaLabelMojiCr);
}

void LookEdit(ZPanelControlElement* field, const ChartPalette& p)
{
    *field->GetBackGroundC() = p.ThemaEditColors;
    *field->GetPenC() = p.ThemaEditFrameColors;
    // Ground and frame take whole colour sets, while the text gets a default colour only.
    field->GetFontable()->GetFontC()->SetDefCr(p.ThemaEditMojiCr);
}

void LookButton(ZPanelControlElement* button, const ChartPalette& p)
{
    *button->GetBackGroundC() = p.ThemaButtonColors;
    *button->GetPenC() = p.ThemaButtonFrameColors;
    *button->GetFontable()->GetFontC() = p.ThemaButtonMojiColors;
}

void LookCheck(ZPanelCheckBoxElement* box, const ChartPalette& p)
{
    // Must precede the set copies: Ground also writes the pen colour, which here draws in
    // ThemaItemColors1 afterwards.
    Ground(box, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaPageMojiCr);
    *box->GetPenC() = p.ThemaItemColors1;
    *box->GetNakaC() = p.ThemaItemColors2;
    *box->GetCheckC() = p.ThemaItemColors3;
}

void LookRadio(ZPanelRadioButtonElement* option, const ChartPalette& p)
{
    // Unlike the check box, the pen keeps the page's ground colour, since the circle has a colour
    // of its own. The disabled colours further down must follow the set copies, which would
    // otherwise replace them.
    Ground(option, p.ThemaPageBackCr, p.ThemaPageBackCr, p.ThemaPageMojiCr);
    *option->GetFuchiC() = p.ThemaItemColors1;
    *option->GetNakaC() = p.ThemaItemColors2;
    *option->GetCheckC() = p.ThemaItemColors3;
    // A disabled option still shows whether it is the chosen one: its dot keeps the
    // chosen colour, which the palette's disabled mark colour nearly hides.
    option->GetCheckC()->SetDisableCr(p.ThemaItemColors3.GetSelectCr());
    // Its circle too: the disabled circle colour is all but the page's ground.
    option->GetFuchiC()->SetDisableCr(p.ThemaItemColors1.GetDefCr());
}
