// The settings dialog's chart element style page ("コントロールの編集"): the font size,
// colour, line style and (for the price-range tool) horizontal position that the chosen
// drawing tool uses, read from the daily chart's style record. The horizontal position is
// written into all four charts at once when a radio is chosen; the rest is applied when
// the dialog closes (CheckChange runs the page's snapshot comparison first, then the
// apply step writes Values() with ApplyCtrlProp).
#pragma once

#include <memory>

#include "ZPropertyPanelCanpusBase.h"
#include "model/CtrlPropRules.h"

class ChartApliElement;
struct GraphStyle;
class ZColorPopup;
class ZPanelButtonElement;
class ZPanelColorChoseElement;
class ZPanelComboBoxElement;
class ZPanelLabelElement;
class ZPanelRadioButtonElement;
class ZPanelSelectButtonElement;

constexpr int kCtrlPropResetCommand = 134;

class CtrlProp : public ZPropertyPanelCanpusBase {
public:
    CtrlProp(char* caption, int left, int top, int width, int height, ChartApliElement* apli,
             GraphStyle* const styles[4]);
    ~CtrlProp() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The chosen tool's values into the controls, and their snapshot.
    void InitPanel() override;

    // The controls' values now.
    CtrlPropValues Values() const;
    // The snapshot comparison: isChange when any value differs from the shown one.
    bool CheckChange();
    int IsChange() const { return isChange; }
    int Tool() const;

    ZPanelComboBoxElement* GetSizeCombo() const { return sizeCm; }
    ZPanelComboBoxElement* GetFontCombo() const { return fontCm; }
    ZPanelComboBoxElement* GetSensyuCombo() const { return sensyuCm; }
    ZPanelColorChoseElement* GetChooser() const { return chooser; }
    // The arrow beside the chooser that opens the colour pop-up.
    ZPanelSelectButtonElement* GetColourButton() const { return selectBt; }
    ZColorPopup* GetColourPopup() const { return colourPopup.get(); }
    ZPanelRadioButtonElement* GetRadio(int yoko) const { return radios[yoko - 1]; }
    ZPanelButtonElement* GetResetButton() const { return resetBt; }

private:
    void Fill(const CtrlPropValues& v, bool enabling);
    int ChosenYoko() const;

    ChartApliElement* apli;
    GraphStyle* styles[4];
    int labelCount = 5;
    ZPanelLabelElement* labels[5];  // the canvas's elements from here on
    ZPanelComboBoxElement* fontCm;
    ZPanelComboBoxElement* sizeCm;
    ZPanelSelectButtonElement* selectBt;
    ZPanelColorChoseElement* chooser;
    std::unique_ptr<ZColorPopup> colourPopup;
    ZPanelComboBoxElement* sensyuCm;
    ZPanelRadioButtonElement* radios[3];
    ZPanelButtonElement* resetBt;
    int isChange = 0;
    CtrlPropValues snapshot;
    bool colourPicked = false;  // a colour was picked since the page was filled
};
