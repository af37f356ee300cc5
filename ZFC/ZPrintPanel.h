// The two panels of a print dialog, one above the other. `ZPrintHeader` is a one-row
// canvas with the print and settings buttons and the choices of orientation, page, zoom,
// paper size and margins; it passes every command of its elements on to its listener
// control. `ZPrintPanel` is the grey scrollable area under it that shows the page image
// (ZBitMapPrintPaper.h) at the chosen zoom: it turns the header's choices into the page
// image's paper size, margins, zoom and page, has the page image lay its content out
// again when the layout changes, and keeps the header's page box and page count in step.
//
// Commands (WM_COMMAND, low word): the header's print button 375 and settings button 323
// rise through the panel to its parent; the page buttons 32910 (next) and 32911
// (previous) page the image. Value changes of the header's and the property panel's
// elements reach the panel as 32916 with the element in lParam.
#pragma once

#include <windows.h>

#include "ZCanpusPanelX.h"
#include "ZPanelX.h"
#include "ZfcExport.h"

class ZApliElement;
class ZBitMapPrintPaper;
class ZPanelComboBoxElement;
class ZPanelEditElement;
class ZPanelIconButtonElement;
class ZPanelLabelElement;
class ZPanelUpDownBtElement;
class ZPrintBuck;
class ZScrollablePanelX;

constexpr int ZPRINT_PRINT_COMMAND = 375;    // the header's print button
constexpr int ZPRINT_SETTEI_COMMAND = 323;   // the header's settings button
constexpr int ZPRINT_NEXT_PAGE = 32910;      // the upward page button
constexpr int ZPRINT_PREV_PAGE = 32911;      // the downward page button

class ZFC_API ZPrintHeader : public ZCanpusPanelX {
public:
    ZPrintHeader(char* caption, int x, int y, int width, int height, ZApliElement* apli);

    void Show(HWND parent, int id) override;
    // Shows the elements on the canvas area with their command ids.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // One row left to right: print, settings, orientation, page, zoom, paper, margins.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas takes its own commands; the same command then goes to the listener.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void InitPanel() override {}
    // The canvas area drawn again and shown.
    void Redraw() { Repaint(); }

    ZPanelIconButtonElement* GetPrintIconBt() const { return printIconBt; }
    ZPanelLabelElement* GetMukiLb() const { return mukiLb; }
    ZPanelComboBoxElement* GetMukiCombo() const { return mukiCombo; }
    ZPanelLabelElement* GetPageLb() const { return pageLb; }
    ZPanelEditElement* GetPageEd() const { return pageEd; }
    ZPanelUpDownBtElement* GetNextPageBt() const { return nextPageBt; }
    ZPanelUpDownBtElement* GetPrevPageBt() const { return prevPageBt; }
    ZPanelLabelElement* GetSlashLb() const { return slashLb; }
    ZPanelLabelElement* GetLastPageLb() const { return lastPageLb; }
    ZPanelLabelElement* GetKakudaiLb() const { return kakudaiLb; }
    ZPanelLabelElement* GetYousiLb() const { return yousiLb; }
    ZPanelComboBoxElement* GetKakudaiCombo() const { return kakudaiCombo; }
    ZPanelComboBoxElement* GetYousiCombo() const { return yousiCombo; }
    ZPanelLabelElement* GetYohakuLb() const { return yohakuLb; }
    ZPanelComboBoxElement* GetYohakuCombo() const { return yohakuCombo; }
    ZPanelIconButtonElement* GetSetteiIconBt() const { return setteiIconBt; }

private:
    ZApliElement* apli;
    // The elements belong to the canvas's element list.
    ZPanelIconButtonElement* printIconBt;
    ZPanelLabelElement* mukiLb;
    ZPanelComboBoxElement* mukiCombo;
    ZPanelLabelElement* pageLb;
    ZPanelEditElement* pageEd;
    ZPanelUpDownBtElement* nextPageBt;
    ZPanelUpDownBtElement* prevPageBt;
    ZPanelLabelElement* slashLb;
    ZPanelLabelElement* lastPageLb;
    ZPanelLabelElement* kakudaiLb;
    ZPanelLabelElement* yousiLb;
    ZPanelComboBoxElement* kakudaiCombo;
    ZPanelComboBoxElement* yousiCombo;
    ZPanelLabelElement* yohakuLb;
    ZPanelComboBoxElement* yohakuCombo;
    ZPanelIconButtonElement* setteiIconBt;
};

class ZFC_API ZPrintPanel : public ZPanelX {
public:
    ZPrintPanel(char* caption, int x, int y, int width, int height, ZApliElement* apli);
    // Destroys the backdrop's and the scrollable area's windows, then deletes them.
    ~ZPrintPanel() override;

    void Show(HWND parent, int id) override;
    // The scrollable area, and the backdrop with the page image as its view.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The page image at (20, 20) at its zoom, the backdrop's view size around it, the
    // scrollable area over the whole client.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Zoom, paper, margins and layout from the header, page 1, drawn.
    void InitPanel() override;

    virtual void PrepareMuki();
    virtual void PrepareLastPage();
    virtual void PrepareKakudai();
    virtual void PrepareYousi();
    virtual void PrepareYohaku();
    virtual void SetZPrintHeader(ZPrintHeader* header);

    void SetCopyP(ZPanelX* panel);
    ZPanelX* GetCopyP() const { return copyPanel; }
    ZPrintHeader* GetZPrintHeader() const { return printHeader; }
    ZScrollablePanelX* GetScrollPanel() const { return scrollPanel; }
    ZPrintBuck* GetBuck() const { return buck; }
    ZBitMapPrintPaper* GetPaper() const { return paper; }
    // The page box's number (text to number; 0 for empty or other text) and the page
    // count's.
    int GetPageBoxNumber() const;
    int GetLastPageNumber() const;

    ZPrintPanel(const ZPrintPanel&) = delete;
    ZPrintPanel& operator=(const ZPrintPanel&) = delete;

protected:
    // An application's backdrop (with its own paper) takes the place of the framework's,
    // before Show; the panel owns it from here.
    void ReplaceBuck(ZPrintBuck* own);

private:
    // The page of the page box drawn into the page image.
    void ShowPageOfBox();
    // The page image drawn again and shown.
    void RedrawPaper();
    // The scrollable area lays its view out again.
    void ResizeScroller();
    void SetPageBox(int n);

    ZApliElement* apli;
    ZScrollablePanelX* scrollPanel;  // owned
    ZPrintBuck* buck;                // owned
    ZBitMapPrintPaper* paper;        // the backdrop's
    ZPrintHeader* printHeader = nullptr;  // not owned
    ZPanelX* copyPanel = nullptr;         // not owned
};
