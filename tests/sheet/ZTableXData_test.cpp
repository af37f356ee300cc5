// The grid's cell area in a real grid control: a press opens the editor of a text cell
// and the user types into it; keys move the current cell; typing and Japanese input
// start the editor afresh; the clipboard copies and pastes tab-separated text around
// passwords and locked cells; dropped files go down a column; the context menu fills a
// column and asks for rows; the drop-down list and the month pop-up set their cells.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "../controls/ScriptedIme.h"
#include "DayElement.h"
#include "ZDaysX.h"
#include "Gallery.h"
#include "GridTesting.h"
#include "ModalRecorder.h"
#include "ZCarenderPopup.h"
#include "ZComboPopup.h"
#include "ZScrollControl.h"
#include "ZTableControlX.h"

using namespace gridtest;

namespace {

// Answers "(closed)" when the clipboard cannot be opened and an empty string when it holds no
// text, so a failed comparison shows which of the two happened.
std::string Clipboard()
{
    std::string text;
    if (!OpenClipboard(nullptr)) return "(closed)";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        // The text is copied while the clipboard is open. The handle stays the clipboard's
        // property, so it is unlocked here but not freed.
        text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

void SetClipboard(const std::string& text)
{
    // SetClipboardData needs a movable block, and CF_TEXT needs the closing null, hence the extra
    // byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // A failed ASSERT leaves only this helper; the calling test goes on with the old clipboard.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // From here on the system owns the block, so it is not freed in this function.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// A shell drop of these paths, as Explorer hands it over (the receiver frees it).
HDROP DropOf(const std::vector<std::string>& paths)
{
    // The paths follow the header, each with its null, and one more null ends the list. For
    // "C:\\d" that is 4 + 1 + 1 = 6 bytes after the header. The zeroed allocation supplies the
    // last null.
    size_t bytes = sizeof(DROPFILES) + 1;
    for (const std::string& p : paths) bytes += p.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* head = static_cast<DROPFILES*>(GlobalLock(block));
    head->pFiles = sizeof(DROPFILES);
    // The paths are stored as single-byte text; with fWide set they would be read as UTF-16.
    head->fWide = FALSE;
    char* at = reinterpret_cast<char*>(head) + sizeof(DROPFILES);
    for (const std::string& p : paths) {
        std::memcpy(at, p.c_str(), p.size() + 1);
        at += p.size() + 1;
    }
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

using Grid = GridWindow<>;

}  // namespace

TEST(ZTableXData, TheEditorTakesTypingAndEnterCommitsAndMovesOn)
{
    Grid g;
    g.Click(2, 2);
    ASSERT_TRUE(g.Editing()) << "a press on an editable text cell opens the editor at once";
    input::Char(g.editor(), "abc");
    // Without SetRightSusumu, Enter goes down one row and keeps the column, so the current cell
    // becomes 3,2.
    input::Key(g.editor(), VK_RETURN);
    EXPECT_EQ(g.TextAt(2, 2), "abc") << "the typed text reached the edit and the cell";
    EXPECT_EQ(g.area()->GetSelectRow(), 3);
    EXPECT_EQ(g.area()->GetSelectColumn(), 2);
    EXPECT_TRUE(g.Editing()) << "the editor opens on the next cell";

    // Left inside the text moves the caret; at the start it leaves the cell.
    input::Char(g.editor(), "xy");
    // The caret goes from behind y to between x and y, so Backspace removes the x. That leaves the
    // caret at the start, and the next Left leaves the cell and commits "y".
    input::Key(g.editor(), VK_LEFT);
    input::Key(g.editor(), VK_BACK);
    EXPECT_EQ(WindowText(g.editor()), "y") << "Backspace reached the edit";
    input::Key(g.editor(), VK_LEFT);
    EXPECT_EQ(g.area()->GetSelectColumn(), 1);
    EXPECT_EQ(g.TextAt(3, 2), "y");
    input::Key(g.editor(), VK_RIGHT);  // an empty text: the caret is at its end
    EXPECT_EQ(g.area()->GetSelectColumn(), 2);
}

TEST(ZTableXData, EnterMovesRightAndWrapsToTheStartColumn)
{
    struct Case {
        int row, column;
        int toRow, toColumn;
    };
    // From 4,3 Enter goes one column right. From 4,5, the last column, it goes to the next row at
    // the start column 2, not at column 1. From 10,5, the last cell of the grid, there is nowhere
    // to go and the position stays.
    const std::vector<Case> cases = {{4, 3, 4, 4}, {4, 5, 5, 2}, {10, 5, 10, 5}};
    Grid g;
    g.area()->SetRightSusumu(1);
    g.area()->SetEnterStartColumn(2);
    for (const Case& c : cases) {
        g.area()->SetSelectRow(c.row);
        g.area()->SetSelectColumn(c.column);
        // The key goes to the cell area itself: the position was set by the setters, so no click
        // has opened an editor to take it.
        input::Key(g.areaWindow(), VK_RETURN);
        EXPECT_EQ(g.area()->GetSelectRow(), c.toRow) << c.row << "," << c.column;
        EXPECT_EQ(g.area()->GetSelectColumn(), c.toColumn) << c.row << "," << c.column;
    }
}

TEST(ZTableXData, DownBelowTheViewScrollsByAWholeRow)
{
    Grid g;
    g.grid->SetRowHeight(25);
    g.Rebuild(20, [](ZTableXDataRow* row, int r) {
        for (int c = 1; c <= 5; ++c) row->CreateStrElm(0, std::to_string(r).c_str(), 0x8024, 0);
    });
    // Row 10 is the last one that fits the view, so a single Down is enough to force a scroll.
    g.area()->SetSelectRow(10);
    SetFocus(g.areaWindow());
    input::Key(g.areaWindow(), VK_DOWN);
    EXPECT_EQ(g.area()->GetSelectRow(), 11);
    EXPECT_EQ(g.grid->GetRowHeader()->GetDrawStart(), 2) << "row 11 lay below the view";
    // The scrolled distance agrees with the first drawn row: one row of 25 pixels is hidden above
    // row 2.
    EXPECT_EQ(g.grid->GetRowHeader()->GetMinusHeight(), 25);
    // Four presses lead from column 1 to column 5; the fifth must change nothing.
    input::Key(g.areaWindow(), VK_RIGHT);
    input::Key(g.areaWindow(), VK_RIGHT);
    input::Key(g.areaWindow(), VK_RIGHT);
    input::Key(g.areaWindow(), VK_RIGHT);
    input::Key(g.areaWindow(), VK_RIGHT);
    EXPECT_EQ(g.area()->GetSelectColumn(), 5) << "Right on the last column stays";
}

TEST(ZTableXData, TypingStartsTheEditorAfreshOnATextCellOnly)
{
    Grid g;
    // A new grid has 1,1 as its current cell, so the typing below lands here without a click.
    g.TextCell(1, 1)->SetStr("old");
    g.TextCell(1, 2)->SetStr("12");
    g.TextCell(1, 2)->SetNumberOnly(1);
    SetFocus(g.areaWindow());
    input::Char(g.areaWindow(), "5");
    ASSERT_TRUE(g.Editing());
    EXPECT_EQ(WindowText(g.editor()), "5");
    // The cell is emptied as soon as the editor opens, before anything is committed.
    EXPECT_EQ(g.TextAt(1, 1), "") << "the cell's text was emptied for the new one";

    g.area()->SetSelectColumn(2);
    // The current column is already 2 when the focus comes back to the area. What was typed must
    // still go to 1,1, the cell the editor was opened on.
    SetFocus(g.areaWindow());
    input::Char(g.areaWindow(), "5");
    ASSERT_TRUE(g.Editing());
    EXPECT_EQ(WindowText(g.editor()), "12") << "a number-only cell opens with its text and drops the 5";
    EXPECT_EQ(g.TextAt(1, 1), "5") << "leaving the first editor kept what was typed";

    g.TextCell(1, 3)->SetLocked(1);
    g.area()->SetSelectColumn(3);
    SetFocus(g.areaWindow());
    input::Char(g.areaWindow(), "7");
    EXPECT_FALSE(IsWindowVisible(g.editor())) << "a locked cell takes no typing";
}

// Keys that type a control character (Esc, Backspace, Ctrl+C, Ctrl+V), pressed on the
// grid through the message loop, leave the current cell as it is: a text cell keeps its
// text and opens no editor, a check box is not toggled. A lead byte starts the editor.
TEST(ZTableXData, ControlCharactersLeaveTheCurrentCellAlone)
{
    Grid g;
    g.Rebuild(2, [](ZTableXDataRow* row, int) {
        row->CreateStrElm(1, "keep", 0x8024, 0);
        row->CreateCheckElm(1);
        for (int c = 3; c <= 5; ++c) row->CreateStrElm(1, "", 0x8024, 0);
    });
    // With an empty clipboard Ctrl+V has nothing to paste. Text left there by another test would
    // otherwise replace "keep" and hide what the control character itself does.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    auto* check = dynamic_cast<ZTableXDataCheckElement*>(g.Cell(1, 2));
    ASSERT_NE(check, nullptr);
    const struct {
        UINT key;
        unsigned mods;
        const char* what;
    } keys[] = {{VK_ESCAPE, input::None, "Esc"},
                {VK_BACK, input::None, "Backspace"},
                {'C', input::Ctrl, "Ctrl+C"},
                {'V', input::Ctrl, "Ctrl+V"}};
    for (const auto& k : keys) {
        for (int column : {1, 2}) {
            // The position is set again in each round, so that one key's effect on it cannot carry
            // over to the next.
            g.area()->SetSelectRow(1);
            g.area()->SetSelectColumn(column);
            SetFocus(g.areaWindow());
            input::Key(g.areaWindow(), k.key, k.mods);
            // The key's character message is posted, so it has to be handled before the checks
            // mean anything.
            PumpMessages();
            EXPECT_FALSE(IsWindowVisible(g.editor())) << k.what << " opens no editor";
        }
        EXPECT_EQ(g.TextAt(1, 1), "keep") << k.what;
        EXPECT_EQ(check->GetChecked(), 1) << k.what;
    }
    // A double-byte character is one character: it toggles a check box once, and its
    // trail byte does not start the editor again.
    g.area()->SetSelectColumn(2);
    SetFocus(g.areaWindow());
    input::Char(g.areaWindow(), "あ");
    // If each of the two bytes toggled the box, it would go from 1 to 0 and back to 1; a 0 proves
    // a single toggle.
    EXPECT_EQ(check->GetChecked(), 0);
    g.area()->SetSelectColumn(1);
    SetFocus(g.areaWindow());
    input::Char(g.areaWindow(), "ソ");  // its trail byte is a backslash
    ASSERT_TRUE(g.Editing()) << "a Japanese character starts the editor";
    EXPECT_NE(WindowText(g.editor()), "\\") << "the trail byte is no character of its own";
}

TEST(ZTableXData, JapaneseInputStartsTheEditorOnTheCurrentCell)
{
    // Declared before the grid, the scripted input method is in place when the grid's windows are
    // created and is destroyed after them.
    ScriptedIme ime;
    Grid g;
    g.TextCell(1, 1)->SetStr("old");
    g.TextCell(1, 2)->SetIMEon(0);
    // The open state belongs to the area's window, because the area has the focus when the
    // composition starts.
    ime.StateOf(g.areaWindow()).open = TRUE;
    SetFocus(g.areaWindow());
    SendMessageA(g.areaWindow(), WM_IME_STARTCOMPOSITION, 0, 0);
    PumpMessages();
    ASSERT_TRUE(g.Editing()) << "the composition goes on in the editor";
    // Japanese input replaces the old text just as ordinary typing does.
    EXPECT_EQ(g.TextAt(1, 1), "");
    EXPECT_NE(ime.ContextOf(g.editor()), nullptr) << "the editor keeps its input method";

    g.area()->SetSelectColumn(2);
    SetFocus(g.areaWindow());
    SendMessageA(g.areaWindow(), WM_IME_STARTCOMPOSITION, 0, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(g.editor())) << "a cell without Japanese input ignores it";

    // Its editor, opened by a click, has no input method while it has the focus.
    g.Click(1, 2);
    ASSERT_TRUE(g.Editing());
    // No context means that the input method is detached from the editor window. One editor serves
    // the cells in turn, so the context has to come back when the focus leaves, or the next cell
    // would be without Japanese input.
    EXPECT_EQ(ime.ContextOf(g.editor()), nullptr);
    SetFocus(g.areaWindow());
    PumpMessages();
    EXPECT_NE(ime.ContextOf(g.editor()), nullptr) << "given back when it leaves";

    ime.StateOf(g.areaWindow()).open = FALSE;
    // Column 3 does accept Japanese input, so the closed input method is the only thing that can
    // stop the editor here.
    g.area()->SetSelectColumn(3);
    SendMessageA(g.areaWindow(), WM_IME_STARTCOMPOSITION, 0, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindowVisible(g.editor())) << "with the input method closed nothing starts";
}

TEST(ZTableXData, ADragSelectsTheRectangleRowByRow)
{
    Grid g;
    for (int c = 1; c <= 5; ++c) g.Cell(1, c)->SetEditOk(0);  // no editor in the way
    g.Drag(1, 1, 3, 2);
    std::vector<std::string> picked;
    // The list is walked in its own order, so the comparison below also fails when the right cells
    // were picked column by column.
    for (ZTableSelectNumberElement* e = g.area()->GetSelectNumberList()->GetFirstElm(); e; e = e->GetNextElm())
        picked.push_back(std::to_string(e->GetRowNum()) + "," + std::to_string(e->GetColumnNum()));
    EXPECT_EQ(picked, (std::vector<std::string>{"1,1", "1,2", "2,1", "2,2", "3,1", "3,2"}));
    // The cells carry a selected mark besides the list; 3,2 is the last corner of the rectangle
    // and 3,3 lies just outside it.
    EXPECT_TRUE(g.Cell(3, 2)->IsSelect());
    EXPECT_FALSE(g.Cell(3, 3)->IsSelect());
}

TEST(ZTableXData, CopyLeavesPasswordsOutAndPasteLeavesLockedCellsAlone)
{
    Grid g;
    // Row 1 holds x and y, row 2 holds z and a password, and rows 3 and 4 hold an empty cell and
    // "keep". The copy takes rows 1 and 2, and the paste goes to rows 3 and 4.
    g.Rebuild(4, [](ZTableXDataRow* row, int r) {
        row->CreateStrElm(1, r == 1 ? "x" : r == 2 ? "z" : "", 0x8024, 0);
        if (r == 1)
            row->CreateStrElm(1, "y", 0x8024, 0);
        else if (r == 2)
            row->CreatePasswordElm(1, "secret");
        else
            row->CreateStrElm(1, "keep", 0x8024, 0);
        for (int c = 3; c <= 5; ++c) row->CreateStrElm(1, "", 0x8024, 0);
    });
    g.Drag(1, 1, 2, 2);
    input::Key(g.areaWindow(), 'C', input::Ctrl);
    // The password leaves an empty field behind its tab, so a later paste still finds the columns
    // in line. The last row ends with CR LF as well.
    EXPECT_EQ(Clipboard(), "x\ty\r\nz\t\r\n") << "the password never reaches the clipboard";
    // Windows keeps no data of a clipboard emptied without an owner (Wine does).
    EXPECT_EQ(GetClipboardOwner(), g.areaWindow()) << "the copy belongs to the cell area";

    g.TextCell(4, 2)->SetLocked(1);
    // Pasted from row 3 on, the third line would need a row 5, which this grid of four rows does
    // not have.
    SetClipboard("a\tb\r\nc\td\r\ne\tf");
    // The current cell is the top left corner of the paste; the rectangle selected for the copy
    // has two other rows.
    g.area()->SetSelectRow(3);
    g.area()->SetSelectColumn(1);
    SetFocus(g.areaWindow());
    input::Key(g.areaWindow(), 'V', input::Ctrl);
    EXPECT_EQ(g.TextAt(3, 1), "a");
    EXPECT_EQ(g.TextAt(3, 2), "b");
    EXPECT_EQ(g.TextAt(4, 1), "c");
    EXPECT_EQ(g.TextAt(4, 2), "keep") << "a locked cell keeps its value";
}

TEST(ZTableXData, PasteTakesTheLastLineWithoutCrLfAndKeepsSingleBytesOnlyWhereAsked)
{
    Grid g;
    g.TextCell(1, 3)->SetIMEon(0);
    // The text starts at the current cell 1,1. Tabs go right and CR LF goes back to the first
    // pasted column, one row down.
    g.area()->SetClipDataToDataList(const_cast<char*>("a\tb\r\nc\td\r\ne"));
    EXPECT_EQ(g.TextAt(1, 1), "a");
    EXPECT_EQ(g.TextAt(1, 2), "b");
    EXPECT_EQ(g.TextAt(2, 1), "c");
    EXPECT_EQ(g.TextAt(2, 2), "d");
    EXPECT_EQ(g.TextAt(3, 1), "e") << "the last line without CR LF is pasted too";

    g.area()->SetSelectColumn(3);
    // The kanji takes two bytes and both must go. A filter that looked at bytes one by one could
    // keep the trail byte, which may fall in the range of single-byte characters.
    g.area()->SetClipDataToDataList(const_cast<char*>("\xB1漢A"));
    // The literal is in two parts because A is a hexadecimal digit and would otherwise be read as
    // part of the escape.
    EXPECT_EQ(g.TextAt(1, 3), "\xB1" "A") << "a cell without Japanese keeps the single-byte characters";

    g.area()->SetSelectColumn(5);
    // The paste starts in the last column, so q and r have no cell; they must not wrap into the
    // next row.
    g.area()->SetClipDataToDataList(const_cast<char*>("p\tq\tr"));
    EXPECT_EQ(g.TextAt(1, 5), "p") << "fields past the last column are dropped";
}

TEST(ZTableXData, DeleteClearsTheSelectedCellsButNotLockedOnes)
{
    Grid g;
    for (int c = 1; c <= 2; ++c)
        for (int r = 1; r <= 2; ++r) g.TextCell(r, c)->SetStr("v");
    g.TextCell(2, 2)->SetLocked(1);
    g.Drag(1, 1, 2, 2);
    input::Key(g.areaWindow(), VK_DELETE);
    EXPECT_EQ(g.TextAt(1, 1), "");
    EXPECT_EQ(g.TextAt(2, 1), "");
    EXPECT_EQ(g.TextAt(2, 2), "v");
}

TEST(ZTableXData, DroppedFilesGoDownTheColumnAfterItsLastFilledCell)
{
    Grid g;
    // Rows 1 to 9 are filled, so the drop starts at row 10, the last one, and the second and third
    // paths find no row.
    for (int r = 1; r <= 9; ++r) g.TextCell(r, 1)->SetStr(Numbered("C:\\f", r).c_str());
    // The limit counts bytes: "C:\\a" takes 4 and the kanji after it 2 more. A cut at 5 would keep
    // half of the kanji, so the text ends at 4.
    g.TextCell(10, 1)->SetMaxMojisu(5);
    SendMessageA(g.areaWindow(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({"C:\\a表x", "C:\\b", "C:\\c"})), 0);
    EXPECT_EQ(g.TextAt(10, 1), "C:\\a") << "only the first path fits; cut before the split 表";
    EXPECT_EQ(g.TextAt(9, 1), "C:\\f9");

    Shown<Recorder> listener;
    listener.Show(g.host, 7);
    g.grid->SetListener(listener.hwnd());
    // The handle is kept this time, because the listener only records the message and the test has
    // to free the drop itself.
    HDROP drop = DropOf({"C:\\d"});
    SendMessageA(g.areaWindow(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].msg, static_cast<UINT>(WM_DROPFILES)) << "a listener takes the drop";
    DragFinish(drop);
}

TEST(ZTableXData, TheContextMenuFillsAColumnAndAsksTheListenerForRows)
{
    Grid g;
    // Only row 2 is checked, so filling from it shows in every unlocked row it reaches.
    g.Rebuild(6, [](ZTableXDataRow* row, int r) {
        row->CreateCheckElm(r == 2 ? 1 : 0);
        row->CreateStrElm(1, "t", 0x8024, 0);
        for (int c = 3; c <= 5; ++c) row->CreateStrElm(1, "", 0x8024, 0);
    });
    g.Cell(5, 1)->SetLocked(1);
    {
        // Each block has its own recorder, so the recorded menus count from zero and no answer is
        // left over for the next block.
        MenuRecorder menus;
        g.area()->SetSounyuOk(1);
        POINT p = g.Centre(2, 1);
        input::RightClick(g.areaWindow(), p.x, p.y);
        ASSERT_EQ(menus.menus.size(), 1u);
        EXPECT_EQ(menus.Texts(0), (std::vector<std::string>{"以下同値", "以上同値", "行挿入", "行削除"}));
        // SetSounyuOk has enabled the row commands only; the two fill commands stay grey until
        // SetDouchiOk is called.
        EXPECT_TRUE(menus.Greyed(0, ZTABLEX_SAME_BELOW));
        EXPECT_FALSE(menus.Greyed(0, ZTABLEX_INSERT_ROW));
    }
    {
        MenuRecorder menus;
        // The recorder answers the menu with this command, as if the user had chosen it.
        menus.answer = ZTABLEX_INSERT_ROW;
        POINT p = g.Centre(2, 1);
        input::RightClick(g.areaWindow(), p.x, p.y);
        EXPECT_EQ(g.area()->GetChanged(), 0) << "without a listener the request goes nowhere";
    }
    auto checked = [&](int r) { return static_cast<ZTableXDataCheckElement*>(g.Cell(r, 1))->GetChecked(); };
    {
        MenuRecorder menus;
        menus.answer = ZTABLEX_SAME_BELOW;
        g.area()->SetDouchiOk(1);
        POINT p = g.Centre(2, 1);
        input::RightClick(g.areaWindow(), p.x, p.y);
        // The fill runs downwards from row 2, so row 1 above it keeps its 0.
        EXPECT_EQ(checked(1), 0);
        EXPECT_EQ(checked(3), 1);
        EXPECT_EQ(checked(4), 1);
        EXPECT_EQ(checked(5), 0) << "a locked cell is not filled";
        // The locked row 5 is skipped but does not end the fill, which goes on to row 6.
        EXPECT_EQ(checked(6), 1);
        menus.answer = ZTABLEX_SAME_BELOW;
        p = g.Centre(1, 2);
        g.TextCell(1, 2)->SetStr("source");
        input::RightClick(g.areaWindow(), p.x, p.y);
        EXPECT_EQ(g.TextAt(2, 2), "t") << "from a text cell nothing changes";
    }
    Shown<Recorder> listener;
    listener.Show(g.host, 7);
    g.grid->SetListener(listener.hwnd());
    {
        MenuRecorder menus;
        menus.answer = ZTABLEX_INSERT_ROW;
        POINT p = g.Centre(3, 2);
        input::RightClick(g.areaWindow(), p.x, p.y);
    }
    // The grid passes the request on as a command. The change mark, still 0 without a listener, is
    // set now that there is one to receive it.
    EXPECT_EQ(listener->Commands(), std::vector<int>{ZTABLEX_INSERT_ROW});
    EXPECT_EQ(g.area()->GetChanged(), 1);
}

TEST(ZTableXData, TheDropDownListAndTheMonthPopUpSetTheirCells)
{
    Grid g;
    g.Rebuild(3, [](ZTableXDataRow* row, int) {
        row->CreateComboElm("デフォルト1", 0x8024);
        row->CreateCarenderElm("2024-03-05", 0x8024);
        for (int c = 3; c <= 5; ++c) row->CreateStrElm(1, "", 0x8024, 0);
    });
    // The area has one list for its combo cells, so the same pointer serves the cell in row 2 and
    // later the one in row 1.
    ZComboPopup* list = g.area()->GetComboBox();
    g.Click(2, 1);
    // The keys below are sent to the list, so the test waits until it has the focus and not just
    // until it can be seen.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(list->GetHWND()) && GetFocus() == list->GetHWND(); }));
    SaveGallery("ZTableControlX-list", {g.grid.hwnd(), list->GetHWND()});
    // The list opens on the cell's own item, so two steps down lead from the first item to the
    // third.
    input::Key(list->GetHWND(), VK_DOWN);
    input::Key(list->GetHWND(), VK_DOWN);
    input::Key(list->GetHWND(), VK_RETURN);
    EXPECT_EQ(g.TextAt(2, 1), "デフォルト3");
    EXPECT_FALSE(IsWindowVisible(list->GetHWND()));

    ZCarenderPopup* month = g.area()->GetCarenderPop();
    g.Click(3, 2);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(month->GetHWND()); }));
    // Year and month are joined into one number: 2024 * 100 + 3 = 202403.
    EXPECT_EQ(month->GetDays()->GetYear() * 100 + month->GetDays()->GetMonth(), 202403) << "the cell's month";
    // The pop-up can be visible before it has its full height. The day is clicked by its position,
    // so the test waits for the final size.
    ASSERT_TRUE(PumpUntil([&] {
        RECT r;
        GetWindowRect(month->GetHWND(), &r);
        return r.bottom - r.top == month->GetPopHeight();
    }));
    SaveGallery("ZTableControlX-month", {g.grid.hwnd(), month->GetHWND()});
    ZCarenderDay* days = month->GetCarenderDay();
    DayRowList* weeks = days->GetDayRowList();
    for (int r = 1; r <= weeks->GetCount(); ++r)
        for (int c = 1; c <= 7; ++c) {
            DayElement* cell = weeks->GetDayElement(r, c);
            if (cell->GetMonthValue() != 1 || cell->GetDay() != 20) continue;
            // The click goes to the middle of the day's cell: c - 1 whole columns plus half a
            // column, and likewise for the rows. Positions count from 1, hence the subtraction.
            const int x = (c - 1) * days->GetColumnWidth() + days->GetColumnWidth() / 2;
            const int y = (r - 1) * days->GetRowHeight() + days->GetRowHeight() / 2;
            // The pointer comes to the day before the press, as it would with a real mouse.
            PostMessageA(days->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
            input::Click(days->GetHWND(), x, y);
        }
    PumpMessages();
    EXPECT_EQ(g.TextAt(3, 2), "2024-03-20");
    EXPECT_FALSE(IsWindowVisible(month->GetHWND()));

    // Rows deleted under an open list: the list closes and lets go of the cell's items.
    g.Click(1, 1);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(list->GetHWND()); }));
    // This deletes the row whose cell the open list is showing. The list must drop its pointer to
    // that cell's items, or it would refer to strings that went with the row.
    g.grid->DeleteRow(1);
    EXPECT_FALSE(IsWindowVisible(list->GetHWND()));
    EXPECT_EQ(list->GetStringList(), nullptr);
}
