// The two table areas that copy and paste themselves, on a real canvas panel and the real
// clipboard: their keys wrap at the row ends (Enter down, or right in the enter-right
// area), Ctrl+C puts the selection as tab-separated text and Ctrl+V writes such text into
// the grid from the selection's top-left cell.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TableGrid.h"
#include "ZEditInCanpus.h"
#include "ZPanelEditElement.h"

using namespace tabletest;

namespace {
// Pointers to panel member functions, so that one test body can build its grid with either area.
Grid::Factory Copying = &ZCanpusPanelX::CreateZTableAndCanpasCPXArea;
Grid::Factory EnterRight = &ZCanpusPanelX::CreateZTableAndCanpasCPEnterRightXArea;

// A key the area hears: from its own window, or passed on by the cell's editor.
void KeyToArea(Grid& g, UINT vk, unsigned mods = input::None) { input::Key(g.areaWindow(), vk, mods); }

// What the area answers to Ctrl+C, sent as the focused window's key press.
LRESULT CtrlC(Grid& g)
{
    // The area's answer is the return value of the message, so the key is sent directly. The high
    // bit, 0x80, marks Ctrl as held in this thread's key state while the message is handled.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] |= 0x80;
    SetKeyboardState(keys);
    LRESULT r = SendMessageA(g.areaWindow(), WM_KEYDOWN, 'C', 1);
    // Clears just the held bit. The low bit, the toggle state, stays as it was, and later keys do
    // not arrive as Ctrl shortcuts.
    keys[VK_CONTROL] &= 0x7F;
    SetKeyboardState(keys);
    return r;
}

std::string ClipboardText()
{
    std::string text;
    // "<closed>" tells a clipboard that could not be opened from one that holds no text, which
    // gives an empty string.
    if (!OpenClipboard(nullptr)) return "<closed>";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (auto* at = static_cast<const char*>(GlobalLock(data))) {
            // The text is copied while the memory is locked. The handle belongs to the clipboard,
            // so it is unlocked but not freed.
            text = at;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(HWND owner, const std::string& text)
{
    // A failed ASSERT leaves this helper, not the calling test. It also requires the function to
    // return void.
    ASSERT_TRUE(OpenClipboard(owner));
    // Emptying comes before SetClipboardData: it drops the old formats and makes the window that
    // opened the clipboard its owner.
    EmptyClipboard();
    // CF_TEXT ends at a NUL, hence the extra byte. The clipboard needs movable memory, and once
    // SetClipboardData succeeds the block belongs to the system and must not be freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

// `n` double-byte characters "あ".
std::string Wide(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += "あ";
    return s;
}

// Whether `s` is a run of whole "あ" characters.
bool WholeCharacters(const std::string& s)
{
    // A character cut in half leaves an odd length, so 259 bytes fail at once, while 258 bytes are
    // compared with Wide(129).
    return s.size() % 2 == 0 && s == Wide(static_cast<int>(s.size() / 2));
}

// References here are one capital letter and one digit: "D2" gives row 1 and column 3.
int RowOf(const char* ref) { return ref[1] - '1'; }
int ColumnOf(const char* ref) { return ref[0] - 'A'; }
}  // namespace

TEST(ZTableAndCanpasCPXArea, TheFactoriesInstallTheCopyingAreas)
{
    struct Case {
        Grid::Factory factory;
        const char* className;
        int enterKey;
    };
    for (const Case& c : std::vector<Case>{{Copying, "ZTableAndCanpasCPXArea", VK_DOWN},
                                           {EnterRight, "ZTableAndCanpasCPEnterRightXArea", VK_RIGHT}}) {
        Grid g(c.factory, false);
        ASSERT_NE(g.table, nullptr) << c.className;
        char name[64] = "";
        GetClassNameA(g.areaWindow(), name, sizeof name);
        EXPECT_STREQ(name, c.className);
        EXPECT_EQ(g.table->GetZEdit()->GetSusumuIchi(), c.enterKey) << c.className;
        EXPECT_EQ(g.table->GetZHankakuEdit()->GetSusumuIchi(), c.enterKey);
        EXPECT_EQ(g.table->GetZNumberEdit()->GetSusumuIchi(), c.enterKey);
        EXPECT_EQ(g.table->GeZRichEdit()->GetEdit()->GetSusumuIchi(), c.enterKey) << "the cells' own editor too";
    }
}

TEST(ZTableAndCanpasCPXArea, KeysWrapAtTheRowEnds)
{
    struct Case {
        Grid::Factory factory;
        const char* from;
        UINT vk;
        const char* to;
    };
    // Right and Tab go from the end of a row to the start of the next, and Left goes back the same
    // way. At A1 and in the top row the focus stays. The enter-right area changes Enter, while
    // Down still moves down in it.
    const std::vector<Case> cases = {
        {Copying, "A1", VK_RIGHT, "B1"},   {Copying, "D1", VK_RIGHT, "A2"},  {Copying, "D1", VK_TAB, "A2"},
        {Copying, "A2", VK_LEFT, "D1"},    {Copying, "A1", VK_LEFT, "A1"},
        {Copying, "B1", VK_RETURN, "B2"},  {Copying, "B2", VK_UP, "B1"},     {Copying, "B1", VK_UP, "B1"},
        {EnterRight, "A1", VK_RETURN, "B1"}, {EnterRight, "D1", VK_RETURN, "A2"}, {EnterRight, "A1", VK_DOWN, "A2"},
    };
    for (Grid::Factory factory : {Copying, EnterRight}) {
        Grid g(factory, false);
        for (const Case& c : cases) {
            if (c.factory != factory) continue;
            // A walk goes on from where the last one ended; elsewhere the user clicks first.
            if (g.Focused() != c.from) g.PressCell(RowOf(c.from), ColumnOf(c.from));
            // Checked before the key is sent, so a click that missed its cell is not reported as a
            // wrong walk.
            ASSERT_EQ(g.Focused(), c.from);
            KeyToArea(g, c.vk);
            EXPECT_EQ(g.Focused(), c.to) << c.from << " key " << c.vk;
        }
    }
}

TEST(ZTableAndCanpasCPXArea, DownBelowTheViewScrollsAndMovesAtOnceAndTheLastRowDoesNotWrap)
{
    Grid g(Copying, false);
    // Row index 4 is A5. The next row lies below the view, so this one Down has to scroll and move
    // the focus together.
    g.PressCell(4, 0);
    KeyToArea(g, VK_DOWN);
    EXPECT_EQ(g.Focused(), "A6");
    EXPECT_GT(g.panel->GetDrawTop(), 1);
    for (int i = 0; i < 3; ++i) KeyToArea(g, VK_RIGHT);
    EXPECT_EQ(g.Focused(), "D6");
    KeyToArea(g, VK_RIGHT);
    EXPECT_EQ(g.Focused(), "D6") << "no row to wrap to after the last";
}

TEST(ZTableAndCanpasCPXArea, EnterInACellsEditorMovesRightInTheEnterRightArea)
{
    Grid g(EnterRight, false);
    POINT a1 = Grid::Centre(0, 0);
    g.DoublePress(a1.x, a1.y);
    HWND rich = g.table->GeZRichEdit()->GetEdit()->GetHWND();
    ASSERT_EQ(GetFocus(), rich);
    input::Char(rich, "7");
    // Enter goes to the cell's editor, not to the area's window. The editor must write "7" back to
    // A1 and the focus must move on to B1.
    input::Key(rich, VK_RETURN);
    EXPECT_EQ(g.Focused(), "B1");
    EXPECT_STREQ(g.cells[0][0]->PeekCaption(), "7");
}

TEST(ZTableAndCanpasCPXArea, CopyPutsTheSelectionAsTabSeparatedTextButNoPassword)
{
    Grid g(Copying, false);
    const char* texts[2][2] = {{"a", "b"}, {"c", "d"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) g.cells[r][c]->SetCaption(texts[r][c]);
    g.Select({g.cells[0][0], g.cells[0][1], g.cells[1][0], g.cells[1][1]});
    KeyToArea(g, 'C', input::Ctrl);
    EXPECT_EQ(ClipboardText(), "a\tb\r\nc\td\r\n");
    EXPECT_EQ(g.Commands(), "") << "the area copies by itself";

    // Not shown yet, so it does not carry its class name: it is known by its type.
    ZPanelPassEditElement* password = g.panel->CreateZPanelPassEditElement(Text(""), 362, 62, 30, 38);
    password->SetCaption("secret");
    g.Select({password});
    KeyToArea(g, 'C', input::Ctrl);
    // The first four cells are still selected. The password box lies at canvas (362, 62), just
    // right of column D in row 2, so it adds a field to the second line: its tab is there, its
    // text is not.
    EXPECT_EQ(ClipboardText(), "a\tb\r\nc\td\t\r\n") << "a password never reaches the clipboard";
}

TEST(ZTableAndCanpasCPXArea, ACopyThatReachesNoClipboardAnswersFailure)
{
    Grid g(Copying, false);
    g.cells[0][0]->SetCaption("a");
    g.Select({g.cells[0][0]});
    EXPECT_EQ(CtrlC(g), 1);
    ASSERT_TRUE(OpenClipboard(g.host.hwnd())) << "another window holds the clipboard";
    // While the host window keeps the clipboard open, the area cannot open it and answers 0, where
    // the same key answered 1 before.
    EXPECT_EQ(CtrlC(g), 0);
    // The clipboard is shared by the whole desktop, so it has to be released for the tests that
    // follow.
    CloseClipboard();
}

TEST(ZTableAndCanpasCPXArea, CopiedTextsAreCutBetweenWholeCharacters)
{
    Grid g(Copying, false);
    g.cells[0][0]->SetCaption(Wide(150).c_str());  // 300 bytes
    g.Select({g.cells[0][0]});
    KeyToArea(g, 'C', input::Ctrl);
    std::string text = ClipboardText();
    // Guards the substr calls below: with fewer than two characters the subtraction would wrap
    // round to a huge position.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::string cell = text.substr(0, text.size() - 2);
    EXPECT_LE(cell.size(), 259u);
    // A cut at 259 bytes would split the 130th character, so 129 characters, 258 bytes, remain.
    // The lower bound catches a cut that drops more than it has to.
    EXPECT_GE(cell.size(), 258u);
    EXPECT_TRUE(WholeCharacters(cell));
}

TEST(ZTableAndCanpasCPXArea, PasteFillsTheGridButNeverADisabledOrHiddenCell)
{
    Grid g(Copying);  // B2:C3 merged: B3 is hidden under B2
    // A mark in the whole grid makes an untouched cell recognisable: it still reads "-" after the
    // paste.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) g.cells[r][c]->SetCaption("-");
    g.cells[0][1]->isEnable(0);
    g.PressCell(0, 0);
    g.Select({g.cells[0][0]});
    // Three lines of two fields, pasted from A1 down to B3. The 2 falls on the disabled B1 and the
    // 6 on the hidden B3. Both are dropped, not shifted to the next cell, so 3 still lands in A2.
    SetClipboardText(g.host.hwnd(), "1\t2\r\n3\t4\r\n5\t6");
    KeyToArea(g, 'V', input::Ctrl);
    EXPECT_STREQ(g.cells[0][0]->PeekCaption(), "1");
    EXPECT_STREQ(g.cells[0][1]->PeekCaption(), "-") << "disabled";
    EXPECT_STREQ(g.cells[1][0]->PeekCaption(), "3");
    EXPECT_STREQ(g.cells[1][1]->PeekCaption(), "4") << "the key of the merge";
    EXPECT_STREQ(g.cells[2][0]->PeekCaption(), "5") << "the last line has no CR LF and is pasted all the same";
    EXPECT_STREQ(g.cells[2][1]->PeekCaption(), "-") << "hidden in the merge";
    EXPECT_EQ(g.table->GetFocusWrapElement(), nullptr) << "a paste clears the focus mark";
    EXPECT_EQ(GetFocus(), g.areaWindow());
}

TEST(ZTableAndCanpasCPXArea, PastedFieldsAreCutBetweenWholeCharacters)
{
    Grid g(Copying, false);
    g.Select({g.cells[0][0]});
    // The single-byte "x" shifts the character borders to odd offsets: 1 + 129 * 2 = 259 bytes fit
    // exactly, and a cut at 258 would split a character. Together with the copy test this covers
    // both parities.
    SetClipboardText(g.host.hwnd(), "x" + Wide(150) + "\tz\r\n");
    KeyToArea(g, 'V', input::Ctrl);
    std::string cell = g.cells[0][0]->PeekCaption();
    EXPECT_LE(cell.size(), 259u);
    EXPECT_GE(cell.size(), 258u);
    EXPECT_TRUE(WholeCharacters(cell.substr(1)));
    // The tab after the overlong field still counts as a separator, so cutting the first field
    // does not disturb the next one.
    EXPECT_STREQ(g.cells[0][1]->PeekCaption(), "z");
}
