/*
 * Runs a settings page that shows and edits the style of the current drawing tool. InitPanel reads
 * the first style record, Fill puts the values into the controls, and the snapshot keeps what was
 * shown so that CheckChange can compare later. Most edits stay in the controls until a caller
 * reads Values; only the horizontal position goes straight from OnCommand into the style records.
 * The constructor makes the elements, and OnCreate gives them windows inside the canvas area,
 * which has to exist first.
 */
#include "CtrlProp.h"

#include "ZCanpusPanelXArea.h"
#include "ZColorPopup.h"
#include "ZComboPopup.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelElementList.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "ZStringList.h"
#include "ZTextUtil.h"
#include "model/ChartApliElement.h"
#include "model/GraphStyle.h"
#include "ui/IntakePageLook.h"
#include "ui/PageThema.h"

namespace {

char kTitle[] = "コントロールの編集";
char kDescription[] = "コントロールの色、フォント、線種を編集します。";
char kEmpty[] = "";
// The index is used throughout: 0 font, 1 font size, 2 colour, 3 line style, 4 horizontal
// position.
const char* const kLabels[5] = {"フォント", "フォントサイズ", "色", "線種", "横位置"};
const char* const kSizes[] = {"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
// Radio i stands for position i + 1, which leaves 0 free to mean that none is chosen.
const char* const kRadios[3] = {"左", "中央", "固定"};
constexpr int kValueChanged = 32916;

char* Text(const char* text) { return const_cast<char*>(text); }

std::string CaptionOf(ZPanelControlElement* e)
{
    // Building a std::string from a null pointer is undefined, so a missing caption becomes an
    // empty string.
    const char* text = e->GetCaption();
    return text ? text : "";
}

}  // namespace

// The application object must not be null, as the body reads the pop-up size from it. The style
// array may be: the page then shows default values and the radios write nowhere. The elements made
// here belong to the canvas, while the colour pop-up belongs to the page.
CtrlProp::CtrlProp(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement,
                   GraphStyle* const chartStyles[4])
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apliElement),
      apli(apliElement),
      colourPopup(std::make_unique<ZColorPopup>(kEmpty, 0, 0, 0, 0))
{
    for (int i = 0; i < 4; ++i) styles[i] = chartStyles ? chartStyles[i] : nullptr;
    GetDaimeiLb()->SetCaption(kTitle);
    GetSetsumeiLb()->SetCaption(kDescription);
    for (int i = 0; i < 5; ++i) {
        labels[i] = CreateZPanelLabelElement(Text(kLabels[i]), 0, 0, 0, 0);
        labels[i]->GetFontable()->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        labels[i]->GetFontable()->SetFontWeight(600);
    }
    // The canvas area and the arrow button are both given this one pop-up, which the page keeps
    // alive through its unique_ptr.
    GetCanpusPanelArea()->SetColorPop(colourPopup.get());
    fontCm = CreateZPanelComboBoxElement(Text("メイリオ"), 0, 0, 0, 0);
    sizeCm = CreateZPanelComboBoxElement(Text("11"), 0, 0, 0, 0);
    sensyuCm = CreateZPanelComboBoxElement(Text(kSenSolidName), 0, 0, 0, 0);
    // The lists hold the page's own choices, not a new combo's default items.
    for (ZPanelComboBoxElement* combo : {fontCm, sizeCm, sensyuCm}) combo->GetStringList()->Release();
    GetFontIchiran(fontCm->GetStringList());
    for (const char* s : kSizes) sizeCm->GetStringList()->CreateStringElm(s);
    selectBt = CreateZPanelSelectButtonElement(Text("フォント色"), 0, 0, 0, 0);
    selectBt->SetPopUp(colourPopup.get());
    selectBt->SetComboPopWidth(apli->GetColorPopWidth());
    selectBt->SetComboPopHeight(apli->GetColorPopHeight());
    chooser = CreateZPanelColorChoseElement(kEmpty, 0, 0, 0, 0);
    for (const char* s : {kSenSolidName, kSenDottedName, kSenDashedName}) sensyuCm->GetStringList()->CreateStringElm(s);
    for (ZPanelComboBoxElement* combo : {fontCm, sizeCm, sensyuCm}) {
        combo->SetComboPopHeight(300);
        combo->SetListener(this);
        // The inputs stay disabled until InitPanel knows which of them the current tool uses.
        combo->isEnable(0);
    }
    selectBt->SetListener(this);
    selectBt->isEnable(0);
    for (int i = 0; i < 3; ++i) {
        radios[i] = CreateZPanelRadioButtonElement(Text(kRadios[i]), 0, 0, 0, 0);
        radios[i]->SetListener(this);
    }
    // Each radio is told of the other two, for example radio 0 of 1 and 2, so that choosing one
    // can clear the rest. This needs a loop of its own, because all three must exist first.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j) radios[i]->GetOtherRadioWrapList()->AddZPanelControlWrapElement(radios[j]);
    resetBt = CreateZPanelButtonElement(Text("初期値に戻す"), 0, 0, 0, 0);
}

CtrlProp::~CtrlProp()
{
    // The pop-up's window is destroyed while its object is still there; the member is freed after
    // this body. IsWindow covers a window that has already gone with its parent.
    if (colourPopup && colourPopup->GetHWND() && IsWindow(colourPopup->GetHWND())) DestroyWindow(colourPopup->GetHWND());
}

void CtrlProp::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("CtrlProp", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                 GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT CtrlProp::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    // The area's window is read after the base class call, since the elements need it as their
    // parent.
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelLabelElement* l : labels) l->Show(area, 1);
    for (ZPanelComboBoxElement* c : {fontCm, sizeCm}) c->Show(area, 1);
    colourPopup->Show(area, 1);
    // Makes the page the receiver of the colour panel's commands, which OnCommand handles as
    // ZCOLOR_MORE and ZCOLOR_SWATCH.
    if (ZColorPanel* panel = colourPopup->GetColorPanel()) panel->SetColorChoListener(this);
    selectBt->Show(area, 1);
    chooser->Show(area, 1);
    sensyuCm->Show(area, 1);
    // Only the reset button needs an id of its own, because OnCommand recognises it by id. The
    // others share 1, and the radios are told apart by the pointer in lParam.
    resetBt->Show(area, kCtrlPropResetCommand);
    for (ZPanelRadioButtonElement* r : radios) r->Show(area, 1);
    return 0;
}

LRESULT CtrlProp::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // A zero rectangle takes a control out of view without removing it. The font label and combo
    // below are treated the same way, yet the font is still filled in and compared.
    GetModuruBt()->Move(0, 0, 0, 0, 0);
    GetSetsumeiLb()->Move(0, 0, 0, 0, 0);
    GetDaimeiLb()->Move(10, 10, 450, 25, 0);
    const int width = c.right - 30;
    labels[0]->Move(0, 0, 0, 0, 0);
    fontCm->Move(0, 0, 0, 0, 0);
    // From here each row hangs on the bottom of the one before, so changing one height shifts all
    // that follow. The title ends at 35, this label spans 45 to 70 and the size combo 80 to 105.
    labels[1]->Move(20, GetDaimeiLb()->GetBottom() + 10, width, 25, 0);
    sizeCm->Move(labels[1]->GetRight() - 40, labels[1]->GetBottom() + 10, 40, 25, 0);
    labels[2]->Move(20, sizeCm->GetBottom() + 20, width, 25, 0);
    // With a client width of 500 the label ends at 490: the chooser spans 452 to 477 and its arrow
    // 478 to 490, flush with the label.
    chooser->Move(labels[2]->GetRight() - 38, labels[2]->GetBottom() + 10, 25, 25, 0);
    selectBt->Move(chooser->GetRight() + 1, chooser->GetTop(), 12, 25, 0);
    labels[3]->Move(20, chooser->GetBottom() + 20, width, 25, 0);
    sensyuCm->Move(labels[3]->GetRight() - 70, labels[3]->GetBottom() + 10, 80, 25, 0);
    labels[4]->Move(20, sensyuCm->GetBottom() + 20, width, 25, 0);
    // The row ends where the three 50-pixel buttons end; a button whose caption needs
    // more room grows, and the row starts further left.
    int widths[3], row = 2 * 2;
    // The sum starts with the two 2-pixel gaps. With three widths of 50 it is 154, so a label
    // ending at 490 puts the radios at 336, 388 and 440.
    for (int i = 0; i < 3; ++i) row += widths[i] = radios[i]->GetFitWidth(50);
    int x = labels[4]->GetRight() - row;
    for (int i = 0; i < 3; ++i) {
        radios[i]->Move(x, labels[4]->GetBottom() + 10, widths[i], 25, 0);
        x += widths[i] + 2;
    }
    resetBt->Move(labels[4]->GetLeft(), radios[0]->GetBottom() + 30, 120, 30, 0);
    SetViewWidth(750);
    SetViewHeight(450);
    Repaint();
    return 0;
}

// Read afresh at each call, so a reset uses the tool chosen at that moment, not the one the page
// was filled for.
int CtrlProp::Tool() const { return apli->DrawTool; }

int CtrlProp::ChosenYoko() const
{
    for (int i = 0; i < 3; ++i)
        if (radios[i]->isSelect()) return i + 1;
    return 0;
}

// Sets only the values and leaves the enabling flags at their defaults, so the result must not be
// passed to Fill with enabling on.
CtrlPropValues CtrlProp::Values() const
{
    CtrlPropValues v;
    v.font = CaptionOf(fontCm);
    v.size = CaptionOf(sizeCm);
    v.sensyu = CaptionOf(sensyuCm);
    v.colour = chooser->GetMyCR();
    // Picked is changed even when it is the colour shown (black, the selection tool's).
    v.colourChanged = colourPicked || v.colour != snapshot.colour;
    v.yoko = ChosenYoko();
    return v;
}

void CtrlProp::Fill(const CtrlPropValues& v, bool enabling)
{
    fontCm->SetCaption(v.font.c_str());
    sizeCm->SetCaption(v.size.c_str());
    sensyuCm->SetCaption(v.sensyu.c_str());
    chooser->SetMyCR(v.colour);
    // A position of 0 matches no radio and clears all three.
    for (int i = 0; i < 3; ++i) radios[i]->isSelect(v.yoko == i + 1);
    // A reset changes values only; which controls the tool may use stays as InitPanel set it.
    if (!enabling) return;
    fontCm->isEnable(v.fontOn);
    sizeCm->isEnable(v.sizeOn);
    sensyuCm->isEnable(v.sensyuOn);
    selectBt->isEnable(v.colourOn);
    resetBt->isEnable(v.resetOn);
    for (ZPanelRadioButtonElement* r : radios) r->isEnable(v.radiosOn);
}

void CtrlProp::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    const CtrlPropValues v = styles[0] ? CtrlPropOfTool(*styles[0], Tool()) : CtrlPropValues{};
    Fill(v, true);
    // Cleared before Values is called, or a pick from an earlier showing would count as a change
    // on this one.
    colourPicked = false;
    // Read back from the controls, so a later comparison sets like against like. Its colourChanged
    // still refers to the previous snapshot, but CheckChange does not read that field from the
    // snapshot.
    snapshot = Values();
    isChange = 0;
    if (GetHWND()) Repaint();
}

// The flag stays set until InitPanel runs again. If the size goes from 11 to 14 and is checked,
// going back to 11 still reports a change.
bool CtrlProp::CheckChange()
{
    const CtrlPropValues now = Values();
    if (now.colourChanged || now.size != snapshot.size || now.font != snapshot.font ||
        now.sensyu != snapshot.sensyu || now.yoko != snapshot.yoko)
        isChange = 1;
    return isChange != 0;
}

LRESULT CtrlProp::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    ZControl* listener = GetListener();
    // Sends the message on unchanged. The reset, value-changed and back branches do not call it,
    // so the listener does not hear of those from here.
    auto forward = [&] {
        if (listener && listener->GetHWND()) SendMessageA(listener->GetHWND(), WM_COMMAND, wParam, lParam);
    };
    if (id == kCtrlPropResetCommand) {
        // Tools numbered 0 or below have nothing to reset. The reset values go only into the
        // controls, and CheckChange finds them later by comparing with the snapshot.
        if (Tool() > 0) Fill(CtrlPropReset(Values(), Tool()), false);
        Repaint();
    } else if (id == kValueChanged) {
        // The sender is found by its pointer, so a change from a combo matches no radio and does
        // nothing here. Choosing the third radio stores 3 in each style record present.
        for (int i = 0; i < 3; ++i)
            if (lParam == reinterpret_cast<LPARAM>(radios[i]))
                for (GraphStyle* s : styles)
                    if (s) s->rangenedan_yoko = i + 1;
    } else if (id == ZPROPERTY_BACK) {
        // The comparison runs before the parent is told, so IsChange is already right when the
        // parent handles the message.
        CheckChange();
        // The cast to ZControl fixes which base pointer travels in lParam; a receiver has to cast
        // back from that same type.
        SendMessageA(GetParent(hwnd), WM_COMMAND, ZPROPERTY_BACK, reinterpret_cast<LPARAM>(static_cast<ZControl*>(this)));
    } else if (id == ZCOLOR_MORE) {
        if (ZColorPanel* panel = colourPopup->GetColorPanel())
            if (panel->GetSonotaCho()) {
                chooser->SetMyCR(panel->GetSonotaCho()->GetMyCR());
                // Recorded separately because the picked colour may equal the one shown, which a
                // comparison of values would miss.
                colourPicked = true;
            }
        Repaint();
        forward();
    } else if (id == ZCOLOR_SWATCH) {
        // A swatch the pointer only passes over changes nothing; a click takes its colour.
        auto* swatch = reinterpret_cast<ZPanelColorChoseElement*>(lParam);
        // lParam is taken as a swatch pointer without a type check, so senders of this command
        // must pass exactly that type.
        if (HIWORD(wParam) == ZSWATCH_PICKED && swatch) {
            chooser->SetMyCR(swatch->GetMyCR());
            colourPicked = true;
        }
        Repaint();
        forward();
    } else {
        forward();
    }
    return 0;
}

void CtrlProp::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    ThemeSettingsPage(this, p, {labels[0], labels[1], labels[2], labels[3], labels[4]});
    // Copies the whole colour sets for ground and frame, but sets only the normal colour of the
    // text.
    auto paint = [](ZPanelControlElement* e, const Colorable& ground, const Colorable& frame, COLORREF text) {
        *e->GetBackGroundC() = ground;
        *e->GetPenC() = frame;
        e->GetFontable()->GetFontC()->SetDefCr(text);
    };
    for (ZPanelRadioButtonElement* r : radios) LookRadio(r, p);
    for (ZPanelComboBoxElement* c : {fontCm, sizeCm, sensyuCm}) paint(c, p.ThemaComboColors, p.ThemaComboFrameColors, p.ThemaMojiCr);
    paint(selectBt, p.ThemaComboColors, p.ThemaComboFrameColors, p.ThemaMojiCr);
    // The chooser's ground is its colour; only its frame follows the theme.
    *chooser->GetPenC() = p.ThemaComboFrameColors;
    // Disabled (with the selection tool) the reset button keeps a face: framed as the
    // page's boxes are, its caption dimmed but readable on the disabled ground.
    Colorable frame = p.ThemaButtonFrameColors;
    // The frame is a local copy, so this one disabled colour changes without touching the palette
    // that other controls use.
    frame.SetDisableCr(p.ThemaComboFrameColors.GetDefCr());
    paint(resetBt, p.ThemaButtonColors, frame, p.ThemaButtonMojiColors.GetDefCr());
    resetBt->GetFontable()->GetFontC()->SetDisableCr(p.ThemaItemColors1.GetDefCr());
    // The theme may be set before the page has a window; the colours are then simply kept for the
    // first drawing.
    if (GetHWND()) Repaint();
}
