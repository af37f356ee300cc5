// A host of the spreadsheet for tests, as a program would build one: a tool bar above the
// editor, both bound to each other, a status bar, and a sheet document in a temporary
// folder (made beforehand with SQL when a test needs content), opened and loaded.
//
// Geometry: the tool bar is 900 x 80 at the top, the editor 900 x 450 under it (or of the
// size given). The
// editor's pool at rest: column headers 60 wide from x 61, row headers 20 high from y 21,
// so sheet cell (row, column) of a view that starts at A1 lies at client
// (61 + 59 (column - 1) + 30, 21 + 19 (row - 1) + 10) of the editor's area.
#pragma once

#include <sqlite3.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "Input.h"
#include "ModalRecorder.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZPanelTabBElement.h"
#include "ZTabBottomCanpusPanel.h"
#include "canvas/CanvasRefs.h"
#include "ZPanelTableEditElement.h"
#include "ZSqlElement.h"
#include "ZStatusBar.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "ZTableToolHeader.h"
#include "sheet/SheetStore.h"

namespace sheettest {

inline char* Text(const char* s) { return const_cast<char*>(s); }

// Shift-JIS SQL on a database file; false on any error.
inline bool Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(SjisToUtf8(path).c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sheetstore::ToUtf8(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The rows of a query on a file as "a|b c|d", texts in Shift-JIS.
inline std::string Query(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(SjisToUtf8(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (!out.empty()) out += ' ';
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const unsigned char* t = sqlite3_column_text(st, i);
                    if (i) out += '|';
                    out += t ? sheetstore::ToSjis(reinterpret_cast<const char*>(t)) : std::string("<null>");
                }
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

struct SheetHost {
    TempDir dir{"sheethost"};
    ZApliElement app;
    TestHost host;
    std::unique_ptr<Shown<ZTableToolHeader>> tools;
    std::unique_ptr<Shown<ZTableCanpusPanelX>> sheet;
    std::unique_ptr<Shown<ZStatusBar>> status;
    std::string base;
    // The boxes the opening of the document showed.
    std::vector<RecordedModal> opening;

    // `sql` fills the document before it is opened (its eight tables exist already);
    // `bytes`, when given, are the whole document instead; `beside`, when given, is called
    // with the document's path last, to leave files beside it; `editor` is the editor's
    // size.
    explicit SheetHost(const std::string& sql = "", const char* bytes = nullptr,
                       const std::function<void(const std::string&)>& beside = nullptr, SIZE editor = SIZE{900, 450})
        : host(std::max<int>(900, editor.cx), editor.cy + 150)
    {
        app.SetTempFolder(dir.Path().c_str());
        base = dir.File("doc.ztsd");
        if (bytes) {
            WriteWholeFile(base, bytes);
        } else {
            sqlite3* db = nullptr;
            sqlite3_open(SjisToUtf8(base).c_str(), &db);
            sheetstore::CreateTables(db, false);
            sqlite3_close(db);
        }
        if (!sql.empty()) Exec(base, sql);
        if (beside) beside(base);
        tools = std::make_unique<Shown<ZTableToolHeader>>(Text(""), 0, 0, 900, 80, &app);
        sheet = std::make_unique<Shown<ZTableCanpusPanelX>>(Text(""), 0, 80, editor.cx, editor.cy, &app);
        status = std::make_unique<Shown<ZStatusBar>>(Text(""), 0, editor.cy + 120, 900, 25);
        (*tools)->SetListenerCtrl(sheet->get());
        (*sheet)->SetToolHeader(tools->get());
        tools->Show(host, 10);
        sheet->Show(host, 11);
        status->Show(host, 12);
        app.SetZStatusBar(status->get());
        (*sheet)->SetBaseDirFile(dir.Path().c_str(), "doc.ztsd");
        (*sheet)->CopyBaseFileToTmpCopydFile();
        (*sheet)->RefleshdCopydFile(0);
        PumpMessages();
        host.clear();
        opening = ModalRecorder::Calls();
        ModalRecorder::Clear();
    }
    ~SheetHost() { app.SetZStatusBar(nullptr); }
    SheetHost(const SheetHost&) = delete;
    SheetHost& operator=(const SheetHost&) = delete;

    ZTableCanpusPanelX* Editor() const { return sheet->get(); }
    ZTableToolHeader* Tools() const { return tools->get(); }
    ZTableCPXArea* Area() const { return Editor()->GetTableArea(); }
    HWND AreaWindow() const { return Area()->GetHWND(); }
    sqlite3* Memory() const { return *Editor()->GetMMSqlElm()->GetDb(); }
    ZPanelTableEditElement* Cell(int row, int column) const { return Editor()->CellOf(row, column); }

    // The caption a sheet cell has at the current step ("<none>" when it does not exist).
    std::string Stored(int row, int column) const
    {
        sheetstore::CellRecord r;
        if (!sheetstore::CellAt(Memory(), Editor()->GetUpdCnt(), row, column, &r)) return "<none>";
        return r.data.caption;
    }
    // A sheet cell's whole row at the current step (defaults when it has none).
    sheetstore::CellData Data(int row, int column) const
    {
        sheetstore::CellRecord r;
        sheetstore::CellAt(Memory(), Editor()->GetUpdCnt(), row, column, &r);
        return r.data;
    }
    // What a cell shows (its value for a formula).
    std::string Shows(int row, int column) const
    {
        ZPanelTableEditElement* c = Cell(row, column);
        return c ? c->GetElementStrValue() : "<not in view>";
    }
    // The centre of an element in the area's client coordinates.
    POINT Centre(ZPanelControlElement* e) const
    {
        return POINT{e->GetLeft() - e->GetDrawLeft() + e->GetWidth() / 2, e->GetTop() - e->GetDrawTop() + e->GetHeight() / 2};
    }
    void Press(ZPanelControlElement* e)
    {
        POINT p = Centre(e);
        input::MovePointer(AreaWindow(), p.x, p.y);
        input::Hover(AreaWindow(), p.x, p.y);
        input::Click(AreaWindow(), p.x, p.y);
    }
    // Text typed into a cell as a user types it: a double click opens the cell's editor,
    // the characters go to it, and a click on `then` commits them.
    void Type(ZPanelTableEditElement* cell, const char* text, ZPanelTableEditElement* then)
    {
        const POINT p = Centre(cell);
        input::MovePointer(AreaWindow(), p.x, p.y);
        input::Hover(AreaWindow(), p.x, p.y);
        input::DoubleClick(AreaWindow(), p.x, p.y);
        input::Char(Area()->GeZRichEdit()->GetEdit()->GetHWND(), text);
        Press(then);
    }
    // Selects the cells given, as a drag over them would, without moving the pointer.
    void Select(std::initializer_list<ZPanelTableEditElement*> cells)
    {
        ZPanelControlWrapList* s = Area()->GetSelectionTrueList();
        s->Release();
        s->initialize();
        for (ZPanelTableEditElement* c : cells) {
            c->isSelection(1);
            s->AddZPanelControlWrapElement(c);
        }
    }
    // A command to the editor as its area or the host sends it.
    void Command(int id, LPARAM l = 0) { SendMessageA(Editor()->GetHWND(), WM_COMMAND, id, l); }
    // The pointer over an element of the editor, as the line commands read it.
    void PointAt(ZPanelControlElement* e) { Area()->SetMouseOnElement(e); }
    // The ids the host heard from the tool bar and the editor, in order.
    std::vector<int> Heard() const
    {
        std::vector<int> ids;
        for (const HostMessage& m : host.received(WM_COMMAND)) ids.push_back(LOWORD(m.wParam));
        return ids;
    }
};

// Chooses item `n` of an open list pop-up as a click on it would: the list scrolled so
// that the item is its first row, which a rolled-down list always shows.
// Waits until a rolling pop-up has reached `height`.
inline void Rolled(HWND popup, int height)
{
    PumpUntil([&] {
        RECT r{};
        GetWindowRect(popup, &r);
        return r.bottom - r.top >= height;
    }, 3000);
}

inline void Choose(ZComboPopup* popup, int n)
{
    PumpUntil([&] {
        RECT c{};
        GetClientRect(popup->GetHWND(), &c);
        return c.bottom >= popup->GetRowHeight();
    });
    popup->SetStartRow(n);
    popup->SetMovingRow(0);
    popup->Draw();
    SendMessageA(popup->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpMessages();
}

// Waits until a pop-up has rolled up (hidden, or no height left), so that it covers
// nothing the next click aims at.
inline void RolledUp(HWND popup)
{
    PumpUntil([&] {
        RECT r{};
        GetWindowRect(popup, &r);
        return !IsWindowVisible(popup) || r.bottom - r.top <= 1;
    }, 3000);
}

// A click on an element of a canvas panel, the pointer moved there first: at its centre,
// or `at` from its top-left corner.
inline void ClickOn(ZCanpusPanelX* panel, ZPanelControlElement* e, POINT at = POINT{-1, -1})
{
    HWND area = panel->GetCanpusPanelArea()->GetHWND();
    const int x = e->GetLeft() - e->GetDrawLeft() + (at.x < 0 ? e->GetWidth() / 2 : at.x);
    const int y = e->GetTop() - e->GetDrawTop() + (at.y < 0 ? e->GetHeight() / 2 : at.y);
    // The pointer moves there (a move that leaves the element hovered before, then one
    // that finds this one) and presses before any hover loop could take the press.
    input::MovePointer(area, x, y);
    for (int i = 0; i < 2; ++i) SendMessageA(area, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    input::Click(area, x, y);
}

// A sheet tab strip in a host of its own.
struct Strip {
    TempDir dir{"tabstrip"};
    ZApliElement app;
    TestHost host{600, 60};
    std::unique_ptr<Shown<ZTabBottomCanpusPanel>> strip;
    // The boxes the loading of the named database showed.
    std::vector<RecordedModal> opening;

    // `named`: a tab database of the host's own, with these SQL rows, opened by path.
    explicit Strip(const std::string& named = "")
    {
        app.SetTempFolder(dir.Path().c_str());
        strip = std::make_unique<Shown<ZTabBottomCanpusPanel>>(Text(""), 0, 0, 600, 30, &app);
        strip->Show(host, 7);
        if (!named.empty()) {
            Exec(Own(), named);
            (*strip)->InitControl();
            (*strip)->RecyncSheetFileSheet(Own().c_str());
        }
        PumpMessages();
        host.clear();
        opening = ModalRecorder::Calls();
        ModalRecorder::Clear();
    }
    std::string Own() const { return dir.File("own.dbsd"); }
    ZTabBottomCanpusPanel* operator->() const { return strip->get(); }
    ZTabCPXArea* Area() const { return (*strip)->GetTabArea(); }
    std::string Tabs() const
    {
        std::string out;
        for (ZPanelControlElement* e : canvas::Refs(Area()->GetTabList())) {
            if (!out.empty()) out += ' ';
            out += std::to_string(static_cast<ZPanelTabBElement*>(e)->GetId()) + ":" + e->PeekCaption();
        }
        return out;
    }
    int Id(ZPanelControlElement* e) const { return e ? static_cast<ZPanelTabBElement*>(e)->GetId() : 0; }
};

}  // namespace sheettest
