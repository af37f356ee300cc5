// The label elements of a canvas panel: read-only text drawn by the canvas. A label never
// edits and has no focus behaviour of its own; its value is the caption. The header kinds
// carry what the grid panels set on their column and row headers (a linked element, an
// index, linked elements, a context menu, a head number) and only store and clear it.
//
// Notices: a column header's left release inside it sends 32918 to the listener control;
// a right release on a column or row header sends 32924 to the canvas panel.
#pragma once

#include "ZListX.h"
#include "ZPanelControlElement.h"
#include "ZfcExport.h"

class ZPanelControlWrapList;

// A grid header asks the canvas panel for its context menu.
constexpr int ZELEMENT_HEADER_MENU = 32924;

class ZFC_API ZPanelLabelElement : public ZPanelControlElement {
public:
    ~ZPanelLabelElement() override;
    void Show(HWND host, int id) override;
    // A label keeps its caption.
    void SelectedClear() override {}
    // The reference control's caption, or the display value ("0" shown as nothing).
    void Draw(HDC dc) override;

protected:
    // Paints `text` in the label box at the scrolled rectangle.
    void PaintLabel(const char* text);
};

class ZFC_API ZPanelMouseMoveLabelElement : public ZPanelLabelElement {
public:
    void Show(HWND host, int id) override;
    void Draw(HDC dc) override { ZPanelLabelElement::Draw(dc); }
};

class ZFC_API ZPanelHeaderLabelElement : public ZPanelLabelElement {
public:
    ZPanelHeaderLabelElement();
    ~ZPanelHeaderLabelElement() override;
    void initialize() override;
    void Show(HWND host, int id) override;
    virtual void SetLinkedElm(ZPanelControlElement* e) { linkedElm = e; }
    virtual void SetRMenu(int menu) { rMenu = menu; }
    ZPanelControlElement* GetLinkedElm() const { return linkedElm; }
    int GetRMenu() const { return rMenu; }
    void SetIndexId(int v) { indexId = v; }
    int GetIndexId() const { return indexId; }
    ZPanelControlWrapList* GetLinkedList() { return linkedList; }

    ZPanelHeaderLabelElement(const ZPanelHeaderLabelElement&) = delete;
    ZPanelHeaderLabelElement& operator=(const ZPanelHeaderLabelElement&) = delete;

private:
    ZPanelControlElement* linkedElm = nullptr;
    int indexId = 0;
    ZPanelControlWrapList* linkedList;
    int rMenu = 0;
};

class ZFC_API ZPanelColumnHeaderLabelElement : public ZPanelHeaderLabelElement {
public:
    void Show(HWND host, int id) override;
    // 32918 to the listener when enabled, released strictly inside and a listener is set.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    // 32924 to the canvas panel, always.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZPanelRowHeaderLabelElement : public ZPanelHeaderLabelElement {
public:
    ZPanelRowHeaderLabelElement();
    ~ZPanelRowHeaderLabelElement() override;
    void initialize() override;
    void Show(HWND host, int id) override;
    // The caption, and the head number read from it as column letters (A = 1, 0 if none).
    void SetCaption(const char* text) override;
    void SetInitCaption(const char* text) override;
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    virtual int GetHeadNum() { return headNum; }
    ZPanelControlWrapList* GetTopBaseList() { return topBaseList; }

    ZPanelRowHeaderLabelElement(const ZPanelRowHeaderLabelElement&) = delete;
    ZPanelRowHeaderLabelElement& operator=(const ZPanelRowHeaderLabelElement&) = delete;

protected:
    void ReadHeadNum();

private:
    int headNum = 0;
    ZPanelControlWrapList* topBaseList;
};

class ZFC_API ZPanelRowHeaderSecondNameLabelElement : public ZPanelRowHeaderLabelElement {
public:
    ~ZPanelRowHeaderSecondNameLabelElement() override;
    void initialize() override;
    void Show(HWND host, int id) override;
    // A new caption clears the second name.
    void SetCaption(const char* text) override;
    // "second name (caption)", or the raw caption while the second name is empty.
    void Draw(HDC dc) override;
    // A heap copy, valid until the next call; empty when never set.
    virtual char* GetSecondName();
    virtual void SetSecondName(char* text);

private:
    void ClearSecondName();
    char* secondName = nullptr;
    char* returnedSecondName = nullptr;
};

// A caption with a second name, for the grids' second-name headers.
class ZFC_API SecondNameElement : public ZListXElement {
public:
    void initialize() override;
    virtual char* GetSecondName() { return secondName; }
    // Both setters keep whole characters within 259 bytes.
    virtual void SetSecondName(char* text);
    virtual char* GetCaption() { return caption; }
    virtual void SetCaption(char* text);

private:
    char caption[260] = {};
    char secondName[260] = {};
};

class ZFC_API SecondNameList : public ZListX {
public:
    // Appends a new empty entry, owned by the list.
    SecondNameElement* CreateSecondNameList();
};
