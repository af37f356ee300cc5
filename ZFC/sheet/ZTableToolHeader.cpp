// The spreadsheet tool bar: its elements, pop-ups and layout.
#include "ZTableToolHeader.h"

#include <cstdio>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZColorPopup.h"
#include "ZComboPopup.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelLineElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSharedIcons.h"
#include "ZStringList.h"
#include "ZTableCanpusPanelX.h"
#include "ZTextUtil.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"

namespace {
// The element constructors and creators take char*, so literals go through this cast. It copies
// nothing, so writing through the result would be undefined behaviour for a literal.
char* Text(const char* s) { return const_cast<char*>(s); }
// Three equal bytes give a grey, so the blue-green-red byte order of COLORREF makes no difference
// to these two values.
constexpr COLORREF kOver = 0xEEEEEE;
constexpr COLORREF kPressed = 0xD3D3D3;

// Kept as text because the combo shows strings; FontSize turns the chosen caption back into a
// number with atoi, so an entry has to start with its digits.
const char* const kSizes[] = {"6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};

// The text is more than a label: RuledLines finds the chosen row by comparing it. The icon is a
// function pointer, so it is fetched when the constructor runs and not during static
// initialisation.
struct RuledRow {
    const char* text;
    HICON (*icon)();
};
// The texts must stay byte for byte equal to those in the table of RuledLines, apart from the last
// row, which is handed to the parent window. A row unknown there would draw no line.
const RuledRow kRuledRows[] = {{"下線", GetWakusenIcon},          {"上線", GetWakusenueIcon},
                               {"左線", GetWakusenhidariIcon},    {"右線", GetWakusenmigiIcon},
                               {"線なし", GetWakusenwakunasiIcon}, {"格子", GetWakusenkousiIcon},
                               {"外枠", GetWakusensotowakuIcon},  {"太い外枠", GetWakusenfutowakuIcon},
                               {"下太線", GetWakusensitafutosenIcon}, {"上太線", GetWakusenuefutosenIcon},
                               {"その他の線", GetWakusenkousiIcon}};

// The id is the element's id, its child window id and the command OnCommand switches on. Table
// order is layout order: save, undo and redo must stay together at the end, because OnSize moves
// save to the right edge and hangs the other two on it.
struct Button {
    const char* caption;
    int id;
    HICON (*normal)();
    HICON (*over)();
};
// In the order of the first row.
const Button kFormatButtons[] = {
    {"太字", ZTOOL_BOLD, GetToolbarFontBIcon, GetToolbarFontBOnIcon},
    {"左寄せ", ZTOOL_ALIGN_LEFT, GetToolbarMojiLeftIcon, GetToolbarMojiLeftOnIcon},
    {"中央寄せ", ZTOOL_ALIGN_CENTER, GetToolbarMojiCenterIcon, GetToolbarMojiCenterOnIcon},
    {"右寄せ", ZTOOL_ALIGN_RIGHT, GetToolbarMojiRightIcon, GetToolbarMojiRightOnIcon},
    {"上寄せ", ZTOOL_ALIGN_TOP, GetToolbarMojiVTopIcon, GetToolbarMojiVTopOnIcon},
    {"中央寄せ", ZTOOL_ALIGN_MIDDLE, GetToolbarMojiVCenterIcon, GetToolbarMojiVCenterOnIcon},
    {"下寄せ", ZTOOL_ALIGN_BOTTOM, GetToolbarMojiVBottomIcon, GetToolbarMojiVBottomOnIcon},
    {"結合", ZTOOL_MERGE, GetToolbarConnectIcon, GetToolbarConnectOnIcon},
    {"通貨", ZTOOL_CURRENCY, GetCoinIcon, GetCoinOnIcon},
    {"カンマ", ZTOOL_KANMA, GetKanmaIcon, GetKanmaOnIcon},
    {"小数点以下の表示桁数を増やす", ZTOOL_DECIMALS_MORE, GetSyousuutenfuyasuIcon, GetSyousuutenfuyasuOnIcon},
    {"小数点以下の表示桁数を減らす", ZTOOL_DECIMALS_FEWER, GetSyousuutenherasuIcon, GetSyousuutenherasuOnIcon},
    {"枠線", ZTOOL_RULED_LINES, GetWakusenIcon, GetWakusenOnIcon},
    {"画像", ZTOOL_PICTURE, GetGazouIcon, GetGazouOnIcon},
    {"日付形成", ZTOOL_DATE_FORMAT, GetHidukeIcon, GetHidukeOnIcon},
    {"コンボボックス", ZTOOL_COMBO_PAGE, GetControlIcon, GetControlOnIcon},
    {"切り取り", ZTOOL_CUT, GetKiritoriIcon, GetKiritoriOnIcon},
    {"コピー", ZTOOL_COPY, GetCopyIcon, GetCopyOnIcon},
    {"貼り付け", ZTOOL_PASTE, GetHaritukeIcon, GetHaritukeOnIcon},
    {"ページの設定", ZTOOL_PAGE_SETUP, GetPagesetteiIcon, GetPagesetteiOnIcon},
    {"エクセルからインポート", ZTOOL_EXCEL_IMPORT, GetExcelimportIcon, GetExcelimportOnIcon},
    {"エクセルにエクスポート", ZTOOL_EXCEL_EXPORT, GetExcelexportIcon, GetExcelexportOnIcon},
    {"保存", ZTOOL_SAVE, GetToolbarOverWrite16Icon, GetToolbarOverWrite16OnIcon},
    {"元に戻す", ZTOOL_UNDO, GetMotonimodosuIcon, GetMotonimodosuOnIcon},
    {"やり直し", ZTOOL_REDO, GetYarinaosiIcon, GetYarinaosiOnIcon},
};

// Background and pen get the same colour in each state, so the edge blends into the fill. With the
// ground colour at rest, the element shows up against the bar when it is hovered or pressed.
void Dress(ZPanelControlElement* e, COLORREF ground)
{
    for (Colorable* c : {e->GetBackGroundC(), e->GetPenC()}) {
        c->SetDefCr(ground);
        c->SetOverCr(kOver);
        c->SetSelectCr(kPressed);
    }
}

void DressCombo(ZPanelComboBoxElement* combo)
{
    Fontable* f = combo->GetFontable();
    f->SetLeftIndent(2);
    f->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // 0 and 4 are the values of DT_LEFT and DT_VCENTER, so the two alignment fields agree with the
    // format flags set above.
    f->SetHIchi(0);
    f->SetVIchi(4);
}
}  // namespace

// Builds the elements and links them without windows; OnCreate makes the windows and OnSize gives
// the real positions, so the zero coordinates are placeholders. The pop-ups and keisenList belong
// to this object, while the elements are handed plain pointers to them and must not use them after
// it is gone.
ZTableToolHeader::ZTableToolHeader(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSimpleTableToolHeader(caption, left, top, width, height, apli),
      fontPopup(std::make_unique<ZComboPopup>(Text(""), 0, 0, 0, 0)),
      colourPopup(std::make_unique<ZColorPopup>(Text(""), 0, 0, 0, 0)),
      keisenPopup(std::make_unique<ZComboPopup>(Text(""), 0, 0, 0, 0)),
      keisenList(std::make_unique<ZStringList>())
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    // The buttons rest in the panel's own background colour, so it is read before an element is
    // dressed.
    const COLORREF ground = area->GetBackGroundC()->GetDefCr();
    const COLORREF inner = apli ? apli->GetPanelInPanelCr() : 0xE0E0E0;
    area->SetColorPop(colourPopup.get());

    fontCm = CreateZPanelComboBoxElement(Text("ＭＳ Ｐ明朝"), 0, 0, 200, 20);
    GetFontIchiran(fontCm->GetStringList());
    // The pop-up works on the combo's own list, which is also the one ShowCellFormat searches for
    // a face name.
    fontPopup->SetStringList(fontCm->GetStringList());
    fontCm->SetPopUp(fontPopup.get());
    fontCm->SetComboPopHeight(360);
    fontCm->SetListener(this);
    DressCombo(fontCm);
    fontSizeCm = CreateZPanelComboBoxElement(Text("11"), 0, 0, 50, 20);
    for (const char* s : kSizes) fontSizeCm->GetStringList()->CreateStringElm(s);
    fontSizeCm->SetComboPopHeight(360);
    fontSizeCm->SetListener(this);
    DressCombo(fontSizeCm);

    const int popWidth = apli ? apli->GetColorPopWidth() : 170;
    const int popHeight = apli ? apli->GetColorPopHeight() : 140;
    // Makes a colour icon and the narrow drop button beside it, and stores both through the
    // pointers passed in. Both drop buttons open the same colourPopup, so the pop-up cannot tell
    // which colour is meant; ColourOpening notes that when one of them opens.
    auto colourPair = [&](const char* name, HICON icon, int iconId, ZPanelSelectButtonElement** sbt,
                          ZPanelColorIConElement** ico) {
        *ico = CreateZPanelColorIConElement(Text(name), 0, 0, 25, 25);
        (*ico)->SetDefIcon(icon);
        (*ico)->SetDefIconLeft(3);
        (*ico)->SetDefIconTop(2);
        (*ico)->SetDefIconWidth(16);
        (*ico)->SetDefIconHeight(16);
        (*ico)->SetId(static_cast<std::uint64_t>(iconId));
        Dress(*ico, ground);
        *sbt = CreateZPanelSelectButtonElement(Text(name), 0, 0, 12, 25);
        (*sbt)->SetPopUp(colourPopup.get());
        (*sbt)->SetComboPopWidth(popWidth);
        (*sbt)->SetComboPopHeight(popHeight);
        (*sbt)->SetListener(this);
        Dress(*sbt, ground);
    };
    colourPair("フォント色", GetToolbarFontAIcon(), ZTOOL_FONT_COLOUR, &fontSbt, &fontIcon);
    colourPair("背景色", GetToolbarPenkiIcon(), ZTOOL_BACK_COLOUR, &haikeiSbt, &haikeiIcon);
    haikeiIcon->SetMyCR(RGB(255, 255, 255));

    for (const Button& b : kFormatButtons) AddButton(b.caption, b.id, b.normal(), b.over());
    // The loop variable is a reference to a pointer, so the assignment fills the separators array
    // itself and not a copy.
    for (ZPanelLineElement*& line : separators) {
        line = CreateZPanelLineElement(Text(""), 0, 0, 1, 19);
        line->SetVertical(1);
        line->SetPenStyle(0);
        line->SetPenWidth(1);
        line->SetMyPenCr(inner);
    }
    for (const RuledRow& r : kRuledRows) keisenList->CreateIconStringElm(r.text, r.icon());
    keisenPopup->SetStringList(keisenList.get());
    keisenPopup->SetListener(this);
    keisenSbt = CreateZPanelSelectButtonElement(Text(""), 0, 0, 12, 16);
    keisenSbt->SetPopUp(keisenPopup.get());
    keisenSbt->SetComboPopWidth(120);
    // Needs the list filled first: the 11 rows at a row height of, say, 20 would give 220.
    keisenSbt->SetComboPopHeight(keisenList->GetElmCount() * keisenPopup->GetRowHeight());
    keisenSbt->SetListener(this);
    Dress(keisenSbt, ground);
    rule = CreateZPanelLineElement(Text(""), 0, 0, 100, 1);
    rule->SetVertical(0);
    rule->SetPenStyle(0);
    rule->SetPenWidth(1);
    rule->SetMyPenCr(inner);
}

// The body runs before the unique_ptr members are destroyed, so the pop-up objects still exist
// while their windows are torn down.
ZTableToolHeader::~ZTableToolHeader()
{
    DestroyOwnedWindow(colourPopup.get());
    DestroyOwnedWindow(fontPopup.get());
    DestroyOwnedWindow(keisenPopup.get());
}

// Appends to buttons, so the order of calls decides the place on the bar. The normal icon also
// serves the selected and enabled states; just hovering swaps the picture.
ZPanelIconButtonElement* ZTableToolHeader::AddButton(const char* caption, int id, HICON normal, HICON over)
{
    ZPanelIconButtonElement* b = CreateZPanelIconButtonElement(Text(caption), 0, 0, 16, 16);
    b->SetDefIcon(normal);
    b->SetOverIcon(over);
    b->SetSelectIcon(normal);
    b->SetEnableIcon(normal);
    b->SetDefIconWidth(16);
    b->SetDefIconHeight(16);
    b->SetId(static_cast<std::uint64_t>(id));
    Dress(b, GetCanpusPanelArea()->GetBackGroundC()->GetDefCr());
    buttons.push_back(b);
    return b;
}

// Returns null for an id that was not added through AddButton, such as those of the two colour
// icons, which are kept in their own members.
ZPanelIconButtonElement* ZTableToolHeader::GetButton(int id) const
{
    for (ZPanelIconButtonElement* b : buttons)
        if (static_cast<int>(b->GetId()) == id) return b;
    return nullptr;
}

// Gives null when no listener is set or when it is another kind of control, so callers must test
// the result.
ZTableCanpusPanelX* ZTableToolHeader::Editor() const { return dynamic_cast<ZTableCanpusPanelX*>(GetListenerCtrl()); }

void ZTableToolHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZTableToolHeader", WS_CHILD | WS_VISIBLE, parent, id));
}

// Draws the left, bottom and right edges as one path, since LineTo goes on from the last point and
// changing pens does not move it. For a rect of 0,0,100,50 it runs (0,0), (0,49), (99,49), (99,0).
// The top edge is left open.
void ZTableToolHeader::Draw(HDC hdc, RECT* rect)
{
    if (!hdc || !rect) return;
    ZApliElement* apli = Apli();
    gdi::Owned<HPEN> frame(CreatePen(PS_SOLID, 1, GetPenC()->GetDefCr()));
    gdi::Owned<HPEN> inner(CreatePen(PS_SOLID, 1, apli ? apli->GetPanelInPanelCr() : GetPenC()->GetDefCr()));
    // Declared after both pens and therefore destroyed before them; GDI pens should not be deleted
    // while still selected into a device context.
    gdi::SelectScope pen(hdc, frame.get());
    MoveToEx(hdc, rect->left, rect->top, nullptr);
    LineTo(hdc, rect->left, rect->bottom - 1);
    SelectObject(hdc, inner.get());
    LineTo(hdc, rect->right - 1, rect->bottom - 1);
    SelectObject(hdc, frame.get());
    LineTo(hdc, rect->right - 1, rect->top);
}

LRESULT ZTableToolHeader::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSimpleTableToolHeader::OnCreate(hwnd, wParam, lParam);
    // This window is the parent for the elements below, so it is read after the base class has
    // handled the creation. The font and ruled-line pop-ups hang on the tool bar's own window
    // instead.
    HWND area = GetCanpusPanelArea()->GetHWND();
    fontPopup->Show(hwnd, 1);
    keisenPopup->Show(hwnd, 1);
    colourPopup->Show(area, 1);
    // The casts give the braced list a single element type, without which it could not be deduced.
    for (ZPanelControlElement* e : {static_cast<ZPanelControlElement*>(fontCm), static_cast<ZPanelControlElement*>(fontSizeCm),
                                    static_cast<ZPanelControlElement*>(fontSbt), static_cast<ZPanelControlElement*>(haikeiSbt),
                                    static_cast<ZPanelControlElement*>(keisenSbt), static_cast<ZPanelControlElement*>(rule)})
        e->Show(area, 1);
    for (ZPanelLineElement* l : separators) l->Show(area, 1);
    fontIcon->Show(area, ZTOOL_FONT_COLOUR);
    haikeiIcon->Show(area, ZTOOL_BACK_COLOUR);
    for (ZPanelIconButtonElement* b : buttons) b->Show(area, static_cast<int>(b->GetId()));
    return 0;
}

// Lays the first row from left to right, placing an element by the right edge of the one before.
// The size comes from GetClientRect and not from the parameters, so ShowCellFormat can call this
// with dummy values to lay the bar out again.
LRESULT ZTableToolHeader::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSimpleTableToolHeader::OnSize(hwnd, wParam, lParam);
    RECT c{};
    GetClientRect(hwnd, &c);
    // Just hidden pop-ups are collapsed, so a new layout does not shrink a list the user has open.
    for (ZPopupControl* p : {static_cast<ZPopupControl*>(fontPopup.get()), static_cast<ZPopupControl*>(keisenPopup.get())})
        if (p->GetHWND() && !IsWindowVisible(p->GetHWND())) p->Move(0, 0, 0, 0, 0);
    // Right edge plus a gap. With c.left at 0 the font combo spans 10 to 210, so the size combo
    // starts at 212 and the font colour icon at 212 + 50 + 5 = 267. The Move calls must therefore
    // keep this order.
    auto after = [](ZPanelControlElement* e, int gap) { return e->GetLeft() + e->GetWidth() + gap; };
    fontCm->Move(c.left + 10, c.top + 5, 200, 20, 0);
    fontSizeCm->Move(after(fontCm, 2), fontCm->GetTop(), 50, 20, 0);
    fontIcon->Move(after(fontSizeCm, 5), c.top + 5, 25, 25, 0);
    fontSbt->Move(after(fontIcon, 1), fontIcon->GetTop(), 12, 25, 0);
    haikeiIcon->Move(after(fontSbt, 10), fontSbt->GetTop(), 25, 25, 0);
    haikeiSbt->Move(after(haikeiIcon, 1), fontSbt->GetTop(), 12, 25, 0);
    ZPanelControlElement* previous = haikeiSbt;
    // Centres the 19-pixel line on the 25-pixel drop button: 3 above and 3 below.
    const int sepTop = haikeiSbt->GetTop() + 3;
    int sep = 0;
    for (ZPanelIconButtonElement* b : buttons) {
        const int id = static_cast<int>(b->GetId());
        // Save leaves the flow for the right edge and undo and redo follow it. In a client width
        // of 1000 they start at 940, 961 and 982, the last ending at 998.
        if (id == ZTOOL_SAVE) {
            b->Move(c.right - 60, previous->GetTop(), 16, 16, 0);
        } else if (id == ZTOOL_UNDO || id == ZTOOL_REDO) {
            b->Move(after(previous, 5), previous->GetTop(), 16, 16, 0);
        } else {
            b->Move(after(previous, 5), c.top + 10, 16, 16, 0);
        }
        previous = b;
        // Three ids end a group, so separators needs three entries and these ids must appear once
        // in the table. The line becomes the previous element, so the next button starts 5 pixels
        // after it.
        if (id == ZTOOL_BOLD || id == ZTOOL_ALIGN_RIGHT || id == ZTOOL_ALIGN_BOTTOM) {
            separators[sep]->Move(after(b, 5), sepTop, 1, 19, 0);
            previous = separators[sep++];
        } else if (id == ZTOOL_RULED_LINES) {
            // Joined to its button without a gap, and made the previous element so that the next
            // button clears it.
            keisenSbt->Move(after(b, 0), b->GetTop(), 12, b->GetHeight(), 0);
            previous = keisenSbt;
        }
    }
    // With c.top at 0 this lies at 5 + 20 + 5 = 30, just under the 25-pixel icons, and the formula
    // row starts at 36.
    rule->Move(c.left, fontCm->GetTop() + fontCm->GetHeight() + 5, c.right, 1, 0);
    LayFormulaRow(c, fontCm->GetLeft(), rule->GetTop() + rule->GetHeight() + 5);
    Repaint();
    return 0;
}

void ZTableToolHeader::Repaint()
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->Draw();
    // The window test matters: InvalidateRect with a null handle invalidates every window on the
    // screen.
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

// Brings the two font combos into line with the given cell and changes nothing in the cell itself.
void ZTableToolHeader::ShowCellFormat(ZPanelTableEditElement* cell)
{
    if (!cell) return;
    Fontable* f = cell->GetFontable();
    // A face missing from the list leaves the caption as it was.
    if (fontCm->GetStringList()->SeachStringElm(f->GetFontMenu())) fontCm->SetCaption(f->GetFontMenu());
    // Room enough for any 32-bit int: the longest, -2147483648, takes 12 bytes with its
    // terminator.
    char size[16];
    std::snprintf(size, sizeof size, "%d", f->GetFontSize());
    fontSizeCm->SetCaption(size);
    if (GetHWND()) OnSize(GetHWND(), 1, 1);
}
