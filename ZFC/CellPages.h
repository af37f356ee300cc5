// Option pages that change the selected cells of a spreadsheet editor (their listener)
// in ways a tool-bar click cannot: ComboPP turns the cells into drop-down cells of a named
// kind, KeisenPP sets ruled lines of any pen on the edges of the selected range (the
// range the tool bar prepared, ZTableCPXArea::GetKeisenListList). Each execution is one
// undo step of the editor's sheet document.
//
// Each page passes 302 (back) and, after its work, its execute command (485 ComboPP,
// 484 KeisenPP) to its parent window, wParam and lParam as received. A host fills the
// ComboPP kind combo with the names of its drop-down kinds (GetComboCm).
#pragma once

#include <windows.h>

#include <memory>

#include "ZPropertyPanelCanpusBase.h"
#include "ZfcExport.h"

class ZApliElement;
class ZColorPopup;
class ZPanelButtonElement;
class ZPanelCheckBoxElement;
class ZPanelColorChoseElement;
class ZPanelComboBoxElement;
class ZPanelKeisenLineElement;
class ZPanelLabelElement;
class ZPanelSelectButtonElement;
class ZStringPenElement;
class ZTableCanpusPanelX;

constexpr int ZCELLPAGE_KEISEN = 484;
constexpr int ZCELLPAGE_COMBO = 485;

class ZFC_API ComboPP : public ZPropertyPanelCanpusBase {
public:
    ComboPP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZPanelCheckBoxElement* GetComboCh() const { return comboCh; }
    ZPanelComboBoxElement* GetComboCm() const { return comboCm; }
    ZPanelButtonElement* GetJikkouBt() const { return jikkouBt; }
    void SetListenerCtrl(ZTableCanpusPanelX* editor) { listenerCtrl = editor; }
    ZTableCanpusPanelX* GetListenerCtrl() const { return listenerCtrl; }

private:
    void Execute();
    ZApliElement* apli;
    ZPanelButtonElement* jikkouBt;
    ZPanelLabelElement* headings[2];
    ZPanelCheckBoxElement* comboCh;
    ZPanelComboBoxElement* comboCm;
    ZTableCanpusPanelX* listenerCtrl = nullptr;
};

class ZFC_API KeisenPP : public ZPropertyPanelCanpusBase {
public:
    KeisenPP(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~KeisenPP() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The inner lines are offered only for a range of more than one row or column.
    void InitPanel() override;

    ZPanelKeisenLineElement* GetTopSen() const { return lines[kTop]; }
    ZPanelKeisenLineElement* GetNakaHorizonSen() const { return lines[kInnerH]; }
    ZPanelKeisenLineElement* GetBottomSen() const { return lines[kBottom]; }
    ZPanelKeisenLineElement* GetLeftSen() const { return lines[kLeft]; }
    ZPanelKeisenLineElement* GetNakaVerticalSen() const { return lines[kInnerV]; }
    ZPanelKeisenLineElement* GetRightSen() const { return lines[kRight]; }
    ZPanelComboBoxElement* GetSensyuCm() const { return sensyuCm; }
    ZPanelColorChoseElement* GetIroCho() const { return iroCho; }
    ZPanelSelectButtonElement* GetSelectBt() const { return selectBt; }
    ZColorPopup* GetColorPopup() const { return colourPopup.get(); }
    ZPanelButtonElement* GetJikkouBt() const { return jikkouBt; }
    void SetListenerCtrl(ZTableCanpusPanelX* editor) { listenerCtrl = editor; }
    ZTableCanpusPanelX* GetListenerCtrl() const { return listenerCtrl; }

private:
    enum { kTop, kInnerH, kBottom, kLeft, kInnerV, kRight, kLines };
    void Colour(COLORREF c);
    void TakePen(ZPanelKeisenLineElement* line);
    ZStringPenElement* ChosenPen() const;
    void Execute();

    ZApliElement* apli;
    std::unique_ptr<ZColorPopup> colourPopup;
    ZPanelButtonElement* jikkouBt;
    ZPanelLabelElement* headings[3];
    ZPanelComboBoxElement* sensyuCm;
    ZPanelSelectButtonElement* selectBt;
    ZPanelColorChoseElement* iroCho;
    ZPanelKeisenLineElement* lines[kLines];
    ZTableCanpusPanelX* listenerCtrl = nullptr;
};
