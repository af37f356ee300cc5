// The canvas bases of option pages: one page of options on a canvas panel, headed by a
// title, a description and a "戻る" (back) button, with the page's own elements below.
// The pages of both programs' settings dialogs, the spreadsheet's property pages and the
// print property page derive from them; a property or settings dialog (ZSetteiDialog.h)
// shows them one at a time.
//
// Heading layout (client L, T, R): the back button at (L + 10, T + 10), 25 x 25; the
// title under it at (back left + 10, back bottom + 10), R - 80 wide and 32 high; the
// description at (L + 10, title bottom + 10), R - 20 wide and 40 high, so a fresh page's
// heading ends at y = 127. The heading icon stays at zero size unless a page moves it
// after the base's OnSize.
//
// Notices: the back button sends WM_COMMAND ZPROPERTY_BACK (lParam the button element)
// to the page, whose canvas handler ignores it; a page that offers "back" passes it on to
// its parent. The save button of ZPropertYPanelHozonCanpusBase reports ZPROPERTY_SAVE to
// the page's parent. InitPanel tells the listener control ZPROPERTY_INITIALISED (lParam
// the page).
#pragma once

#include <windows.h>

#include "ZCanpusPanelX.h"
#include "ZPropertyNotices.h"
#include "ZfcExport.h"

class ZYomikomiPopupX2;

class ZFC_API ZPropertyPanelCanpusBase : public ZCanpusPanelX {
public:
    // A white page with its four heading elements in the element list: the heading icon,
    // the title, the description and the back button.
    ZPropertyPanelCanpusBase(char* caption, int left, int top, int width, int height,
                             ZApliState* apli);
    ~ZPropertyPanelCanpusBase() override;

    void Show(HWND parent, int id) override;
    // The canvas's own creation, then the heading elements on their windows.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas's layout, then the heading's.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Called each time the page is about to be shown: a hover left on the back button
    // goes, the page is laid out and repainted, the listener hears ZPROPERTY_INITIALISED,
    // then EnableControlCheck runs.
    void InitPanel() override;

    // A page saves its values here.
    virtual void Update();
    // A page enables or disables its controls here.
    virtual void EnableControlCheck();

    ZPanelIconButtonElement* GetIConLb() const { return iconLb; }
    ZPanelLabelElement* GetDaimeiLb() const { return daimeiLb; }
    ZPanelLabelElement* GetSetsumeiLb() const { return setsumeiLb; }
    ZPanelIconButtonElement* GetModuruBt() const { return modoruBt; }
    // The control that hears ZPROPERTY_INITIALISED; not owned.
    void SetListener(ZControl* listener) { listener_ = listener; }
    ZControl* GetListener() const { return listener_; }
    // Kept for the page's own busy phases; the base never reads it. Not owned.
    void SetZYomikomiPopupX(ZYomikomiPopupX2* popup) { yomikomi = popup; }
    ZYomikomiPopupX2* GetZYomikomiPopupX() const { return yomikomi; }

protected:
    // The heading's colours: the page's background as normal, over and select colour.
    void DressHeadingButton(ZPanelIconButtonElement* button);

private:
    // The elements belong to the element list.
    ZPanelIconButtonElement* iconLb;
    ZPanelLabelElement* daimeiLb;
    ZPanelLabelElement* setsumeiLb;
    ZPanelIconButtonElement* modoruBt;
    ZControl* listener_ = nullptr;
    ZYomikomiPopupX2* yomikomi = nullptr;
};

// The page with a save button at the heading's right (client right - 70, top), 25 x 25.
class ZFC_API ZPropertYPanelHozonCanpusBase : public ZPropertyPanelCanpusBase {
public:
    ZPropertYPanelHozonCanpusBase(char* caption, int left, int top, int width, int height,
                                  ZApliState* apli);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The save button's ZPROPERTY_SAVE goes on to the page's parent; the rest as the
    // canvas handles it.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelIconButtonElement* GetHozonBt() const { return hozonBt; }

private:
    ZPanelIconButtonElement* hozonBt;  // belongs to the element list
};
