// The search fields on a real canvas panel: where a press starts editing and where it
// searches, the rows a choice writes, the pop-up's size and anchor, the context menu,
// and the two pictures.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "NestedLoops.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZControl.h"
#include "ZEditInCanpus.h"
#include "ZPanelSearchEditElement.h"
#include "ZStringList.h"
#include "core/ControlWindow.h"

namespace {
// The constructors and factories take char*, so literals are cast; the memory behind the result
// must not be written to.
char* Text(const char* s) { return const_cast<char*>(s); }

// A canvas panel as a page would be: records the commands its fields send it.
class Panel : public ZCanpusPanelX {
public:
    Panel() : ZCanpusPanelX(Text("canvas"), 0, 0, 400, 200, nullptr) {}
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        // The command is only noted on the way: the base class still handles it, so the panel
        // behaves as it would without the recording.
        return ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    }
    int Count(int id) const
    {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (int c : commands) n += c == id;
        return n;
    }
    std::vector<int> commands;
};

// The listener control: counts the 32916 notices.
class Listener : public ZControl {
public:
    Listener() : ZControl(Text("listener"), 0, 0, 10, 10) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "ztest_search_listener", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM w, LPARAM) override
    {
        // Commands with another id are accepted but not counted, and nothing is passed on to the
        // base class.
        changed += LOWORD(w) == ZELEMENT_VALUE_CHANGED;
        return 0;
    }
    int changed = 0;
};

// A panel with one field of each kind, 200 x 24: the flat one at client (10, 10), the
// framed one at client (10, 60).
struct Fields {
    // The host comes first and is therefore destroyed last, after the panel and the listener shown
    // in it.
    TestHost host{500, 300};
    Shown<Panel> panel;
    Shown<Listener> listener;
    ZPanelSearchEditElement* flat;
    ZPanelSearchEditRectElement* framed;

    Fields()
    {
        // Positions given to the factories count from 1, so 11 lands on client pixel 10.
        flat = panel->CreateZPanelSearchEditElement(Text(""), 11, 11, 200, 24);
        framed = panel->CreateZPanelSearchEditRectElement(Text(""), 11, 61, 200, 24);
        panel.Show(host, 50);
        listener.Show(host, 51);
        // A page binds its elements to the drawing area once it exists.
        flat->Show(areaWindow(), 1);
        framed->Show(areaWindow(), 2);
        // The two receivers are kept apart: value changes are counted in the listener, search
        // commands in the panel.
        flat->SetListener(listener.get());
        framed->SetListener(listener.get());
    }
    ZCanpusPanelXArea* area() { return panel->GetCanpusPanelArea(); }
    HWND areaWindow() { return area()->GetHWND(); }
    ZComboPopup* pop() { return area()->GetComboPop(); }
    ZEditInCanpus* edit() { return area()->GetZEdit(); }
    // A user's press at client (x, y) of the area; the fields read the pointer itself.
    void Press(int x, int y)
    {
        input::Hover(areaWindow(), x, y);
        // The pointer must already be at the spot when the click arrives, or the field would judge
        // the press by an old position.
        input::MovePointer(areaWindow(), x, y);
        input::Click(areaWindow(), x, y);
    }
    // Enter in the pop-up once it has drawn `row` highlighted (the selection text of an
    // earlier opening stays until then): that row is chosen.
    void ChooseFirstRow(const std::string& row)
    {
        // A failed ASSERT leaves just this helper, not the calling test; the checks after the call
        // still run, with no row chosen.
        ASSERT_TRUE(PumpUntil([&] { return row == pop()->GetSelectStr(); }));
        SendMessageA(pop()->GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
        // SendMessageA returns once the pop-up has handled the key; pumping then delivers whatever
        // the choice has posted.
        PumpMessages();
    }
    int EditHeight()
    {
        // The edit is closed by shrinking it, so the tests read its height: 0 means it is not in
        // use.
        RECT r{};
        GetWindowRect(edit()->GetHWND(), &r);
        return r.bottom - r.top;
    }
    int PopHeight()
    {
        RECT r{};
        GetWindowRect(pop()->GetHWND(), &r);
        return r.bottom - r.top;
    }
};

// Opens the field's context menu and tells whether its clear item is greyed: 1 greyed, 0 usable,
// -1 if no menu was seen. An open menu runs its own message loop inside OnRButtonUp, so the probe
// is queued beforehand and runs from within that loop.
int ClearItemGreyedInMenu(ZPanelControlElement* field, HWND owner)
{
    int greyed = -1;
    RunSoon([&] {
        HWND menuWindow = FindWindowA("#32768", nullptr);
        // The menu window is asked for its menu handle, as the menu is built by the field and
        // cannot be reached from here otherwise.
        HMENU menu = menuWindow ? reinterpret_cast<HMENU>(SendMessageA(menuWindow, 0x01E1, 0, 0))
                                : nullptr;  // MN_GETHMENU
        if (menu) greyed = (GetMenuState(menu, ZSEARCHEDIT_CLEAR, MF_BYCOMMAND) & MF_GRAYED) ? 1 : 0;
        // Called even if no menu was found: it ends the menu loop, and without it OnRButtonUp
        // would not return.
        EndMenu();
    }, 100);
    field->OnRButtonUp(owner, 0, 0);
    PumpMessages();
    return greyed;
}
}  // namespace

TEST(ZPanelSearchEditElement, AChosenRowGivesItsTextUpToTheFirstBlank)
{
    std::string longKey(300, 'k');
    // A row without a blank yields an empty key, not the whole row, and so does a leading blank.
    // The output holds 255 bytes and a terminator: after 254 bytes a two-byte character would need
    // 256, so it is dropped whole instead of being cut in half.
    struct {
        std::string row, key;
    } cases[] = {
        {"7203 トヨタ自動車", "7203"},
        {"デフォルト1", ""},
        {"", ""},
        {" lead", ""},
        {"表 示", "表"},  // a trail byte 0x5C before the blank
        {longKey + " x", std::string(255, 'k')},
        {std::string(254, 'k') + "表 x", std::string(254, 'k')},  // 表 would end past 255 bytes
    };
    for (const auto& c : cases) {
        // The old content makes sure that an empty key is really written and not just left over.
        char out[256] = "junk";
        SearchEditKeyOf(c.row.c_str(), out, sizeof out);
        EXPECT_EQ(std::string(out), c.key) << c.row;
    }
}

TEST(ZPanelSearchEditElement, TheFactoriesLendTheSharedPopupAndEdit)
{
    Fields f;
    EXPECT_EQ(f.flat->GetPopUp(), f.pop());
    EXPECT_EQ(f.flat->GetZEdit(), f.edit());
    // The same pop-up serves both fields, so at a given time it can work for only one of them; its
    // listener element tells which.
    EXPECT_EQ(f.framed->GetPopUp(), f.pop());
    EXPECT_NE(f.pop()->GetHWND(), nullptr);
    EXPECT_NE(f.edit()->GetHWND(), nullptr);
    EXPECT_EQ(f.area()->GetMouseCheckList()->GetControlWrapElement(f.flat), f.flat->GetMouseOnWrapelm());
    EXPECT_STREQ(f.flat->GetMyClassName(), "ZPanelSearchEditElement");
    EXPECT_STREQ(f.framed->GetMyClassName(), "ZPanelSearchEditRectElement");
    EXPECT_EQ(f.flat->GetStringList()->GetElmCount(), 6);
}

TEST(ZPanelSearchEditElement, APressLeftOfTheIconEditsAndOnTheIconSearches)
{
    Fields f;
    // The field starts at client 10, and its text and icon parts meet between offsets 169 and 171.
    // The two presses probe either side of that split.
    f.Press(10 + 171, 20);
    EXPECT_EQ(f.panel->Count(ZSEARCHEDIT_SEARCH), 1) << "the icon part is the search button";
    EXPECT_EQ(f.flat->isFocus(), 0);

    f.Press(10 + 169, 20);
    EXPECT_EQ(f.panel->Count(ZSEARCHEDIT_SEARCH), 1);
    EXPECT_EQ(f.flat->isFocus(), 1);
    EXPECT_EQ(GetFocus(), f.edit()->GetHWND()) << "the keyboard stays in the edit";
    // Two pixels less than the field's own height of 24.
    EXPECT_EQ(f.EditHeight(), 22);
    EXPECT_EQ(f.edit()->GetListenerElm(), f.flat);
    EXPECT_EQ(f.pop()->GetListenerElm(), f.flat);
    EXPECT_EQ(f.flat->GetComboPopMaxHeight(), 100) << "editing rolls to the full height";
    // The pop-up rolls open step by step, so its final height is waited for and not read at once.
    EXPECT_TRUE(PumpUntil([&] { return f.PopHeight() == 100; }));
    EXPECT_TRUE(SaveGallery("ZPanelSearchEditElement_editing",
                            std::vector<HWND>{f.host.hwnd(), f.pop()->GetHWND()}));
}

TEST(ZPanelSearchEditElement, ATypedTextIsKeptAndReportedWhenEditingEnds)
{
    Fields f;
    f.Press(50, 20);
    ASSERT_EQ(GetFocus(), f.edit()->GetHWND());
    SetWindowTextA(f.edit()->GetHWND(), "7203");
    // Taking the focus from the edit is what ends editing: the text goes into the caption, the
    // change is reported, and the edit and the pop-up close.
    SetFocus(f.areaWindow());
    PumpMessages();
    EXPECT_STREQ(f.flat->PeekCaption(), "7203");
    EXPECT_EQ(f.listener->changed, 1);
    EXPECT_EQ(f.EditHeight(), 0);
    EXPECT_EQ(f.edit()->GetListenerElm(), nullptr);
    EXPECT_EQ(f.PopHeight(), 0);
}

TEST(ZPanelSearchEditElement, TheFlatFieldTakesTheKeyOfAChosenRowAndSearches)
{
    Fields f;
    ZStringList rows;
    rows.CreateStringElm("7203 トヨタ自動車");
    f.flat->SetSansyoStringList(&rows);
    f.Press(50, 20);
    f.ChooseFirstRow("7203 トヨタ自動車");
    EXPECT_STREQ(f.flat->PeekCaption(), "7203");
    // No press fell on the icon here; choosing a row starts the search by itself.
    EXPECT_EQ(f.panel->Count(ZSEARCHEDIT_SEARCH), 1);
    EXPECT_EQ(f.listener->changed, 1);
    EXPECT_EQ(f.EditHeight(), 0);
    EXPECT_EQ(f.PopHeight(), 0);

    // Without a list of its own the field falls back to its default rows, the first of which is
    // デフォルト1.
    f.flat->SetSansyoStringList(nullptr);
    f.Press(50, 20);
    f.ChooseFirstRow("デフォルト1");
    EXPECT_STREQ(f.flat->PeekCaption(), "") << "デフォルト1 has no blank";
    EXPECT_EQ(f.panel->Count(ZSEARCHEDIT_SEARCH), 2);
    // Going from 7203 to an empty caption counts as a change as well.
    EXPECT_EQ(f.listener->changed, 2);
}

TEST(ZPanelSearchEditElement, TheFramedFieldDropsDownOnItsIconAndTakesTheWholeRow)
{
    Fields f;
    ZStringList rows;
    rows.CreateStringElm("7203 トヨタ自動車");
    rows.CreateStringElm("b");
    rows.CreateStringElm("c");
    f.framed->SetSansyoStringList(&rows);
    f.Press(10 + 171, 70);
    EXPECT_EQ(f.framed->GetComboPopMaxHeight(), 60) << "three rows of 20";
    EXPECT_EQ(GetFocus(), f.pop()->GetHWND()) << "the drop-down holds the keyboard";
    // The framed field starts at client 60 and is 24 high, so its lower edge is at 84. The pop-up
    // is placed in screen coordinates, hence the conversion.
    POINT bottom{10, 84};
    ClientToScreen(f.areaWindow(), &bottom);
    EXPECT_EQ(f.framed->GetComboPoint().y, bottom.y) << "it hangs at the bottom edge";
    f.ChooseFirstRow("7203 トヨタ自動車");
    EXPECT_STREQ(f.framed->PeekCaption(), "7203 トヨタ自動車");
    // Unlike the flat field, this one takes the row as its value and starts no search.
    EXPECT_EQ(f.panel->Count(ZSEARCHEDIT_SEARCH), 0);
    EXPECT_EQ(f.listener->changed, 1);
    EXPECT_EQ(f.PopHeight(), 0);

    // Pressing the text part after a finished choice shows that the drop-down has left nothing
    // behind that would keep the field from editing.
    f.Press(50, 70);
    EXPECT_EQ(f.framed->isFocus(), 1) << "the text part edits";
    EXPECT_EQ(GetFocus(), f.edit()->GetHWND());
}

TEST(ZPanelSearchEditElement, EnterOpensTheFlatFieldsDropDownSizedByItsRows)
{
    Fields f;
    ZStringList rows;
    for (const char* r : {"a", "b", "c"}) rows.CreateStringElm(r);
    f.flat->SetSansyoStringList(&rows);
    f.Press(50, 20);
    // The three rows would need 60, yet editing does not go by them; the same field changes to 60
    // when Enter opens it as a drop-down.
    EXPECT_EQ(f.flat->GetComboPopMaxHeight(), 100) << "editing: the pop-up height";
    f.flat->OnKeyDown(f.areaWindow(), VK_RETURN, 0);
    EXPECT_EQ(f.flat->GetComboPopMaxHeight(), 60) << "drop-down: the rows";
    EXPECT_EQ(f.EditHeight(), 0) << "the edit ends first";
    EXPECT_EQ(GetFocus(), f.pop()->GetHWND());
    // When the edit loses the focus it closes the pop-up, as in the typing test. Here the
    // drop-down opens after that, and it has to survive the messages still under way.
    EXPECT_TRUE(PumpUntil([&] { return f.PopHeight() == 60; })) << "the edit's end does not close it";
}

TEST(ZPanelSearchEditElement, AWidthOfZeroBecomesTheFieldsWidthAndStays)
{
    Fields f;
    // Zero stands for the field's width, but it is replaced by the real number, 200, at the first
    // opening. The later SetWidth(300) therefore no longer reaches the pop-up.
    f.flat->SetComboPopWidth(0);
    f.Press(50, 20);
    EXPECT_EQ(f.flat->GetComboPopWidth(), 200);
    EXPECT_EQ(f.pop()->GetComboPopWidth(), 200);
    // Ends the first edit, so that the second press starts a new one and opens the pop-up again.
    f.flat->isFocus(0);
    f.flat->SetWidth(300);
    f.Press(50, 20);
    EXPECT_EQ(f.pop()->GetComboPopWidth(), 200);
}

TEST(ZPanelSearchEditElement, TheUpSlideFlagHangsThePopupAboveTheField)
{
    Fields f;
    f.flat->SetUeSlideBl(1);
    f.Press(50, 20);
    POINT top{10, 10};
    ClientToScreen(f.areaWindow(), &top);
    EXPECT_EQ(f.flat->GetComboPoint().y, top.y);
    EXPECT_EQ(f.pop()->GetUeSlideBl(), 1);
    // The rectangle changes while the pop-up rolls, so it is measured only at full height; its
    // bottom must then lie on the field's upper edge.
    ASSERT_TRUE(PumpUntil([&] { return f.PopHeight() == 100; }));
    RECT r{};
    GetWindowRect(f.pop()->GetHWND(), &r);
    EXPECT_EQ(r.bottom, top.y) << "it grows upwards from the top edge";
}

TEST(ZPanelSearchEditElement, DeleteIsGreyedInTheMenuUnlessAllowedAndEnabled)
{
    Fields f;
    struct {
        int allowed, enabled, greyed;
    } cases[] = {{0, 1, 1}, {1, 1, 0}, {1, 0, 1}};
    // The item is usable only if deleting is allowed and the field is enabled. A -1 from the
    // helper matches none of the expected values, so a menu that never opened fails too.
    for (const auto& c : cases) {
        f.flat->SetRSakujyoBl(c.allowed);
        f.flat->isEnable(c.enabled);
        EXPECT_EQ(ClearItemGreyedInMenu(f.flat, f.areaWindow()), c.greyed) << c.allowed << c.enabled;
    }
}

TEST(ZPanelSearchEditElement, ADisabledFieldIgnoresPresses)
{
    Fields f;
    f.flat->isEnable(0);
    // Both parts are pressed, the icon and the text, since each reacts in its own way when
    // enabled.
    f.Press(10 + 171, 20);
    f.Press(50, 20);
    EXPECT_EQ(f.panel->Count(ZSEARCHEDIT_SEARCH), 0);
    EXPECT_EQ(f.flat->isFocus(), 0);
}

TEST(ZPanelSearchEditElement, ThePicturesShowTheStateColoursAndTheIcon)
{
    TestCanvas canvas(240, 80);
    ZPanelSearchEditElement flat;
    ZPanelSearchEditRectElement framed;
    // The casts give both entries one pointer type, which the braced list needs to be iterated.
    for (ZPanelControlElement* e : {static_cast<ZPanelControlElement*>(&flat),
                                    static_cast<ZPanelControlElement*>(&framed)}) {
        e->SetDrawLeft(canvas.LeftOffset());
        e->SetDrawTop(canvas.TopOffset());
        e->SetLeft(11);
        e->SetWidth(200);
        e->SetHeight(28);
        e->SetCaption("7203");
    }
    flat.SetTop(6);
    framed.SetTop(41);
    flat.isEnable(0);
    flat.Draw(canvas.dc());
    framed.Draw(canvas.dc());
    // With a height of 28 the flat field covers 5..33 and the framed one 40..68, so 5 and 40 hit
    // the upper frame lines while 30 and 65 lie in the fill.
    EXPECT_EQ(canvas.At(100, 5), 0xE0E0E0u) << "disabled frame";
    EXPECT_EQ(canvas.At(100, 30), 0xEEEEEEu) << "disabled fill";
    // A COLORREF holds blue, green and red from the high byte down: this is red D6, green D8, blue
    // DA.
    EXPECT_EQ(canvas.At(100, 40), 0xDAD8D6u) << "framed field's frame";
    EXPECT_EQ(canvas.At(100, 65), 0xF2F2F2u) << "framed field's ground";
    EXPECT_EQ(canvas.At(10, 40), RGB(255, 255, 255)) << "the corner is rounded off";
    // The square lies in the icon part at the right end, which is 210; it must not be plain ground
    // colour, so something was drawn there.
    EXPECT_FALSE(AreaColour(canvas.dc(), RECT{210 - 34, 42, 210 - 10, 66}, 0xF2F2F2)) << "the icon";
    framed.isFocus(1);  // no shared edit: the flag alone would show; it stays off
    EXPECT_EQ(framed.isFocus(), 0);
    EXPECT_TRUE(canvas.Save("ZPanelSearchEditElement"));
}
