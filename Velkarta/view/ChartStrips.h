// The two floating strips over the charts, semi-transparent pop-ups owned by the main
// window: the period switcher (AshiPanel: 日足, 週足, 月足, 年足, and a menu button that
// replaces them when the strip is collapsed) and the navigator (IdouPanel: first,
// previous, next, last, reload, favourites-only navigation, favourite, and its menu
// button). Neither acts on a button itself: every command goes unchanged to the
// listener (the main panel), and is dropped while there is none. A period button
// dragged out reports WM_COMMAND MAKEWPARAM(id, 0x809E) once per press.
#pragma once

#include <windows.h>

#include <memory>

#include "ZLayeredPanel.h"

class ChartApliElement;
class ZDraqLabelButtonX;
class ZIconButtonX2;

// Button ids of the strips (the commands the listener carries out).
constexpr int kAshiDay = 1125;
constexpr int kAshiWeek = 1126;
constexpr int kAshiMonth = 1127;
constexpr int kAshiYear = 1128;
constexpr int kAshiMenu = 7409;
constexpr int kIdouFirst = 7151;
constexpr int kIdouPrev = 7131;
constexpr int kIdouNext = 7141;
constexpr int kIdouLast = 7161;
constexpr int kIdouReload = 7171;
constexpr int kIdouOkini = 7201;
constexpr int kIdouFavourite = 7191;
constexpr int kIdouMenu = 7401;
// The strips' opacity until the first theme gives the palette's.
constexpr int kStripStartAlpha = 90;

// What the two strips share: the application object, the listener that receives every
// command of their buttons, and their window: a hidden layered pop-up owned by the main
// window at the strips' first opacity.
class ChartStrip : public ZLayeredPanel {
public:
    explicit ChartStrip(ChartApliElement* apli);

    // Sends the command unchanged to the listener's window (dropped without one).
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetListener(ZControl* control) { listener = control; }
    ZControl* GetListener() const { return listener; }

protected:
    void ShowStrip(const char* className, HWND owner, int id);
    // The palette's strip colour and opacity (false without an application object).
    bool TakeStripTheme();

    ChartApliElement* apli;  // not owned

private:
    ZControl* listener = nullptr;
};

class AshiPanel : public ChartStrip {
public:
    explicit AshiPanel(ChartApliElement* apli);
    ~AshiPanel() override;

    // A hidden layered pop-up of class "AshiPanel" owned by `owner`, at opacity 90.
    void Show(HWND owner, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;

    // Period 0 daily .. 3 yearly.
    ZDraqLabelButtonX* GetPeriodButton(int period) const { return periods[period].get(); }
    ZIconButtonX2* GetMenuButton() const { return menu.get(); }

private:
    std::unique_ptr<ZDraqLabelButtonX> periods[4];
    std::unique_ptr<ZIconButtonX2> menu;
};

class IdouPanel : public ChartStrip {
public:
    explicit IdouPanel(ChartApliElement* apli);
    ~IdouPanel() override;

    void Show(HWND owner, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The buttons, and which button of each favourites pair shows (the application's
    // favourites-only flag, the current code's favourite flag).
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    using ZLayeredPanel::Draw;
    // The strip, and the white line between reload and the favourites buttons.
    void Draw() override;

    // In the order of IdouButton (ChartLayout.h).
    ZIconButtonX2* GetButton(int index) const { return buttons[index].get(); }
    // The favourites-mode button laid out last; null before the first layout.
    ZIconButtonX2* GetShownModeButton() const { return shownMode; }
    int GetSeparatorX() const { return separatorX; }

private:
    std::unique_ptr<ZIconButtonX2> buttons[10];
    ZIconButtonX2* shownMode = nullptr;
    int separatorX = 0;
};
