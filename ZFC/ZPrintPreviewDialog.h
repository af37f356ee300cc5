// The print preview of a data set: a dialog with a menu bar (print, orientation, paper
// size, page navigation, zoom), a status bar (four margins, date and page-number options,
// save) and a grey scrollable backdrop on which a white sheet of the chosen paper shows
// the current page of the data set as the ruled-table printer lays it out. The print
// command sends the chosen pages of that same layout to the printer the user picks.
//
// Paper and margins are millimetres turned into screen pixels with the screen metrics
// (GetLogPixelX, GetLogPixelY, GetINCHI); the sheet is the paper at the chosen zoom.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <memory>
#include <string>

#include "DialogCreater.h"
#include "Popupable.h"
#include "ZControl.h"
#include "ZDialogControl.h"
#include "ZPanelX.h"
#include "ZfcExport.h"

class ZCheckbox;
class ZComboControl;
class ZDataSet;
class ZDataSetFile;
class ZEdit;
class ZIconButton;
class ZIconString;
class ZRadioButton;
class ZScrollablePanel;

constexpr int ZPREVIEW_PRINT = 32828;       // the "印刷" button's command
constexpr int ZPREVIEW_SAVE = 32858;        // the "保存" button's command
constexpr WORD ZPREVIEW_PAGE_CHANGED = 512;  // high word of the page control's notice

// The sheet: paper, orientation, margins and zoom, and the page of the data set it shows.
class ZFC_API PreviewPaper : public ZControl {
public:
    PreviewPaper(char* caption, int x, int y, int width, int height);
    void Show(HWND parent, int id) override;
    // White paper with the current page of the data set, laid out at paper size and
    // shrunk or grown to the sheet's window.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Fills the sheet's window white.
    void CrearHDC();

    // The paper of the current size and orientation in screen pixels; 0 for an unknown
    // paper text.
    int GetPaperWidth() const;
    int GetPaperHeight() const;
    // Margins in screen pixels: left and right with the horizontal resolution, top and
    // bottom with the vertical one.
    int GetLeftMargin() const;
    int GetRightMargin() const;
    int GetTopMargin() const;
    int GetBottomMargin() const;

    float GetScale() const { return scale; }
    void SetScale(float s) { scale = s; }
    int IsVertical() const { return vertical; }
    void IsVertical(int v) { vertical = v; }
    const char* GetPaperSize() const { return paperSize; }
    void SetPaperSize(const char* text);
    void SetLeftMargin(const char* text);
    void SetTopMargin(const char* text);
    void SetRightMargin(const char* text);
    void SetBottomMargin(const char* text);
    int GetPage() const { return page; }
    void SetPage(int p) { page = p; }
    int GetLastPage() const { return lastPage; }
    void SetLastPage(int p) { lastPage = p; }

    // What the sheet shows: the data set (not owned), its title and the date and
    // page-number options of the ruled table.
    void SetDataSet(ZDataSet* set) { dataSet = set; }
    ZDataSet* GetDataSet() const { return dataSet; }
    void SetTitle(const char* text);
    void SetPrintOptions(int date, int pageNumber);
    // Lays the data set out on this paper and returns how many pages it takes (0 without
    // rows or without a data set).
    int CountPages() const;
    // Draws pages first to last of the layout on `dc`, whose logical unit is one screen
    // pixel; `total` is the page count the numbers show. A printer context is paged,
    // its document ended and the context deleted (see DrawDataSetHDC.h).
    int DrawPages(HDC dc, int first, int last, int total) const;

private:
    float scale = 0.75f;
    int vertical = 1;
    char paperSize[8] = "A4";
    char leftMargin[8] = "標準";
    char topMargin[8] = "標準";
    char rightMargin[8] = "標準";
    char bottomMargin[8] = "標準";
    int page = 1;
    int lastPage = 1;
    ZDataSet* dataSet = nullptr;  // not owned
    char title[128] = "";
    int printDate = 1;
    int printPageNumber = 1;
};

// The grey backdrop the sheet lies on, 10 pixels in from its top-left corner.
class ZFC_API PreviewBuckPanel : public ZPanelX {
public:
    PreviewBuckPanel(char* caption, int x, int y, int width, int height);
    ~PreviewBuckPanel() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Sizes the sheet to the paper at its zoom and the view (what the scroller scrolls
    // over) to the sheet plus a 10-pixel border all round.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void Draw(HDC hdc, RECT* rect) override;
    PreviewPaper* GetPaper() const { return paper.get(); }
    float GetScale() const { return scale; }
    void SetScale(float s) { scale = s; }

private:
    std::unique_ptr<PreviewPaper> paper;
    float scale = 1.0f;
};

// First, previous, next and last page buttons, the current page box and the page count.
class ZFC_API PageControl : public ZControl, public ZControlListable {
public:
    PageControl(char* caption, int x, int y, int width, int height);
    ~PageControl() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Keeps x and y; the width reaches 40 pixels past the page count, the height is 20.
    void Move(int x, int y, int w, int h, int repaint) override;
    // "/" between the boxes and "ページ" after the count.
    void Draw(HDC hdc, RECT* rect) override;

    int GetNowPage();
    int GetLastPage();
    void SetNowEditText(char* text);
    void SetLastPageText(int last);
    // Tells the listener (high word 512) when the page text changed since the last notice.
    void SendListener();

    ZIconButton* GetTopButton() const { return topButton.get(); }
    ZIconButton* GetPrevButton() const { return prevButton.get(); }
    ZIconButton* GetNextButton() const { return nextButton.get(); }
    ZIconButton* GetLastButton() const { return lastButton.get(); }
    ZEdit* GetNowEdit() const { return nowEdit.get(); }
    ZEdit* GetLastEdit() const { return lastEdit.get(); }
    void SetListener(ZControl* l) { listener = l; }
    ZControl* GetListener() const { return listener; }

private:
    std::unique_ptr<ZIconButton> topButton;
    std::unique_ptr<ZIconButton> prevButton;
    std::unique_ptr<ZIconButton> nextButton;
    std::unique_ptr<ZIconButton> lastButton;
    std::unique_ptr<ZEdit> nowEdit;
    std::unique_ptr<ZEdit> lastEdit;
    ZControl* listener = nullptr;  // not owned
    char sentText[8] = "0";
};

// "向き：" with the radio buttons "縦" and "横".
class ZFC_API PaperDirection : public ZControl {
public:
    PaperDirection(char* caption, int x, int y, int width, int height);
    ~PaperDirection() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void Move(int x, int y, int w, int h, int repaint) override;
    void Draw(HDC hdc, RECT* rect) override;
    // A radio button turned on becomes the selected one; the listener hears of it.
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZRadioButton* GetVerticalRadio() const { return verticalRadio.get(); }
    ZRadioButton* GetHorizonRadio() const { return horizonRadio.get(); }
    ZRadioButton* GetSelectRadio() const { return selected; }
    void SetListener(ZControl* l) { listener = l; }
    ZControl* GetListener() const { return listener; }

private:
    std::unique_ptr<ZRadioButton> verticalRadio;
    std::unique_ptr<ZRadioButton> horizonRadio;
    ZRadioButton* selected = nullptr;
    ZControl* listener = nullptr;  // not owned
};

class ZFC_API ZPrintPreviewDialog : public ZOperateDialog {
public:
    ZPrintPreviewDialog(char* caption, int x, int y, int width, int height, HWND owner,
                        ZDataSet* dataSet);
    ~ZPrintPreviewDialog() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // Recounts the pages, lays the sheet and the backdrop out again and repaints.
    virtual void UpDate();
    // The settings: the ten controls of GetSettingControls (orientation, paper, zoom,
    // margins, date and page-number options) kept in the settings file, settingPath or,
    // while that is empty, %APPDATA%\ZFC\printpreview.dat.
    // FileDataSet puts the controls' values into the settings data set (one column per
    // control, one row); 1.
    virtual int FileDataSet();
    // Puts the saved values into the controls as a user's choices, so the sheet follows
    // them (the dialog does so when it is created): 1, or 0 when nothing was saved.
    virtual int ReadFile();
    // FileDataSet, then the data set written to the settings file: 1, or 0 on failure.
    virtual int SaveFile();
    // Asks for a printer and prints the chosen pages of the preview on it.
    virtual LRESULT OnJikkouBt();

    ZIconButton* GetPrintButton() const { return printButton.get(); }
    ZDataSet* GetDataSet() const { return dataSet; }
    PaperDirection* GetDirection() const { return direction.get(); }
    ZComboControl* GetPaperList() const { return paperList.get(); }
    ZComboControl* GetDisplayList() const { return displayList.get(); }
    ZComboControl* GetLeftList() const { return leftList.get(); }
    ZComboControl* GetRightList() const { return rightList.get(); }
    ZComboControl* GetTopList() const { return topList.get(); }
    ZComboControl* GetBottomList() const { return bottomList.get(); }
    ZCheckbox* GetDateCheck() const { return dateCheck.get(); }
    ZCheckbox* GetPageCheck() const { return pageCheck.get(); }
    PageControl* GetPageControl() const { return pageControl.get(); }
    PreviewBuckPanel* GetBackdrop() const { return backdrop.get(); }
    ZScrollablePanel* GetScroller() const { return scroller.get(); }
    ZIconString* GetSaveButton() const { return saveButton.get(); }
    int GetPrintDate() const { return printDate; }
    int GetPrintPageNumber() const { return printPageNumber; }
    const PRINTDLGA& GetPrintDlg() const { return printDlg; }
    int GetRightOffset() const { return rightOffset; }
    int GetBottomOffset() const { return bottomOffset; }
    ZControl** GetSettingControls() { return settingControls; }
    int GetSettingCount() const { return settingCount; }
    char* GetSettingPath() { return settingPath; }
    ZDataSet* GetSettingSet() const { return settingSet.get(); }
    ZDataSetFile* GetSettingFile() const { return settingFile.get(); }

private:
    std::string SettingFilePath() const;
    void AskAndSave();
    void TakeCheck(HWND from);
    void TakeChoice(HWND from);
    // Fills printDlg from the print dialog; false when the user cancelled.
    bool ChoosePrinter();
    void PrepareDevice();
    void PrintChosenPages();
    void ReleasePrinter();
    // The status bar's row, left to right from the measured captions: each control at
    // its own place or, when the one before reaches further, just after it.
    void LayOutMenuRow();
    void LayOutStatusRow();

    std::unique_ptr<ZIconButton> printButton;
    HICON printIcon = nullptr;  // the print icon at the button's 16 pixels; owned
    ZDataSet* dataSet;  // not owned
    std::unique_ptr<PaperDirection> direction;
    std::unique_ptr<ZComboControl> paperList;
    std::unique_ptr<ZComboControl> displayList;
    std::unique_ptr<ZComboControl> leftList;
    std::unique_ptr<ZComboControl> rightList;
    std::unique_ptr<ZComboControl> topList;
    std::unique_ptr<ZComboControl> bottomList;
    std::unique_ptr<ZCheckbox> dateCheck;
    std::unique_ptr<ZCheckbox> pageCheck;
    std::unique_ptr<PageControl> pageControl;
    std::unique_ptr<PreviewBuckPanel> backdrop;
    std::unique_ptr<ZScrollablePanel> scroller;
    int printDate = 1;
    int printPageNumber = 1;
    PRINTDLGA printDlg{};
    int rightOffset = 0;
    int bottomOffset = 0;
    std::unique_ptr<ZIconString> saveButton;
    ZControl* settingControls[10] = {};
    int settingCount = 10;
    char settingPath[256] = "";
    std::unique_ptr<ZDataSet> settingSet;
    std::unique_ptr<ZDataSetFile> settingFile;
};

// Builds the print preview ("印刷プレビュー") for its data set; the caller shows it.
class ZFC_API PrintPreviewDialogCreater : public DialogCreater {
public:
    explicit PrintPreviewDialogCreater(ZDataSet* dataSet) : dataSet(dataSet) {}
    void CreateZDialog() override;
    ZDataSet* GetDataSet() const { return dataSet; }

private:
    ZDataSet* dataSet;  // not owned
};
