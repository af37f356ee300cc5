// The settings of the page texts: the interface the page image reads, and the canvas
// panel that shows them.
#include <cstring>
#include <initializer_list>

#include "ZApliElement.h"
#include "ZBitMapPrintPaper.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZPrintDialog.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "ZThemeInit.h"
#include "core/ControlWindow.h"

namespace {

constexpr int kRow = 25;
constexpr COLORREF kWhite = 0xFFFFFF;  // the title edit's ground
constexpr int kViewWidth = 330;
constexpr int kViewHeight = 500;

char* Text(const char* s) { return const_cast<char*>(s); }

// Each control is checked on its own, and one that is null leaves its field of out as the caller
// set it, so defaults put there beforehand survive. The size of the target field is passed to
// sjis::Copy with every text.
void ReadChoice(const ZPanelCheckBoxElement* shown, const ZPanelComboBoxElement* band,
                const ZPanelComboBoxElement* align, ZPrintTextChoice* out)
{
    if (shown) out->show = shown->isSelect() ? 1 : 0;
    if (band) sjis::Copy(out->band, sizeof out->band, band->PeekCaption());
    if (align) sjis::Copy(out->align, sizeof out->align, align->PeekCaption());
}

}  // namespace

ZPrintPropertyBasePanel::~ZPrintPropertyBasePanel() = default;

// Gives the page image the present state of the controls, read afresh at each call, so nothing has
// to be stored when the user changes one. A null out is ignored.
void ZPrintPropertyBasePanel::ReadTextChoices(ZPrintTextChoices* out) const
{
    if (!out) return;
    ReadChoice(pageCh, pageBandCombo, pageIchiCombo, &out->page);
    ReadChoice(hidukeCh, hidukeBandCombo, hidukeIchiCombo, &out->date);
    ReadChoice(titleCh, titleBandCombo, titleIchiCombo, &out->title);
    if (titleEd) sjis::Copy(out->titleText, sizeof out->titleText, titleEd->PeekCaption());
}

// First of three steps: the elements are made here without a place, ShowTextElements gives them
// their windows once the canvas area has one, and PlaceTextElements sets their positions at each
// resize. The listener is told of changes in the controls.
void ZPrintPropertyBasePanel::MakeTextElements(ZCanpusPanelX* canvas, ZApliElement* apli,
                                               ZControl* listener, ZPanelLabelElement* (&labels)[5])
{
    const char* names[5] = {"ページ", "日付", "タイトル", "", ""};
    for (int i = 0; i < 5; ++i) {
        labels[i] = canvas->CreateZPanelLabelElement(Text(names[i]), 0, 0, 0, kRow);
        Fontable* f = labels[i]->GetFontable();
        f->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        f->SetFontWeight(600);
        f->SetLeftIndent(6);
    }
    auto check = [canvas, apli, listener]() {
        ZPanelCheckBoxElement* c = canvas->CreateZPanelCheckBoxElement(Text("1"), 0, 0, 75, kRow);
        InitCheckBoxElm(apli, c);
        c->SetCheckBoxTitle("表示");
        c->SetCaption("1");
        c->SetListener(listener);
        return c;
    };
    // Both captions start as the given word, which should be one of the choices, since ReadChoice
    // later hands out the caption itself and not an index.
    auto combo = [canvas, apli, listener](const char* shown,
                                          std::initializer_list<const char*> choices) {
        ZPanelComboBoxElement* c = canvas->CreateZPanelComboBoxElement(Text(""), 0, 0, 80, kRow);
        InitComboBoxElm(apli, c);
        ZStringList* items = c->GetStringList();
        items->Release();
        for (const char* text : choices)
            items->CreateStringElm(text);
        c->SetComboPopWidth(80);
        // The pop-up is sized at 20 per choice: 40 for the two bands, 60 for the three alignments.
        c->SetComboPopHeight(static_cast<int>(choices.size()) * 20);
        c->SetInitCaption(shown);
        c->SetCaption(shown);
        c->SetListener(listener);
        return c;
    };
    // These words are also the values that ReadTextChoices copies out, so a new wording here must
    // be matched wherever the band or alignment text is compared.
    const auto bands = {"ヘッダー", "フッター"};
    const auto aligns = {"左寄せ", "中央", "右寄せ"};
    pageCh = check();
    pageBandCombo = combo("ヘッダー", bands);
    pageIchiCombo = combo("右寄せ", aligns);
    hidukeCh = check();
    hidukeBandCombo = combo("フッター", bands);
    hidukeIchiCombo = combo("右寄せ", aligns);
    titleCh = check();
    titleBandCombo = combo("ヘッダー", bands);
    titleIchiCombo = combo("左寄せ", aligns);
    titleEd = canvas->CreateZPanelEditElement(Text(""), 0, 0, 0, kRow);
    // A grey frame that takes the theme colour under the pointer and in focus.
    titleEd->GetBackGroundC()->SetDefCr(kWhite);
    titleEd->GetPenC()->SetDefCr(GetGray2Cr());
    titleEd->GetPenC()->SetOverCr(ZApliElement::GetApliThema1Cr());
    titleEd->GetPenC()->SetFocusCr(ZApliElement::GetApliThema1Cr());
    titleEd->GetFontable()->SetLeftIndent(4);
    titleEd->SetListener(listener);
}

void ZPrintPropertyBasePanel::ShowTextElements(HWND area, ZPanelLabelElement* const (&labels)[5])
{
    // Only the first three labels carry a text and have a row in PlaceTextElements; the two empty
    // ones get no window here.
    for (int i = 0; i < 3; ++i)
        labels[i]->Show(area, 1);
    // The list type is spelled out because the pointers are of different classes and no common
    // type could be deduced from them.
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{
             pageCh, pageBandCombo, pageIchiCombo, hidukeCh, hidukeBandCombo, hidukeIchiCombo,
             titleCh, titleBandCombo, titleIchiCombo, titleEd})
        e->Show(area, 1);
}

// Stacks three blocks of a label with its controls beneath, each 70 high (25 + 10 + 25 + 10). With
// left 20 and top 10 the labels stand at 10, 80 and 150 and the controls at 45, 115 and 185;
// across, the check box starts at 30, the band at 110 and the alignment at 195.
void ZPrintPropertyBasePanel::PlaceTextElements(ZPanelLabelElement* const (&labels)[5], int left,
                                                int top, int width)
{
    struct Row {
        ZPanelLabelElement* label;
        ZPanelControlElement* check;
        ZPanelControlElement* band;
        ZPanelControlElement* align;
    };
    const Row rows[] = {{labels[0], pageCh, pageBandCombo, pageIchiCombo},
                        {labels[1], hidukeCh, hidukeBandCombo, hidukeIchiCombo},
                        {labels[2], titleCh, titleBandCombo, titleIchiCombo}};
    for (const Row& r : rows) {
        // The order of the moves matters: every control is placed from the edges of the one moved
        // just before it.
        r.label->Move(left, top, width, kRow, 0);
        r.check->Move(left + 10, r.label->GetBottom() + 10, 75, kRow, 0);
        r.band->Move(r.check->GetRight() + 5, r.check->GetTop(), 80, kRow, 0);
        r.align->Move(r.band->GetRight() + 5, r.check->GetTop(), 80, kRow, 0);
        top = r.check->GetBottom() + 10;
    }
    // Placed after the loop because it hangs on the title row: it starts under the check box and
    // ends level with the alignment box, 245 wide.
    titleEd->Move(titleCh->GetLeft(), titleCh->GetBottom() + 5,
                  titleIchiCombo->GetRight() - titleCh->GetLeft(), titleCh->GetHeight(), 0);
}

ZPrintPropertyPanel::ZPrintPropertyPanel(char* caption, int x, int y, int width, int height,
                                         ZApliElement* apli)
    : ZCanpusPanelX(caption, x, y, width, height, apli), apli(apli)
{
    MakeTextElements(this, apli, this, labels);
}

ZPanelLabelElement* ZPrintPropertyPanel::GetSectionLabel(int i) const
{
    return i >= 0 && i < labelCount ? labels[i] : nullptr;
}

void ZPrintPropertyPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZPrintPropertyPanel", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZPrintPropertyPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base goes first, as the area's window is needed right after as the parent of the
    // elements.
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    ShowTextElements(GetCanpusPanelArea()->GetHWND(), labels);
    return 0;
}

LRESULT ZPrintPropertyPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    AdjustControl();
    RECT c;
    GetClientRect(hwnd, &c);
    // The labels keep a margin of 20 on the left and 10 on the right, hence the 30: a client width
    // of 330 gives labels 300 wide.
    PlaceTextElements(labels, c.left + 20, c.top + 10, c.right - c.left - 30);
    SetViewWidth(kViewWidth);
    SetViewHeight(kViewHeight);
    Repaint();
    return 0;
}

// Passes every command on unchanged after the base has seen it. Without a listener, or while the
// listener has no window, it goes no further. SendMessageA waits, so the listener has dealt with
// the change before this returns.
LRESULT ZPrintPropertyPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    if (ZControl* listener = GetListenerCtrl())
        if (HWND to = listener->GetHWND()) SendMessageA(to, WM_COMMAND, wParam, lParam);
    return 0;
}
