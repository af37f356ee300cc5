// The chart program's print dialog ("印刷"): the framework's print dialog with a vertical
// split whose header, settings form and print panel are the chart's own. The header's
// print button (375) writes the job's name (the code's name followed by the period) and
// passes 375 to the listener, the main panel, which runs the framework's print
// (OnCommandToolBarPrintIcon); each page is the chart page drawn for the printer.
// Minimising closes like the close button: SC_CLOSE goes to the listener, which hides
// the dialog.
#pragma once

#include <windows.h>

#include "ZPrintDialog.h"
#include "ZPrintPanel.h"
#include "print/DataPrintSettings.h"

class ChartApliElement;
struct GraphStyle;

// The framework header with the orientation preset to 縦, the paper fixed at A4, and the
// margin choice and the settings button out of sight.
class DataPrintHeader : public ZPrintHeader {
public:
    explicit DataPrintHeader(ChartApliElement* apli);
    void Show(HWND parent, int id) override;
    // The framework's row, then the settings button and the margin label and choice at
    // zero size.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Background, buttons, labels, choices and the page field in the application's theme.
    void UpdateThemaColor() override;

private:
    ChartApliElement* apli;
};

class DataPrintDialog : public ZPrintDialogVertical {
public:
    // The four chart sources: the home panel's daily, weekly, monthly and yearly charts.
    DataPrintDialog(ChartApliElement* apli, GraphStyle* daily, GraphStyle* weekly,
                    GraphStyle* monthly, GraphStyle* yearly);

    void Show(HWND owner, int id) override;
    // 375: the job's name, then 375 with the dialog to the listener; others are ignored.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // SC_MINIMIZE and SC_CLOSE: SC_CLOSE with the dialog to the listener.
    LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The chart page for the printer, flag 1, the printer's LOGPIXELSY as divisor.
    void PrintPage(HDC hdc, RECT rect, int page, int lastPage, int dpi) override;
    // The title bar, its buttons and the size bars in the application's theme, then the
    // header, the settings form and the print panel.
    void UpdateThemaColor() override;

    DataPrintHeader* GetDataHeader() const { return header; }
    DataPropertyPanel* GetDataForm() const { return form; }
    DataPrintPanel* GetDataPanel() const { return panel; }

private:
    ChartApliElement* apli;
    DataPrintHeader* header;    // owned by the base
    DataPropertyPanel* form;    // owned by the base
    DataPrintPanel* panel;      // owned by the base
};
