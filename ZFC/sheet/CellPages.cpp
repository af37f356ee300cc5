// The cell pages: drop-down cells and ruled lines of any pen.
#include "CellPages.h"

#include <cstring>

#include "Fontable.h"
#include "PageParts.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZColorPopup.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelLineElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSharedObjects.h"
#include "ZStringList.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"
#include "sheet/SheetPanelSteps.h"

using namespace pageparts;

namespace {

constexpr int kSwatchId = 453;

// Goes through ZPanelControlElement so that the pointers compared with lParam in the OnCommand
// methods are all converted from the same base class.
LPARAM AsParam(ZPanelControlElement* e) { return reinterpret_cast<LPARAM>(e); }

// The area is drawn anew before its window is invalidated, so the next paint finds the new
// picture; FALSE leaves the background unerased. Without a window only the drawing is done.
void RepaintEditor(ZTableCanpusPanelX* editor)
{
    ZCanpusPanelXArea* area = editor->GetCanpusPanelArea();
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

// count tells how many entries of pattern are in use, at most six; a solid pen has none. The text
// is also the key by which ChosenPen finds the pen again, so it must be unique in the table.
struct PenRow {
    const char* text;
    int style;
    int width;
    int count;
    DWORD pattern[6];
};
// In a PS_USERSTYLE pattern dashes and gaps alternate: {3, 1} is a dash of 3 and a gap of 1, and
// the last row is a dash of 6 followed by two of 3, with gaps of 3 between. The first row is the
// pen the combo box starts with, and the pop-up height in the KeisenPP constructor counts on seven
// rows.
const PenRow kPenRows[] = {
    {"実線1", PS_SOLID, 1, 0, {}},
    {"実線2", PS_SOLID, 2, 0, {}},
    {"実線3", PS_SOLID, 3, 0, {}},
    {"点線1", PS_USERSTYLE, 1, 2, {1, 1}},
    {"点線2", PS_USERSTYLE, 1, 2, {2, 2}},
    {"点線3", PS_USERSTYLE, 1, 2, {3, 1}},
    {"破線1", PS_USERSTYLE, 1, 6, {6, 3, 3, 3, 3, 3}},
};

// The grey stands in for the panel colours when there is no application element.
void ColourSet(Colorable* c, COLORREF def, ZApliElement* apli)
{
    c->SetDefCr(def);
    c->SetOverCr(apli ? apli->GetPanelCr() : GetGray2Cr());
    c->SetSelectCr(apli ? apli->GetPanelInPanelCr() : GetGray2Cr());
}

}  // namespace

// ---- ComboPP --------------------------------------------------------------------------

ComboPP::ComboPP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apli), apli(apli)
{
    GetDaimeiLb()->SetCaption("コンボボックス");
    GetSetsumeiLb()->SetCaption("");
    jikkouBt = Button(this, "実行");
    headings[0] = Heading(this, "コンボボックスの追加");
    headings[1] = Heading(this, "コンボボックスの内容");
    comboCh = CreateZPanelCheckBoxElement(Text("0"), 0, 0, 180, kRow);
    InitCheckBoxElm(apli, comboCh);
    comboCh->SetCheckBoxTitle("コンボボックスを追加する");
    comboCh->GetFontable()->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    comboCh->GetBackGroundC()->SetDefCr(PageCr(this));
    comboCh->SetListener(this);
    comboCm = Combo(this, apli, "", 240);
    // Starts disabled to match the unticked check box; OnCommand keeps the two in step. With an
    // argument isEnable sets the state, without one it reads it.
    comboCm->isEnable(0);
}

void ComboPP::Show(HWND parent, int id) { SetHWND(ShowControlWindow(this, "ComboPP", WS_CHILD | WS_VISIBLE, parent, id)); }

LRESULT ComboPP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    // The button alone gets an id of its own, by which OnCommand knows it; the other elements
    // share id 1 and are told apart by the pointer in lParam.
    jikkouBt->Show(area, ZCELLPAGE_COMBO);
    for (ZPanelControlElement* e : {static_cast<ZPanelControlElement*>(headings[0]),
                                    static_cast<ZPanelControlElement*>(headings[1]),
                                    static_cast<ZPanelControlElement*>(comboCh),
                                    static_cast<ZPanelControlElement*>(comboCm)})
        e->Show(area, 1);
    return 0;
}

LRESULT ComboPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    int r = 0;
    // Layout must run first: it fills r and places the first heading, from which the rest is
    // measured downwards. The combo box then ends 10 short of r (250 - 240).
    Layout(this, hwnd, jikkouBt, headings[0], &r);
    comboCh->Move(headings[0]->GetRight() - 190, headings[0]->GetBottom() + 10, 180, kRow, 0);
    Below(headings[1], headings[0], comboCh->GetBottom() + 20);
    comboCm->Move(r - 250, headings[1]->GetBottom() + 10, 240, kRow, 0);
    Finish(this);
    return 0;
}

LRESULT ComboPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Calls ZCanpusPanelX directly, past ZPropertyPanelCanpusBase, and then sends the parent just
    // the two ids named at the end.
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == ZELEMENT_VALUE_CHANGED && lParam == AsParam(comboCh)) {
        comboCm->isEnable(comboCh->isSelect() ? 1 : 0);
        RedrawPage(this);
    } else if (id == ZCELLPAGE_COMBO && listenerCtrl) {
        Execute();
    }
    // The parent hears of the button after Execute has changed the cells, and also when there was
    // no editor to work on.
    if (id == ZPROPERTY_BACK || id == ZCELLPAGE_COMBO) ToParent(hwnd, wParam, lParam);
    return 0;
}

// Needs listenerCtrl to be set; OnCommand checks it before the call.
void ComboPP::Execute()
{
    ZTableCanpusPanelX* editor = listenerCtrl;
    editor->AddUpdCnt();
    // A ticked box with no kind chosen counts as unticked: both take the drop-down away from the
    // selected cells, with flag 0 and an empty kind.
    const bool add = comboCh->isSelect() && *comboCm->PeekCaption();
    std::vector<ZPanelTableEditElement*> cells = editor->SelectedCells();
    for (ZPanelTableEditElement* cell : cells) {
        cell->IsComoboAddBl(add ? 1 : 0);
        cell->SetComboSyurui(add ? comboCm->PeekCaption() : "");
        cell->Draw(cell->GetMemHDC());
    }
    // Recorded after the loop, so that the record holds the cells in their new state.
    editor->RecordCells(cells);
    RepaintEditor(editor);
}

// ---- KeisenPP -------------------------------------------------------------------------

KeisenPP::KeisenPP(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apli),
      apli(apli),
      colourPopup(std::make_unique<ZColorPopup>(Text(""), 0, 0, 0, 0))
{
    GetDaimeiLb()->SetCaption("その他の線");
    GetSetsumeiLb()->SetCaption("");
    jikkouBt = Button(this, "実行");
    const char* names[3] = {"線の色", "線の種類", "線の場所"};
    for (int i = 0; i < 3; ++i) headings[i] = Heading(this, names[i]);

    sensyuCm = Combo(this, apli, kPenRows[0].text, 200);
    sensyuCm->GetFontable()->SetLeftIndent(0);
    for (const PenRow& row : kPenRows) {
        // The pens start in colour 0, the same as the swatch iroCho below; Colour later changes
        // both together.
        ZStringPenElement* pen = sensyuCm->GetStringList()->CreatePenStringElm(row.text, row.style, row.width, 0);
        pen->SetCStyle(row.count);
        for (int i = 0; i < row.count; ++i) pen->GetPStyle()[i] = row.pattern[i];
    }
    sensyuCm->SetComboPopHeight(7 * 20);

    // The page owns the popup through its unique_ptr; the area and the select button only borrow
    // the pointer.
    GetCanpusPanelArea()->SetColorPop(colourPopup.get());
    selectBt = CreateZPanelSelectButtonElement(Text("背景色"), 0, 0, 12, kRow);
    selectBt->SetPopUp(colourPopup.get());
    selectBt->SetComboPopWidth(apli ? apli->GetColorPopWidth() : 170);
    selectBt->SetComboPopHeight(apli ? apli->GetColorPopHeight() : 140);
    ColourSet(selectBt->GetBackGroundC(), PageCr(this), apli);
    ColourSet(selectBt->GetPenC(), PageCr(this), apli);
    selectBt->SetListener(this);
    iroCho = CreateZPanelColorChoseElement(Text("背景色"), 0, 0, 25, kRow);
    iroCho->SetMyCR(0);
    // Makes the colour panel report to this page, where ZCOLOR_SWATCH and ZCOLOR_MORE are handled
    // in OnCommand.
    if (ZColorPanel* panel = colourPopup->GetColorPanel()) panel->SetColorChoListener(this);

    for (int i = 0; i < kLines; ++i) {
        ZPanelKeisenLineElement* line = CreateZPanelKeisenLineElement(Text(""), 0, 0, 0, 0);
        // Relies on the order of the line indices: the horizontal ones come before kLeft, the
        // vertical ones from kLeft on.
        line->SetVertical(i >= kLeft ? 1 : 0);
        line->SetListener(this);
        line->GetBackGroundC()->SetDefCr(line->GetBackGroundC()->GetOverCr());
        // A disabled line takes the page's colour and so vanishes into the ground.
        line->GetBackGroundC()->SetDisableCr(PageCr(this));
        line->GetPenC()->SetDefCr(line->GetPenC()->GetOverCr());
        line->GetPenC()->SetDisableCr(PageCr(this));
        lines[i] = line;
    }
}

// The popup's window is destroyed here while its object still lives, since members go only after
// this body. IsWindow covers a window that has already gone along with its parent.
KeisenPP::~KeisenPP()
{
    if (colourPopup->GetHWND() && IsWindow(colourPopup->GetHWND())) DestroyWindow(colourPopup->GetHWND());
}

void KeisenPP::Show(HWND parent, int id) { SetHWND(ShowControlWindow(this, "KeisenPP", WS_CHILD | WS_VISIBLE, parent, id)); }

LRESULT KeisenPP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    colourPopup->Show(area, 1);
    // The popup's window is made along with the page but kept hidden until a colour is to be
    // chosen.
    ShowWindow(colourPopup->GetHWND(), SW_HIDE);
    jikkouBt->Show(area, ZCELLPAGE_KEISEN);
    iroCho->Show(area, kSwatchId);
    for (ZPanelLabelElement* h : headings) h->Show(area, 1);
    sensyuCm->Show(area, 1);
    selectBt->Show(area, 1);
    for (ZPanelKeisenLineElement* line : lines) line->Show(area, 1);
    return 0;
}

LRESULT KeisenPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    int r = 0;
    Layout(this, hwnd, jikkouBt, headings[0], &r);
    iroCho->Move(headings[0]->GetRight() - 37, headings[0]->GetBottom() + 10, 25, kRow, 0);
    selectBt->Move(iroCho->GetRight() + 1, iroCho->GetTop(), 12, kRow, 0);
    Below(headings[1], headings[0], selectBt->GetBottom() + 20);
    sensyuCm->Move(r - 210, headings[1]->GetBottom() + 10, 200, kRow, 0);
    Below(headings[2], headings[0], sensyuCm->GetBottom() + 20);
    // The frame of a 105 x 105 square: the outer lines 5 thick, the inner ones across its
    // middle.
    constexpr int kSide = 105, kThick = 5;
    const int y0 = headings[2]->GetBottom() + 10;
    // The right line stands 2 pixels past the top line's end: the square ends there, at the
    // headings' right edge, so that the page's edge never cuts it.
    const int x0 = headings[2]->GetRight() - (kSide + 2), innerTop = y0 + kThick - (kThick / 2) * 3 + 50;
    // Measured from x0 and y0, the halves of 5 and 105 round down to 2 and 52, so the inner lines
    // start at 51 across and 49 down. The right line then starts at 102 and the bottom one at 98,
    // which leaves equal gaps on both sides of the middle: 46 across and 44 down.
    const int innerLeft = x0 + kThick + kSide / 2 - (kThick / 2) * 3;
    lines[kTop]->Move(x0, y0, kSide, kThick, 0);
    lines[kInnerH]->Move(x0 + kThick, innerTop, kSide - 2 * kThick, kThick, 0);
    lines[kBottom]->Move(x0, innerTop + 49, kSide, kThick, 0);
    lines[kLeft]->Move(x0, y0 + kThick, kThick, kSide - 2 * kThick, 0);
    lines[kInnerV]->Move(innerLeft, y0 + kThick, kThick, kSide - 2 * kThick, 0);
    lines[kRight]->Move(innerLeft + (innerLeft - x0 - kThick) + kThick, y0 + kThick, kThick, kSide - 2 * kThick, 0);
    Finish(this);
    return 0;
}

// Matches the inner lines to the editor's range, a list of rows that each list their cells. A
// range of one row and three columns disables the inner horizontal line and enables the inner
// vertical one. With no range the states stay as they were.
void KeisenPP::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    ZTableCPXArea* area = listenerCtrl ? listenerCtrl->GetTableArea() : nullptr;
    ZPanelControlWrapListList* range = area ? area->GetKeisenListList() : nullptr;
    if (range && range->GetCount() > 0) {
        auto* first = static_cast<ZPanelControlWrapList*>(range->GetFirstElement());
        lines[kInnerH]->isEnable(range->GetCount() > 1 ? 1 : 0);
        lines[kInnerV]->isEnable(first->GetCount() > 1 ? 1 : 0);
    }
    RedrawPage(this);
}

// The combo box keeps only a caption, so the pen is looked up by its text. The list counts from 1.
// Null comes back when no text matches or the entry is not a pen.
ZStringPenElement* KeisenPP::ChosenPen() const
{
    ZStringList* list = sensyuCm->GetStringList();
    for (int i = 1; i <= list->GetElmCount(); ++i)
        if (std::strcmp(list->GetIndexStringElm(i)->GetStr(), sensyuCm->PeekCaption()) == 0)
            return dynamic_cast<ZStringPenElement*>(list->GetIndexStringElm(i));
    return nullptr;
}

// Colours every pen in the list, so the choice holds when another pen is picked afterwards. Lines
// that already took a pen keep their old colour until they are changed again.
void KeisenPP::Colour(COLORREF c)
{
    iroCho->SetMyCR(c);
    ZStringList* list = sensyuCm->GetStringList();
    for (int i = 1; i <= list->GetElmCount(); ++i)
        if (auto* pen = dynamic_cast<ZStringPenElement*>(list->GetIndexStringElm(i))) pen->SetPenCr(c);
    RedrawPage(this);
}

// Copies the chosen pen into the line at the moment the line is switched, which lets each side
// have its own pen and colour. If no pen is found the line keeps its own and is only redrawn.
void KeisenPP::TakePen(ZPanelKeisenLineElement* line)
{
    if (ZStringPenElement* pen = ChosenPen()) {
        line->SetPenStyle(pen->GetPenStyle());
        line->SetPenWidth(pen->GetPenWidth());
        line->SetMyPenCr(pen->GetPenCr());
        line->SetCStyle(pen->GetCStyle());
        // All 16 entries are copied, not just those in use, so nothing of an earlier, longer
        // pattern remains.
        for (int i = 0; i < 16; ++i) line->GetPStyle()[i] = pen->GetPStyle(i);
    }
    line->Draw(line->GetMemHDC());
    if (HWND area = GetCanpusPanelArea()->GetHWND()) InvalidateRect(area, nullptr, FALSE);
}

LRESULT KeisenPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == ZCOLOR_SWATCH) {
        // For this id lParam is taken to be the swatch that was clicked, so a sender must pass
        // that type or null.
        if (auto* swatch = reinterpret_cast<ZPanelColorChoseElement*>(lParam)) Colour(swatch->GetMyCR());
    } else if (id == ZCOLOR_MORE) {
        ZColorPanel* panel = colourPopup->GetColorPanel();
        if (panel && panel->GetSonotaCho()) Colour(panel->GetSonotaCho()->GetMyCR());
    } else if (id == ZELEMENT_VALUE_CHANGED) {
        // A value change from any element other than the six lines matches nothing here and has no
        // effect.
        for (ZPanelKeisenLineElement* line : lines)
            if (lParam == AsParam(line)) TakePen(line);
    } else if (id == ZCELLPAGE_KEISEN && listenerCtrl) {
        Execute();
    }
    if (id == ZPROPERTY_BACK || id == ZCELLPAGE_KEISEN) ToParent(hwnd, wParam, lParam);
    return 0;
}

void KeisenPP::Execute()
{
    ZTableCanpusPanelX* editor = listenerCtrl;
    ZTableCPXArea* area = editor->GetTableArea();
    ZPanelControlWrapListList* range = area ? area->GetKeisenListList() : nullptr;
    // Leaves before AddUpdCnt, so a press without a range does not count as an update.
    if (!range || range->GetCount() == 0) return;
    editor->AddUpdCnt();
    // The six side methods share one signature, so one lambda serves them all through a member
    // pointer. A line that is not selected is passed on too, with 0 in place of 1.
    auto draw = [&](void (ZTableCPXArea::*side)(ZPanelControlWrapListList*, int, int, int, DWORD, ZPanelLineElement*),
                    ZPanelKeisenLineElement* line) {
        (area->*side)(range, line->isSelect() ? 1 : 0, line->GetPenStyle(), line->GetPenWidth(), line->GetMyPenCr(), line);
    };
    // Uses the states set by InitPanel: a single row has no inner horizontal line to draw and a
    // single column no inner vertical one. The outer sides are applied in any case.
    if (lines[kInnerH]->isEnable()) draw(&ZTableCPXArea::DrawNakaHorizonLine, lines[kInnerH]);
    if (lines[kInnerV]->isEnable()) draw(&ZTableCPXArea::DrawNakaVerticalLine, lines[kInnerV]);
    draw(&ZTableCPXArea::DrawLeftLine, lines[kLeft]);
    draw(&ZTableCPXArea::DrawTopLine, lines[kTop]);
    draw(&ZTableCPXArea::DrawRightLine, lines[kRight]);
    draw(&ZTableCPXArea::DrawBottomLine, lines[kBottom]);
    RepaintEditor(editor);
    // Comes after all the sides are applied, so the cells are recorded with their new lines.
    editor->RecordCells(sheetpanel::RangeCells(range));
}
