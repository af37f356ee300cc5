// The page image of printing: one object is both the on-screen preview of a page (a
// child window that shows a full-size page bitmap at the chosen zoom, averaged down below
// 100 % so that thin lines and small texts stay) and the painter of every page on a
// printer or PDF device context. It holds the paper size and the margins in screen
// pixels, the header and footer bands, and the pages as lists of panel elements placed
// in page pixels. Applications derive their own paper and lay their content out in
// PrepareCtrlSizeing. Also: the grey backdrop that carries the paper in the print panel,
// and a plain page control.
#pragma once

#include <windows.h>

#include "ZBitMapControl.h"
#include "ZPanelX.h"
#include "ZPrintable.h"
#include "ZfcExport.h"

class ZApliElement;
class ZCanpusPanelX;
class ZPanelControlWrapListList;
class ZPointListX;
class ZPrintHeader;
class ZPrintPropertyBasePanel;

// One of the page texts (page number, date, title): shown or not, its band ("ヘッダー",
// "フッター") and its alignment ("左寄せ", "中央", "右寄せ").
struct ZFC_API ZPrintTextChoice {
    int show = 0;
    char band[32] = "フッター";
    char align[32] = "中央";
};
// The choices that the page texts are painted by: read from the property panel
// (SetZPrintPropertyPanel) before each text is drawn, or set directly when there is none.
struct ZFC_API ZPrintTextChoices {
    ZPrintTextChoice page;
    ZPrintTextChoice date;
    ZPrintTextChoice title;
    char titleText[256] = "";
};

class ZFC_API ZBitMapPrintPaper : public ZBitMapControl, public ZPrintable {
public:
    ZBitMapPrintPaper(char* caption, int x, int y, int width, int height, ZApliElement* apli);
    ~ZBitMapPrintPaper() override;

    void Show(HWND parent, int id) override;
    LRESULT OnPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    using ZBitMapControl::Draw;
    // Background, paper outline and margin lines; a derived paper paints page `page`.
    void Draw() override;
    void CreateControlBitMap(HWND hwnd) override;
    void ReSizeBitMap(HWND hwnd) override;
    void ReNewBitMap(HWND hwnd) override;

    virtual void DrawPaperSen(HDC hdc, RECT r);
    virtual void DrawYohakuSen(HDC hdc, RECT r);
    virtual void DrawPage(HDC hdc, int page, int lastPage, int dpi, char* fontName);
    virtual void DrawHiduke(HDC hdc, int dpi, char* fontName);
    virtual void DrawTitle(HDC hdc, int dpi, char* fontName);
    // The page's elements painted with the label painter at their page rectangles, the
    // font height size x LOGPIXELSY of `hdc` / `dpi`: pass the printer's LOGPIXELSY on a
    // printer context mapped to screen pixels (PrintPage gets it) and the screen's
    // (GetLogPixelY) on the page image, and the text is as tall on paper as in the preview.
    virtual void DrawData(HDC hdc, int page, int dpi);
    virtual void DrawBuck(HDC hdc, int page);
    virtual void DrawDataSen(HDC hdc, int page);
    virtual int GetMaxPage();
    // Lays the content out into pages for the current paper size and margins; the base
    // has no pages.
    virtual void PrepareCtrlSizeing();
    virtual void SetZPrintPropertyPanel(ZPrintPropertyBasePanel* panel);
    virtual void SetZPrintHeader(ZPrintHeader* header);

    // The printed page in the framework's order: data, white-out outside the data area,
    // data frame, page number, date, title (never the outline or margin lines).
    void PrintPage(HDC hdc, RECT rect, int page, int lastPage, int dpi) override;

    float GetScale() const { return scale; }
    void SetScale(float s) { scale = s; }
    void SetTime(char* text);
    const char* GetTime() const { return timeText; }
    int GetTitleFontSize() const { return titleFontSize; }
    int GetPageFontSize() const { return pageFontSize; }
    int GetHidukeFontSize() const { return hidukeFontSize; }

    int GetYousiWidth() const { return yousiWidth; }
    int GetYousiHeight() const { return yousiHeight; }
    void SetYousiSize(int width, int height);
    int GetPageNo() const { return page; }
    void SetPageNo(int n) { page = n; }
    RECT GetYohakuRect() const { return yohakuRect; }
    RECT GetHeaderRect() const { return headerRect; }
    RECT GetFooterRect() const { return footerRect; }
    void SetBands(const RECT& yohaku, const RECT& header, const RECT& footer);

    ZPrintPropertyBasePanel* GetZPrintPropertyPanel() const { return propertyPanel; }
    ZPrintHeader* GetZPrintHeader() const { return printHeader; }
    ZPrintTextChoices* GetTextChoices() { return &textChoices; }
    ZPanelX* GetCopyPanel() const { return copyPanel; }
    void SetCopyPanel(ZPanelX* p) { copyPanel = p; }
    ZApliElement* GetApli() const { return apli; }
    // The canvas, never shown, whose element factories make the page elements of a
    // derived paper; its element list owns them.
    ZCanpusPanelX* GetFactoryCanvas() const { return factoryCanvas; }
    ZPanelControlWrapListList* GetPageList() const { return pageList; }
    ZPointListX* GetPageEndList() const { return pageEndList; }

    ZBitMapPrintPaper(const ZBitMapPrintPaper&) = delete;
    ZBitMapPrintPaper& operator=(const ZBitMapPrintPaper&) = delete;

protected:
    // Owned, made at construction with the application object; never shown.
    ZCanpusPanelX* factoryCanvas = nullptr;

    // The page's lower-right data corner; false for a page outside the document.
    bool PageEnd(int n, POINT* end) const;
    // One page text in its band with the paper's font settings at `size` points.
    void DrawBandText(HDC hdc, const ZPrintTextChoice& choice, const char* text, int size, int dpi,
                      const char* fontName);
    // The text choices taken from the property panel, when one is set.
    void ReadPropertyPanel();

private:
    ZApliElement* apli;
    float scale = 1.0f;
    int yousiWidth;
    int yousiHeight;
    int page = 1;
    RECT yohakuRect;
    RECT headerRect;
    RECT footerRect;
    ZPrintPropertyBasePanel* propertyPanel = nullptr;  // borrowed
    ZPrintHeader* printHeader = nullptr;               // borrowed, only stored
    ZPrintTextChoices textChoices;
    char timeText[256] = "";
    ZPanelX* copyPanel = nullptr;         // borrowed, only stored
    ZPanelControlWrapListList* pageList;  // owned; the elements are their creators'
    ZPointListX* pageEndList;                // owned
    int titleFontSize = 8;
    int pageFontSize = 7;
    int hidukeFontSize = 8;
};

// The grey backdrop that carries the paper inside the print panel; owns the paper.
class ZFC_API ZPrintBuck : public ZPanelX {
public:
    ZPrintBuck(char* caption, int x, int y, int width, int height, ZApliElement* apli);
    ~ZPrintBuck() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZBitMapPrintPaper* GetPaper() const { return paper; }

    ZPrintBuck(const ZPrintBuck&) = delete;
    ZPrintBuck& operator=(const ZPrintBuck&) = delete;

protected:
    // An application's own paper takes the place of the framework's, before Show; the
    // backdrop owns it from here.
    void ReplacePaper(ZBitMapPrintPaper* own);

private:
    ZApliElement* apli;
    ZBitMapPrintPaper* paper;  // owned: made here, its window destroyed with it
};

// A plain page control: a frame only.
class ZFC_API ZPrintPaper : public ZControl {
public:
    ZPrintPaper(char* caption, int x, int y, int width, int height);
    void Show(HWND parent, int id) override;
    using ZControl::Draw;
    void Draw(HDC hdc, RECT* rect) override;
    float GetScale() const { return scale; }

private:
    float scale = 0.75f;
};
