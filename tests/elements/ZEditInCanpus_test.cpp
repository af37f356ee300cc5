// The canvas editors, hosted in a plain window that plays the canvas area: it passes the
// editors' notices on to them as the area does, and test elements record what the
// editors do to them (caption, redraws, focus-loss calls, formula flags, colours).
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Shown.h"
#include "ZEditInCanpus.h"
#include "ZFontInfoListX.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZSuusikiRowColList.h"

namespace {

// What every test element records.
struct Record {
    // ZEditInCanpus calls OnKillFocus once per focus loss. ZSuusikiEdit and ZRichEditInCanpus call
    // it twice, so the tests compare exact counts.
    int killFocus = 0;
    int draws = 0;
    // The LPARAM of each call, in call order. The editor passes its own window handle there.
    std::vector<LPARAM> killFrom;
};

// Counts first and then forwards, so the element still behaves as a normal ZPanelControlElement
// while it is being watched.
class PlainElement : public ZPanelControlElement {
public:
    Record rec;
    LRESULT OnKillFocus(HWND host, WPARAM w, LPARAM l) override
    {
        ++rec.killFocus;
        rec.killFrom.push_back(l);
        return ZPanelControlElement::OnKillFocus(host, w, l);
    }
    void Draw(HDC dc) override
    {
        ++rec.draws;
        ZPanelControlElement::Draw(dc);
    }
};

// Both overrides forward straight to ZPanelControlElement, so whatever ZPanelSuusikiEditElement
// itself does on these two calls is bypassed. What the tests see on the formula flag and the
// reference list therefore comes from elsewhere.
class FormulaElement : public ZPanelSuusikiEditElement {
public:
    Record rec;
    LRESULT OnKillFocus(HWND host, WPARAM w, LPARAM l) override
    {
        ++rec.killFocus;
        rec.killFrom.push_back(l);
        return ZPanelControlElement::OnKillFocus(host, w, l);
    }
    void Draw(HDC dc) override
    {
        ++rec.draws;
        ZPanelControlElement::Draw(dc);
    }
};

// A sheet cell as the rich editors see it.
class CellElement : public FormulaElement, public ZRichEditCell {
public:
    // Not owned. It stays null until a test or RichArea::Bind sets it, which has to happen before
    // an editor asks the cell for its panel.
    ZRichEditPanel* panel = nullptr;
    ZFontInfoListX colours;
    // -1 means the editor has not reported a selection yet, which 0 could not express because it
    // is a valid position.
    int startSel = -1, endSel = -1;
    ZRichEditPanel* GetRichZEdit() override { return panel; }
    ZFontInfoListX* GetFontInfoLi() override { return &colours; }
    void SetStartSel(int v) override { startSel = v; }
    void SetEndSel(int v) override { endSel = v; }
    // The entry is created inside the list and filled in afterwards. There is one entry per
    // character, so calls follow the order of the caption: for "表ab" that is 表, a, b.
    void AddColour(const char* ch, COLORREF cr)
    {
        ZFontInfoListXElement* e = colours.CreateElm();
        e->SetModiStr(ch);
        e->SetCr(cr);
    }
};

// The colour of character `index` of a rich edit.
COLORREF CharColour(HWND rich, LONG index)
{
    // Positions count characters, not bytes: in "表ab" the b is at 2 although 表 takes two bytes.
    // The call moves the selection, so a test that cares about the selection sets it afterwards.
    CHARRANGE range{index, index + 1};
    SendMessageA(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    SendMessageA(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    return format.crTextColor;
}

// Only the start of the selection is fetched, which equals the caret position as long as nothing
// is selected.
DWORD CaretOf(HWND edit)
{
    DWORD start = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start;
}

// The area: the editors' parent, which passes their WM_COMMAND on to them.
template <class Editor>
struct Area {
    // The declaration order matters: the parents are built from host's window, and the editor is
    // shown inside area. Destruction runs the other way round, so the editor goes before the
    // windows around it.
    TestHost host{420, 300};
    RecordingParent area{host.hwnd()};
    RecordingParent listener{host.hwnd(), 1, 1};  // char-change listener
    Shown<Editor> editor;
    explicit Area(int id = 454) : editor(Text(""), 10, 10, 200, 24)
    {
        // Connected before Show, so notices that arrive while the window comes up are forwarded
        // too. The lambda captures this, so an Area must stay where it was built.
        area.onCommand = [this](WPARAM w, LPARAM l) { editor->OnCommand(editor.hwnd(), w, l); };
        editor.Show(area.hwnd(), id);
    }
    // A test's elements may go first: the editor's last focus loss must not reach them.
    ~Area() { editor->SetListenerElm(nullptr); }
    // The element binds the editor and gives it the focus, as its isFocus(1) does.
    void Bind(ZPanelControlElement* element)
    {
        // The element gets its window before the editor gets the focus, because taking the focus
        // is the moment the editor starts working with the element.
        element->SetHWND(area.hwnd());
        editor->SetListenerElm(element);
        // A failing ASSERT leaves only Bind, not the test that called it.
        ASSERT_TRUE(Focus(editor.hwnd()));
        // Drops what the binding and the focus change sent, so a test's records start with its own
        // input.
        area.clear();
    }
};

}  // namespace

// Follows one whole edit: focus pulls the caption into the editor, typing notifies the listener,
// and focus loss writes the text back to the element and drops the listener.
TEST(ZEditInCanpus, PullsTheCaptionOnFocusAndPushesTheTextBackOnce)
{
    Area<ZEditInCanpus> a;
    PlainElement element;
    element.SetCaption("before");
    a.editor->SetCharChangeListener(a.listener.hwnd());
    a.Bind(&element);
    EXPECT_EQ(TextOf(a.editor.hwnd()), "before");
    EXPECT_EQ(SendMessageA(a.editor.hwnd(), EM_GETLIMITTEXT, 0, 0), 65536);

    // Selects everything, so the typed text replaces "before" instead of being inserted into it.
    SendMessageA(a.editor.hwnd(), EM_SETSEL, 0, -1);
    input::Char(a.editor.hwnd(), "after");
    EXPECT_GE(a.listener.received(WM_COMMAND).size(), 1u) << "each change heard";
    EXPECT_EQ(a.listener.received(WM_COMMAND).back().wParam,
              static_cast<WPARAM>(ZEDIT_TEXT_CHANGED));
    // The notice carries the address of the editor object in lParam, not its window handle as a
    // standard edit notification would.
    EXPECT_EQ(a.listener.received(WM_COMMAND).back().lParam,
              reinterpret_cast<LPARAM>(a.editor.get()));

    Blur(a.host.hwnd());
    EXPECT_STREQ(element.PeekCaption(), "after");
    EXPECT_EQ(element.rec.killFocus, 1);
    EXPECT_EQ(element.rec.killFrom[0], reinterpret_cast<LPARAM>(a.editor.hwnd()));
    EXPECT_EQ(a.editor->GetCharChangeListener(), nullptr) << "cleared on focus loss";
    EXPECT_EQ(a.editor->GetListenerElm(), &element) << "the element unbinds itself";
}

TEST(ZEditInCanpus, EnterBecomesTheAdvanceKeyThenTheNavigationNotice)
{
    Area<ZEditInCanpus> a;
    PlainElement element;
    a.editor->SetSusumuIchi(VK_RIGHT);
    // The area doubles as the char-change listener, so the key and the notice land in one record
    // and their order can be checked.
    a.editor->SetCharChangeListener(a.area.hwnd());
    a.Bind(&element);
    input::Key(a.editor.hwnd(), VK_RETURN);
    const auto& seen = a.area.all();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_KEYDOWN));
    // The area receives the key set with SetSusumuIchi, not VK_RETURN. The lParam checked next is
    // the editor's handle instead of the usual key data.
    EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(VK_RIGHT));
    EXPECT_EQ(seen[0].lParam, reinterpret_cast<LPARAM>(a.editor.hwnd()));
    EXPECT_EQ(seen[1].msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>(ZEDIT_NAVIGATION_KEY));
}

TEST(ZEditInCanpus, ArrowsAtTheEndsAndPasteAtTheStartGoToTheCanvas)
{
    Area<ZEditInCanpus> a;
    PlainElement element;
    element.SetCaption("abc");
    a.Bind(&element);
    // Something on the clipboard, so that a paste would show.
    ASSERT_TRUE(OpenClipboard(a.host.hwnd()));
    EmptyClipboard();
    // Three bytes: "xy" and the terminating zero that CF_TEXT requires. The clipboard also
    // requires movable memory.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(mem), "xy", 3);
    GlobalUnlock(mem);
    // From here on the system owns the memory block, so the test must not free it.
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();

    // A sent value of 0 means that the editor keeps the key. With the caret at 1 in "abc", Right
    // moves it to 2 and sends nothing; at 3 there is nowhere to go, so VK_RIGHT is sent and the
    // caret stays at 3.
    struct {
        const char* name;
        UINT key;
        unsigned mods;
        int caret;
        UINT sent;
        DWORD caretAfter;
    } cases[] = {
        {"Right inside moves", VK_RIGHT, input::None, 1, 0, 2},
        {"Right at the end keeps Right", VK_RIGHT, input::None, 3, VK_RIGHT, 3},
        {"Left at the start keeps Left", VK_LEFT, input::None, 0, VK_LEFT, 0},
        {"Up", VK_UP, input::None, 1, VK_UP, 1},
        {"Tab as the base edit", VK_TAB, input::None, 1, VK_TAB, 1},
        // The canvas pastes; the editor does not paste the same text a second time.
        {"Ctrl+V at the start", 'V', input::Ctrl, 0, 'V', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and caret are reset for every case, and the record is cleared after that, so only
        // the key under test is counted.
        SetWindowTextA(a.editor.hwnd(), "abc");
        SendMessageA(a.editor.hwnd(), EM_SETSEL, c.caret, c.caret);
        a.area.clear();
        input::Key(a.editor.hwnd(), c.key, c.mods);
        auto keys = a.area.received(WM_KEYDOWN);
        if (c.sent) {
            ASSERT_FALSE(keys.empty());
            EXPECT_EQ(keys[0].wParam, c.sent);
        } else {
            EXPECT_TRUE(keys.empty());
        }
        EXPECT_EQ(CaretOf(a.editor.hwnd()), c.caretAfter);
        // No case changes the text. If the editor also pasted on Ctrl+V at the start, this would
        // read "xyabc".
        EXPECT_EQ(TextOf(a.editor.hwnd()), "abc");
    }

    // Ctrl+V elsewhere pastes into the editor.
    SendMessageA(a.editor.hwnd(), EM_SETSEL, 1, 1);
    a.area.clear();
    input::Key(a.editor.hwnd(), 'V', input::Ctrl);
    EXPECT_TRUE(a.area.received(WM_KEYDOWN).empty());
    // The paste goes in at caret 1, between "a" and "bc".
    EXPECT_EQ(TextOf(a.editor.hwnd()), "axybc");
}

// ConnectCell inserts a cell reference only in formula mode, which typing a leading '=' turns on.
// Focus loss then stores the text, marks the element as a formula, collects its references and
// resets the editor for the next element.
TEST(ZSuusikiEdit, FormulaModeConnectCellAndTheMirroredReference)
{
    Area<ZSuusikiEdit> a;
    FormulaElement element;
    PlainElement mirror;
    mirror.SetHWND(a.area.hwnd());
    a.Bind(&element);
    a.editor->SetSansyoElm(&mirror);

    a.editor->ConnectCell(Text("B2"));
    EXPECT_EQ(TextOf(a.editor.hwnd()), "") << "no formula mode: nothing inserted";
    input::Char(a.editor.hwnd(), "=A1");
    EXPECT_EQ(a.editor->IsSuusikimodeBl(), 1);
    EXPECT_STREQ(mirror.PeekCaption(), "=A1") << "mirrored while typed";
    // At least one redraw for each of the three typed characters.
    EXPECT_GE(mirror.rec.draws, 3);

    a.editor->ConnectCell(Text("B2"));
    EXPECT_EQ(TextOf(a.editor.hwnd()), "=A1B2");
    // The caret ends up behind the inserted reference: three characters of "=A1" plus two of "B2".
    EXPECT_EQ(CaretOf(a.editor.hwnd()), 5u);

    Blur(a.host.hwnd());
    EXPECT_STREQ(element.PeekCaption(), "=A1B2");
    EXPECT_EQ(element.IsSuusikiBl(), 1);
    EXPECT_EQ(element.GetSuusikiRowColList()->GetCount(), 2) << "A1 and B2";
    EXPECT_EQ(element.rec.killFocus, 2) << "the base's call and the formula editor's own";
    EXPECT_EQ(a.editor->IsSuusikimodeBl(), 0);
    // The mirror is released on focus loss, so the second round below runs without one.
    EXPECT_EQ(a.editor->GetSansyoElm(), nullptr);

    // A plain text clears the flag and the references.
    a.Bind(&element);
    SetWindowTextA(a.editor.hwnd(), "12");
    Blur(a.host.hwnd());
    EXPECT_EQ(element.IsSuusikiBl(), 0);
    EXPECT_EQ(element.GetSuusikiRowColList()->GetCount(), 0);
}

// On focus loss the digits after the point are counted, trailing zeros included: "-0.50" gives 2.
// Text that is not a number, or has no point, leaves -1, and ten digits are cut to 8. A value
// already set, such as 1, is kept even though "12.345" would give 3.
TEST(ZSuusikiEdit, WrittenDecimalsBecomeTheCellsDecimalPlaces)
{
    struct {
        const char* text;
        int before;
        int after;
    } cases[] = {{"12.345", -1, 3}, {"1.2x", -1, -1}, {"1.0123456789", -1, 8},
                 {"12", -1, -1},    {"-0.50", -1, 2}, {"12.345", 1, 1}};
    Area<ZSuusikiEdit> a;
    for (const auto& c : cases) {
        FormulaElement element;
        element.SetKanmaIchi(c.before);
        a.Bind(&element);
        SetWindowTextA(a.editor.hwnd(), c.text);
        Blur(a.host.hwnd());
        EXPECT_EQ(element.GetKanmaIchi(), c.after) << c.text;
    }
}

// Covers the multi-line editor: arrows move between lines and go to the area only from the first
// or last line, and Enter makes the window taller.
TEST(ZEditMultiLine, EditsAnElementGrowsOnEnterAndSendsAwayAtItsEdges)
{
    TestHost host(420, 300);
    RecordingParent area(host.hwnd());
    Shown<ZEditMultiLine> editor(Text(""), 10, 10, 200, 60);
    editor->SetExpandEdit(1);
    editor.Show(area.hwnd(), 594);
    PlainElement element;
    element.SetHWND(area.hwnd());
    element.SetCaption("one\r\ntwo");
    editor->SetListener(&element);
    ASSERT_TRUE(Focus(editor.hwnd()));
    EXPECT_EQ(TextOf(editor.hwnd()), "one\r\ntwo");

    area.clear();
    // Puts the caret on the first line, where Up has no line to move to. The Down that follows
    // still has "two" below it.
    SendMessageA(editor.hwnd(), EM_SETSEL, 1, 1);
    input::Key(editor.hwnd(), VK_UP);
    ASSERT_EQ(area.received(WM_KEYDOWN).size(), 1u) << "Up on the first line";
    EXPECT_EQ(area.received(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>(VK_UP));
    area.clear();
    input::Key(editor.hwnd(), VK_DOWN);
    EXPECT_TRUE(area.received(WM_KEYDOWN).empty()) << "Down from the first of two lines moves";
    input::Key(editor.hwnd(), VK_DOWN);
    EXPECT_EQ(area.received(WM_KEYDOWN).size(), 1u) << "Down on the last line";

    RECT before;
    GetWindowRect(editor.hwnd(), &before);
    input::Key(editor.hwnd(), VK_RETURN);
    RECT after;
    GetWindowRect(editor.hwnd(), &after);
    // The growth is measured against the height just before Enter, so the check does not depend on
    // the starting size.
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 20);
    EXPECT_NE(TextOf(editor.hwnd()).find("\r\n"), std::string::npos);

    editor->SetText(Text("\r\nthree"));
    Blur(host.hwnd());
    EXPECT_NE(std::string(element.PeekCaption()).find("three"), std::string::npos);
    EXPECT_EQ(element.rec.killFocus, 1);
    // element is declared after editor and is destroyed first, so the editor has to let go of it
    // here.
    editor->SetListener(static_cast<ZPanelControlElement*>(nullptr));
}

namespace {
// Hosts the rich editor the way a sheet does: the edit sits inside a ZRichEditPanel, which in turn
// sits in the area.
struct RichArea {
    TestHost host{420, 300};
    RecordingParent area{host.hwnd()};
    Shown<ZRichEditPanel> panel{Text(""), 10, 10, 200, 26};
    ZRichEditInCanpus* editor = nullptr;
    RichArea()
    {
        area.onCommand = [this](WPARAM w, LPARAM l) {
            // The low word of wParam is the control's id; other controls' commands must not reach
            // the rich editor.
            if (LOWORD(w) == ZRICHEDIT_PANEL_EDIT_ID) editor->OnCommand(editor->GetHWND(), w, l);
        };
        panel.Show(area.hwnd(), 1);
        editor = panel->GetEdit();
        // The height a collapsed panel returns to when a key arrives.
        panel->SetRealHeight(26);
    }
    // Runs before the members are destroyed, so the editor no longer points at a test's cells
    // while its window goes away.
    ~RichArea()
    {
        editor->SetListenerElm(nullptr);
        editor->SetSansyoElm(nullptr);
    }
    void Bind(CellElement* cell)
    {
        cell->SetHWND(area.hwnd());
        // The cell must know its panel before the editor is bound to it, because the editor
        // reaches the panel through the cell.
        cell->panel = panel.get();
        editor->SetListenerElm(cell);
        // As the cell's PrepareEdit: the focus (which pulls the caption), then the font
        // with the cell's colours.
        ASSERT_TRUE(Focus(editor->GetHWND()));
        // Colours apply to characters, so this has to follow the focus: before it, the caption is
        // not in the control yet.
        editor->Fontinitialize();
        area.clear();
    }
};
}  // namespace

TEST(ZRichEditInCanpus, ShowsTheCellsColoursAndReadsThemBack)
{
    RichArea r;
    ASSERT_NE(r.editor->GetHWND(), nullptr);
    char cls[32] = {};
    GetClassNameA(r.editor->GetHWND(), cls, sizeof cls);
    EXPECT_STREQ(cls, "RichEdit20A");
    RECT inPanel;
    GetWindowRect(r.editor->GetHWND(), &inPanel);
    // Converts the rectangle's two corners from screen to panel coordinates. The edit reaches 2
    // pixels past the panel on each side, where the panel clips it.
    MapWindowPoints(nullptr, r.panel.hwnd(), reinterpret_cast<POINT*>(&inPanel), 2);
    EXPECT_EQ(inPanel.left, -2);
    EXPECT_EQ(inPanel.right, 202) << "200 + 2";

    CellElement cell;
    cell.SetCaption("表ab");
    cell.AddColour("表", RGB(255, 0, 0));
    cell.AddColour("a", 0);  // the font's normal colour: left as it is
    cell.AddColour("b", RGB(0, 0, 255));
    r.Bind(&cell);
    HWND rich = r.editor->GetHWND();
    EXPECT_EQ(TextOf(rich), "表ab");
    // The picture is taken before CharColour moves the selection, which could show in it.
    EXPECT_TRUE(SaveGallery("ZRichEditInCanpus_colours", r.panel.hwnd()));
    EXPECT_EQ(CharColour(rich, 0), RGB(255, 0, 0));
    EXPECT_EQ(CharColour(rich, 2), RGB(0, 0, 255));

    // The user colours the second character green and leaves.
    CHARRANGE range{1, 2};
    SendMessageA(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMATA green{};
    green.cbSize = sizeof green;
    green.dwMask = CFM_COLOR;
    green.crTextColor = RGB(0, 128, 0);
    SendMessageA(rich, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&green));
    // Selects "ab", so the start and end handed to the cell at focus loss are 1 and 3.
    SendMessageA(rich, EM_SETSEL, 1, 3);
    Blur(r.host.hwnd());
    ASSERT_EQ(cell.colours.GetCount(), 3);
    // List indexes start at 1: entry(1) is the first character and entry(3) the last.
    auto entry = [&](int i) {
        return static_cast<ZFontInfoListXElement*>(cell.colours.GetIndexElement(i));
    };
    EXPECT_STREQ(entry(1)->GetModiStr(), "表") << "a double-byte character is one entry";
    EXPECT_EQ(entry(1)->GetCr(), RGB(255, 0, 0));
    EXPECT_STREQ(entry(2)->GetModiStr(), "a");
    EXPECT_EQ(entry(2)->GetCr(), RGB(0, 128, 0));
    EXPECT_EQ(entry(3)->GetCr(), RGB(0, 0, 255));
    EXPECT_EQ(cell.startSel, 1);
    EXPECT_EQ(cell.endSel, 3);
    EXPECT_EQ(cell.rec.killFocus, 2);
}

// Black text must not produce colour entries of its own: the list is empty before the edit and
// stays so, while the decimals of "12.5" are still taken over.
TEST(ZRichEditInCanpus, ACellWithoutColoursKeepsNone)
{
    RichArea r;
    CellElement cell;
    cell.SetCaption("12.5");
    r.Bind(&cell);
    Blur(r.host.hwnd());
    EXPECT_EQ(cell.colours.GetCount(), 0);
    EXPECT_EQ(cell.GetKanmaIchi(), 1);
}

TEST(ZRichEditInCanpus, ARefusedColourIsReportedOnce)
{
    RichArea r;
    HWND rich = r.editor->GetHWND();
    // A plain-text rich edit refuses formats of a selection.
    SendMessageA(rich, EM_EMPTYUNDOBUFFER, 0, 0);  // the mode changes only while empty
    // EM_SETTEXTMODE returns 0 on success.
    ASSERT_EQ(SendMessageA(rich, EM_SETTEXTMODE, TM_PLAINTEXT, 0), 0);
    CellElement cell;
    cell.SetCaption("abc");
    for (const char* ch : {"a", "b", "c"})
        cell.AddColour(ch, RGB(255, 0, 0));
    // Cleared before Bind, because the colours are applied there. All three entries are refused,
    // yet only one box may appear.
    ModalRecorder::Clear();
    r.Bind(&cell);
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u) << "not one box per character";
    EXPECT_EQ(calls[0].text, "失敗です");
    EXPECT_EQ(calls[0].caption, "Error");
}

TEST(ZRichEditInCanpus, KeysGoToTheAreaThroughThePanelAndACollapsedPanelGrowsBack)
{
    RichArea r;
    CellElement cell;
    cell.SetCaption("ab");
    r.Bind(&cell);
    HWND rich = r.editor->GetHWND();
    input::Key(rich, VK_RETURN);
    auto keys = r.area.received(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    // Without any setting by the test, Enter reaches the area as Down.
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_DOWN));
    EXPECT_EQ(keys[0].lParam, reinterpret_cast<LPARAM>(rich));

    r.area.clear();
    input::Key(rich, 'C', input::Ctrl);
    ASSERT_EQ(r.area.received(WM_KEYDOWN).size(), 1u) << "Ctrl+C is the canvas's";
    EXPECT_EQ(r.area.received(WM_KEYDOWN)[0].wParam, static_cast<WPARAM>('C'));

    // Height 0 collapses the panel; the next key press in the edit has to bring it back to 26.
    r.panel->Move(10, 10, 200, 0, 1);
    input::Key(rich, VK_HOME);
    RECT rc;
    GetClientRect(r.panel.hwnd(), &rc);
    EXPECT_EQ(rc.bottom, 26) << "restored to its real height";

    r.area.clear();
    // From caret 1 the first Left moves to 0 inside the text; the second finds the caret at the
    // start and is sent on.
    SendMessageA(rich, EM_SETSEL, 1, 1);
    input::Key(rich, VK_LEFT);
    EXPECT_TRUE(r.area.received(WM_KEYDOWN).empty()) << "Left inside the text moves";
    input::Key(rich, VK_LEFT);
    EXPECT_EQ(r.area.received(WM_KEYDOWN).size(), 1u) << "Left at the start goes away";
}

TEST(ZRichEditInCanpus, TypingTheEqualsSignStartsFormulaMode)
{
    RichArea r;
    CellElement cell;
    r.Bind(&cell);
    HWND rich = r.editor->GetHWND();
    input::Char(rich, "=A1");
    EXPECT_EQ(r.editor->IsSuusikimodeBl(), 1);
    r.editor->ConnectCell(Text("+C3"));
    // The reference is inserted at the caret, which stands behind the typed "=A1".
    EXPECT_EQ(TextOf(rich), "=A1+C3");
    Blur(r.host.hwnd());
    EXPECT_EQ(cell.IsSuusikiBl(), 1);
    EXPECT_EQ(r.editor->IsSuusikimodeBl(), 0);
}

TEST(ZSansyoEditInCanpus, MirrorsIntoTheReferenceCellUntilItsEditorIsInFormulaMode)
{
    RichArea r;  // the cell's own rich editor
    CellElement cell;
    cell.SetHWND(r.area.hwnd());
    cell.panel = r.panel.get();
    // A window of its own for the cell, so a key sent to the cell's window can be told from one
    // sent to the reference editor's parent.
    RecordingParent cellWindow(r.host.hwnd(), 1, 1);

    Shown<ZSansyoEditInCanpus> reference(Text(""), 10, 60, 300, 26);
    reference.Show(r.area.hwnd(), 480);
    // Replaces the handler that RichArea installed, so in this test only the reference editor's
    // commands are passed on.
    r.area.onCommand = [&](WPARAM w, LPARAM l) {
        if (LOWORD(w) == 480) reference->OnCommand(reference.hwnd(), w, l);
    };
    PlainElement field;  // the tool bar's field the reference editor edits
    field.SetHWND(r.area.hwnd());
    // Switched on first, so the 0 expected below shows that the reference editor switched it off.
    r.editor->IsSuusikimodeBl(1);
    reference->SetSansyoElm(&cell);
    reference->SetListenerElm(&field);
    ASSERT_TRUE(Focus(reference.hwnd()));
    EXPECT_EQ(r.editor->IsSuusikimodeBl(), 0) << "the cell's editor leaves formula mode";

    input::Char(reference.hwnd(), "1.25");
    EXPECT_STREQ(cell.PeekCaption(), "1.25");
    // "1.25" is four characters, each mirrored with at least one redraw.
    EXPECT_GE(cell.rec.draws, 4);
    input::Char(reference.hwnd(), "=");  // "1.25=" does not start with '='
    EXPECT_EQ(r.editor->IsSuusikimodeBl(), 0);

    // The cell is moved to the other window for this one key and put back afterwards.
    cell.SetHWND(cellWindow.hwnd());
    input::Key(reference.hwnd(), VK_RETURN);
    ASSERT_EQ(cellWindow.received(WM_KEYDOWN).size(), 1u) << "to the reference cell's window";
    cell.SetHWND(r.area.hwnd());

    // Focus loss writes the text to both elements: the listener field and the mirrored cell, which
    // also takes over the one decimal of "2.5".
    SetWindowTextA(reference.hwnd(), "2.5");
    Blur(r.host.hwnd());
    EXPECT_STREQ(field.PeekCaption(), "2.5");
    EXPECT_STREQ(cell.PeekCaption(), "2.5");
    EXPECT_EQ(cell.GetKanmaIchi(), 1);
    EXPECT_EQ(field.rec.killFocus, 1) << "once";
    EXPECT_EQ(reference->GetSansyoElm(), nullptr);

    // While the cell's editor is in formula mode the text is not mirrored.
    reference->SetSansyoElm(&cell);
    ASSERT_TRUE(Focus(reference.hwnd()));
    // Must come after the focus, since taking the focus switches the mode off, as seen above.
    r.editor->IsSuusikimodeBl(1);
    input::Char(reference.hwnd(), "9");
    EXPECT_STREQ(cell.PeekCaption(), "2.5");
    // field is declared after reference and is destroyed first, so both elements are unbound here.
    reference->SetListenerElm(nullptr);
    reference->SetSansyoElm(nullptr);
}
