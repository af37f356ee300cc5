// The pages of the store program's settings dialog: the update timer (UploadTimerPP),
// the operation pages for deleting prices (DeleteDbPP), exporting them (ExportCsvPP),
// exporting the log (LogPP) and updating one day (DownloadDayUpdatePP). The version page
// (VersionP) and the code-list page (ZSetteiCodePanel) are the shared ones, in the store's
// variants.
//
// The operation pages send their run button's command to the main panel, which runs the
// operation and writes its outcome into the page's message label. They keep fixed
// colours, hide the header's back button and ask the dialog for 500 x 700.
#pragma once

#include <string>

#include "ZPropertyPanelCanpusBase.h"

class StoreApliElement;
class ZPanelButtonElement;
class ZPanelCarenderElement;
class ZPanelCheckBoxElement;
class ZPanelComboBoxElement;
class ZPanelEditElement;
class ZPanelLabelElement;
class ZPanelRadioButtonElement;
class ZSetteiCodePanel;

// Commands the pages send to the main panel.
enum StorePageCommand {
    kCmdExportCsv = 538,
    kCmdTimerSaved = 639,
    kCmdDayUpdate = 641,
    kCmdExportLog = 642,
    kCmdDeleteData = 643,
};

class StorePage : public ZPropertyPanelCanpusBase {
public:
    StorePage(char* caption, const char* title, const char* description, StoreApliElement* app, int viewWidth,
              int viewHeight);
    void SetMessage(const std::string& text);
    std::string Message();
    ZPanelButtonElement* GetRunButton() const { return runButton; }
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The canvas's own handling, then every command but the focus notices goes on to the
    // dialog, whose listener (the main panel) runs the page's operation.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

protected:
    ZPanelLabelElement* Heading(const char* text);
    ZPanelButtonElement* RunButton(const char* text, int command);
    ZPanelLabelElement* MessageLabel();
    // The header: no back button, the title, and the description `width` wide (-1: as is).
    void LayoutHeader(const RECT& c, int descriptionWidth);
    int HeadingLeft() const;
    // Shows every element of the page on the area's window (the run button with its
    // command, the others with id 1).
    void ShowElements();
    void Relayout();

    StoreApliElement* app;
    ZPanelButtonElement* runButton = nullptr;
    int runCommand = 0;
    ZPanelLabelElement* messageLabel = nullptr;
};

// Delete and CSV export: "日別" / "個別", a date field and a code or name edit.
class DayOrCodePage : public StorePage {
public:
    DayOrCodePage(char* caption, const char* title, const char* description, int descriptionWidth, int command,
                  StoreApliElement* app);
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // "日別" enables the date field, "個別" the edit.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    bool ByDay() const;
    std::string Day() const;
    std::string CodeText() const;
    ZPanelRadioButtonElement* GetDayRadio() const { return dayRadio; }
    ZPanelRadioButtonElement* GetCodeRadio() const { return codeRadio; }
    ZPanelCarenderElement* GetDateField() const { return dateField; }
    ZPanelEditElement* GetCodeEdit() const { return codeEdit; }

private:
    void ApplyChoice();
    int descriptionWidth;
    ZPanelLabelElement* heading;
    ZPanelRadioButtonElement* dayRadio;
    ZPanelRadioButtonElement* codeRadio;
    ZPanelCarenderElement* dateField;
    ZPanelEditElement* codeEdit;
};

class DeleteDbPP : public DayOrCodePage {
public:
    explicit DeleteDbPP(StoreApliElement* app);
    void Show(HWND parent, int id) override;
};

class ExportCsvPP : public DayOrCodePage {
public:
    explicit ExportCsvPP(StoreApliElement* app);
    void Show(HWND parent, int id) override;
};

class LogPP : public StorePage {
public:
    explicit LogPP(StoreApliElement* app);
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    std::string FirstDay() const;
    std::string LastDay() const;
    ZPanelCarenderElement* GetFirstField() const { return first; }
    ZPanelCarenderElement* GetLastField() const { return last; }

private:
    ZPanelLabelElement* heading;
    ZPanelCarenderElement* first;
    ZPanelCarenderElement* last;
    ZPanelLabelElement* from;
    ZPanelLabelElement* to;
};

class DownloadDayUpdatePP : public StorePage {
public:
    explicit DownloadDayUpdatePP(StoreApliElement* app);
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    std::string Day() const;
    ZPanelCarenderElement* GetDateField() const { return dateField; }

private:
    ZPanelLabelElement* heading;
    ZPanelCarenderElement* dateField;
};

// The update timer's schedule: saved into settei.db and the application object by "保存".
class UploadTimerPP : public StorePage {
public:
    explicit UploadTimerPP(StoreApliElement* app);
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Shows the stored schedule again and applies the enabling rule.
    void InitPanel() override;
    // The save of "保存": true when the rows were written.
    bool Save();
    ZPanelCheckBoxElement* GetActiveBox() const { return activeBox; }
    ZPanelCheckBoxElement* GetStartupBox() const { return startupBox; }
    ZPanelRadioButtonElement* GetEveryDayRadio() const { return everyDay; }
    ZPanelRadioButtonElement* GetWeekdayRadio() const { return weekday; }
    ZPanelCheckBoxElement* GetDayBox(int weekday) const { return dayBoxes[weekday]; }
    ZPanelComboBoxElement* GetHourCombo() const { return hourCombo; }
    ZPanelComboBoxElement* GetMinuteCombo() const { return minuteCombo; }

private:
    void ApplyEnabling();
    ZPanelLabelElement* headings[3];
    ZPanelCheckBoxElement* activeBox;
    ZPanelCheckBoxElement* startupBox;
    ZPanelRadioButtonElement* everyDay;
    ZPanelRadioButtonElement* weekday;
    ZPanelCheckBoxElement* dayBoxes[7];
    ZPanelLabelElement* hourLabel;
    ZPanelLabelElement* minuteLabel;
    ZPanelComboBoxElement* hourCombo;
    ZPanelComboBoxElement* minuteCombo;
};

// The shared code-list page (ZSetteiCodePanel) in the store's variant: the icon shows, the
// colours stay fixed, and after a save the store's own step (StoreCodeListSaved) runs.
ZSetteiCodePanel* CreateStoreCodeListPage(StoreApliElement* app);

// The store's step after the code-list settings were saved, which the start takes too:
// the code list read again from the path in use and, when the file exists, stockinfo
// replaced by it; a file refused for its size is told in the log and leaves stockinfo
// as it was.
void StoreCodeListSaved(StoreApliElement* app);
