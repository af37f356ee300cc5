// The owning list of a canvas panel's windowless elements: one factory per element kind,
// each of which makes the element, sets its rectangle and initial caption (so IsUpdate()
// starts at 0) and appends it. List order is drawing order and hit-test order: where two
// elements overlap, the older one wins the hit test and the newer one is drawn on top.
// The list deletes its elements. It neither shows them nor sets their scroll offsets:
// the canvas panel's factories of the same names do that (ZCanpusPanelX.h).
#pragma once

#include <windows.h>

#include "ZListX.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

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

// Check boxes, radio buttons, combos, date fields and colour elements.
class ZPanelCheckBoxElement;
class ZPanelRadioButtonElement;
class ZPanelComboBoxElement;
class ZPanelSuusikiEditElement;
class ZPanelSuusikiComboEditElement;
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

class ZPanelSearchEditElement;
class ZPanelSearchEditRectElement;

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

// Date fields and the combo kinds beside the plain combo.
class ZPanelCarenderElement;
class ZPanelEditComboElement;
class ZPanelFontComboBoxElement;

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

// Table cells: the grid cell, the check cell and the formula bar's reference field.
class ZPanelTableEditElement;
class ZPanelTableCheckElement;
class ZPanelTableSansyoEditElement;

class ZFC_API ZPanelElementList : public ZListX {
public:
    ZPanelElementList();
    ~ZPanelElementList() override;

    ZPanelSuusikiEditElement* CreateZPanelSuusikiEditElement(char* caption, int left, int top,
                                                             int width, int height);
    ZPanelSuusikiComboEditElement* CreateZPanelSuusikiComboEditElement(char* caption, int left, int top,
                                                                       int width, int height);
    ZPanelColorChoseElement* CreateZPanelColorChoseElement(char* caption, int left, int top,
                                                           int width, int height);

    // The first element, in list order, whose field name is exactly `name`; null if none.
    ZPanelControlElement* GetZPanelControlElementKoumokuName(const char* name) const;
    // The first element, in list order, whose rectangle less its own offsets holds p
    // (all four edges inside). Hidden and disabled elements are not skipped.
    ZPanelControlElement* GetPointElement(POINT p) const;

    // Check boxes, radio buttons, combos, date fields and colour elements.
    ZPanelCheckBoxElement* CreateZPanelCheckBoxElement(char* caption, int left, int top,
                                                       int width, int height);
    ZPanelRadioButtonElement* CreateZPanelRadioButtonElement(char* caption, int left, int top,
                                                             int width, int height);
    ZPanelComboBoxElement* CreateZPanelComboBoxElement(char* caption, int left, int top,
                                                       int width, int height);

    // Takes an element of a kind made elsewhere (a derived panel's own kind) as the
    // factories take theirs: appended, owned, deleted with the list.
    template <class Kind>
    Kind* Adopt(Kind* e)
    {
        Append(e);
        return e;
    }

    ZPanelControlElement* GetFirstPanelElm() const
    {
        return static_cast<ZPanelControlElement*>(GetFirstElement());
    }

    // ---- label and edit elements ----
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

    // Search fields (flat and framed).
    ZPanelSearchEditElement* CreateZPanelSearchEditElement(char* caption, int left, int top,
                                                           int width, int height);
    ZPanelSearchEditRectElement* CreateZPanelSearchEditRectElement(char* caption, int left, int top,
                                                                   int width, int height);

    // ---- file, picture, colour and password-button elements ----
    ZPanelFileDroperElement* CreateZPanelFileDroperElement(char* caption, int left, int top, int width, int height);
    ZPanelFileExpRowElement* CreateZPanelFileExpRowElement(char* caption, int left, int top, int width, int height);
    ZPanelFileLabelElement* CreateZPanelFileLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelFileKaiwaLabelElement* CreateZPanelFileKaiwaLabelElement(char* caption, int left, int top, int width, int height);
    ZPanelGazouPngElement* CreateZPanelGazouPngElement(char* caption, int left, int top, int width, int height);
    ZPanelGazouPngElement2* CreateZPanelGazouPngElement2(char* caption, int left, int top, int width, int height);
    ZPanelImageElement* CreateZPanelImageElement(char* caption, int left, int top, int width, int height);
    ZPanelBitmapElement* CreateZPanelBitmapElement(char* caption, int left, int top, int width, int height);
    ZPanelColorIConElement* CreateZPanelColorIConElement(char* caption, int left, int top, int width, int height);
    ZPanelPassIconButtonElement* CreateZPanelPassIconButtonElement(char* caption, int left, int top, int width, int height);
    ZPanelFileIconLabelElement* CreateZPanelFileIconLabelElement(char* caption, int left, int top, int width, int height);

    // Date fields and the combo kinds beside the plain combo (edit, number and font combos).
    ZPanelCarenderElement* CreateZPanelCarenderElement(char* caption, int left, int top,
                                                       int width, int height);
    ZPanelEditComboElement* CreateZPanelEditComboElement(char* caption, int left, int top,
                                                         int width, int height);
    ZPanelEditComboElement* CreateZPanelNumberEditComboElement(char* caption, int left, int top,
                                                               int width, int height);
    ZPanelFontComboBoxElement* CreateZPanelFontComboBoxElement(char* caption, int left, int top,
                                                               int width, int height);

    // ---- button elements (push, state area, sheet-tab arrows, plus, scroll parts), sheet
    // tab, spin arrow, switch and select button, icon and picture buttons, icon label ----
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

    // Table cells: the grid cell, the check cell and the formula bar's reference field.
    ZPanelTableEditElement* CreateZPanelTableEditElement(char* caption, int left, int top, int width, int height);
    ZPanelTableCheckElement* CreateZPanelTableCheckElement(char* caption, int left, int top, int width, int height);
    ZPanelTableSansyoEditElement* CreateZPanelTableSansyoEditElement(char* caption, int left, int top, int width, int height);

protected:
    // The factory step every kind shares: rectangle, initial caption, append.
    template <class Kind>
    Kind* Make(char* caption, int left, int top, int width, int height)
    {
        Kind* e = new Kind;
        e->SetLeft(left);
        e->SetTop(top);
        e->SetWidth(width);
        e->SetHeight(height);
        e->SetInitCaption(caption ? caption : "");
        Append(e);
        return e;
    }
};
