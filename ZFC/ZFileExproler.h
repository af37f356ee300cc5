// The file explorer: the files and sub-folders of one folder as rows of 名前, 更新日時 and
// サイズ under a bar the program may fill. A header click sorts (one direction shared by the
// three headers, flipped at every sort), a double click opens a folder in place or a file
// with the shell, a click selects (Ctrl adds), and the row menu deletes to the recycle bin,
// copies the selection as a file drop list and pastes one; dropped files are copied in.
// Paste and drop can be limited to paths that contain one of the accepted fragments
// (".csv"), or whose name ends with one of them, and replace a file already in the folder only when the user says so. The
// selection belongs to the folder shown: another folder starts with none.
//
// Commands the list canvas takes: 280 delete, 281 copy, 282 paste (from the row menu),
// 32918 a header clicked, 32920 a folder row opened, 32921 a row clicked.
#pragma once

#include <windows.h>

#include "ZCanpusPanelX.h"
#include "ZPanelX.h"
#include "ZfcExport.h"

class Colorable;
class ZApliState;
class ZFileListX;
class ZPanelControlElement;
class ZPanelControlWrapList;
class ZStringListX;

// The bar above the list: no elements of its own.
class ZFC_API ZFileExprolerTop : public ZCanpusPanelX {
public:
    ZFileExprolerTop(char* caption, int left, int top, int width, int height, ZApliState* apli);
    void Show(HWND parent, int id) override;
};

class ZFC_API ZFileExprolerBottom : public ZCanpusPanelX {
public:
    ZFileExprolerBottom(char* caption, int left, int top, int width, int height, ZApliState* apli);
    ~ZFileExprolerBottom() override;

    void Show(HWND parent, int id) override;
    // The area, the drop target and every element in the area.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Headers across the client, rows below them, the bar's range from the lowest row.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Copies the accepted dropped files into the current folder and lists it again.
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    virtual void SetRMenu(int id) { rMenu = id; }

    // Empties the file list and fills it from `folder`; the rows are not rebuilt (the
    // caller calls PreapareCreateControl and lays the panel out). Another folder than the
    // current one empties the selection. A folder whose path does not fit the 256-byte
    // current folder is refused and nothing changes.
    void SetCurrent(const char* folder);
    const char* GetCurrent() const { return current; }
    // Rebuilds the headers and the rows from the file list.
    void PreapareCreateControl();

    ZFileListX* GetZFileListX() const { return files; }
    ZStringListX* GetOkList() const { return okList; }
    // 1: the accepted fragments are endings of the file name, compared without case
    // (".csv" takes DATA.CSV but not data.csv.bak); 0 (the default): anywhere in the path.
    void SetOkEndings(int v) { okEndings = v != 0; }
    Colorable* GetHeaderBuckCr() const { return headerBuck; }
    Colorable* GetHeaderPenCr() const { return headerPen; }
    Colorable* GetHeaderFontCr() const { return headerFont; }
    Colorable* GetElmBuckCr() const { return elmBuck; }
    Colorable* GetElmFontCr() const { return elmFont; }
    // Copy the seven state colours of `c` into the row sets.
    void SetElmBuckCr(Colorable c);
    void SetElmFontCr(Colorable c);

    ZFileExprolerBottom(const ZFileExprolerBottom&) = delete;
    ZFileExprolerBottom& operator=(const ZFileExprolerBottom&) = delete;

private:
    ZPanelControlElement* MakeHeader();
    void LayOut();
    // The three columns (headers and rows) across `width` pixels.
    void PlaceColumns(int width);
    // The rows made again from the file list and laid out.
    void Rebuild();
    void Relist();
    void Select(ZPanelControlElement* row, bool add);
    void SortBy(ZPanelControlElement* header);
    void DeleteUnderMouse();
    void Paste(HWND hwnd);

    ZApliState* apli;
    ZPanelControlElement* nameHeader = nullptr;
    ZPanelControlElement* kousinHeader = nullptr;
    ZPanelControlElement* sizeHeader = nullptr;
    ZFileListX* files;              // owned
    char current[256] = {};
    ZPanelControlWrapList* rows;    // owned; the rows belong to the element list
    ZStringListX* okList;           // owned
    int rMenu = 279;
    int sortAscending = 1;
    bool okEndings = false;
    Colorable* headerBuck;          // each owned
    Colorable* headerPen;
    Colorable* headerFont;
    Colorable* elmBuck;
    Colorable* elmFont;
};

class ZFC_API ZFileExproler : public ZPanelX {
public:
    ZFileExproler(char* caption, int left, int top, int width, int height, ZApliState* apli);
    // The list canvas, then the bar: windows first, then objects.
    ~ZFileExproler() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    ZFileExprolerTop* GetZFileExprolerTop() const { return topBar; }
    ZFileExprolerBottom* GetZFileExprolerBottom() const { return list; }
    // 1: the bar is 25 pixels high; 0: hidden (0 pixels).
    void SetHeaderViewBl(int v) { headerView = v; }

    ZFileExproler(const ZFileExproler&) = delete;
    ZFileExproler& operator=(const ZFileExproler&) = delete;

private:
    ZApliState* apli;
    ZFileExprolerTop* topBar;
    ZFileExprolerBottom* list;
    int headerView = 1;
};
