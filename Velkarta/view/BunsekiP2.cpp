/*
 * Shows graph definitions read from a database in a table panel, with a detail panel below for
 * editing one of them. A double click travels through the table's OnCommand to the detail, which
 * finds the row with RowOf and loads it into its fields. The register and delete buttons go the
 * other way and call the table with what the fields hold. The table's rows vector is the working
 * copy, and Rebuild makes the screen elements from it, so elements[i] has to match rows[i]. The
 * page creates the table first, because the detail keeps a plain pointer to it.
 */
#include "BunsekiP2.h"

#include <cstring>
#include <string>
#include <tuple>

#include "IconBank.h"
#include "ZCanpusPanelXArea.h"
#include "ZColorPopup.h"
#include "ZModalHook.h"
#include "ZNumberText.h"
#include "ZPainter.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelMessageRowElement.h"
#include "ZPanelTabBElement.h"
#include "ZScrollControl2.h"
#include "ZStringList.h"
#include "model/ChartApliElement.h"
#include "model/GraphStyle.h"
#include "ui/IntakePageLook.h"
#include "ui/PageThema.h"

namespace {

char kEmpty[] = "";
constexpr int kValueChanged = 32916;
constexpr int kRowHeight = 25;

char* Text(const char* text) { return const_cast<char*>(text); }

// A label of a kind row is at least its given width, and wider when its caption needs
// more (the edit beside it would cover the caption's end).
int FitWidth(ZPanelControlElement* e, int atLeast)
{
    auto* label = dynamic_cast<ZPanelLabelElement*>(e);
    const char* caption = label ? label->PeekCaption() : nullptr;
    // Edits and labels without a caption keep the given width, since there is no text to measure.
    if (!caption || !*caption) return atLeast;
    HDC screen = GetDC(nullptr);
    RECT text{0, 0, 0, 0};
    GetRectAreaText(screen, &text, label->GetFontable(), caption, label->GetFontable()->GetFontSize());
    ReleaseDC(nullptr, screen);
    // Text 130 wide with no indent needs 134, which beats a given width of 120; text 80 wide needs
    // 84 and leaves the 120.
    const int need = (text.right - text.left) + label->GetFontable()->GetLeftIndent() + 4;
    return need > atLeast ? need : atLeast;
}

// A null caption becomes an empty string, so callers can compare and test it directly.
std::string CaptionOf(ZPanelControlElement* e)
{
    const char* text = e->GetCaption();
    return text ? text : "";
}

bool Dark(const ChartApliElement* apli) { return apli->ColorThema == CHART_THEMA_DARK; }

// Accepts null and a control that never got a window. IsWindow covers a window that was already
// destroyed together with its parent.
void DestroyOwned(ZControl* control)
{
    if (control && control->GetHWND() && IsWindow(control->GetHWND())) DestroyWindow(control->GetHWND());
}

// Zero size takes the element out of view, but it still exists and keeps its caption.
void Hide(ZPanelControlElement* e) { e->Move(0, 0, 0, 0, 0); }

// ---- the table ----

const char* const kHeaders[10] = {"グラフ名", "表示", "色", "太さ", "線種", "式", "種類", "param1", "param2", "dark_cr"};
// Only the name and 表示 columns have a width. The other eight still get headers and cells, so cell
// positions keep matching the column indexes.
const int kHeaderWidths[10] = {250, 40, 0, 0, 0, 0, 0, 0, 0, 0};

// ---- the detail editor ----

const char* const kKinds[4] = {"半値", "遅行スパン", "先行スパン1", "先行スパン2"};
const int kKindWidths[4] = {50, 80, 90, 90};
// The stored code is the index plus one: "1" is the first name here. Load and Entry both rely on
// this order.
const char* const kSensyuNames[3] = {kSenSolidName, kSenDottedName, kSenDashedName};

}  // namespace

// ======== BunsekiP2TableP ===================================================================

BunsekiP2TableP::BunsekiP2TableP(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement)
    : ZCanpusPanelX(caption, left, top, width, height, apliElement), apli(apliElement)
{
    CreateZMessageRowCPXArea();
}

BunsekiP2TableP::~BunsekiP2TableP() = default;

void BunsekiP2TableP::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("BunsekiP2TableP", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                 GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT BunsekiP2TableP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    // Elements made by an InitPanel call before the window existed were never shown, because
    // Rebuild shows them only with a window; building again does that.
    Rebuild();
    return 0;
}

LRESULT BunsekiP2TableP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    // A size message can arrive before the first Rebuild, when there are no headers to place yet.
    if (!headers[0]) return 0;
    int left = 1;
    for (int i = 0; i < 10; ++i) {
        headers[i]->Move(left, 1, kHeaderWidths[i], kRowHeight, 0);
        // Neighbours overlap by one pixel so that their frames share a line: the first header
        // covers 1..251 and the second starts at 250.
        left = headers[i]->GetRight() - 1;
    }
    const int rowLeft = headers[0]->GetLeft() + 1;
    const int rowRight = headers[9]->GetRight();
    int bottom = headers[0]->GetBottom();
    for (ZPanelMessageRowElement* row : elements) {
        // Only the left edge and width follow the headers; top and height stay as Rebuild set
        // them.
        row->Move(rowLeft, row->GetTop(), rowRight - rowLeft, row->GetHeight(), 0);
        int i = 0;
        // Cells are matched to headers by position, and the bound of 10 guards the headers array.
        for (ZMessageRowElement* c = row->GetMRList()->GetFirstCell(); c && i < 10;
             c = static_cast<ZMessageRowElement*>(c->GetNextElement()), ++i) {
            c->SetLeft(headers[i]->GetLeft());
            c->SetWidth(headers[i]->GetWidth());
        }
        bottom = row->GetBottom();
    }
    GetCanpusPanelArea()->SetFixTop(kRowHeight);
    SetViewWidth(rowRight);
    SetViewHeight(bottom);
    AdjustControl();
    // Scrolling stops at the top of the last row. The empty case is handled apart because back()
    // must not be called on an empty vector.
    GetVerticalScroll()->SetMaxRimit(elements.empty() ? 0 : elements.back()->GetTop());
    Repaint();
    return 0;
}

// Stripes the table: even rows take the page's ground, odd ones ThemaBackCr. FillRow and
// UpdateThemaColor both ask here, so the stripes agree.
COLORREF BunsekiP2TableP::RowBackCr(size_t index) const
{
    return index % 2 == 0 ? apli->ThemaPageBackCr : apli->ThemaBackCr;
}

HICON BunsekiP2TableP::ShownIcon(bool visible) const
{
    IconBank& bank = IconBank::Instance();
    if (Dark(apli)) return visible ? bank.CheckBoxCheckLight24Icon : bank.CheckBoxLight24Icon;
    return visible ? bank.CheckBoxCheckGray24Icon : bank.CheckBoxGray24Icon;
}

// Needs the headers to exist, since each cell takes its header's left edge and width. Cells are
// made in column order, and OnCommand depends on that when it takes the second cell as the 表示 one.
// The index serves only to choose the stripe.
void BunsekiP2TableP::FillRow(ZPanelMessageRowElement* element, const BunsekiRow& row, size_t index)
{
    for (int i = 0; i < 10; ++i) {
        ZMessageRowElement* cell = element->GetMRList()->CreateElm();
        cell->SetHeader(headers[i]);
        cell->SetBuckColor(RowBackCr(index));
        cell->SetPenColor(RowBackCr(index));
        cell->SetDefColor(apli->ThemaPageMojiCr);
        cell->SetLeft(headers[i]->GetLeft());
        cell->SetWidth(headers[i]->GetWidth());
        if (i == kHyouji) {
            cell->IsIcon(1);
            // A value other than "1", an empty one included, shows as unchecked.
            cell->SetDefIcon(ShownIcon(row[kHyouji] == "1"));
            cell->SetDefIconWidth(24);
            cell->SetDefIconHeight(24);
        } else {
            cell->SetStr(row[i].c_str());
            if (i == kGraphmei) {
                cell->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
                cell->SetLeftIndent(5);
            }
        }
    }
}

// Makes headers and rows anew from `rows`, which must be up to date before the call. Element
// pointers obtained earlier no longer belong to the table afterwards.
void BunsekiP2TableP::Rebuild()
{
    InitControl();
    elements.clear();
    for (int i = 0; i < 10; ++i) {
        headers[i] = CreateZPanelLabelElement(Text(kHeaders[i]), 0, 0, 0, 0);
        headers[i]->GetFontable()->SetFontSize(8);
        headers[i]->GetFontable()->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
    }
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    // The first header becomes the fixed corner and the others the fixed row, apart from the data
    // rows added to the selection list below.
    area->SetFixCornerElm(headers[0]);
    for (int i = 1; i < 10; ++i) area->AddFixRowControlNonResize(headers[i]);
    int top = kRowHeight + 1;
    for (size_t i = 0; i < rows.size(); ++i) {
        ZPanelMessageRowElement* row = CreateZPanelMessageRowElement(kEmpty, 2, top, 0, kRowHeight);
        area->GetSelectionList()->AddZPanelControlWrapElement(row);
        FillRow(row, rows[i], i);
        elements.push_back(row);
        // Rows share a one-pixel line like the headers: with a height of 25 their tops are 26, 50,
        // 74 and so on.
        top = row->GetBottom() - 1;
    }
    // Without a window the elements are only created. With one they must be shown, coloured and
    // then laid out, because headers and rows were made with zero width.
    if (HWND hwnd = GetHWND()) {
        HWND host = area->GetHWND();
        for (ZPanelLabelElement* h : headers) h->Show(host, 1);
        for (ZPanelMessageRowElement* row : elements) row->Show(host, 1);
        UpdateThemaColor();
        OnSize(hwnd, 0, 0);
    }
}

// Reads the database again, so changes held only in `rows` are replaced. `loaded` keeps the rows
// as they were read, while `rows` takes the edits.
void BunsekiP2TableP::InitPanel()
{
    ZCanpusPanelX::InitPanel();
    rows = LoadBunsekiRows(apli->GetBunsekiDbPath());
    loaded = rows;
    Rebuild();
}

// On false the table is not rebuilt. The theme flag goes along because a row has one colour column
// for the light theme and one for the dark.
bool BunsekiP2TableP::Register(const BunsekiEntry& entry)
{
    if (!RegisterBunseki(rows, entry, Dark(apli))) return false;
    Rebuild();
    return true;
}

bool BunsekiP2TableP::Delete(const std::string& name)
{
    if (!DeleteBunseki(rows, name)) return false;
    Rebuild();
    return true;
}

// Compares addresses only and never follows the pointer, so one that is not in the table gives
// nullptr. The result points into `rows` and holds only until that vector next changes.
const BunsekiRow* BunsekiP2TableP::RowOf(const ZPanelControlElement* row) const
{
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i] == row) return &rows[i];
    return nullptr;
}

// An index past the last row gives nullptr.
ZPanelMessageRowElement* BunsekiP2TableP::RowElement(size_t index) const
{
    return index < elements.size() ? elements[index] : nullptr;
}

LRESULT BunsekiP2TableP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == ZMESSAGEROW_ROW_DCLICKED) {
        ZControl* listener = GetListenerCtrl();
        // lParam is the row element that was double-clicked. The listener gets it unchanged and
        // has finished with it when SendMessageA returns.
        if (listener && listener->GetHWND()) SendMessageA(listener->GetHWND(), WM_COMMAND, ZMESSAGEROW_ROW_DCLICKED, lParam);
    } else if (id == ZMESSAGEROW_CELL_PRESSED) {
        // Only the 表示 cell toggles; the row stays where it is, the detail editor untouched.
        for (size_t i = 0; i < elements.size(); ++i) {
            // lParam is the pressed cell, compared with the second cell of each row. A press on
            // another cell matches none and changes nothing.
            ZMessageRowElement* first = elements[i]->GetMRList()->GetFirstCell();
            auto* shown = first ? static_cast<ZMessageRowElement*>(first->GetNextElement()) : nullptr;
            if (!shown || lParam != reinterpret_cast<LPARAM>(shown)) continue;
            const bool visible = rows[i][kHyouji] != "1";
            // Updates the data and the icon in place, without a Rebuild, so the row elements and
            // their pointers stay valid. "1" becomes "0"; "0" or an empty value becomes "1".
            rows[i][kHyouji].assign(1, visible ? '1' : '0');
            shown->SetDefIcon(ShownIcon(visible));
            Repaint();
            break;
        }
    }
    return 0;
}

void BunsekiP2TableP::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->GetBackGroundC()->SetDefCr(p.ThemaPageBackCr);
    area->GetPenC()->SetDefCr(p.ThemaPageBackCr);
    for (ZPanelLabelElement* h : headers) {
        // The headers are null until the first Rebuild, and a theme change may come before that.
        if (!h) continue;
        h->GetBackGroundC()->SetDefCr(p.ThemaPageBack2Cr);
        h->GetPenC()->SetDefCr(p.ThemaFrameCr);
        h->GetFontable()->GetFontC()->SetDefCr(p.ThemaLabelMojiCr);
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        ZPanelMessageRowElement* row = elements[i];
        // Selection and hover colours belong to the whole row, while the normal stripe is set cell
        // by cell below.
        row->GetBackGroundC()->SetSelectCr(p.ThemaTableColors.GetSelectCr());
        row->GetPenC()->SetSelectCr(p.ThemaTableColors.GetSelectCr());
        row->GetBackGroundC()->SetOverCr(p.ThemaTableColors.GetOverCr());
        row->GetPenC()->SetOverCr(p.ThemaTableColors.GetOverCr());
        for (ZMessageRowElement* c = row->GetMRList()->GetFirstCell(); c;
             c = static_cast<ZMessageRowElement*>(c->GetNextElement())) {
            c->SetBuckColor(RowBackCr(i));
            c->SetPenColor(RowBackCr(i));
            c->SetDefColor(p.ThemaPageMojiCr);
        }
    }
    if (GetHWND()) Repaint();
}

// ======== BunsekiP2SyousaiP =================================================================

BunsekiP2SyousaiP::BunsekiP2SyousaiP(char* caption, int left, int top, int width, int height,
                                     ChartApliElement* apliElement, BunsekiP2TableP* tableP)
    : ZCanpusPanelX(caption, left, top, width, height, apliElement),
      apli(apliElement),
      colourPopup(std::make_unique<ZColorPopup>(kEmpty, 0, 0, 0, 0)),
      table(tableP)
{
    // Makes a label without size; OnSize and PlaceKindRows give these their places later.
    auto label = [&](const char* text, unsigned int align = DT_LEFT) {
        ZPanelLabelElement* l = CreateZPanelLabelElement(Text(text), 0, 0, 0, 0);
        l->GetFontable()->SetFormat(DT_SINGLELINE | DT_VCENTER | align);
        return l;
    };
    nameLb = label("グラフ名:", DT_RIGHT);
    nameEd = CreateZPanelEditElement(kEmpty, 0, 0, 0, 0);
    shownCb = CreateZPanelCheckBoxElement(kEmpty, 0, 0, 0, 0);
    shownCb->SetCheckBoxTitle("表示");
    colourLb = label("色:", DT_RIGHT);
    chooser = CreateZPanelColorChoseElement(Text("背景色"), 0, 0, 0, 0);
    selectBt = CreateZPanelSelectButtonElement(Text("色"), 0, 0, 0, 0);
    selectBt->SetPopUp(colourPopup.get());
    selectBt->SetComboPopWidth(apli->GetColorPopWidth());
    selectBt->SetComboPopHeight(apli->GetColorPopHeight());
    // The button and the canvas area share this one pop-up, which the panel owns.
    GetCanpusPanelArea()->SetColorPop(colourPopup.get());
    widthLb = label("太さ:", DT_RIGHT);
    widthCm = CreateZPanelComboBoxElement(Text("1"), 0, 0, 0, 0);
    widthCm->GetStringList()->Release();  // the widths only, not a new combo's default items
    for (const char* w : {"1", "2", "3", "4", "5"}) widthCm->GetStringList()->CreateStringElm(w);
    sensyuLb = label("線種:", DT_RIGHT);
    sensyuCm = CreateZPanelComboBoxElement(Text(kSenSolidName), 0, 0, 0, 0);
    sensyuCm->GetStringList()->Release();
    for (const char* s : kSensyuNames) sensyuCm->GetStringList()->CreateStringElm(s);
    kindLb = label("種類:", DT_RIGHT);
    for (int i = 0; i < 4; ++i) {
        radios[i] = CreateZPanelRadioButtonElement(Text(kKinds[i]), 0, 0, 0, 0);
        // With this listener a change of radio comes to OnCommand as kValueChanged, which swaps
        // the row of fields below the radios.
        radios[i]->SetListener(this);
    }
    // Each radio is given the other three as its group, so that choosing one can clear the rest.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (i != j) radios[i]->GetOtherRadioWrapList()->AddZPanelControlWrapElement(radios[j]);
    // Lines of these kinds come only from the table.
    radios[2]->isEnable(0);
    radios[3]->isEnable(0);
    hanneLb1 = label("過去");
    hanneEd = CreateZPanelHankakuNumberEditElement(kEmpty, 0, 0, 0, 0);
    hanneLb2 = label("本の半値");
    chikouLb1 = label("当日の終値を");
    chikouEd = CreateZPanelHankakuNumberEditElement(kEmpty, 0, 0, 0, 0);
    chikouLb2 = label("本後ろに記入");
    kijunLb = label("基準線", DT_CENTER);
    toLb = label("と");
    tenkanLb = label("転換線", DT_CENTER);
    senkou1Lb = label("の半値を26本前に記入");
    senkou2Lb1 = label("過去");
    senkou2Lb = label("52", DT_CENTER);
    senkou2Lb2 = label("の半値を26本前に記入");
    registerBt = CreateZPanelButtonElement(Text("登録"), 0, 0, 0, 0);
    deleteBt = CreateZPanelButtonElement(Text("削除"), 0, 0, 0, 0);
}

// The pop-up's window is destroyed while its object still exists; the unique_ptr frees the object
// after this body.
BunsekiP2SyousaiP::~BunsekiP2SyousaiP() { DestroyOwned(colourPopup.get()); }

void BunsekiP2SyousaiP::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    SetHWND(CreateZControlWindow("BunsekiP2SyousaiP", "", WS_CHILD | WS_VISIBLE, GetLeft(), GetTop(), GetWidth(),
                                 GetHeight(), parent, id, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT BunsekiP2SyousaiP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    colourPopup->Show(area, 1);
    // Colour choices come back to OnCommand through this listener, as ZCOLOR_SWATCH and
    // ZCOLOR_MORE.
    colourPopup->GetColorPanel()->SetColorChoListener(this);
    for (ZPanelControlElement* e :
         std::initializer_list<ZPanelControlElement*>{nameLb, nameEd, shownCb, colourLb, chooser, selectBt, widthLb,
                                                      widthCm, sensyuLb, sensyuCm, kindLb, radios[0], radios[1],
                                                      radios[2], radios[3]})
        e->Show(area, 1);
    // The fields of the four kinds are all shown once here; PlaceKindRows later gives the unused
    // ones zero size.
    for (int kind = 1; kind <= 4; ++kind)
        for (ZPanelControlElement* e : KindRow(kind)) e->Show(area, 1);
    registerBt->Show(area, kBunsekiRegisterCommand);
    deleteBt->Show(area, kBunsekiDeleteCommand);
    return 0;
}

// Lists the fields of a kind from left to right. The widths table in PlaceKindRows follows the
// same order and must change together with this one. Kind 0, meaning no radio chosen, has no
// fields.
std::vector<ZPanelControlElement*> BunsekiP2SyousaiP::KindRow(int kind) const
{
    switch (kind) {
    case 1: return {hanneLb1, hanneEd, hanneLb2};
    case 2: return {chikouLb1, chikouEd, chikouLb2};
    case 3: return {kijunLb, toLb, tenkanLb, senkou1Lb};
    case 4: return {senkou2Lb1, senkou2Lb, senkou2Lb2};
    default: return {};
    }
}

void BunsekiP2SyousaiP::PlaceKindRows()
{
    static const int widths[4][4] = {{30, 60, 120}, {70, 60, 150}, {100, 17, 100, 200}, {30, 40, 200}};
    // With kind 0 no row matches, so the loop hides all four.
    const int kind = Kind();
    for (int k = 1; k <= 4; ++k) {
        const std::vector<ZPanelControlElement*> parts = KindRow(k);
        int x = radios[0]->GetLeft();
        const int y = radios[0]->GetBottom() + 10;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (k != kind) {
                Hide(parts[i]);
                continue;
            }
            // Small gaps stand before the last part and before と. For kind 1, where the captions
            // fit, the label starts at 85, the edit at 115 and the closing label at 177, since 175
            // gets the 2 added.
            if (i + 1 == parts.size()) x += 2;
            else if (parts[i] == toLb) x += 4;
            parts[i]->Move(x, y, FitWidth(parts[i], widths[k - 1][i]), 25, 0);
            x = parts[i]->GetRight();
        }
    }
}

LRESULT BunsekiP2SyousaiP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // Elements are chained by GetRight and GetBottom, so a changed width pushes along what follows
    // on its line. The three lines start at 10, 45 and 80.
    nameLb->Move(10, 10, 70, 25, 0);
    nameEd->Move(nameLb->GetRight() + 5, 10, 200, 25, 0);
    shownCb->Move(nameEd->GetRight() + 10, 10, 60, 25, 0);
    const int y2 = nameLb->GetBottom() + 10;
    colourLb->Move(10, y2, 70, 25, 0);
    chooser->Move(colourLb->GetRight() + 5, y2, 25, 25, 0);
    selectBt->Move(chooser->GetRight() + 1, y2, 12, 25, 0);
    widthLb->Move(selectBt->GetRight() + 10, y2, 35, 25, 0);
    widthCm->Move(widthLb->GetRight() + 5, y2, 40, 25, 0);
    sensyuLb->Move(widthCm->GetRight() + 10, y2, 35, 25, 0);
    sensyuCm->Move(sensyuLb->GetRight() + 5, y2, 80, 25, 0);
    const int y3 = colourLb->GetBottom() + 10;
    kindLb->Move(10, y3, 70, 25, 0);
    int x = kindLb->GetRight() + 5;
    for (int i = 0; i < 4; ++i) {
        // At least the widths of the layout, wider where a caption needs it.
        radios[i]->Move(x, y3, radios[i]->GetFitWidth(kKindWidths[i]), 25, 0);
        x = radios[i]->GetRight() + 2;
    }
    // Has to follow the loop above, because the row is placed from the first radio's left and
    // bottom edges.
    PlaceKindRows();
    // 195 is 100 for this button, 5 for the gap, 70 for the delete button and a margin of 20: in a
    // client 600 wide they cover 405..505 and 510..580.
    registerBt->Move(c.right - 195, radios[0]->GetBottom() + 50, 100, 30, 0);
    deleteBt->Move(registerBt->GetRight() + 5, registerBt->GetTop(), 70, 30, 0);
    // 80 past the register button takes in the gap and the delete button with 5 to spare.
    SetViewWidth(registerBt->GetRight() + 80);
    SetViewHeight(registerBt->GetBottom() + 10);
    Repaint();
    return 0;
}

void BunsekiP2SyousaiP::InitPanel()
{
    ZCanpusPanelX::InitPanel();
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

// Returns 1 to 4 in radio order, or 0 when none is chosen. The number is the one a row stores in
// kKind.
int BunsekiP2SyousaiP::Kind() const
{
    for (int i = 0; i < 4; ++i)
        if (radios[i]->isSelect()) return i + 1;
    return 0;
}

// Fills the fields from a row; Entry does the reverse. Fields of the other kinds keep what they
// held, which does no harm as Entry reads only those of the chosen kind.
void BunsekiP2SyousaiP::Load(const BunsekiRow& row)
{
    nameEd->SetCaption(row[kGraphmei].c_str());
    shownCb->SetCaption(row[kHyouji] == "1" ? "1" : "0");
    chooser->SetMyCR(ConvertTCHARtoCR(row[Dark(apli) ? kDarkCr : kCr].c_str()));
    widthCm->SetCaption(row[kWidth].c_str());
    const std::string& sensyu = row[kSensyu];
    // "2" picks kSensyuNames[1]. Another code leaves the combo as it was, and the test also keeps
    // the index within the array.
    if (sensyu == "1" || sensyu == "2" || sensyu == "3") sensyuCm->SetCaption(kSensyuNames[sensyu[0] - '1']);
    const std::string& kind = row[kKind];
    // Only a single character from '1' to '4' counts. An empty text or "12" gives 0, and the loop
    // below then clears every radio.
    const int k = kind.size() == 1 && kind[0] >= '1' && kind[0] <= '4' ? kind[0] - '0' : 0;
    for (int i = 0; i < 4; ++i) radios[i]->isSelect(k == i + 1);
    if (k == 1) hanneEd->SetCaption(row[kParam1].c_str());
    if (k == 2) chikouEd->SetCaption(row[kParam1].c_str());
    if (k == 3) {
        kijunLb->SetCaption(row[kParam1].c_str());
        tenkanLb->SetCaption(row[kParam2].c_str());
    }
    if (k == 4) senkou2Lb->SetCaption(row[kParam1].c_str());
    // The standard lines keep their kind and bar counts.
    const int editable = IsReservedBunsekiName(row[kGraphmei]) ? 0 : 1;
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{radios[0], radios[1], hanneEd, chikouEd})
        e->isEnable(editable);
    // The kind may have changed and label captions may be longer now, so the fields have to be
    // placed again.
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

BunsekiEntry BunsekiP2SyousaiP::Entry() const
{
    BunsekiEntry e;
    e.name = CaptionOf(nameEd);
    e.visible = shownCb->isSelect() != 0;
    char colour[64] = {};
    ConvertCRtoTCHAR(chooser->GetMyCR(), colour);
    e.colour = colour;
    e.width = CaptionOf(widthCm);
    const std::string sensyu = CaptionOf(sensyuCm);
    // Turns the shown name back into its code, "1" to "3". If no name matches, e.sensyu keeps its
    // initial value.
    for (int i = 0; i < 3; ++i)
        if (sensyu == kSensyuNames[i]) e.sensyu = std::to_string(i + 1);
    e.kind = Kind();
    // Only the fields of the chosen kind are read, so text left over from another kind does not
    // get into the entry.
    switch (e.kind) {
    case 1: e.param1 = CaptionOf(hanneEd); break;
    case 2: e.param1 = CaptionOf(chikouEd); break;
    case 3:
        e.param1 = CaptionOf(kijunLb);
        e.param2 = CaptionOf(tenkanLb);
        break;
    case 4: e.param1 = CaptionOf(senkou2Lb); break;
    default: break;
    }
    return e;
}

// The name identifies the entry, so without one nothing is registered or deleted and the user is
// told. Deleting uses the name alone and ignores the other fields.
void BunsekiP2SyousaiP::RegisterOrDelete(bool registering)
{
    const BunsekiEntry entry = Entry();
    if (entry.name.empty()) {
        ZMessageBoxA(GetHWND(), kBunsekiNoName, "", MB_OK);
        return;
    }
    if (registering) table->Register(entry);
    else table->Delete(entry.name);
}

void BunsekiP2SyousaiP::RedrawExceptTable()
{
    Repaint();
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

LRESULT BunsekiP2SyousaiP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    switch (LOWORD(wParam)) {
    case ZMESSAGEROW_ROW_DCLICKED:
        // RowOf checks lParam against the table's own elements before anything is read from it.
        // When no row matches, the fields stay as they are.
        if (const BunsekiRow* row = table->RowOf(reinterpret_cast<ZPanelControlElement*>(lParam))) Load(*row);
        RedrawExceptTable();
        break;
    case kBunsekiRegisterCommand: RegisterOrDelete(true); break;
    case kBunsekiDeleteCommand: RegisterOrDelete(false); break;
    // Other senders use this command too; only a change of radio calls for a new layout, which
    // swaps the fields of the kind.
    case kValueChanged:
        for (ZPanelRadioButtonElement* r : radios)
            if (lParam == reinterpret_cast<LPARAM>(r)) OnSize(hwnd, 0, 0);
        break;
    case ZCOLOR_MORE:
        if (ZColorPanel* panel = colourPopup->GetColorPanel())
            if (panel->GetSonotaCho()) chooser->SetMyCR(panel->GetSonotaCho()->GetMyCR());
        RedrawExceptTable();
        break;
    case ZCOLOR_SWATCH:
        // A swatch the pointer only passes over changes nothing; a click takes its colour.
        if (HIWORD(wParam) == ZSWATCH_PICKED && lParam)
            chooser->SetMyCR(reinterpret_cast<ZPanelColorChoseElement*>(lParam)->GetMyCR());
        RedrawExceptTable();
        break;
    default: break;
    }
    return 0;
}

void BunsekiP2SyousaiP::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    const COLORREF back = p.ThemaPageBackCr;
    GetBackGroundC()->SetDefCr(back);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->GetBackGroundC()->SetDefCr(back);
    area->GetPenC()->SetDefCr(back);
    // Ground and frame sets are copied whole, with their hover and disabled states, but only the
    // normal text colour changes.
    auto paint = [](ZPanelControlElement* e, const Colorable& ground, const Colorable& frame, COLORREF text) {
        *e->GetBackGroundC() = ground;
        *e->GetPenC() = frame;
        e->GetFontable()->GetFontC()->SetDefCr(text);
    };
    // Gives labels and the check box the page's ground for both fill and frame, so no box shows
    // around them.
    Colorable plain;
    plain.SetDefCr(back);
    for (ZPanelLabelElement* l : {nameLb, colourLb, widthLb, sensyuLb, kindLb, hanneLb1, hanneLb2, chikouLb1, chikouLb2,
                                  kijunLb, toLb, tenkanLb, senkou1Lb, senkou2Lb1, senkou2Lb, senkou2Lb2})
        paint(l, plain, plain, p.ThemaLabelMojiCr);
    paint(shownCb, plain, plain, p.ThemaLabelMojiCr);
    // The radios' circles and dots in the theme's item colours, as the other pages have
    // them: the defaults are white circles, which a dark page shows without their dots.
    for (ZPanelRadioButtonElement* r : radios) LookRadio(r, p);
    // A disabled bar-count box keeps its frame: the palette's disabled frame colour lies so
    // close to the page's ground that the box disappears.
    Colorable editFrame = p.ThemaEditFrameColors;
    editFrame.SetDisableCr(p.ThemaEditFrameColors.GetDefCr());
    for (ZPanelEditElement* e : {nameEd, hanneEd, chikouEd}) paint(e, p.ThemaEditColors, editFrame, p.ThemaEditMojiCr);
    for (ZPanelComboBoxElement* e : {widthCm, sensyuCm}) paint(e, p.ThemaComboColors, p.ThemaComboFrameColors, p.ThemaMojiCr);
    paint(selectBt, p.ThemaComboColors, p.ThemaComboFrameColors, p.ThemaMojiCr);
    for (ZPanelButtonElement* e : {registerBt, deleteBt})
        paint(e, p.ThemaButtonColors, p.ThemaButtonFrameColors, p.ThemaButtonMojiColors.GetDefCr());
    if (GetHWND()) Repaint();
}

// ======== BunsekiP2 =========================================================================

namespace {
char kTitle[] = "分析グラフの編集";
char kDescription[] = "分析グラフを編集作成します。";
const char* const kSections[2] = {"登録済み分析グラフ", "分析グラフの編集"};
}  // namespace

BunsekiP2::BunsekiP2(char* caption, int left, int top, int width, int height, ChartApliElement* apliElement,
                     GraphStyle* const chartStyles[4])
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apliElement),
      apli(apliElement),
      table(std::make_unique<BunsekiP2TableP>(kEmpty, 0, 0, 0, 0, apliElement))
{
    // A null array is accepted and leaves the four styles null.
    for (int i = 0; i < 4; ++i) styles[i] = chartStyles ? chartStyles[i] : nullptr;
    // Needs the finished table, whose plain pointer the detail keeps. The next line closes the
    // circle by making the detail the receiver of the table's double clicks.
    detail = std::make_unique<BunsekiP2SyousaiP>(kEmpty, 0, 0, 0, 0, apliElement, table.get());
    table->SetListenerCtrl(detail.get());
    GetDaimeiLb()->SetCaption(kTitle);
    GetSetsumeiLb()->SetCaption(kDescription);
    for (int i = 0; i < labelCount; ++i) {
        labels[i] = CreateZPanelLabelElement(Text(kSections[i]), 0, 0, 0, 0);
        labels[i]->GetFontable()->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        labels[i]->GetFontable()->SetFontWeight(600);
    }
}

BunsekiP2::~BunsekiP2()
{
    // The detail's window goes first, as its panel still refers to the table.
    DestroyOwned(detail.get());
    DestroyOwned(table.get());
}

void BunsekiP2::Show(HWND parent, int id)
{
    SetId(id);
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    // WS_CLIPCHILDREN keeps the page's own painting off the table and detail, which are child
    // windows lying on it.
    SetHWND(CreateZControlWindow("BunsekiP", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, GetLeft(), GetTop(),
                                 GetWidth(), GetHeight(), parent, id, inst, nullptr,
                                 CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
}

LRESULT BunsekiP2::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelLabelElement* l : labels) l->Show(area, 1);
    // The labels live in the canvas area, but the two panels are children of the page itself,
    // which is why OnSize has to scroll them by hand.
    table->Show(hwnd, 1);
    detail->Show(hwnd, 1);
    return 0;
}

LRESULT BunsekiP2::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    // Zero size takes these two controls of the base page out of view here.
    GetModuruBt()->Move(0, 0, 0, 0, 0);
    GetSetsumeiLb()->Move(0, 0, 0, 0, 0);
    GetDaimeiLb()->Move(10, 10, 250, 25, 0);
    labels[0]->Move(20, GetDaimeiLb()->GetBottom() + 10, c.right - 30, 25, 0);
    // The child panels are windows: placed where their labels show, scrolled with them.
    const int dx = GetDrawLeft(), dy = GetDrawTop();
    // The title ends at 35 and the first label runs from 45 to 70, so the table takes 80..380. The
    // second label follows at 400..425 and the detail at 435..835, all before scrolling.
    RECT tableRc{labels[0]->GetLeft() + 20, labels[0]->GetBottom() + 10, 0, 0};
    tableRc.right = tableRc.left + labels[0]->GetWidth() - 20;
    tableRc.bottom = tableRc.top + 300;
    labels[1]->Move(20, tableRc.bottom + 20, c.right - 30, 25, 0);
    RECT detailRc{labels[1]->GetLeft() + 20, labels[1]->GetBottom() + 10, 0, 0};
    detailRc.right = detailRc.left + labels[1]->GetWidth() - 20;
    detailRc.bottom = detailRc.top + 400;
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    // The loop works on copies, so the scroll offset never reaches detailRc, whose unscrolled top
    // is still needed for the view height below.
    for (auto [panel, rc, escape] : {std::tuple{static_cast<ZCanpusPanelX*>(table.get()), tableRc,
                                                area->GetMouseMoveEscapeRect()},
                                     std::tuple{static_cast<ZCanpusPanelX*>(detail.get()), detailRc,
                                                area->GetMouseMoveEscapeRect2()}}) {
        // From page to window coordinates: scrolled down by 100, the table's top of 80 becomes
        // -20.
        OffsetRect(&rc, -dx, -dy);
        *escape = rc;
        if (panel->GetHWND())
            MoveWindow(panel->GetHWND(), rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
        // The window was moved directly, so the control's own record of its place is brought into
        // line here; without a window this record is what Show will use.
        panel->SetLeft(rc.left);
        panel->SetTop(rc.top);
        panel->SetWidth(rc.right - rc.left);
        panel->SetHeight(rc.bottom - rc.top);
    }
    SetViewWidth(750);
    // 550 unless the detail editor's buttons would lie below it.
    const int buttonsBottom = detailRc.top + detail->GetDeleteButton()->GetBottom() + 10;
    SetViewHeight(buttonsBottom > 550 ? buttonsBottom : 550);
    Repaint();
    return 0;
}

LRESULT BunsekiP2::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    // For the back command the parent gets this page as lParam instead of the sender. The cast to
    // ZControl* comes first so that the address is that of the base class.
    const LPARAM passed = LOWORD(wParam) == ZPROPERTY_BACK ? reinterpret_cast<LPARAM>(static_cast<ZControl*>(this)) : lParam;
    if (HWND parent = GetParent(hwnd)) SendMessageA(parent, WM_COMMAND, wParam, passed);
    return 0;
}

// The page has to pass the change on, because the two panels copy palette colours into their own
// elements.
void BunsekiP2::UpdateThemaColor()
{
    ThemeSettingsPage(this, *apli, {labels[0], labels[1]});
    table->UpdateThemaColor();
    detail->UpdateThemaColor();
    if (GetHWND()) Repaint();
}

void BunsekiP2::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    // Loads the rows from the database; the detail afterwards only lays itself out and loads no
    // row until one is double-clicked.
    table->InitPanel();
    detail->InitPanel();
}
