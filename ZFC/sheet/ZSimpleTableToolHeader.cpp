// The formula bar of a table panel: the edited cell's place, the function button with
// its list, and the formula edit.
#include <cstring>
#include <string>

#include "ZApliElement.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZSharedIcons.h"
#include "ZSimpleTableCPXArea.h"
#include "ZSimpleTableCanpusPanelX.h"
#include "ZSjisText.h"
#include "ZStringList.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"
#include "sheet/SheetPanelSteps.h"
#include "sheet/ToolSteps.h"

namespace {
// The panel classes take captions as char*, so this casts the const away from a literal. A callee
// must not write through the result, since string literals are read-only.
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kGround = 0xF4F4F4;
constexpr COLORREF kFrame = 0xEEEEEE;
constexpr COLORREF kOver = 0xEEEEEE;
constexpr COLORREF kPressed = 0xD3D3D3;

// Background and pen get the same three colours, so the outline merges with the face in the
// normal, hover and pressed states alike.
void Dress(ZPanelControlElement* e)
{
    for (Colorable* c : {e->GetBackGroundC(), e->GetPenC()}) {
        c->SetDefCr(kGround);
        c->SetOverCr(kOver);
        c->SetSelectCr(kPressed);
    }
}
}  // namespace

ZSimpleTableToolHeader::ZSimpleTableToolHeader(char* caption, int left, int top, int width, int height,
                                               ZApliElement* application)
    : ZCanpusPanelX(caption, left, top, width, height, application),
      apli(application),
      functions(std::make_unique<ZStringList>()),
      popup(std::make_unique<ZComboPopup>(Text(""), 0, 0, 0, 0))
{
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->GetBackGroundC()->SetDefCr(kGround);
    area->GetPenC()->SetDefCr(kFrame);
    GetPenC()->SetDefCr(kFrame);

    functionBt = CreateZPanelIconButtonElement(Text("関数"), 0, 0, 20, 25);
    functionBt->SetDefIcon(GetKansuuIcon());
    functionBt->SetEnableIcon(GetKansuuIcon());
    functionBt->SetSelectIcon(GetKansuuOnIcon());
    functionBt->SetDefIconWidth(16);
    functionBt->SetDefIconHeight(16);
    Dress(functionBt);

    for (const char* f : tools::kFunctionItems) functions->CreateStringElm(f);
    // The popup is handed a raw pointer; ownership stays with `functions`.
    popup->SetStringList(functions.get());
    functionSbt = CreateZPanelSelectButtonElement(Text(""), 0, 0, 12, 25);
    functionSbt->SetPopUp(popup.get());
    functionSbt->SetComboPopWidth(150);
    // This has to follow the filling of `functions`, because the height is the item count times
    // the row height: 10 items in rows of 20 would give 200.
    functionSbt->SetComboPopHeight(functions->GetElmCount() * popup->GetRowHeight());
    functionSbt->SetComboMinusLeft(20);
    functionSbt->SetListener(this);
    Dress(functionSbt);

    cellLb = CreateZPanelLabelElement(Text(""), 5, 5, 80, 25);
    cellLb->GetFontable()->SetFormat(0x8025);
    cellLb->GetPenC()->SetDefCr(apli ? apli->GetPanelCr() : kFrame);

    cellEd = CreateZPanelTableSansyoEditElement(Text(""), 0, 0, 100, 25);
    const COLORREF gray2 = apli ? apli->GetGray2Cr() : 0xE0E0E0;
    cellEd->GetPenC()->SetDefCr(gray2);
    cellEd->GetPenC()->SetOverCr(gray2);
    cellEd->GetPenC()->SetFocusCr(ZApliElement::GetApliThema1Cr());
    cellEd->GetFontable()->SetFormat(0x8024);
    cellEd->GetFontable()->SetLeftIndent(2);
    cellEd->GetFontable()->SetFontMenu("ＭＳ Ｐゴシック");
    cellEd->GetFontable()->SetFontSize(11);
    cellEd->SetListener(this);
}

// The body runs before the members are destroyed, so the popup object still exists while its
// window is taken down.
ZSimpleTableToolHeader::~ZSimpleTableToolHeader()
{
    DestroyOwnedWindow(popup.get());
}

void ZSimpleTableToolHeader::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZSimpleTableToolHeader", WS_CHILD | WS_VISIBLE, parent, id));
}

// Null is stored as an empty string. The setters do not touch the label: the new place shows when
// LayFormulaRow next builds its caption, which OnSize triggers.
void ZSimpleTableToolHeader::SetRowS(const char* row) { sjis::Copy(rowS, sizeof rowS, row ? row : ""); }
void ZSimpleTableToolHeader::SetColumnS(const char* column) { sjis::Copy(columnS, sizeof columnS, column ? column : ""); }

// Draws left, bottom and right edges in one path and leaves the top open. LineTo omits its end
// pixel, hence the final top - 1: for a rect of 0,0,200,30 the last stroke climbs x = 199 from y =
// 29 to y = 0. `pen` is declared after both pens, so it is destroyed before they are.
void ZSimpleTableToolHeader::Draw(HDC hdc, RECT* rect)
{
    if (!hdc || !rect) return;
    gdi::Owned<HPEN> frame(CreatePen(PS_SOLID, 1, GetPenC()->GetDefCr()));
    gdi::Owned<HPEN> bottom(CreatePen(PS_SOLID, 1, apli ? apli->GetPanelCr() : GetPenC()->GetDefCr()));
    gdi::SelectScope pen(hdc, frame.get());
    MoveToEx(hdc, rect->left, rect->top, nullptr);
    LineTo(hdc, rect->left, rect->bottom - 1);
    SelectObject(hdc, bottom.get());
    LineTo(hdc, rect->right - 1, rect->bottom - 1);
    SelectObject(hdc, frame.get());
    LineTo(hdc, rect->right - 1, rect->top - 1);
}

LRESULT ZSimpleTableToolHeader::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    // The area's handle is read after the base class has handled creation, because the controls
    // become its children. The popup is parented to the panel itself.
    HWND area = GetCanpusPanelArea()->GetHWND();
    functionBt->Show(area, ZTABLETOOL_FUNCTION);
    popup->Show(hwnd, 1);
    functionSbt->Show(area, 1);
    cellLb->Show(area, 1);
    cellEd->Show(area, 1);
    return 0;
}

// Places the controls from left to right, each starting from the previous one's right edge. With x
// = 5 and a client width of 600 the label covers 5 to 85, the button 95 to 115, the list button
// 115 to 127, and the edit starts at 129 with width 469, ending 2 short of the border. Column "B"
// and row "12" give the caption "B12".
void ZSimpleTableToolHeader::LayFormulaRow(const RECT& client, int x, int y)
{
    char place[64];
    std::snprintf(place, sizeof place, "%s%s", columnS, rowS);
    cellLb->SetCaption(place);
    cellLb->Move(x, y, 80, 25, 0);
    functionBt->Move(cellLb->GetRight() + 10, y, 20, 25, 0);
    functionSbt->Move(functionBt->GetRight(), y, 12, functionBt->GetHeight(), 0);
    cellEd->Move(functionSbt->GetRight() + 2, y, client.right - functionSbt->GetRight() - 4, 25, 0);
}

LRESULT ZSimpleTableToolHeader::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    AdjustControl();
    RECT client{};
    GetClientRect(hwnd, &client);
    LayFormulaRow(client, 5, 5);
    Repaint();
    return 0;
}

void ZSimpleTableToolHeader::InsertFunction(const char* item)
{
    const tools::Inserted in = tools::InsertFunction(cellEd->PeekCaption(), tools::FunctionOf(item ? item : ""));
    // The cell takes the formula when it is confirmed: until then its caption stays as it
    // was, so the field's editor does not mirror this text into it (nor does the link the
    // field's focus makes).
    auto* own = dynamic_cast<ZSansyoEditInCanpus*>(cellEd->GetZEdit());
    ZPanelControlElement* cell = own ? own->GetSansyoElm() : nullptr;
    if (own) own->SetSansyoElm(nullptr);
    // Focusing the edit below can raise ZELEMENT_EDIT_BEGINS; OnCommand skips RecyncToolCell while
    // this flag is set, so the inserted text is not replaced by a resync.
    inserting = true;
    cellEd->SetCaption(in.text.c_str());
    cellEd->isFocus(1);
    if (ZEdit* edit = cellEd->GetZEdit(); edit && edit->GetHWND()) {
        // The edit window gets the text again once it has the focus, and equal start and end
        // positions place the caret without selecting anything.
        SetWindowTextA(edit->GetHWND(), in.text.c_str());
        SendMessageA(edit->GetHWND(), EM_SETSEL, in.caret, in.caret);
    }
    inserting = false;
    if (own) own->SetSansyoElm(cell);
    // Without a linked cell or a listener the text stays in the field alone. Otherwise the table
    // receives the cell as its focus element, unless it already has one.
    if (!cell || !listener) return;
    ZCanpusPanelXArea* area = listener->GetCanpusPanelArea();
    if (!area->GetFocusWrapElement())
        if (auto* table = dynamic_cast<ZSimpleTableCPXArea*>(area)) table->SetFocusWrapElement(cell);
}

LRESULT ZSimpleTableToolHeader::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    // The pointer is compared and not dereferenced here, so it does no harm when a command carries
    // something else in lParam.
    auto* e = reinterpret_cast<ZPanelControlElement*>(lParam);
    switch (LOWORD(wParam)) {
    case ZTABLETOOL_FUNCTION:
        functionSbt->PrepareBox();
        break;
    case ZELEMENT_VALUE_CHANGED:
        // The closing notice arrives under the same code, told apart by the high word, and must
        // not insert a function.
        if (e == functionSbt && HIWORD(wParam) != ZSELECTBUTTON_CLOSED) InsertFunction(popup->GetSelectStr());
        break;
    case ZELEMENT_EDIT_BEGINS:
        if (e == cellEd && listener && !inserting) listener->RecyncToolCell(cellEd, rowS, columnS);
        break;
    default:
        break;
    }
    return 0;
}
