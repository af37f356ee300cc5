// The master-maintenance screen: a tree of page names at the left and, at the right, the
// page of the selected entry. A page (MMRightPanel4Element, or a class derived from it,
// whose caption is the tree text that selects it) has a header strip (file icon, title,
// separator), a tool header with save, undo and redo (MMZTableToolHeader), and below it a
// content panel the screen lends it when it is shown: the owner gives the screen one
// plain canvas panel and one spreadsheet editor, and a page names the kind it wants
// (SetterCanpusName "ZCanpusPanelX" or "ZTableCanpusPanelX").
//
// Showing a spreadsheet page opens its file (FileName, in the application's master
// folder) in the editor: the working copy made or reused and the sheet loaded from it.
// Before another page is shown, unsaved steps of the page shown now are offered for
// saving ("はい" saves, "いいえ" drops them, "キャンセル" stays on the page).
//
// Commands: the screen switches pages on WM_COMMAND 32798 from the tree and passes every
// other command to its parent; a page calls UpdateList on 523 (a save) and passes every
// command to its parent (523 with the page as lParam).
#pragma once

#include <windows.h>

#include <memory>

#include "ZCanpusPanelX.h"
#include "ZPanelX.h"
#include "ZTableToolHeader.h"
#include "ZfcExport.h"

class ZApliElement;
class ZControlList;
class ZListX;
class ZPanelIconLabelElement;
class ZPanelLabelElement;
class ZPanelLineElement;
class ZTableCanpusPanelX;
class ZTreeControlX;
class ZVerticalDivider2;

constexpr int ZMASTER_TREE_SELECTED = 32798;
constexpr int ZMASTER_SAVED = 523;

// A page's tool header: the spreadsheet tool bar with only save, undo and redo shown.
class ZFC_API MMZTableToolHeader : public ZTableToolHeader {
public:
    MMZTableToolHeader(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// A canvas panel whose scroll range follows its elements.
class ZFC_API MMZCanpusPanelX : public ZCanpusPanelX {
public:
    MMZCanpusPanelX(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API MMRightPanel4Element : public ZCanpusPanelX {
public:
    MMRightPanel4Element(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~MMRightPanel4Element() override;
    void Show(HWND parent, int id) override;
    // A rounded frame in the panel colour, filled white.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void InitPanel() override {}
    // A deriving page prepares the content panel lent to it.
    virtual void InitSansyoControlFunc(ZCanpusPanelX*) {}
    // For a spreadsheet lent: the page's file in the master folder opened in it (working
    // copy made or reused, the sheet loaded and shown).
    virtual void PrepareBaseFolderAndFile();
    // A deriving page refreshes its data (after a save).
    virtual void UpdateList() {}
    // Steps of the lent spreadsheet since it was opened or last saved.
    bool HasUnsavedSteps() const;

    ZControl* GetListener() const { return listener; }
    void SetListener(ZControl* c) { listener = c; }
    MMZTableToolHeader* GetToolHeader() const { return toolHeader.get(); }
    ZCanpusPanelX* GetSetterZCanpusPanelX() const { return lent; }
    void SetZCanpusPanelX(ZCanpusPanelX* panel) { lent = panel; }
    const char* GetSetterCanpusName() const { return canpusName; }
    void SetSetterCanpusName(const char* name);
    const char* GetFileName() const { return fileName; }
    void SetFileName(const char* name);
    ZListX* GetList() const { return list; }
    void SetList(ZListX* l) { list = l; }
    ZPanelLabelElement* GetTitleLb() const { return title; }

private:
    ZApliElement* apli;
    ZControl* listener = nullptr;
    ZPanelIconLabelElement* icon;
    ZPanelLabelElement* title;
    ZPanelLineElement* separator;
    std::unique_ptr<MMZTableToolHeader> toolHeader;
    ZCanpusPanelX* lent = nullptr;
    char canpusName[64] = {};
    char fileName[260] = {};
    ZListX* list = nullptr;
    int savedStep = 0;
};

class ZFC_API MMRightPanel4 : public ZPanelX {
public:
    MMRightPanel4(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The pages (not owned).
    void SetZControlList(ZControlList* pages) { list = pages; }
    ZControlList* GetControlList() const { return list; }

private:
    ZApliElement* apli;
    ZControlList* list = nullptr;
};

class ZFC_API MasterMentePanel4 : public ZPanelX {
public:
    MasterMentePanel4(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~MasterMentePanel4() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The shared content panels (not owned).
    void SetZCanpusPanelX(ZCanpusPanelX* panel) { canvasPanel = panel; }
    void SetZTableCanpusPanelX(ZTableCanpusPanelX* panel) { tablePanel = panel; }
    ZTreeControlX* GetTreeControl() const { return tree.get(); }
    MMRightPanel4* GetMMRightPanel() const { return right.get(); }
    ZVerticalDivider2* GetDivider() const { return divider.get(); }

private:
    void TreeSelected();
    // The spreadsheet page shown now may be left: its unsaved steps saved or dropped as the
    // user answers. false to stay.
    bool LeaveTablePage();
    void ShowPage(MMRightPanel4Element* page);

    ZApliElement* apli;
    std::unique_ptr<MMRightPanel4> right;
    std::unique_ptr<ZTreeControlX> tree;
    std::unique_ptr<ZVerticalDivider2> divider;
    ZCanpusPanelX* canvasPanel = nullptr;
    ZTableCanpusPanelX* tablePanel = nullptr;
    MMRightPanel4Element* tablePage = nullptr;  // the page holding the spreadsheet now
};
