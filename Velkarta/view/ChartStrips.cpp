/*
 * Builds two floating button strips and passes on whatever their buttons send. The constructors
 * make the button objects with no size; Show creates the pop-up through ShowStrip, OnCreate gives
 * each button its child window and command id, and OnSize puts the buttons where the layout
 * functions say. A click comes back to the strip as WM_COMMAND, and ChartStrip::OnCommand sends it
 * on to the listener. Colours start from constants and are replaced from the application object's
 * palette when UpdateThemaColor runs.
 */
#include "ChartStrips.h"

#include "ChildWindow.h"
#include "IconBank.h"
#include "ZApliElement.h"
#include "ZGdiScopes.h"
#include "ZLabelButtonX.h"
#include "model/ChartApliElement.h"
#include "model/ChartLayout.h"
#include "model/CodeList.h"

namespace {

constexpr COLORREF kStripHover = 0x4C4C4C;
constexpr COLORREF kWhite = 0xFFFFFF;

HICON Icon24(int id)
{
    return IconBank::Instance().Load_Icon(ZApliElement::zfc_dll_hInstance, MAKEINTRESOURCEA(id), 24, 24);
}

// Ground and frame get the same three colours, so a button shows no edge of its own in any state.
void SetFill(ZControl* c, COLORREF normal, COLORREF hover, COLORREF selected)
{
    for (Colorable* set : {c->GetBackGroundC(), c->GetPenC()}) {
        set->SetDefCr(normal);
        set->SetOverCr(hover);
        set->SetSelectCr(selected);
    }
}

void SetIcons(ZIconButtonX2* b, int normal, int hover, int selected)
{
    b->SetDefIcon(Icon24(normal));
    b->SetOverIcon(Icon24(hover));
    b->SetSelectIcon(Icon24(selected));
    b->SetDefIconLeft(2);
    b->SetDefIconTop(2);
    b->SetDefIconWidth(24);
    b->SetDefIconHeight(24);
}

// Takes a layout box as it stands and asks for an immediate repaint, so a button that moves leaves
// no old picture behind.
void Place(ZControl* c, const ViewBox& b) { c->Move(b.x, b.y, b.width, b.height, TRUE); }

}  // namespace

// ---------------------------------------------------------------------------

ChartStrip::ChartStrip(ChartApliElement* apli) : ZLayeredPanel(const_cast<char*>(""), 0, 0, 0, 0), apli(apli)
{
    // The control's own alpha value and the window's opacity are separate settings; ShowStrip
    // gives the window the same start value.
    SetAlphaValue(kStripStartAlpha);
}

// The style has no WS_VISIBLE, so the strip stays hidden until something shows it. WM_CREATE is
// sent before the create call returns, so the button windows are made during that call.
void ChartStrip::ShowStrip(const char* className, HWND owner, int id)
{
    SetId(id);
    // Without an owner there is no window to read the instance from, so the program's own module
    // handle is used.
    auto inst = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : GetModuleHandleA(nullptr);
    // WS_SYSMENU shows nothing on a window without a caption; it has a window manager on an X
    // display take the strip among the windows it stacks (Wine hands it a pop-up with a system
    // menu), so that what opens over the chart later, menus, the shade and its dialog, comes
    // over the strip as it does on Windows.
    SetHWND(CreateZControlWindowEx(WS_EX_LAYERED, className, "", WS_POPUP | WS_SYSMENU, GetLeft(), GetTop(), GetWidth(), GetHeight(),
                                   owner, 0, inst, nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    // A WS_EX_LAYERED window does not appear until its attributes are set, even when shown. The
    // value 90 of 255 is about 35 percent opacity.
    if (GetHWND()) SetLayeredWindowAttributes(GetHWND(), 0, static_cast<BYTE>(kStripStartAlpha), LWA_ALPHA);
}

LRESULT ChartStrip::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    // SendMessage waits, so the listener has finished with the command before the button's click
    // handling goes on. Its result is dropped and 0 is returned.
    if (listener && listener->GetHWND()) SendMessageA(listener->GetHWND(), WM_COMMAND, wParam, lParam);
    return 0;
}

// The result also guards the callers: they read colours through apli right afterwards and must
// stop on false.
bool ChartStrip::TakeStripTheme()
{
    if (!apli) return false;
    SetCrKey(apli->LayeredBackCr, apli->LayeredAlpha);
    return true;
}

// ---------------------------------------------------------------------------

AshiPanel::AshiPanel(ChartApliElement* apli) : ChartStrip(apli)
{
    static const char* const captions[4] = {"日足", "週足", "月足", "年足"};
    // The buttons take the strip's own ground as their normal colour, so they blend into it until
    // hovered or selected.
    const COLORREF own = GetBackGroundC()->GetDefCr();
    for (int i = 0; i < 4; ++i) {
        periods[i] = std::make_unique<ZDraqLabelButtonX>(const_cast<char*>(captions[i]), 0, 0, 0, 0);
        ZDraqLabelButtonX* b = periods[i].get();
        b->GetFontable()->SetFontSize(10);
        b->SetCornerRadius(4);
        SetFill(b, own, kStripHover, kWhite);
        Colorable* text = b->GetFontable()->GetFontC();
        text->SetDefCr(kWhite);
        text->SetOverCr(kWhite);
        text->SetSelectCr(0x000000);
    }
    // Daily starts as the selected period. This class does not move the selection later;
    // GetPeriodButton gives access to the buttons for that.
    periods[0]->isSelect(1);
    menu = std::make_unique<ZIconButtonX2>(const_cast<char*>("表示足メニュー"), 0, 0, 0, 0);
    SetFill(menu.get(), own, kStripHover, kWhite);
    SetIcons(menu.get(), 7409, 7409, 7409);
}

AshiPanel::~AshiPanel()
{
    // The button windows go while the button objects still exist, because each window holds a
    // pointer to its object. The unique_ptr members free the objects only after this body.
    for (auto& b : periods) DestroyBoundWindow(b.get());
    DestroyBoundWindow(menu.get());
}

void AshiPanel::Show(HWND owner, int id) { ShowStrip("AshiPanel", owner, id); }

LRESULT AshiPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZLayeredPanel::OnCreate(hwnd, wParam, lParam);
    // The order must match the periods array: index 0 is daily and 3 yearly, as in the captions
    // and the layout.
    const int ids[4] = {kAshiDay, kAshiWeek, kAshiMonth, kAshiYear};
    for (int i = 0; i < 4; ++i) periods[i]->Show(hwnd, ids[i]);
    menu->Show(hwnd, kAshiMenu);
    return 0;
}

LRESULT AshiPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZLayeredPanel::OnSize(hwnd, wParam, lParam);
    // The rounded region is tied to the window's size, so it is made again at each resize.
    UpdateRoundRegion(4);
    RECT r{};
    GetClientRect(hwnd, &r);
    // The strip's width alone decides the arrangement, including whether the menu button stands in
    // for the four periods.
    const SwitcherLayout l = LayoutSwitcher(r.right);
    for (int i = 0; i < 4; ++i) Place(periods[i].get(), l.period[i]);
    Place(menu.get(), l.menu);
    return 0;
}

void AshiPanel::UpdateThemaColor()
{
    if (!TakeStripTheme()) return;
    for (auto& b : periods) {
        // A selected button swaps the two main colours: its ground takes the text colour, and its
        // caption below takes the strip's ground colour.
        SetFill(b.get(), apli->LayeredBackCr, apli->LayeredAccentCr, apli->LayeredMojiCr);
        Colorable* text = b->GetFontable()->GetFontC();
        text->SetDefCr(apli->LayeredMojiCr);
        text->SetOverCr(apli->LayeredMojiCr);
        text->SetSelectCr(apli->LayeredBackCr);
    }
    SetFill(menu.get(), apli->LayeredBackCr, apli->LayeredAccentCr, apli->LayeredMojiCr);
}

// ---------------------------------------------------------------------------

IdouPanel::IdouPanel(ChartApliElement* apli) : ChartStrip(apli)
{
    // The row order is shared with the ids in OnCreate and the boxes from LayoutNavigator, so a
    // new row or a swap has to be made in all three.
    static const struct {
        const char* caption;
        int normal, hover, selected;
    } kinds[10] = {
        {"最初へ", 7151, 7152, 7151},           {"前へ", 7131, 7132, 7131},
        {"次へ", 7141, 7142, 7141},             {"最後へ", 7161, 7162, 7161},
        {"更新", 7171, 7172, 7171},             {"お気に入りリスト", 7201, 7202, 7201},
        {"お気に入りリスト", 7203, 7203, 7203}, {"お気に入り追加", 7191, 7192, 7191},
        {"お気に入りから削除", 7183, 7183, 7183}, {"移動メニュー", 7409, 7409, 7409},
    };
    const COLORREF own = GetBackGroundC()->GetDefCr();
    for (int i = 0; i < 10; ++i) {
        buttons[i] = std::make_unique<ZIconButtonX2>(const_cast<char*>(kinds[i].caption), 0, 0, 0, 0);
        // The selected fill equals the normal one, so a selected button does not stay highlighted.
        SetFill(buttons[i].get(), own, kStripHover, own);
        SetIcons(buttons[i].get(), kinds[i].normal, kinds[i].hover, kinds[i].selected);
    }
}

IdouPanel::~IdouPanel()
{
    for (auto& b : buttons) DestroyBoundWindow(b.get());
}

void IdouPanel::Show(HWND owner, int id) { ShowStrip("IdouPanel", owner, id); }

LRESULT IdouPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZLayeredPanel::OnCreate(hwnd, wParam, lParam);
    // Both buttons of a favourites pair carry the same id, so the listener gets one command
    // whichever of the two is showing.
    const int ids[10] = {kIdouFirst, kIdouPrev, kIdouNext, kIdouLast, kIdouReload,
                         kIdouOkini, kIdouOkini, kIdouFavourite, kIdouFavourite, kIdouMenu};
    for (int i = 0; i < 10; ++i) buttons[i]->Show(hwnd, ids[i]);
    return 0;
}

LRESULT IdouPanel::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZLayeredPanel::OnSize(hwnd, wParam, lParam);
    UpdateRoundRegion(6);
    RECT r{};
    GetClientRect(hwnd, &r);
    const CodeElm* code = apli ? apli->GetCurrentCode() : nullptr;
    // The favourites flags are read only here, so a change to them shows after the next size pass.
    // With no application object or no current code, both count as off.
    const NavigatorLayout l = LayoutNavigator(r.right, apli && apli->OkiniMode, code && code->isFavorite());
    for (int i = 0; i < IDOU_BUTTONS; ++i) Place(buttons[i].get(), l.button[i]);
    // This must be set before Draw below, which leaves out the separator while it is null.
    shownMode = buttons[l.shownMode].get();
    separatorX = l.separatorX;
    Draw();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

void IdouPanel::Draw()
{
    ZLayeredPanel::Draw();
    HDC dc = GetMemHDC();
    // The base class may draw before the first layout, when the separator has no position yet.
    if (!dc || !shownMode) return;
    RECT r{0, 0, GetBitWidth(), GetBitHeight()};
    gdi::Brush back = gdi::SolidBrush(GetBackGroundC()->GetDefCr());
    // Covers the whole bitmap, including what the base class has just drawn, so an old separator
    // line does not remain after a layout change.
    FillRect(dc, &r, back.get());
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(kWhite));
    MoveToEx(dc, separatorX, r.top + 5, nullptr);
    // LineTo leaves out its end point: in a strip 40 pixels high the line covers rows 5 to 34.
    LineTo(dc, separatorX, r.bottom - 5);
}

void IdouPanel::UpdateThemaColor()
{
    if (!TakeStripTheme()) return;
    for (auto& b : buttons) SetFill(b.get(), apli->LayeredBackCr, apli->LayeredAccentCr, apli->LayeredBackCr);
}
