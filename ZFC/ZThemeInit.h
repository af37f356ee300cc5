// The theme initialisers: one call gives a freshly made control the suite's standard look.
// Each copies the application object's palette, the class-wide theme colours
// (aplithema1_cr as T1, aplithema2_cr as T2) and the library's greys into the control's
// colour sets as they are at the time of the call, and sets its font size, text placement
// and, for list controls, the pop-up and six sample items. Colours a function does not
// name keep the control's own defaults; nothing but the control is touched.
#pragma once

#include "ZfcExport.h"

class ZApliState;
class ZBitmap;
class ZButtonX;
class ZCarenderBox;
class ZCheckBoxX;
class ZColorEditBox;
class ZColorItem;
class ZComboBoxX;
class ZEditBoxSen;
class ZEditComboBox;
class ZIconButtonX;
class ZIconButtonXStr;
class ZLabelX;
class ZRadioButtonX;
class ZTabB;
class ZTabX;
class ZUpDownBt;

ZFC_API void InitRadioButton(ZApliState* apli, ZRadioButtonX* target);
// Right-aligned, vertically centred, 9 points, on the panel colour.
ZFC_API void InitLabelPanel(ZApliState* apli, ZLabelX* target);
ZFC_API void InitButtonPanel(ZApliState* apli, ZButtonX* target);
ZFC_API void InitColorEditBox(ZApliState* apli, ZColorEditBox* target);
// Also unchecks the box.
ZFC_API void InitCheckBox(ZApliState* apli, ZCheckBoxX* target);
ZFC_API void InitZIconButtonStrMenuBar(ZApliState* apli, ZIconButtonXStr* target);
ZFC_API void InitZIconButtonMenuBar(ZApliState* apli, ZIconButtonX* target);
// The application's combo pop-up as wide as the box, 260 high, with the six sample items
// "テスト1" to "テスト6" in place of whatever the box held.
ZFC_API void InitZEditComboBox(ZApliState* apli, ZEditComboBox* target);
// The application's combo pop-up as wide as the box, 360 high, with the six sample items
// "テスト1" to "テスト6" in place of whatever the box held.
ZFC_API void InitComboBox(ZApliState* apli, ZComboBoxX* target);
// The same with the check-combo pop-up, 260 high, and the samples as unticked items.
ZFC_API void InitComboCheckBox(ZApliState* apli, ZComboBoxX* target);
// The application's month pop-up.
ZFC_API void InitCarender(ZApliState* apli, ZCarenderBox* target);
ZFC_API void InitZBitmap(ZApliState* apli, ZBitmap* target);
ZFC_API void InitEditBoxSen(ZApliState* apli, ZEditBoxSen* target);
ZFC_API void InitZColorItem(ZApliState* apli, ZColorItem* target);
// Both arrow buttons.
ZFC_API void InitUpDownButton(ZApliState* apli, ZUpDownBt* target);

// ---- label and multi-line edit elements ----
class ZPanelLabelElement;
class ZPanelMultiLineEditElement;
// Right-aligned single line on the panel colour, grey-4 frame, 9 points.
ZFC_API void InitLabelElmPanel(ZApliState* apli, ZPanelLabelElement* target);
// Grey frame, theme frame under the pointer and in focus, word-wrapped text.
ZFC_API void InitMultiLineEditElm(ZApliState* apli, ZPanelMultiLineEditElement* target);
class ZPanelEditElement;
// The single-line field (plain, half-width, number and password kinds): grey frame, theme
// frame under the pointer and in focus, one line vertically centred from an indent of 2.
ZFC_API void InitEditElm(ZApliState* apli, ZPanelEditElement* target);

// The tab colours of the palette: ground and caption per state (pressed looks chosen).
ZFC_API void InitZTabX(ZApliState* apli, ZTabX* target);
// The smaller tabs' palette: ground, line and caption per state.
ZFC_API void InitZTabB(ZApliState* apli, ZTabB* target);

// Check boxes, radio buttons, combos and date fields of a canvas panel.
class ZPanelCheckBoxElement;
class ZPanelRadioButtonElement;
class ZPanelComboBoxElement;
// The panel colour, T1 frames and marks, a T2 centre while pressed or focused, one line
// vertically centred from an indent of 2. The tick stays as it is.
ZFC_API void InitCheckBoxElm(ZApliState* apli, ZPanelCheckBoxElement* target);
// As InitCheckBoxElm, and the button is switched off.
ZFC_API void InitRadioButtonElm(ZApliState* apli, ZPanelRadioButtonElement* target);
// White, T2 while open or focused, a grey frame that turns T1, T1 arrows; 10 points; the
// list as wide as the element, 360 high, with the six sample items.
ZFC_API void InitComboBoxElm(ZApliState* apli, ZPanelComboBoxElement* target);

// Date fields and the combo kinds beside the plain combo.
class ZPanelCarenderElement;
// White, T2 while open or focused, a grey frame that turns T1, T1 arrows; 10 points from
// an indent of 5, one line vertically centred; dates written with "-".
ZFC_API void InitCarenderElm(ZApliState* apli, ZPanelCarenderElement* target);
class ZPanelEditComboElement;
// As InitComboBoxElm, with a grey frame while selected and the text from an indent of 5.
ZFC_API void InitEditComboElm(ZApliState* apli, ZPanelEditComboElement* target);

// ---- button and up-down elements ----
class ZPanelButtonElement;
class ZPanelUpDownBtElement;
// The panel colour behind, a T1 frame in focus, dark grey text.
ZFC_API void InitButtonElmPanel(ZApliState* apli, ZPanelButtonElement* target);
// A grey frame turning T1 under the pointer and while pressed, white and T2 grounds, T1
// arrows.
ZFC_API void InitUpDownButtonElm(ZApliState* apli, ZPanelUpDownBtElement* target);

// Table cells of a canvas spreadsheet.
class ZPanelTableEditElement;
// A grey-2 frame that turns T2 under the pointer and T1 in focus; one line vertically
// centred from an indent of 2.
ZFC_API void InitTableEditElm(ZApliState* apli, ZPanelTableEditElement* target);
