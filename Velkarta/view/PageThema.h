// The chart program's settings pages in the theme: the page and its canvas on the page
// colour, the title in the label text colour, the section labels on the second page colour.
#pragma once

#include <initializer_list>

#include "model/ChartPalette.h"

class ZPanelLabelElement;
class ZPropertyPanelCanpusBase;

void ThemeSettingsPage(ZPropertyPanelCanpusBase* page, const ChartPalette& p,
                       std::initializer_list<ZPanelLabelElement*> sections);
