// The date field of a canvas panel: a box with the date and a small triangle, like a
// combo element. A click (or Enter) rolls out the month pop-up the canvas area lends to
// all its date fields; the day picked there becomes the caption, written as year,
// separator, two-digit month, separator, two-digit day ("2024-03-05" with "-"), and its
// weekday name can go to a linked label. The caption is the element's value.
// The element uses isSelect as its open flag and isOnLbtDown as its pressed flag.
//
// Notices (WM_COMMAND, lParam the element): 32915 to the canvas panel when the focus
// moves or a day is picked (and, lParam the label, for the weekday label it rewrote);
// 32916 to the listener when the picked date differs from the caption the pop-up opened
// with.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class DayElement;
class ZCarenderPopup;
class ZPanelLabelElement;

class ZFC_API ZPanelCarenderElement : public ZPanelControlElement {
public:
    ZPanelCarenderElement();
    ~ZPanelCarenderElement() override;

    void Show(HWND host, int id) override;
    void Draw(HDC dc) override;
    // A press inside the field opens the pop-up at the day last picked (today when none
    // was), or closes it while it is open.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // A pick from the pop-up when lParam is its window.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The pop-up's focus loss when lParam is its window: it closes.
    LRESULT OnKillFocus(HWND host, WPARAM wParam, LPARAM lParam) override;
    // Enter opens the pop-up at the caption's date (today for an empty caption).
    LRESULT OnKeyDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The context menu (259 unless set), "削除" greyed unless allowed.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

    Colorable* GetPolpenC() { return polpenC.get(); }
    Colorable* GetPolbuckC() { return polbuckC.get(); }
    void SetCarenderPop(ZCarenderPopup* p) { popup = p; }
    ZCarenderPopup* GetCarenderPop() const { return popup; }
    // At most 7 bytes are kept, cut on a character boundary.
    void SetSeparator(const char* text);
    const char* GetSeparator() const { return separator; }
    // The label that shows the picked day's weekday (not owned).
    void SetYoubiLb(ZPanelLabelElement* label) { youbiLb = label; }
    void SetRSakujyoBl(int v) { rSakujyo = v; }
    int GetRSakujyoBl() const { return rSakujyo; }
    void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    // The day last picked in the pop-up (year 0 until then).
    DayElement* GetSelectDayElm() const { return selectDay.get(); }

private:
    // Opens the pop-up under the element at the given date.
    void OpenPopup(int year, int month, int day);
    // Moves the pop-up to height 0 at the anchor.
    void CollapsePopup();
    bool FromPopup(LPARAM l) const;
    // 32916 to the listener when the caption differs from the one the pop-up opened with.
    void TellChange();
    // The picked day becomes the caption and, when linked, the weekday label's text.
    void TakePickedDay(DayElement& day);

    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
    ZCarenderPopup* popup = nullptr;
    int popHeight = 173;
    int curPopHeight = 173;
    int popWidth = 200;
    int rollPeriod = 10;
    POINT anchor{0, 0};
    char separator[8] = {};
    ZPanelLabelElement* youbiLb = nullptr;
    int rSakujyo = 0;
    int rMenu = 259;
    std::unique_ptr<DayElement> selectDay;
};
