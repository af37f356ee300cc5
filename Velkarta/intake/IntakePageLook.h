// The price intake's pages take their colours from the chart program's theme: the page
// ground, its title and headings, labels, fields, check boxes and buttons.
#pragma once

#include "ZSetteiPageFrame.h"
#include "shell/ChartPalette.h"

class ZCanpusPanelX;
class ZPanelButtonElement;
class ZPanelCheckBoxElement;
class ZPanelControlElement;

void LookPage(ZCanpusPanelX* page, const ChartPalette& p);
void LookFrame(ZSetteiPageFrame& frame, const ChartPalette& p);
// A label on the page's ground.
void LookLabel(ZPanelControlElement* label, const ChartPalette& p);
// A heading bar.
void LookHeading(ZPanelControlElement* heading, const ChartPalette& p);
void LookEdit(ZPanelControlElement* field, const ChartPalette& p);
void LookButton(ZPanelControlElement* button, const ChartPalette& p);
void LookCheck(ZPanelCheckBoxElement* box, const ChartPalette& p);
