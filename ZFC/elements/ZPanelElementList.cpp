/*
 * Creates a panel's child elements and finds them again by name or by position. The Create methods
 * pass the caption and box unchanged to the Make template with a concrete class as its argument,
 * and return the result under that class, so callers need no cast. Make is instantiated here for
 * these classes, which is why their headers are included. Several Create methods share one class,
 * so a method's name does not settle which type comes back. Both lookups walk the list from its
 * first element and stop at the first match, so list order decides between duplicates and
 * overlapping elements.
 */
#include "ZPanelElementList.h"

#include <cstring>

#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditComboElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelLineElement.h"
#include "ZPanelMessageRowElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZPanelSearchEditElement.h"
#include "ZPanelSuusikiComboEditElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"

namespace {
// The list hands out its general node type. The unchecked cast relies on this list holding nothing
// but ZPanelControlElement objects, and e must not be null.
ZPanelControlElement* Next(ZPanelControlElement* e)
{
    return static_cast<ZPanelControlElement*>(e->GetNextElement());
}
}  // namespace

ZPanelElementList::ZPanelElementList() = default;
ZPanelElementList::~ZPanelElementList() = default;

ZPanelSuusikiEditElement* ZPanelElementList::CreateZPanelSuusikiEditElement(char* caption, int left,
                                                                            int top, int width,
                                                                            int height)
{
    // The order caption, left, top, width, height is the same in all Create methods. The last four
    // are plain ints, so the compiler does not notice two of them swapped. The caption parameter
    // is a non-const char*, so a string literal cannot be passed to it directly in standard C++.
    return Make<ZPanelSuusikiEditElement>(caption, left, top, width, height);
}

ZPanelSuusikiComboEditElement* ZPanelElementList::CreateZPanelSuusikiComboEditElement(char* caption,
                                                                                      int left, int top,
                                                                                      int width, int height)
{
    // A class of its own beside ZPanelSuusikiEditElement; the return type tells callers which of
    // the two they hold.
    return Make<ZPanelSuusikiComboEditElement>(caption, left, top, width, height);
}

ZPanelColorChoseElement* ZPanelElementList::CreateZPanelColorChoseElement(char* caption, int left,
                                                                          int top, int width,
                                                                          int height)
{
    return Make<ZPanelColorChoseElement>(caption, left, top, width, height);
}

// Finds an element by its item name. The comparison is exact and case-sensitive. If two elements
// have the same name, the one later in the list cannot be reached this way. A null name gives
// null, but an empty one is compared like any other and matches the first element whose name is
// empty. Names in the list must not be null, since strcmp reads them untested.
ZPanelControlElement* ZPanelElementList::GetZPanelControlElementKoumokuName(const char* name) const
{
    if (!name) return nullptr;
    for (ZPanelControlElement* e = GetFirstPanelElm(); e; e = Next(e))
        if (std::strcmp(e->GetKoumokuName(), name) == 0) return e;
    return nullptr;
}

// Finds the element under a point, or null if there is none or the list is empty. The point must
// be in the coordinates the elements are drawn in, because the drawing offset is taken off each
// position first: left 120 with draw-left 100 is tested from 20.
ZPanelControlElement* ZPanelElementList::GetPointElement(POINT p) const
{
    for (ZPanelControlElement* e = GetFirstPanelElm(); e; e = Next(e)) {
        int x = e->GetLeft() - e->GetDrawLeft();
        int y = e->GetTop() - e->GetDrawTop();
        // Both edges count. An element at x = 20 with width 80 takes 20 to 100, and a neighbour
        // starting at 100 shares that last column, which goes to whichever comes first in the
        // list. Hidden or disabled elements are not skipped, so a caller that cares has to test
        // the result.
        if (y <= p.y && p.y <= y + e->GetHeight() && x <= p.x && p.x <= x + e->GetWidth()) return e;
    }
    return nullptr;
}

// ---- label and edit elements ----

ZPanelLabelElement* ZPanelElementList::CreateZPanelLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    // The label kinds below are separate classes behind the same five parameters, so changing from
    // one to another means calling a different Create method, not setting a flag.
    return Make<ZPanelLabelElement>(caption, left, top, width, height);
}

ZPanelMouseMoveLabelElement* ZPanelElementList::CreateZPanelMouseMoveLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelMouseMoveLabelElement>(caption, left, top, width, height);
}

ZPanelHeaderLabelElement* ZPanelElementList::CreateZPanelHeaderLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelHeaderLabelElement>(caption, left, top, width, height);
}

ZPanelColumnHeaderLabelElement* ZPanelElementList::CreateZPanelColumnHeaderLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    // Column and row headers are separate types, and their position comes wholly from the caller:
    // no row or column index is passed.
    return Make<ZPanelColumnHeaderLabelElement>(caption, left, top, width, height);
}

ZPanelRowHeaderLabelElement* ZPanelElementList::CreateZPanelRowHeaderLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelRowHeaderLabelElement>(caption, left, top, width, height);
}

ZPanelRowHeaderSecondNameLabelElement* ZPanelElementList::CreateZPanelRowHeaderSecondNameLabelElement(char* caption, int left, int top, int width,
                                           int height)
{
    return Make<ZPanelRowHeaderSecondNameLabelElement>(caption, left, top, width, height);
}

ZPanelEditElement* ZPanelElementList::CreateZPanelEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    // A field of this class shows a caption of "0" as blank until it is edited, as its Draw goes
    // through ShownValue.
    return Make<ZPanelEditElement>(caption, left, top, width, height);
}

ZPanelEditElement* ZPanelElementList::CreateZPanelHankakuEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    // The same class as CreateZPanelEditElement makes. The result cannot be told from a plain edit
    // field by its type, and a change to ZPanelEditElement affects both.
    return Make<ZPanelEditElement>(caption, left, top, width, height);
}

ZPanelEditElement* ZPanelElementList::CreateZPanelHankakuNumberEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    // Again a ZPanelEditElement, so three Create methods lead to this one class. Behaviour meant
    // for just one of them cannot be keyed on the type.
    return Make<ZPanelEditElement>(caption, left, top, width, height);
}

ZPanelPassEditElement* ZPanelElementList::CreateZPanelPassEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    // Takes its focus and key handling from ZPanelEditElement and has its own Show and Draw, so
    // changes to how the editor opens and closes reach this field as well.
    return Make<ZPanelPassEditElement>(caption, left, top, width, height);
}

ZPanelMultiLineEditElement* ZPanelElementList::CreateZPanelMultiLineEditElement(char* caption, int left, int top, int width,
                                           int height)
{
    // Has its own focus, click and drawing code, so a change to the single-line field's handling
    // must be repeated there. A click exactly on its border does not open the editor, while on the
    // single-line field it does.
    return Make<ZPanelMultiLineEditElement>(caption, left, top, width, height);
}

// ---- lines, shapes, dividers and message rows ----

ZPanelPaperElement* ZPanelElementList::CreateZPanelPaperElement(char* caption, int left, int top, int width,
    int height)
{
    // A large element can cover others. GetPointElement returns the first hit, so if this one
    // stands earlier in the list it takes the points of the elements lying on it.
    return Make<ZPanelPaperElement>(caption, left, top, width, height);
}

ZPanelRectElement* ZPanelElementList::CreateZPanelRectElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelRectElement>(caption, left, top, width, height);
}

ZPanelRoundRectElement* ZPanelElementList::CreateZPanelRoundRectElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelRoundRectElement>(caption, left, top, width, height);
}

ZPanelMouseOnRectElement* ZPanelElementList::CreateZPanelMouseMoveRectElement(char* caption, int left, int top, int width,
    int height)
{
    // The class is ZPanelMouseOnRectElement although the method says MouseMove; search for the
    // class name to find its code.
    return Make<ZPanelMouseOnRectElement>(caption, left, top, width, height);
}

ZPanelLineElement* ZPanelElementList::CreateZPanelLineElement(char* caption, int left, int top, int width,
    int height)
{
    // A line is placed by a box like other elements, not by two end points. GetPointElement can
    // still find one whose height is 0: at y = 50 the test becomes 50 <= p.y <= 50, which holds
    // for that single row.
    return Make<ZPanelLineElement>(caption, left, top, width, height);
}

ZPanelTableLineElement* ZPanelElementList::CreateZPanelTableLineElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelTableLineElement>(caption, left, top, width, height);
}

ZPanelKeisenLineElement* ZPanelElementList::CreateZPanelKeisenLineElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelKeisenLineElement>(caption, left, top, width, height);
}

ZPanelDividerElement* ZPanelElementList::CreateZPanelDividerElement(char* caption, int left, int top, int width,
    int height)
{
    // The divider with a caption is a separate class, made by the next method. This one takes a
    // caption as well, because the parameter list is the same throughout.
    return Make<ZPanelDividerElement>(caption, left, top, width, height);
}

ZPanelCaptionDividerElement* ZPanelElementList::CreateZPanelCaptionDividerElement(char* caption, int left, int top, int width,
    int height)
{
    return Make<ZPanelCaptionDividerElement>(caption, left, top, width, height);
}

ZPanelMessageRowElement* ZPanelElementList::CreateZPanelMessageRowElement(char* caption, int left, int top, int width,
    int height)
{
    // One call makes one row. The caller works out the top of the next row, since no row number or
    // spacing is passed.
    return Make<ZPanelMessageRowElement>(caption, left, top, width, height);
}

// ---- check boxes, radio buttons, combos, date fields and colour elements ----

ZPanelCheckBoxElement* ZPanelElementList::CreateZPanelCheckBoxElement(char* caption, int left,
                                                                      int top, int width,
                                                                      int height)
{
    return Make<ZPanelCheckBoxElement>(caption, left, top, width, height);
}

ZPanelRadioButtonElement* ZPanelElementList::CreateZPanelRadioButtonElement(char* caption,
                                                                            int left, int top,
                                                                            int width, int height)
{
    // No group is passed, so which buttons belong together cannot be chosen through this call.
    return Make<ZPanelRadioButtonElement>(caption, left, top, width, height);
}

ZPanelComboBoxElement* ZPanelElementList::CreateZPanelComboBoxElement(char* caption, int left,
                                                                      int top, int width,
                                                                      int height)
{
    // The plain combo. The edit and font combos made further down are different classes with their
    // own handling.
    return Make<ZPanelComboBoxElement>(caption, left, top, width, height);
}

// Search fields (flat and framed).
ZPanelSearchEditElement* ZPanelElementList::CreateZPanelSearchEditElement(char* caption, int left,
                                                                          int top, int width,
                                                                          int height)
{
    return Make<ZPanelSearchEditElement>(caption, left, top, width, height);
}

ZPanelSearchEditRectElement* ZPanelElementList::CreateZPanelSearchEditRectElement(char* caption,
                                                                                  int left, int top,
                                                                                  int width,
                                                                                  int height)
{
    // The framed field is a class of its own, not a setting on the flat one, so the choice is made
    // when the element is created.
    return Make<ZPanelSearchEditRectElement>(caption, left, top, width, height);
}

// ---- file, picture, colour and password-button elements ----

ZPanelFileDroperElement* ZPanelElementList::CreateZPanelFileDroperElement(char* caption, int left, int top, int width, int height)
{
    // The file elements get the same caption and box as the rest; there is no separate parameter
    // for a path.
    return Make<ZPanelFileDroperElement>(caption, left, top, width, height);
}

ZPanelFileExpRowElement* ZPanelElementList::CreateZPanelFileExpRowElement(char* caption, int left, int top, int width, int height)
{
    return Make<ZPanelFileExpRowElement>(caption, left, top, width, height);
}

ZPanelFileLabelElement* ZPanelElementList::CreateZPanelFileLabelElement(char* caption, int left, int top, int width, int height)
{
    return Make<ZPanelFileLabelElement>(caption, left, top, width, height);
}

ZPanelFileKaiwaLabelElement* ZPanelElementList::CreateZPanelFileKaiwaLabelElement(char* caption, int left, int top, int width, int height)
{
    return Make<ZPanelFileKaiwaLabelElement>(caption, left, top, width, height);
}

ZPanelGazouPngElement* ZPanelElementList::CreateZPanelGazouPngElement(char* caption, int left, int top, int width, int height)
{
    // Width and height are the caller's. No picture is among the parameters, so a box that should
    // match a picture's size has to be worked out beforehand.
    return Make<ZPanelGazouPngElement>(caption, left, top, width, height);
}

ZPanelGazouPngElement2* ZPanelElementList::CreateZPanelGazouPngElement2(char* caption, int left, int top, int width, int height)
{
    // The name differs from the previous one by a single digit, but the type is another; the
    // declared pointer type at the call shows which is meant.
    return Make<ZPanelGazouPngElement2>(caption, left, top, width, height);
}

ZPanelImageElement* ZPanelElementList::CreateZPanelImageElement(char* caption, int left, int top, int width, int height)
{
    return Make<ZPanelImageElement>(caption, left, top, width, height);
}

ZPanelBitmapElement* ZPanelElementList::CreateZPanelBitmapElement(char* caption, int left, int top, int width, int height)
{
    // No bitmap handle is passed here, so the parameters say nothing about who owns one.
    return Make<ZPanelBitmapElement>(caption, left, top, width, height);
}

ZPanelColorIConElement* ZPanelElementList::CreateZPanelColorIConElement(char* caption, int left, int top, int width, int height)
{
    return Make<ZPanelColorIConElement>(caption, left, top, width, height);
}

ZPanelPassIconButtonElement* ZPanelElementList::CreateZPanelPassIconButtonElement(char* caption, int left, int top, int width, int height)
{
    // Makes a button, not the password field itself; that one comes from
    // CreateZPanelPassEditElement, and no link between the two is passed here.
    return Make<ZPanelPassIconButtonElement>(caption, left, top, width, height);
}

ZPanelFileIconLabelElement* ZPanelElementList::CreateZPanelFileIconLabelElement(char* caption, int left, int top, int width, int height)
{
    return Make<ZPanelFileIconLabelElement>(caption, left, top, width, height);
}

// Date fields and the combo kinds beside the plain combo (edit, number and font combos).
ZPanelCarenderElement* ZPanelElementList::CreateZPanelCarenderElement(char* caption, int left,
                                                                      int top, int width,
                                                                      int height)
{
    return Make<ZPanelCarenderElement>(caption, left, top, width, height);
}

ZPanelEditComboElement* ZPanelElementList::CreateZPanelEditComboElement(char* caption, int left,
                                                                        int top, int width,
                                                                        int height)
{
    // This class clears itself from the shared pop-up and the shared edit in its destructor, if it
    // is their listener at that time. Deleting one while its list or edit is open therefore leaves
    // neither reporting to it.
    return Make<ZPanelEditComboElement>(caption, left, top, width, height);
}

ZPanelEditComboElement* ZPanelElementList::CreateZPanelNumberEditComboElement(char* caption,
                                                                              int left, int top,
                                                                              int width,
                                                                              int height)
{
    // The same class as the plain edit combo, so the two results are alike in type and share one
    // set of handlers.
    return Make<ZPanelEditComboElement>(caption, left, top, width, height);
}

ZPanelFontComboBoxElement* ZPanelElementList::CreateZPanelFontComboBoxElement(char* caption,
                                                                              int left, int top,
                                                                              int width,
                                                                              int height)
{
    // Paints the pop-up's selected pen as a sample line in place of the caption, and shows the
    // caption when no pen is selected. A field 100 wide at x = 0 has its sample from 5 to 85.
    return Make<ZPanelFontComboBoxElement>(caption, left, top, width, height);
}

// ---- button elements, sheet tab, spin arrow, switch, select button, icon and picture
// buttons, icon label ----

ZPanelButtonElement* ZPanelElementList::CreateZPanelButtonElement(char* caption, int left, int top,
    int width, int height)
{
    // The button kinds that follow are chosen by class in the same way as the labels. What a click
    // should do is not a parameter, so the caller has to arrange it on the returned element.
    return Make<ZPanelButtonElement>(caption, left, top, width, height);
}

ZPanelLbtButtonElement* ZPanelElementList::CreateZPanelLbtButtonElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelLbtButtonElement>(caption, left, top, width, height);
}

ZPanelLeftRightButtonElement* ZPanelElementList::CreateZPanelLeftRightButtonElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelLeftRightButtonElement>(caption, left, top, width, height);
}

ZPanelPlusButtonElement* ZPanelElementList::CreateZPanelPlusButtonElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelPlusButtonElement>(caption, left, top, width, height);
}

ZPanelScrollButtonElement* ZPanelElementList::CreateZPanelScrollButtonElement(char* caption, int left, int top,
    int width, int height)
{
    // The scroll button and the slider are separate elements. They are neither created together
    // nor tied to each other by these calls, so a caller wanting both makes and places both.
    return Make<ZPanelScrollButtonElement>(caption, left, top, width, height);
}

ZPanelScrollSliderElement* ZPanelElementList::CreateZPanelScrollSliderElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelScrollSliderElement>(caption, left, top, width, height);
}

ZPanelTabBElement* ZPanelElementList::CreateZPanelTabBElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelTabBElement>(caption, left, top, width, height);
}

ZPanelUpDownBtElement* ZPanelElementList::CreateZPanelUpDownBtElement(char* caption, int left, int top,
    int width, int height)
{
    // No range, step or target field is passed with the spin arrow.
    return Make<ZPanelUpDownBtElement>(caption, left, top, width, height);
}

ZPanelHorizonSwitchElement* ZPanelElementList::CreateZPanelHorizonSwitchElement(char* caption, int left, int top,
    int width, int height)
{
    // The starting position of the switch is not a parameter, so it cannot be given here.
    return Make<ZPanelHorizonSwitchElement>(caption, left, top, width, height);
}

ZPanelSelectButtonElement* ZPanelElementList::CreateZPanelSelectButtonElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelSelectButtonElement>(caption, left, top, width, height);
}

ZPanelIconButtonElement* ZPanelElementList::CreateZPanelIconButtonElement(char* caption, int left, int top,
    int width, int height)
{
    // The variants below with a label are classes of their own, so an icon button cannot be turned
    // into one of them after it is made.
    return Make<ZPanelIconButtonElement>(caption, left, top, width, height);
}

ZPanelIconButtonBottomLbElement* ZPanelElementList::CreateZPanelIconButtonBottomLbElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelIconButtonBottomLbElement>(caption, left, top, width, height);
}

ZPanelIconButtonLabelElement* ZPanelElementList::CreateZPanelIconButtonLabelElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelIconButtonLabelElement>(caption, left, top, width, height);
}

ZPanelIconLabelElement* ZPanelElementList::CreateZPanelIconLabelElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelIconLabelElement>(caption, left, top, width, height);
}

ZPanelPngButtonElement* ZPanelElementList::CreateZPanelPngButtonElement(char* caption, int left, int top,
    int width, int height)
{
    // The PNG and SVG buttons are different types, so changing a button's picture format means
    // changing the Create call and the pointer type that receives it.
    return Make<ZPanelPngButtonElement>(caption, left, top, width, height);
}

ZPanelSvgButtonElement* ZPanelElementList::CreateZPanelSvgButtonElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelSvgButtonElement>(caption, left, top, width, height);
}

ZPanelLabelButtonElement* ZPanelElementList::CreateZPanelLabelButtonElement(char* caption, int left, int top,
    int width, int height)
{
    return Make<ZPanelLabelButtonElement>(caption, left, top, width, height);
}

// Table cells: the grid cell, the check cell and the formula bar's reference field.

ZPanelTableEditElement* ZPanelElementList::CreateZPanelTableEditElement(char* caption, int left, int top, int width,
                                                                        int height)
{
    // No row is passed for a cell. ZPanelEditElement::Draw shows how rows are walked: a row is a
    // separate list of wrappers, each pointing at its element, not a part of this list's order.
    return Make<ZPanelTableEditElement>(caption, left, top, width, height);
}

ZPanelTableCheckElement* ZPanelElementList::CreateZPanelTableCheckElement(char* caption, int left, int top, int width,
                                                                          int height)
{
    // A check cell has its own class, distinct from the ZPanelCheckBoxElement used outside tables.
    return Make<ZPanelTableCheckElement>(caption, left, top, width, height);
}

ZPanelTableSansyoEditElement* ZPanelElementList::CreateZPanelTableSansyoEditElement(char* caption, int left, int top,
                                                                                    int width, int height)
{
    // No table or cell is passed, so the reference field's connection to a grid is not made
    // through these parameters.
    return Make<ZPanelTableSansyoEditElement>(caption, left, top, width, height);
}
