// The framework's print dialog and the settings of its page texts. A borderless dialog
// frame (ZDialogControlX.h) holds the settings header over the page panel
// (ZPrintPanel.h) and is itself printable: its PrintPage paints a page with the page
// panel's page image, and its two tool-bar operations print the pages on a printer the
// user picks or write them to a PDF file (ZPrintable.h).
//
// `ZPrintPropertyBasePanel` is what the page image reads its page-number, date and title
// settings from: a check box ("表示"), a band combo ("ヘッダー", "フッター") and an
// alignment combo ("左寄せ", "中央", "右寄せ") per text, and the title edit.
// `ZPrintPropertyPanel` is such a panel on a canvas. `ZPrintDialogVertical` shows it
// beside the page view behind a vertical divider, with the page panel as its listener,
// so every change of a setting repaints the page at once. `ZPrintDialog` keeps the same
// settings on a property page (`ZPrintPropertyPP`) in a property dialog
// (`ZPrintPropertyDialog`) that slides in from its right edge when the header's settings
// button is pressed (323) and out again at the page's back button (302); the page is laid
// out anew with the settings when the page slides out.
#pragma once

#include <windows.h>

#include "ZCanpusPanelX.h"
#include "ZDialogControlX.h"
#include "ZPrintable.h"
#include "ZPropertyPanelCanpusBase.h"
#include "ZSetteiDialog.h"
#include "ZfcExport.h"

class ZApliElement;
class ZPanelCheckBoxElement;
class ZPanelComboBoxElement;
class ZPanelEditElement;
class ZPanelLabelElement;
class ZPanelX;
class ZPrintHeader;
class ZPrintPanel;
class ZVerticalDivider2;
struct ZPrintTextChoices;

class ZFC_API ZPrintPropertyBasePanel {
public:
    virtual ~ZPrintPropertyBasePanel();
    virtual void InitPanel() {}

    ZPanelCheckBoxElement* GetPageCh() const { return pageCh; }
    ZPanelComboBoxElement* GetPageBandCombo() const { return pageBandCombo; }
    ZPanelComboBoxElement* GetPageIchiCombo() const { return pageIchiCombo; }
    ZPanelCheckBoxElement* GetHidukeCh() const { return hidukeCh; }
    ZPanelComboBoxElement* GetHidukeBandCombo() const { return hidukeBandCombo; }
    ZPanelComboBoxElement* GetHidukeIchiCombo() const { return hidukeIchiCombo; }
    ZPanelCheckBoxElement* GetTitleCh() const { return titleCh; }
    ZPanelComboBoxElement* GetTitleBandCombo() const { return titleBandCombo; }
    ZPanelComboBoxElement* GetTitleFontIchiCm() const { return titleIchiCombo; }
    ZPanelEditElement* GetTitleEd() const { return titleEd; }

    // The settings as the elements show them now; a missing element leaves its part.
    void ReadTextChoices(ZPrintTextChoices* out) const;

protected:
    // The section labels "ページ", "日付", "タイトル" (and two empty ones) and the ten
    // elements at their defaults, made on `canvas` and reporting to `listener`: page number
    // ticked in the header on the right, date ticked in the footer on the right, title
    // ticked in the header on the left, the title empty.
    void MakeTextElements(ZCanpusPanelX* canvas, ZApliElement* apli, ZControl* listener,
                          ZPanelLabelElement* (&labels)[5]);
    // The three shown labels and the ten elements on the canvas area's window.
    void ShowTextElements(HWND area, ZPanelLabelElement* const (&labels)[5]);
    // Per section a label (at `left`, `width` wide, the first at `top`) and under it the
    // check box, band and alignment combos; the title edit under the title row.
    void PlaceTextElements(ZPanelLabelElement* const (&labels)[5], int left, int top, int width);

    // The elements belong to the canvas of the panel that made them.
    ZPanelCheckBoxElement* pageCh = nullptr;
    ZPanelComboBoxElement* pageBandCombo = nullptr;
    ZPanelComboBoxElement* pageIchiCombo = nullptr;
    ZPanelCheckBoxElement* hidukeCh = nullptr;
    ZPanelComboBoxElement* hidukeBandCombo = nullptr;
    ZPanelComboBoxElement* hidukeIchiCombo = nullptr;
    ZPanelCheckBoxElement* titleCh = nullptr;
    ZPanelComboBoxElement* titleBandCombo = nullptr;
    ZPanelComboBoxElement* titleIchiCombo = nullptr;
    ZPanelEditElement* titleEd = nullptr;
};

class ZFC_API ZPrintPropertyPanel : public ZCanpusPanelX, public ZPrintPropertyBasePanel {
public:
    // The section labels and the ten elements at their defaults (MakeTextElements).
    ZPrintPropertyPanel(char* caption, int x, int y, int width, int height, ZApliElement* apli);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Per section a label and under it the check box, band and alignment combos; the
    // title edit under the title row; view 330 x 500.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas takes its own commands; the same command then goes to the listener.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void InitPanel() override {}

    int GetLabelCount() const { return labelCount; }
    // Section label i, 0-based (null outside 0 .. 4).
    ZPanelLabelElement* GetSectionLabel(int i) const;

private:
    ZApliElement* apli;
    int labelCount = 5;
    ZPanelLabelElement* labels[5] = {};  // the canvas's
};

// The settings as a property page: "印刷の設定" over the same elements and layout, the
// first section under the page's description.
class ZFC_API ZPrintPropertyPP : public ZPropertyPanelCanpusBase, public ZPrintPropertyBasePanel {
public:
    ZPrintPropertyPP(char* caption, int x, int y, int width, int height, ZApliElement* apli);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The heading, then the sections from the heading icon's left, 10 pixels under the
    // description; view 330 x 500.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas takes its own commands; the same command then goes to the page's parent,
    // the back button's (302) with the page as lParam.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Nothing: the page is laid out as it is sized.
    void InitPanel() override {}

    ZPanelLabelElement* GetSectionLabel(int i) const;

private:
    ZApliElement* apli;
    int labelCount = 5;
    ZPanelLabelElement* labels[5] = {};  // the canvas's
};

// The property dialog that holds the print property page, which it makes and owns (in its
// page list).
class ZFC_API ZPrintPropertyDialog : public ZPropertyDialog {
public:
    ZPrintPropertyDialog(char* caption, int x, int y, int width, int height, ZApliElement* apli);
    // A visible pop-up of class "ZPrintPropertyDialog" owned by `owner`.
    void Show(HWND owner, int id) override;
    ZPrintPropertyPP* GetPrintPP() const { return printPP; }

private:
    ZApliElement* apli;
    ZPrintPropertyPP* printPP;  // in the page list, which owns it
};

class ZFC_API ZPrintDialog : public ZDialogControlX, public ZPrintable {
public:
    // The page panel, the header as its header, the property panel with the page panel
    // as its listener, the property dialog with its page, and the page image reading the
    // header and the page's text settings.
    ZPrintDialog(char* caption, int x, int y, int width, int height, ZApliElement* apli);
    // Destroys the windows and deletes the header, the property panel, the page panel and
    // the property dialog.
    ~ZPrintDialog() override;

    void Show(HWND owner, int id) override;
    // The header and the page panel in the dialog; the property dialog as its pop-up,
    // telling the dialog its commands.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The header, 30 high, under the title bar; the page panel fills the rest; the
    // property dialog docked at the right edge (height 0 while the dialog is hidden).
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The property dialog and its shadow follow the dialog.
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 323 slides the settings page in, 302 slides it out; every other command is dropped
    // (a derived dialog handles the print command 375 in its own OnCommand).
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // One step of the slide: 32903 in, 32904 out, every 10 ms.
    LRESULT OnTimer(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Minimising closes: SC_MINIMIZE and SC_CLOSE go to the base window (SetBaseHWND) as
    // SC_CLOSE, lParam the dialog; without one nothing happens.
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Print (or write a PDF of) the document with the header's page, page count,
    // orientation and paper and the dialog's title.
    virtual LRESULT OnCommandToolBarPrintIcon(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnCommandToolBarPDFIcon(HWND hwnd, WPARAM wParam, LPARAM lParam);

    // Data, white-out, data frame, page number, date and title with the page image.
    void PrintPage(HDC hdc, RECT rect, int page, int lastPage, int dpi) override;

    // The panel whose content the pages reproduce, kept here, in the page panel and in
    // the page image.
    void SetCopyP(ZPanelX* panel);
    void ViewDialog();
    // The header's and the property panel's open lists close, then the dialog hides.
    void HideDialog();

    ZPrintPanel* GetPrintPanel() const { return printPanel; }
    ZPrintPropertyDialog* GetPropertyDialog() const { return propertyDialog; }
    ZPrintPropertyPP* GetPrintPP() const { return printPP; }
    ZPrintPropertyPanel* GetPropertyPanel() const { return propertyPanel; }
    ZPrintHeader* GetPrintHeader() const { return printHeader; }
    ZPanelX* GetCopyP() const { return copyPanel; }
    // The document title for the spooler and the proposed PDF name; derived dialogs
    // write it.
    char* GetPrintTitle() { return title; }

    ZPrintDialog(const ZPrintDialog&) = delete;
    ZPrintDialog& operator=(const ZPrintDialog&) = delete;

protected:
    // The shadow panel with its spinner over the dialog while an output runs.
    void ShowOutputBusy(ZDialogControlX* dialog, bool on) override;
    // An application's page panel takes the place of the framework's, before Show, and
    // is wired as the first one was: the header, the property panel's listener, the page
    // image's header and text settings, the copied panel. The dialog owns it from here.
    void ReplacePrintPanel(ZPrintPanel* own);
    // An application's header and side settings panel take the places of the framework's
    // in the same way, before Show: the page panel, the page image and (for the panel)
    // the text settings follow them. The dialog owns them from here.
    void ReplacePrintHeader(ZPrintHeader* own);
    void ReplacePropertyPanel(ZPrintPropertyPanel* own);
    // Which panel the page texts read: the settings page unless a layout shows the
    // settings elsewhere (the vertical dialog's side panel). Kept across ReplacePrintPanel.
    void UseTextSettings(ZPrintPropertyBasePanel* settings);

private:
    void Wire();
    // The property dialog at the window's right edge, `width` wide and as high as the
    // window, and its shadow over the rest while it shows.
    void DockPropertyDialog(int width, bool repaint);
    void SlideIn();
    void SlideOut();

    ZApliElement* apli;
    ZPrintPanel* printPanel;              // owned
    ZPrintPropertyPanel* propertyPanel;   // owned
    ZPanelX* copyPanel = nullptr;         // not owned
    ZPrintHeader* printHeader;            // owned
    ZPrintPropertyDialog* propertyDialog; // owned
    ZPrintPropertyPP* printPP;            // the property dialog's page
    ZPrintPropertyBasePanel* textSettings;  // printPP or the vertical dialog's side panel
    char title[256] = {};
};

class ZFC_API ZPrintDialogVertical : public ZPrintDialog {
public:
    // As the base, and the page texts follow the property panel beside the page view.
    ZPrintDialogVertical(char* caption, int x, int y, int width, int height, ZApliElement* apli);
    // Destroys and deletes the divider first.
    ~ZPrintDialogVertical() override;

    void Show(HWND owner, int id) override;
    // The divider under the header: the page panel left of its bar (at x = 500), the
    // property panel right of it.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // A frame of 3-pixel size bars, the title bar, the header, the divider below.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZVerticalDivider2* GetVertDivider() const { return vertDivider; }

private:
    ZApliElement* apli;
    ZVerticalDivider2* vertDivider;  // owned
};
