// The canvas panel: a child panel that hosts windowless elements instead of child
// windows. It owns the element lists (panel, image and paper), the two scroll bars and
// one drawing area (ZCanpusPanelXArea.h) that fills its client area less the bars.
//
// Scrolling. The panel holds the canvas's two offsets, DrawLeft and DrawTop, 1 at rest.
// The area and every element a factory makes read them through pointers, so a scroll
// changes one integer and repaints: the vertical bar (id 32783) and the horizontal bar
// (id 32784) report their positions, which become DrawTop and DrawLeft. The content size
// is the control's view size (SetViewWidth, SetViewHeight); AdjustControl shows a bar
// while the content reaches past the client edge at the current offset.
//
// Derived panels (option pages, tables, the programs' screens) pick an area kind with
// an area factory in their constructor, build their elements with the element factories,
// set the view size and call AdjustControl, then set the bars' ranges.
#pragma once

#include <windows.h>

#include "ZPanelX.h"
#include "ZfcExport.h"

class ZApliState;
class ZCanpusPanelXArea;
class ZPanelControlElement;
class ZPanelElementList;
class ZPanelColorChoseElement;
class ZPanelColumnHeaderLabelElement;
class ZPanelEditElement;
class ZPanelHeaderLabelElement;
class ZPanelLabelElement;
class ZPanelMouseMoveLabelElement;
class ZPanelMultiLineEditElement;
class ZPanelPassEditElement;
class ZPanelRowHeaderLabelElement;
class ZPanelRowHeaderSecondNameLabelElement;

class ZPanelPaperElement;
class ZPanelRectElement;
class ZPanelRoundRectElement;
class ZPanelMouseOnRectElement;
class ZPanelLineElement;
class ZPanelTableLineElement;
class ZPanelKeisenLineElement;
class ZPanelDividerElement;
class ZPanelCaptionDividerElement;
class ZPanelMessageRowElement;

// Check boxes, radio buttons, combos, date fields and colour elements.
class ZPanelCheckBoxElement;
class ZPanelRadioButtonElement;
class ZPanelComboBoxElement;

class ZPanelButtonElement;
class ZPanelLbtButtonElement;
class ZPanelLeftRightButtonElement;
class ZPanelPlusButtonElement;
class ZPanelScrollButtonElement;
class ZPanelScrollSliderElement;
class ZPanelTabBElement;
class ZPanelUpDownBtElement;
class ZPanelHorizonSwitchElement;
class ZPanelSelectButtonElement;
class ZPanelIconButtonElement;
class ZPanelIconButtonBottomLbElement;
class ZPanelIconButtonLabelElement;
class ZPanelIconLabelElement;
class ZPanelPngButtonElement;
class ZPanelSvgButtonElement;
class ZPanelLabelButtonElement;
class ZPanelSuusikiEditElement;
class ZPanelSuusikiComboEditElement;
class ZPanelSearchEditElement;
class ZPanelSearchEditRectElement;

// Date fields and the combo kinds beside the plain combo.
class ZPanelCarenderElement;
class ZPanelEditComboElement;
class ZPanelFontComboBoxElement;
class ZScrollControl2;

// File, picture, colour and password-button elements.
class ZPanelFileDroperElement;
class ZPanelFileExpRowElement;
class ZPanelFileLabelElement;
class ZPanelFileKaiwaLabelElement;
class ZPanelGazouPngElement;
class ZPanelGazouPngElement2;
class ZPanelImageElement;
class ZPanelBitmapElement;
class ZPanelColorIConElement;
class ZPanelPassIconButtonElement;
class ZPanelFileIconLabelElement;

// Table cells: the grid cell, the check cell and the formula bar's reference field.
class ZPanelTableEditElement;
class ZPanelTableCheckElement;
class ZPanelTableSansyoEditElement;

// The ids of the panel's bars, and of an element's focus notice.
constexpr int ZCANPUS_VSCROLL_ID = 32783;
constexpr int ZCANPUS_HSCROLL_ID = 32784;
constexpr int ZCANPUS_FOCUS_CHANGED = 32915;

class ZFC_API ZCanpusPanelX : public ZPanelX {
public:
    // The lists, the two bars without windows, and a plain area pointed at DrawLeft and
    // DrawTop.
    ZCanpusPanelX(char* caption, int left, int top, int width, int height, ZApliState* apli);
    // Destroys the area's window, deletes the lists with their elements, then the area
    // and the bars.
    ~ZCanpusPanelX() override;

    int IsUpdate() override;
    void Show(HWND parent, int id) override;
    // Shows the area (id 1); the bars come with the first AdjustControl that needs one.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // 32783 and 32784 scroll; 32915 redraws the element; nothing goes to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // One step of the vertical bar per notch, while it shows.
    LRESULT OnMouseWheel(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Drops the selection, the element numbers and the pictures.
    void InitPanel() override;

    // Lays out the area and the bars for the view size and the offsets, and repaints.
    virtual void AdjustControl();
    // Empties the canvas for a rebuild: the area's roles, the panel and image lists (the
    // paper list stays), both offsets and both bars back to 1.
    virtual void InitControl();
    // Each replaces the area by a new one of its kind, before the panel's window exists.
    virtual void CreateZCanpusPanelXArea();
    virtual void CreateZMessageRowCPXArea();
    virtual void CreateZMouseOnFocusCPXArea();
    virtual void CreateZTabCPXArea();
    virtual void InitSansyoControlFunc(ZCanpusPanelX* panel);

    // Every element's caption back to its initial one.
    void InitCaptionPanel();

    // ---- element factories ----
    // The formula edit: the shared formula editor, in the hit-test list, the next number
    // as its id.
    ZPanelSuusikiEditElement* CreateZPanelSuusikiEditElement(char* caption, int left, int top,
                                                             int width, int height);
    // A formula field with a drop-down, lent the shared formula edit and list pop-up.
    ZPanelSuusikiComboEditElement* CreateZPanelSuusikiComboEditElement(char* caption, int left, int top,
                                                                       int width, int height);
    // A colour swatch, in the hit-test list.
    ZPanelColorChoseElement* CreateZPanelColorChoseElement(char* caption, int left, int top,
                                                           int width, int height);

    // Check boxes, radio buttons, combos, date fields and colour elements: each in the
    // hit-test list, with the pop-up it borrows from the area.
    ZPanelCheckBoxElement* CreateZPanelCheckBoxElement(char* caption, int left, int top,
                                                       int width, int height);
    ZPanelRadioButtonElement* CreateZPanelRadioButtonElement(char* caption, int left, int top,
                                                             int width, int height);
    // With the area's shared list pop-up.
    ZPanelComboBoxElement* CreateZPanelComboBoxElement(char* caption, int left, int top,
                                                       int width, int height);
    // A combo element lent the area's shared check-list pop-up.
    ZPanelComboBoxElement* CreateZPanelComboCheckBoxElement(char* caption, int left, int top, int width,
                                                            int height);

    int isMouseOver() const { return mouseOver; }
    void isMouseOver(int v) { mouseOver = v; }
    ZApliState* GetApliState() const { return apli; }
    ZPanelElementList* GetPanelElmList() const { return panelList; }
    ZPanelElementList* GetGazouPanelElmList() const { return gazouList; }
    ZPanelElementList* GetPaperPanelElmList() const { return paperList; }
    ZScrollControl2* GetVerticalScroll() const { return vScroll; }
    ZScrollControl2* GetHorizonScroll() const { return hScroll; }
    ZCanpusPanelXArea* GetCanpusPanelArea() const { return area; }
    int GetDrawLeft() const { return drawLeft; }
    void SetDrawLeft(int v) { drawLeft = v; }
    int GetDrawTop() const { return drawTop; }
    void SetDrawTop(int v) { drawTop = v; }
    int GetElementNumber() const { return elementNumber; }

    // ---- label and edit elements ----
    // Labels and header labels draw only; the grid headers and the hover label join the
    // hit-test list. Edit fields join it and borrow the area's editor of their flavour
    // (plain, half-width, half-width numeric, password, multi-line).
    ZPanelLabelElement* CreateZPanelLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelMouseMoveLabelElement* CreateZPanelMouseMoveLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelHeaderLabelElement* CreateZPanelHeaderLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelColumnHeaderLabelElement* CreateZPanelColumnHeaderLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelRowHeaderLabelElement* CreateZPanelRowHeaderLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelRowHeaderSecondNameLabelElement* CreateZPanelRowHeaderSecondNameLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelEditElement* CreateZPanelEditElement(char* caption, int left, int top, int width, int height);
    ZPanelEditElement* CreateZPanelHankakuEditElement(char* caption, int left, int top, int width, int height);
    ZPanelEditElement* CreateZPanelHankakuNumberEditElement(char* caption, int left, int top, int width, int height);
    ZPanelPassEditElement* CreateZPanelPassEditElement(char* caption, int left, int top, int width, int height);
    ZPanelMultiLineEditElement* CreateZPanelMultiLineEditElement(char* caption, int left, int top, int width, int height);

    // ---- lines, shapes, dividers and message rows ----
    // The paper goes to the paper list; the mouse-over rectangle and the ruled-line sample
    // join the hit-test list, the dividers also the divider list, the message rows also the
    // message-row list.
    ZPanelPaperElement* CreateZPanelPaperElement(char* caption, int left, int top, int width, int height);
    ZPanelRectElement* CreateZPanelRectElement(char* caption, int left, int top, int width, int height);
    ZPanelRoundRectElement* CreateZPanelRoundRectElement(char* caption, int left, int top, int width, int height);
    ZPanelMouseOnRectElement* CreateZPanelMouseMoveRectElement(char* caption, int left, int top, int width, int height);
    ZPanelLineElement* CreateZPanelLineElement(char* caption, int left, int top, int width, int height);
    ZPanelTableLineElement* CreateZPanelTableLineElement(char* caption, int left, int top, int width, int height);
    ZPanelKeisenLineElement* CreateZPanelKeisenLineElement(char* caption, int left, int top, int width, int height);
    ZPanelDividerElement* CreateZPanelDividerElement(char* caption, int left, int top, int width, int height);
    ZPanelCaptionDividerElement* CreateZPanelCaptionDividerElement(char* caption, int left, int top, int width, int height);
    ZPanelMessageRowElement* CreateZPanelMessageRowElement(char* caption, int left, int top, int width, int height);

    ZCanpusPanelX(const ZCanpusPanelX&) = delete;
    ZCanpusPanelX& operator=(const ZCanpusPanelX&) = delete;

    // Search fields (flat and framed): the shared list pop-up and single-line edit, in the
    // hit-test list.
    ZPanelSearchEditElement* CreateZPanelSearchEditElement(char* caption, int left, int top,
                                                           int width, int height);
    ZPanelSearchEditRectElement* CreateZPanelSearchEditRectElement(char* caption, int left, int top,
                                                                   int width, int height);

    // ---- file, picture, colour and password-button elements ----
    // The drop target joins the image hit-test list and the drop targets; the explorer row
    // and the file labels join the hit-test list. Pictures are made in the image list, join
    // the image hit-test list and take the image list's count as their id. The framed
    // picture joins the hit-test list and the drop targets; the bitmap the hit-test list.
    ZPanelFileDroperElement* CreateZPanelFileDroperElement(char* caption, int left, int top, int width, int height);
    ZPanelFileExpRowElement* CreateZPanelFileExpRowElement(char* caption, int left, int top, int width, int height);
    ZPanelFileLabelElement* CreateZPanelFileLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelFileKaiwaLabelElement* CreateZPanelFileKaiwaLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelGazouPngElement* CreateZPanelGazouPngElement(char* caption, int left, int top, int width, int height);
    ZPanelGazouPngElement2* CreateZPanelGazouPngElement2(char* caption, int left, int top, int width, int height);
    ZPanelImageElement* CreateZPanelImageElement(char* caption, int left, int top, int width, int height);
    ZPanelBitmapElement* CreateZPanelBitmapElement(char* caption, int left, int top, int width, int height);
    // The colour icon joins the hit-test list.
    ZPanelColorIConElement* CreateZPanelColorIConElement(char* caption, int left, int top, int width, int height);
    // The password eye button joins the hit-test list; the owner links its field.
    ZPanelPassIconButtonElement* CreateZPanelPassIconButtonElement(char* caption, int left, int top, int width, int height);
    ZPanelFileIconLabelElement* CreateZPanelFileIconLabelElement(char* caption, int left, int top, int width, int height);

    // Date fields and the combo kinds beside the plain combo (edit, number and font
    // combos), in the hit-test list. A date field borrows the area's month pop-up.
    ZPanelCarenderElement* CreateZPanelCarenderElement(char* caption, int left, int top,
                                                       int width, int height);
    // The list pop-up and the single-line edit.
    ZPanelEditComboElement* CreateZPanelEditComboElement(char* caption, int left, int top,
                                                         int width, int height);
    // The list pop-up and the number edit.
    ZPanelEditComboElement* CreateZPanelNumberEditComboElement(char* caption, int left, int top,
                                                               int width, int height);
    // The check-list pop-up, whose pen items the field draws.
    ZPanelFontComboBoxElement* CreateZPanelFontComboBoxElement(char* caption, int left, int top,
                                                               int width, int height);

    // ---- button elements, sheet tab, spin arrow, switch and select button, each in the
    // hit-test list; the icon and picture buttons share the area's tooltip, the icon label
    // takes no input ----
    ZPanelButtonElement* CreateZPanelButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelLbtButtonElement* CreateZPanelLbtButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelLeftRightButtonElement* CreateZPanelLeftRightButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelPlusButtonElement* CreateZPanelPlusButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelScrollButtonElement* CreateZPanelScrollButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelScrollSliderElement* CreateZPanelScrollSliderElement(char* caption, int left, int top, int width,
        int height);
    ZPanelTabBElement* CreateZPanelTabBElement(char* caption, int left, int top, int width,
        int height);
    ZPanelUpDownBtElement* CreateZPanelUpDownBtElement(char* caption, int left, int top, int width,
        int height);
    ZPanelHorizonSwitchElement* CreateZPanelHorizonSwitchElement(char* caption, int left, int top, int width,
        int height);
    ZPanelSelectButtonElement* CreateZPanelSelectButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelIconButtonElement* CreateZPanelIconButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelIconButtonBottomLbElement* CreateZPanelIconButtonBottomLbElement(char* caption, int left, int top, int width,
        int height);
    ZPanelIconButtonLabelElement* CreateZPanelIconButtonLabelElement(char* caption, int left, int top, int width,
        int height);
    ZPanelIconLabelElement* CreateZPanelIconLabelElement(char* caption, int left, int top, int width,
        int height);
    ZPanelPngButtonElement* CreateZPanelPngButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelSvgButtonElement* CreateZPanelSvgButtonElement(char* caption, int left, int top, int width,
        int height);
    ZPanelLabelButtonElement* CreateZPanelLabelButtonElement(char* caption, int left, int top, int width,
        int height);

    // Table cells: the grid cell (the area's rich editor and list pop-up), the check cell
    // (the rich editor) and the formula bar's reference field (the reference edit window),
    // each in the hit-test list; the cells take the next number as their formula id.
    ZPanelTableEditElement* CreateZPanelTableEditElement(char* caption, int left, int top, int width, int height);
    ZPanelTableCheckElement* CreateZPanelTableCheckElement(char* caption, int left, int top, int width, int height);
    ZPanelTableSansyoEditElement* CreateZPanelTableSansyoEditElement(char* caption, int left, int top, int width,
                                                                     int height);

    // Table areas: replaces the area by a ZSimpleTableCPXArea (formula reference picking).
    virtual void CreateZSimpleTableCPXArea();
    // Replaces the area by a ZTableCPXArea (grid keys with merges, commands to the host).
    virtual void CreateZTableCPXArea();
    // Replaces the area by a table area that copies and pastes itself, whose keys wrap at
    // the row ends: Enter moves down, or right in the enter-right area, whose editors
    // then hand Enter on as Right.
    virtual void CreateZTableAndCanpasCPXArea();
    virtual void CreateZTableAndCanpasCPEnterRightXArea();
    // Replaces the area by a table area that draws page frames over the table; its paper
    // list is empty and paper drawing off until the host sets them.
    virtual void CreateZTableAndPaperXArea();

protected:
    // Points a new element's offsets at DrawLeft and DrawTop.
    void Borrow(ZPanelControlElement* e);
    // Replaces the area by `fresh`, which gets the image list and the offsets.
    void ReplaceArea(ZCanpusPanelXArea* fresh);
    // Redraws the area into its bitmap and invalidates it.
    void Repaint();
    int elementNumber = 0;

private:
    ZApliState* apli;
    int mouseOver = 0;
    ZPanelElementList* panelList;  // owned, with its elements
    ZPanelElementList* gazouList;  // owned
    ZPanelElementList* paperList;  // owned
    ZScrollControl2* vScroll;      // owned (canvas/CanvasBars.h makes and deletes it)
    ZScrollControl2* hScroll;      // owned
    ZCanpusPanelXArea* area;       // owned
    int drawLeft = 1;
    int drawTop = 1;
};

// Calls fn(panel).
ZFC_API void InitControlFunc(ZCanpusPanelX* panel, void (*fn)(ZCanpusPanelX*));

// A version history table: a frozen header row "日付", "バージョン", "内容" with
// resizable columns, above the rows its owner adds.
class ZFC_API ZVersionCanpusPanelX : public ZCanpusPanelX {
public:
    ZVersionCanpusPanelX(char* caption, int left, int top, int width, int height, ZApliState* apli);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The header laid out across the client, the view height from the lowest element,
    // the vertical bar's range from it.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelControlElement* GetDateLabel() const { return dateLabel; }
    ZPanelControlElement* GetVersionLabel() const { return versionLabel; }
    ZPanelControlElement* GetContentsLabel() const { return contentsLabel; }

private:
    ZPanelControlElement* dateLabel;
    ZPanelControlElement* versionLabel;
    ZPanelControlElement* contentsLabel;
};
