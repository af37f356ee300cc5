// The price intake's pages take their colours from the chart program's theme: the page
// ground, its title and headings, labels, fields, check boxes and buttons.
#pragma once

#include <windows.h>

#include <string>

#include "ZSetteiPageFrame.h"
#include "model/ChartPalette.h"

class ZCanpusPanelX;
class ZControl;
class ZPanelLabelElement;
class ZPropertyPanelCanpusBase;
class ZPanelButtonElement;
class ZPanelCheckBoxElement;
class ZPanelControlElement;
class ZPanelRadioButtonElement;

// The page's window: a visible child of `parent` of the class named, at the page's place.
HWND MakePageWindow(ZControl* page, const char* className, HWND parent, int id);
// The open or save dialog of a CSV file (ZRunModal): the chosen path, or "" when cancelled.
std::string ChooseCsvFile(HWND owner, bool save, const char* filter, const char* title, const char* defaultExt,
                          const std::string& initial = "");

// A heading bar of the page's canvas: one line, weight 600, indent 6.
ZPanelLabelElement* MakeHeading(ZCanpusPanelX* page, const char* text);
// The head of a property page: the back button without size, the title at (L + 10, T + 10)
// `titleWidth` wide, the description 10 right and 10 below it (`description` width and
// height). Gives the client rectangle.
RECT LayoutPropertyHead(ZPropertyPanelCanpusBase* page, HWND hwnd, int titleWidth, SIZE description);

void LookPage(ZCanpusPanelX* page, const ChartPalette& p);
void LookFrame(ZSetteiPageFrame& frame, const ChartPalette& p);
// A label on the page's ground.
void LookLabel(ZPanelControlElement* label, const ChartPalette& p);
// A heading bar.
void LookHeading(ZPanelControlElement* heading, const ChartPalette& p);
void LookEdit(ZPanelControlElement* field, const ChartPalette& p);
void LookButton(ZPanelControlElement* button, const ChartPalette& p);
void LookCheck(ZPanelCheckBoxElement* box, const ChartPalette& p);
void LookRadio(ZPanelRadioButtonElement* option, const ChartPalette& p);
