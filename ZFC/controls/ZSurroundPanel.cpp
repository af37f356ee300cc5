/*
 * Framed panels with a title set into the top edge, and variants that hold a row of radio buttons,
 * two path fields or an id and name pair. The child controls are built in the constructors, get
 * their windows in OnCreate and their places in OnSize. The variants' Move ignores the size it is
 * given and fits the panel around its last children, so it depends on their current positions.
 * Commands from the children are handed on to the panel's parent.
 */
#include "ZSurroundPanel.h"

#include <cstring>
#include <string>

#include "ZControlList.h"
#include "ZEdit.h"
#include "ZFileSearchButton.h"
#include "ZModalHook.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr COLORREF kFrame = 0xDCDCDC;
constexpr COLORREF kTitle = 0x696969;
constexpr UINT kLabelFormat = DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// The control constructors take char*, so string literals need this cast; nothing may be written
// through the result.
char* Caption(const char* text) { return const_cast<char*>(text); }

// The caption's length in bytes once it has made the round trip through UTF-16 (at most
// 260 characters), with no best-fit substitutes on the way back.
int RoundTripLength(const char* caption)
{
    wchar_t wide[261] = L"";
    const int n = MultiByteToWideChar(CP_THREAD_ACP, 0, caption, -1, wide, 260);
    // The limit of 260 includes the terminator. A caption that does not fit makes the conversion
    // return 0, and its length then counts as 0.
    if (n <= 0) return 0;
    wide[260] = L'\0';
    char back[261 * 2] = "";
    // The last byte is kept out of the call and stays zero from the initialiser, so strlen finds
    // an end even if the output is cut short.
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, back, sizeof back - 1, nullptr,
                        nullptr);
    return static_cast<int>(std::strlen(back));
}

// Works before and after the window exists: without one it only stores the geometry. The layout
// code reads GetRight and GetBottom of a control just placed, so both branches have to leave these
// current.
void Place(ZControl* c, int x, int y, int w, int h)
{
    if (c->GetHWND())
        c->Move(x, y, w, h, TRUE);
    else {
        c->SetLeft(x);
        c->SetTop(y);
        c->SetWidth(w);
        c->SetHeight(h);
    }
}

}  // namespace

// ---- ZSurroundPanel ----

ZSurroundPanel::ZSurroundPanel(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
}

void ZSurroundPanel::ShowAs(const char* className, HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, className, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, parent, id));
}

void ZSurroundPanel::Show(HWND parent, int id) { ShowAs("zsurroundpanel", parent, id); }

LRESULT ZSurroundPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Allows 7 pixels a byte plus 10 in all, so a caption of 8 bytes gets 66 pixels whether it is
    // eight ASCII letters or four double-byte characters. This must be set before the first paint,
    // as Draw uses it for the title box.
    titleWidth = 7 * RoundTripLength(GetCaption()) + 10;
    return ZControl::OnCreate(hwnd, wParam, lParam);
}

// The caption is drawn on the DC's background, so it breaks the frame's top edge.
void ZSurroundPanel::Draw(HDC hdc, RECT* rect)
{
    // The frame starts 10 pixels down and the title box is 20 high, so the vertically centred
    // title sits on the frame's top line.
    gdi::RoundBox(hdc, RECT{rect->left, rect->top + 10, rect->right, rect->bottom}, 5, 5, kFrame,
                  GetBackGroundC()->GetDefCr());
    RECT title{rect->left + 10, rect->top, rect->left + 10 + titleWidth, rect->top + 20};
    gdi::Text(hdc, GetCaption(), title, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
              GetMidasiFont(), kTitle, GetBkMode(hdc));
}

LRESULT ZSurroundPanel::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, WM_COMMAND, wParam, lParam);
}

// Common end of the variants' Move methods, which work out the size and pass it here. It names
// ZControl::Move explicitly, since a plain Move would dispatch back to the variant and recurse.
// Without a window it reports the error and moves nothing.
void ZSurroundPanel::MoveToFit(int x, int y, int width, int height, int repaint)
{
    if (!GetHWND()) {
        ZMessageBoxA(nullptr, "ZControl::Move__hWndがNULLです。", "エラー", MB_OK);
        return;
    }
    ZControl::Move(x, y, width, height, repaint);
}

// ---- radio panels ----

ZRadioRowPanel::ZRadioRowPanel(char* caption, int left, int top, int width, int height,
                               const std::vector<Choice>& choices, int ticked_)
    : ZSurroundPanel(caption, left, top, width, height), ticked(ticked_)
{
    int x = 10;
    for (const Choice& c : choices) {
        // The first choice becomes the group variant and the rest plain radio buttons, so the
        // order of choices matters.
        if (radios.empty())
            radios.push_back(std::make_unique<ZRadioButtonGroup>(Caption(c.caption), x, 20, c.width, 20));
        else
            radios.push_back(std::make_unique<ZRadioButton>(Caption(c.caption), x, 20, c.width, 20));
        // Ids are kept in the same order as the radios, because the windows come later and
        // OnCreate pairs the two by index.
        ids.push_back(c.id);
        GetControlList()->AddControl(radios.back().get());
        x += c.width + 2;
    }
}

ZRadioRowPanel::~ZRadioRowPanel()
{
    // The windows go while their control objects are still alive; the vector frees the objects
    // afterwards.
    for (auto& r : radios) DestroyOwnedWindow(r.get());
}

LRESULT ZRadioRowPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // All radios need their windows before one of them is sent the check message. The ticked value
    // must be a valid index into choices.
    for (size_t i = 0; i < radios.size(); ++i) radios[i]->Show(hwnd, ids[i]);
    // The ticked radio reports itself back (OnBmSetCheck), which selects it.
    SendMessageA(radios[ticked]->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    return ZSurroundPanel::OnCreate(hwnd, wParam, lParam);
}

LRESULT ZRadioRowPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_SIZE, wParam, lParam);
    Layout();
    return 0;
}

void ZRadioRowPanel::Layout()
{
    int x = 10;
    for (auto& r : radios) {
        Place(r.get(), x, 20, r->GetWidth(), 20);
        // The next position comes from the actual right edge, so a radio with a changed width
        // shifts those after it. Two radios 100 wide start at 10 and 112.
        x = r->GetRight() + 2;
    }
}

LRESULT ZRadioRowPanel::OnBmSetCheck(HWND, WPARAM, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    for (auto& r : radios) {
        // A null sender is skipped explicitly, as it would otherwise match a radio that has no
        // window yet.
        if (!from || r->GetHWND() != from) continue;
        // The radio itself is asked for its state, so a report of being unchecked leaves the
        // earlier selection in place.
        if (SendMessageA(from, BM_GETCHECK, 0, 0) == BST_CHECKED) selected = r.get();
    }
    return 0;
}

// The size arguments are ignored. Two radios 100 wide end at 212 and have their bottom at 40, so
// the panel becomes 222 by 50. There must be at least one radio.
void ZRadioRowPanel::Move(int x, int y, int, int, int repaint)
{
    const ZRadioButton* last = radios.back().get();
    MoveToFit(x, y, last->GetRight() + 10, last->GetBottom() + 10, repaint);
}

ZMojisyuPanel::ZMojisyuPanel(char* caption, int left, int top, int width, int height)
    : ZRadioRowPanel(caption, left, top, width, height,
                     {{"Unicode", 32844, 100}, {"Shift_JIS", 32845, 100}}, 0)
{
}
void ZMojisyuPanel::Show(HWND parent, int id) { ShowAs("zmojisyupanel", parent, id); }

ZKugiriPanel::ZKugiriPanel(char* caption, int left, int top, int width, int height)
    : ZRadioRowPanel(caption, left, top, width, height, {{"カンマ", 32846, 100}, {"タブ", 32847, 100}}, 0)
{
}
void ZKugiriPanel::Show(HWND parent, int id) { ShowAs("zkugiripanel", parent, id); }

// The last argument ticks the second choice at the start; the other radio panels here start on
// their first.
ZMainKeyPanel::ZMainKeyPanel(char* caption, int left, int top, int width, int height)
    : ZRadioRowPanel(caption, left, top, width, height,
                     {{"主キーを保存するファイル", 32848, 170}, {"関連データを保存するファイル", 32849, 190}},
                     1)
{
}
void ZMainKeyPanel::Show(HWND parent, int id) { ShowAs("zmojisyupanel", parent, id); }

ZJyunbanPanel::ZJyunbanPanel(char* caption, int left, int top, int width, int height)
    : ZRadioRowPanel(caption, left, top, width, height,
                     {{"ID順", 32850, 70}, {"五十音順", 32851, 70}, {"年齢順", 32856, 70}}, 0)
{
}
void ZJyunbanPanel::Show(HWND parent, int id) { ShowAs("zjyunbanpanel", parent, id); }

// ---- path panels ----

ZPathSetPanel::ZPathSetPanel(char* caption, int left, int top, int width, int height)
    : ZSurroundPanel(caption, left, top, width, height),
      searchEdit(std::make_unique<ZEdit>(Caption(""), 110, 20, 350, 18)),
      baseEdit(std::make_unique<ZEdit>(Caption(""), 110, 43, 350, 18))
{
}

ZPathSetPanel::~ZPathSetPanel()
{
    DestroyOwnedWindow(button.get());
    DestroyOwnedWindow(searchEdit.get());
    DestroyOwnedWindow(baseEdit.get());
}

// Takes ownership of the chooser and is also what enters both edits in the control list, in the
// order button, search, base. Call it once, before the window is created: OnCreate shows the
// button, and a second call would add the edits again.
void ZPathSetPanel::SetButton(std::unique_ptr<ZIconButton> chooser, int chooserId)
{
    button = std::move(chooser);
    buttonId = chooserId;
    GetControlList()->AddControl(button.get());
    GetControlList()->AddControl(searchEdit.get());
    GetControlList()->AddControl(baseEdit.get());
}

// A null text is stored as an empty label.
void ZPathSetPanel::SetSearchStr(const char* text) { sjis::Copy(searchStr, sizeof searchStr, text ? text : ""); }
void ZPathSetPanel::SetBaseStr(const char* text) { sjis::Copy(baseStr, sizeof baseStr, text ? text : ""); }

LRESULT ZPathSetPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (button) button->Show(hwnd, buttonId);
    // The edits take the two ids after the panel's own, so a panel with id 100 also uses 101 and
    // 102. The button has its separate command id.
    const int id = static_cast<int>(GetId());
    searchEdit->Show(hwnd, id + 1);
    searchEdit->SetReadOnly(1);
    baseEdit->Show(hwnd, id + 2);
    baseEdit->SetReadOnly(1);
    return ZSurroundPanel::OnCreate(hwnd, wParam, lParam);
}

LRESULT ZPathSetPanel::OnSize(HWND, WPARAM, LPARAM)
{
    // The search edit goes first because the others are measured from it: the button at 110 + 350
    // + 2 = 462 and the base edit at 20 + 18 + 5 = 43, the same places the constructors give them.
    Place(searchEdit.get(), 110, 20, 350, 18);
    if (button) Place(button.get(), searchEdit->GetRight() + 2, 20, 18, 18);
    Place(baseEdit.get(), 110, searchEdit->GetBottom() + 5, 350, 18);
    return 0;
}

void ZPathSetPanel::Move(int x, int y, int, int, int repaint)
{
    // With the button the right edge is 462 + 18 = 480 and the panel 490 wide; without it the
    // search edit decides and the width is 470. The height is 43 + 18 + 10 = 71.
    const int right = button ? button->GetRight() : searchEdit->GetRight();
    MoveToFit(x, y, right + 10, baseEdit->GetBottom() + 10, repaint);
}

void ZPathSetPanel::Draw(HDC hdc, RECT* rect)
{
    ZSurroundPanel::Draw(hdc, rect);
    // Both labels end 2 pixels left of the edits, so they line up on the right whatever their
    // length; one that is too long ends in an ellipsis.
    const int labelRight = searchEdit->GetLeft() - 2;
    gdi::Text(hdc, searchStr, RECT{rect->left, searchEdit->GetTop(), labelRight, searchEdit->GetBottom()},
              kLabelFormat, nullptr, kTitle);
    gdi::Text(hdc, baseStr, RECT{rect->left, baseEdit->GetTop(), labelRight, baseEdit->GetBottom()},
              kLabelFormat, nullptr, kTitle);
}

ZFilePathSetPanel::ZFilePathSetPanel(char* caption, int left, int top, int width, int height)
    : ZPathSetPanel(caption, left, top, width, height)
{
    auto chooser = std::make_unique<ZFileSearchButton>(Caption(""), 462, 20, 18, 18);
    chooser->SetSetterEdit(GetSearchEdit());
    OPENFILENAMEA* ofn = chooser->GetOPENFILENAME();
    // The filter is a list of label and pattern pairs closed by an extra null. Being a literal it
    // lives as long as the program, so the stored pointer stays valid.
    ofn->lpstrFilter = "TXTファイル(*.txt)\0*.txt\0\0";
    ofn->lpstrDefExt = "txt";
    // The chooser is null after the move, so its settings have to be made before this.
    SetButton(std::move(chooser), 32843);
}
void ZFilePathSetPanel::Show(HWND parent, int id) { ShowAs("zfilepathSetpanel", parent, id); }

ZFolderPathSetPanel::ZFolderPathSetPanel(char* caption, int left, int top, int width, int height)
    : ZPathSetPanel(caption, left, top, width, height)
{
    auto chooser = std::make_unique<ZFolderViewButton>(Caption(""), 462, 20, 18, 18);
    chooser->SetSetterEdit(GetSearchEdit());
    chooser->SetComment("保存する場所を選択してください。");
    SetButton(std::move(chooser), 32829);
}
void ZFolderPathSetPanel::Show(HWND parent, int id) { ShowAs("zfolderpathSetpanel", parent, id); }

// ---- ZIdNamePanel ----

ZIdNamePanel::ZIdNamePanel(char* caption, int left, int top, int width, int height)
    : ZSurroundPanel(caption, left, top, width, height),
      idEdit(std::make_unique<ZEdit>(Caption(""), 50, 20, 26, 18)),
      nameEdit(std::make_unique<ZEdit>(Caption(""), 116, 20, 200, 18))
{
    GetControlList()->AddControl(idEdit.get());
    GetControlList()->AddControl(nameEdit.get());
}

ZIdNamePanel::~ZIdNamePanel()
{
    DestroyOwnedWindow(idEdit.get());
    DestroyOwnedWindow(nameEdit.get());
}

void ZIdNamePanel::Show(HWND parent, int id) { ShowAs("zidnamepanel", parent, id); }

LRESULT ZIdNamePanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(GetId());
    idEdit->Show(hwnd, id + 1);
    nameEdit->Show(hwnd, id + 2);
    // Only the id field is made read-only here; the name field is left open for input.
    idEdit->SetReadOnly(1);
    idEdit->SetESRight(1);
    return ZSurroundPanel::OnCreate(hwnd, wParam, lParam);
}

LRESULT ZIdNamePanel::OnSize(HWND, WPARAM, LPARAM)
{
    Place(idEdit.get(), 50, 20, 26, 18);
    // The name field starts 40 pixels after the id field, at 50 + 26 + 40 = 116. That gap is where
    // Draw puts the name's label, so narrowing it squeezes the label.
    Place(nameEdit.get(), idEdit->GetRight() + 40, 20, 200, 18);
    return 0;
}

void ZIdNamePanel::Move(int x, int y, int, int, int repaint)
{
    // With the usual places this gives 116 + 200 + 10 = 326 by 20 + 18 + 10 = 48.
    MoveToFit(x, y, nameEdit->GetRight() + 10, nameEdit->GetBottom() + 10, repaint);
}

void ZIdNamePanel::Draw(HDC hdc, RECT* rect)
{
    ZSurroundPanel::Draw(hdc, rect);
    const int top = idEdit->GetTop(), bottom = idEdit->GetBottom();
    gdi::Text(hdc, "作表ID", RECT{rect->left, top, idEdit->GetLeft() - 2, bottom}, kLabelFormat,
              GetMidasiFont(), kTitle);
    gdi::Text(hdc, "表名", RECT{idEdit->GetRight(), top, nameEdit->GetLeft() - 2, bottom}, kLabelFormat,
              GetMidasiFont(), kTitle);
}
