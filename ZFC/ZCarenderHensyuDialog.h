// The rule editor of the year calendar, the dialog "日付の設定": a rule gives a set of days a
// holiday flag and a name (件名). Two radio buttons choose the kind of rule and show its
// page: by date ("日付で作成"), a run of consecutive days from a start date, or by weekday
// ("曜日で作成"), a weekday every week or the first to fourth or last such weekday of each
// month within a period. The dialog only collects the rule: its OK (350) and Cancel (351)
// rise to the dialog's listener with the page that sent them as lParam, and the listener
// (the year view) applies the rule. Rules are not stored.
//
// Commands inside: the pages' elements report to their page (32916, and 32910 / 32911 from
// the day-count arrows); the radio buttons report 352 and 353 to the host panel, which
// shows the chosen page.
#pragma once

#include <windows.h>

#include <memory>

#include "ZCanpusPanelX.h"
#include "ZDialogControlX.h"
#include "ZPanelX.h"
#include "ZfcExport.h"

class ZPanelButtonElement;
class ZPanelCarenderElement;
class ZPanelCheckBoxElement;
class ZPanelComboBoxElement;
class ZPanelEditElement;
class ZPanelLabelElement;
class ZPanelUpDownBtElement;
class ZRadioButtonPanel;
class ZRadioButtonX;

// The OK and Cancel buttons of both pages.
constexpr int ZCARENDERHENSYU_OK = 350;
constexpr int ZCARENDERHENSYU_CANCEL = 351;
// The radio buttons "日付で作成" and "曜日で作成".
constexpr int ZCARENDERHENSYU_BY_DATE = 352;
constexpr int ZCARENDERHENSYU_BY_WEEKDAY = 353;
// The day-count arrows of the by-date page.
constexpr int ZCARENDERHENSYU_COUNT_UP = 32910;
constexpr int ZCARENDERHENSYU_COUNT_DOWN = 32911;

// The by-date page: a start date, "複数日" with a day count of 1 to 99, the end date it
// gives, the name and "休日".
class ZFC_API ZCarenderHensyuNichiPanel : public ZCanpusPanelX {
public:
    ZCarenderHensyuNichiPanel(char* caption, int left, int top, int width, int height,
                              ZApliElement* apli);
    ~ZCarenderHensyuNichiPanel() override;

    // A visible child window of class "ZCarenderHensyuNichiPanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 350 and 351 go to the parent with this page as lParam; the count arrows, "複数日"
    // and the start date recompute the period.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Empty dates, weekdays and name, one day, "複数日" off, "休日" on.
    void InitPanel() override;
    // The count arrows work only while "複数日" is ticked.
    virtual void EnableControlCheck();
    // The period and the start weekday from the start date.
    virtual void PreparePanel();
    // The end date and its weekday from the start date and the day count; nothing when
    // either is empty or the start is no date.
    void KikanKeisan();

    ZPanelCarenderElement* GetStartCarender() const { return startDate; }
    ZPanelLabelElement* GetEndCarender() const { return endDate; }
    ZPanelEditElement* GetKenmeiEd() const { return kenmei; }
    ZPanelCheckBoxElement* GetYasumiCh() const { return yasumi; }
    ZPanelLabelElement* GetStartYoubiLb() const { return startYoubi; }
    ZPanelLabelElement* GetEndYoubiLb() const { return endYoubi; }
    ZPanelCheckBoxElement* GetFukusuuCh() const { return fukusuu; }
    ZPanelLabelElement* GetNissuuLb() const { return nissuu; }
    ZPanelUpDownBtElement* GetUpBt() const { return upBt; }
    ZPanelUpDownBtElement* GetDownBt() const { return downBt; }
    ZPanelButtonElement* GetOkBt() const { return okBt; }
    ZPanelButtonElement* GetCancelBt() const { return cancelBt; }

private:
    // "複数日" off: one day, the end the start.
    void SingleDay();

    // The elements belong to the canvas's element list.
    ZPanelLabelElement* kikanLb = nullptr;
    ZPanelCarenderElement* startDate = nullptr;
    ZPanelLabelElement* startYoubi = nullptr;
    ZPanelCheckBoxElement* fukusuu = nullptr;
    ZPanelLabelElement* nissuu = nullptr;
    ZPanelUpDownBtElement* upBt = nullptr;
    ZPanelUpDownBtElement* downBt = nullptr;
    ZPanelLabelElement* nikanLb = nullptr;
    ZPanelLabelElement* endDate = nullptr;
    ZPanelLabelElement* endYoubi = nullptr;
    ZPanelLabelElement* madeLb = nullptr;
    ZPanelLabelElement* kenmeiLb = nullptr;
    ZPanelEditElement* kenmei = nullptr;
    ZPanelCheckBoxElement* yasumi = nullptr;
    ZPanelButtonElement* okBt = nullptr;
    ZPanelButtonElement* cancelBt = nullptr;
};

// The by-weekday page: a start date, the end date its owner sets, "毎週" or "毎月" with
// the ordinal "第1" .. "第4" / "最終", the weekday, the name and "休日".
class ZFC_API ZCarenderHensyuYoubiPanel : public ZCanpusPanelX {
public:
    ZCarenderHensyuYoubiPanel(char* caption, int left, int top, int width, int height,
                              ZApliElement* apli);
    ~ZCarenderHensyuYoubiPanel() override;

    // A visible child window of class "ZCarenderHensyuYoubiPanel".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 350 and 351 go to the parent with this page as lParam; the frequency and the start
    // date update the page.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Empty dates, weekdays, ordinal, weekday and name, "毎週", "休日" on.
    void InitPanel() override;
    // "毎月" enables the ordinal at "第1"; "毎週" disables and empties it.
    virtual void EnableControlCheck();
    // The weekdays of both dates; the ordinal as the frequency wants it.
    virtual void PreparePanel();

    ZPanelCarenderElement* GetStartCarender() const { return startDate; }
    ZPanelLabelElement* GetEndCarender() const { return endDate; }
    ZPanelComboBoxElement* GetMonthSyuCb() const { return monthSyu; }
    ZPanelComboBoxElement* GetSyuNumCb() const { return syuNum; }
    ZPanelComboBoxElement* GetYoubiCb() const { return youbi; }
    ZPanelEditElement* GetKenmeiEd() const { return kenmei; }
    ZPanelCheckBoxElement* GetYasumiCh() const { return yasumi; }
    ZPanelLabelElement* GetStartYoubiLb() const { return startYoubi; }
    ZPanelLabelElement* GetEndYoubiLb() const { return endYoubi; }
    ZPanelButtonElement* GetOkBt() const { return okBt; }
    ZPanelButtonElement* GetCancelBt() const { return cancelBt; }

private:
    // The elements belong to the canvas's element list.
    ZPanelLabelElement* kikanLb = nullptr;
    ZPanelCarenderElement* startDate = nullptr;
    ZPanelLabelElement* startYoubi = nullptr;
    ZPanelLabelElement* karaLb = nullptr;
    ZPanelLabelElement* endDate = nullptr;
    ZPanelLabelElement* endYoubi = nullptr;
    ZPanelComboBoxElement* monthSyu = nullptr;
    ZPanelComboBoxElement* syuNum = nullptr;
    ZPanelComboBoxElement* youbi = nullptr;
    ZPanelLabelElement* kenmeiLb = nullptr;
    ZPanelEditElement* kenmei = nullptr;
    ZPanelCheckBoxElement* yasumi = nullptr;
    ZPanelButtonElement* okBt = nullptr;
    ZPanelButtonElement* cancelBt = nullptr;
};

// The dialog's content: the two radio buttons over the page they choose.
class ZFC_API ZCarenderHensyuPanel : public ZPanelX {
public:
    ZCarenderHensyuPanel(char* caption, int left, int top, int width, int height,
                         ZApliElement* apli);
    // Destroys and deletes the by-weekday page, the by-date page, the radio panel and both
    // radio buttons, in that order.
    ~ZCarenderHensyuPanel() override;

    // A visible child window of class "ZCarenderHensyuPanel".
    void Show(HWND parent, int id) override;
    // The radio panel, its buttons and both pages; the by-weekday page hidden.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The radio panel along the top, the pages below it.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 350 and 351 go on to the parent unchanged; 352 and 353 show the chosen page.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Both pages back to empty.
    void InitPanel() override;
    // Shows and prepares the page of the selected radio button (none when neither is).
    virtual void PreparePanel();

    ZCarenderHensyuNichiPanel* GetZCarenderHensyuNichiPanel() const { return nichi.get(); }
    ZCarenderHensyuYoubiPanel* GetZCarenderHensyuYoubiPanel() const { return youbi.get(); }
    ZRadioButtonX* GetNichiRadio() const { return nichiRadio.get(); }
    ZRadioButtonX* GetYoubiRadio() const { return youbiRadio.get(); }
    ZRadioButtonPanel* GetRadioPanel() const { return radioPanel.get(); }

private:
    ZApliElement* apli;  // borrowed
    std::unique_ptr<ZRadioButtonX> nichiRadio;
    std::unique_ptr<ZRadioButtonX> youbiRadio;
    std::unique_ptr<ZRadioButtonPanel> radioPanel;
    std::unique_ptr<ZCarenderHensyuNichiPanel> nichi;
    std::unique_ptr<ZCarenderHensyuYoubiPanel> youbi;
};

// The frame "日付の設定" around a ZCarenderHensyuPanel; marked modal.
class ZFC_API ZCarenderHensyuDialog : public ZDialogControlX {
public:
    ZCarenderHensyuDialog(char* caption, int left, int top, int width, int height,
                          ZApliElement* apli);
    // Destroys the content panel's window and deletes it.
    ~ZCarenderHensyuDialog() override;

    // The frame's window, class "ZCarenderHensyuDialog", always with id 0.
    void Show(HWND owner, int id) override;
    // SC_CLOSE goes to the listener as it came, without taking the focus; other system
    // commands get the default processing.
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZCarenderHensyuPanel* GetZCarenderHensyuPanel() const { return panel.get(); }

private:
    std::unique_ptr<ZCarenderHensyuPanel> panel;
};
