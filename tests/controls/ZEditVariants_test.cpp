// The edit variants: table-entry keys, katakana readings and half-width entry (with the
// scripted input method), the borderless children of the framed boxes and what they
// tell their box and parent, multi-line edits and the appended text view.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Caption.h"
#include "EditTestSupport.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "ScriptedIme.h"
#include "Shown.h"
#include "ZColorEditBox.h"
#include "ZEdit.h"
#include "ZPopupControl.h"
#include "ZSetsumeiPopup.h"

namespace {

// A host box as the framed boxes are to their child: it records the calls it gets.
class RecordingBox : public ZControl {
public:
    // Needs no window: the edit calls the On... methods on the object itself, and Show is empty.
    RecordingBox() : ZControl(Text(""), 0, 0, 0, 0) {}
    void Show(HWND, int) override {}
    struct Call {
        std::string name;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Call> calls;
    // The three overrides replace the base handling and only record, so a test sees exactly which
    // calls the edit made and with what arguments.
    LRESULT OnSetFocus(HWND, WPARAM w, LPARAM l) override { return Record("focus", w, l); }
    LRESULT OnKillFocus(HWND, WPARAM w, LPARAM l) override { return Record("lost", w, l); }
    LRESULT OnKeyDown(HWND, WPARAM w, LPARAM l) override { return Record("key", w, l); }

private:
    LRESULT Record(const char* name, WPARAM w, LPARAM l)
    {
        calls.push_back({name, w, l});
        return 0;
    }
};

// The parent's WM_COMMANDs of exactly `wParam`: the native edit's own notices (EN_...)
// carry a notification code in the high word and are left out.
std::vector<HostMessage> Commands(const RecordingParent& parent, WPARAM wParam)
{
    std::vector<HostMessage> out;
    for (const HostMessage& m : parent.received(WM_COMMAND))
        if (m.wParam == wParam) out.push_back(m);
    return out;
}

// One edit of the given type inside a recording parent, so that what the edit tells its parent can
// be read back. The host is a separate window to which the tests move the focus when the edit has
// to lose it.
template <class Edit>
struct Fixture {
    TestHost host;
    RecordingParent parent{host.hwnd()};
    Shown<Edit> edit;
    explicit Fixture(int id = 7) : edit(Text(""), 10, 10, 200, 24) { edit.Show(parent.hwnd(), id); }
    // The order matters. Setting the text resets the caret, so the caret is placed after it; equal
    // start and end give a caret without a selection. The parent is cleared last, because the new
    // text and the focus make the native edit send notices of their own.
    void Put(const std::string& text, int caret)
    {
        SetWindowTextA(edit.hwnd(), text.c_str());
        EXPECT_TRUE(Focus(edit.hwnd()));
        SendMessageA(edit.hwnd(), EM_SETSEL, caret, caret);
        parent.clear();
    }
};

// One key press and what the parent should get for it. In "123" caret 0 is the start, 3 the end,
// and 1 or 2 lies inside.
struct TableKey {
    const char* name;
    UINT key;
    int caret;  // in "123"
    UINT sent;  // 0: nothing
};

// parentAnswer is what the parent returns for a forwarded key: with 0 the key is used up, with
// nonzero the native edit gets it as well.
template <class Edit>
void CheckTableKeys(const std::vector<TableKey>& cases, LRESULT parentAnswer)
{
    Fixture<Edit> f;
    f.parent.SetKeyAnswer(parentAnswer);
    for (const TableKey& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case, because a key that stays in the edit moves the caret.
        f.Put("123", c.caret);
        input::Key(f.edit.hwnd(), c.key);
        auto keys = f.parent.received(WM_KEYDOWN);
        // A key that only moves the caret has to stay in the edit, so the parent must have heard
        // nothing.
        if (!c.sent) {
            EXPECT_TRUE(keys.empty());
            continue;
        }
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].wParam, c.sent);
        EXPECT_EQ(keys[0].lParam, reinterpret_cast<LPARAM>(f.edit.hwnd())) << "the edit's window";
        EXPECT_EQ(TextOf(f.edit.hwnd()), "123");
    }
}

}  // namespace

TEST(ZTableInEdit, SendsEnterArrowsAndTheEndsOfTheTextToTheParent)
{
    // Only Enter is translated here. Right and Left keep their own codes and are sent only when
    // the caret cannot go further that way.
    CheckTableKeys<ZTableInEdit>({{"Enter as Down", VK_RETURN, 1, VK_DOWN},
                                  {"Up", VK_UP, 1, VK_UP},
                                  {"Down", VK_DOWN, 1, VK_DOWN},
                                  {"Right at the end stays Right", VK_RIGHT, 3, VK_RIGHT},
                                  {"Right inside moves", VK_RIGHT, 1, 0},
                                  {"Left at the start stays Left", VK_LEFT, 0, VK_LEFT}},
                                 0);
}

TEST(ZHyounoEdit, SendsRightAtTheEndAsDownAndLetsTheParentDecide)
{
    // Unlike ZTableInEdit, the ends of the text are translated as well: Right at 3 becomes Down
    // and Left at 0 becomes Up.
    CheckTableKeys<ZHyounoEdit>({{"Enter as Down", VK_RETURN, 1, VK_DOWN},
                                 {"Right at the end as Down", VK_RIGHT, 3, VK_DOWN},
                                 {"Left at the start as Up", VK_LEFT, 0, VK_UP},
                                 {"Left inside moves", VK_LEFT, 2, 0}},
                                0);

    // A parent that answers nonzero lets the native edit have the key as well.
    Fixture<ZHyounoEdit> f;
    f.parent.SetKeyAnswer(1);
    f.Put("123", 1);
    input::Key(f.edit.hwnd(), VK_DOWN);
    EXPECT_EQ(f.parent.received(WM_KEYDOWN).size(), 1u);
    // Puts the caret back to 1, since the native edit may have moved it on the key it was allowed
    // to have.
    f.Put("123", 1);
    f.parent.SetKeyAnswer(0);
    input::Key(f.edit.hwnd(), VK_LEFT);
    DWORD caret = 0;
    // EM_GETSEL writes the start of the selection through wParam; the end is not asked for. With
    // nothing selected the start is the caret, which Left moved from 1 to 0.
    SendMessageA(f.edit.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
    EXPECT_EQ(caret, 0u) << "Left inside the text is the edit's";
}

TEST(ZFuriganaEdit, OpensKatakanaOnFocusKeepsItAndLeavesHiragana)
{
    // Declared before the fixture so that it is in place when the edit's window is made and is
    // still there when the window goes.
    ScriptedIme ime;
    Fixture<ZFuriganaEdit> f;
    ScriptedIme::Context& state = ime.StateOf(f.edit.hwnd());
    // Starts closed with no mode set, so that what is found after the focus can only come from the
    // edit's focus handling.
    state.open = FALSE;
    state.conversion = 0;
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    EXPECT_TRUE(state.open) << "the input method is turned on";
    EXPECT_EQ(state.conversion, ZEDIT_KATAKANA_MODE);
    EXPECT_EQ(state.sentence, 0u);

    // The user switches to hiragana and types: back to katakana.
    state.conversion = ZEDIT_HIRAGANA_MODE;
    // Changing the state by hand sends no message; the edit notices the other mode only when the
    // next key arrives.
    input::Key(f.edit.hwnd(), 'A');
    EXPECT_EQ(state.conversion, ZEDIT_KATAKANA_MODE);
    EXPECT_EQ(f.edit->IsImeChanged(), 1);

    // Keys sent away leave the mode alone.
    state.conversion = ZEDIT_HIRAGANA_MODE;
    // Enter goes to the parent as Down, and the mode is left as it was, so the correction belongs
    // only to keys the edit keeps.
    input::Key(f.edit.hwnd(), VK_RETURN);
    EXPECT_EQ(state.conversion, ZEDIT_HIRAGANA_MODE);
    EXPECT_EQ(f.parent.received(WM_KEYDOWN).back().wParam, static_cast<WPARAM>(VK_DOWN));

    // Set to katakana first, or the switch to hiragana on leaving could not be told from the mode
    // left by the step before.
    state.conversion = ZEDIT_KATAKANA_MODE;
    Blur(f.host.hwnd());
    EXPECT_EQ(state.conversion, ZEDIT_HIRAGANA_MODE) << "full-width hiragana, whatever before";
    EXPECT_EQ(state.sentence, static_cast<DWORD>(IME_SMODE_SINGLECONVERT));
    // Each context the edit fetched during focus, keys and blur has to be released again.
    EXPECT_EQ(ime.Outstanding(), 0);
}

TEST(ZFuriganaEdit, AFailedReleaseIsShown)
{
    ScriptedIme ime;
    Fixture<ZFuriganaEdit> f;
    ModalRecorder::Clear();
    // Switched on before the focus, since the focus handler is what fetches and releases a context
    // here.
    ime.FailReleases(true);
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "ImmReleaseContextに失敗しました");
    EXPECT_EQ(calls[0].caption, "エラー");
    EXPECT_EQ(calls[0].owner, f.edit.hwnd());
    // Switched back before the fixture is torn down, where the edit may use a context once more.
    ime.FailReleases(false);
}

TEST(ZHankakuEdit, HasNoInputMethodFromItsFirstFocusOn)
{
    ScriptedIme ime;
    Fixture<ZHankakuEdit> f;
    RecordingBox box;
    f.edit->SetListener(&box);
    // The context is there before the first focus, so its absence afterwards is the edit's doing
    // and not a window made without one.
    ASSERT_NE(ime.ContextOf(f.edit.hwnd()), nullptr);
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), nullptr);
    Blur(f.host.hwnd());
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), nullptr) << "not given back";

    ASSERT_TRUE(Focus(f.edit.hwnd()));
    input::Char(f.edit.hwnd(), "ab");
    input::Key(f.edit.hwnd(), VK_TAB);
    // Two focuses, one blur and two characters came before the Tab. A count of one therefore also
    // shows that this edit tells its box of keys, but not of focus or typed characters.
    ASSERT_EQ(box.calls.size(), 1u) << "keys reach the host box too";
    EXPECT_EQ(box.calls[0].name, "key");
    EXPECT_EQ(box.calls[0].wParam, static_cast<WPARAM>(VK_TAB));
    EXPECT_EQ(box.calls[0].lParam, reinterpret_cast<LPARAM>(f.edit.hwnd()));
    EXPECT_EQ(f.parent.received(WM_KEYDOWN).size(), 1u);
}

TEST(ZHankakuEdit, SwitchesAContextBackToHalfWidthOnAKey)
{
    ScriptedIme ime;
    Fixture<ZHankakuEdit> f;
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    // Something gave the window a context again, in full-width mode.
    HIMC given = ime.ContextOf(f.host.hwnd());
    // The first focus took the edit's context away, so the host's is lent to it. The next key then
    // finds a context in the wrong mode and has to correct it.
    ime.AssociateContext(f.edit.hwnd(), given);
    ime.State(given).conversion = ZEDIT_HIRAGANA_MODE;
    input::Key(f.edit.hwnd(), 'A');
    // Conversion mode 0 is half-width alphanumeric input.
    EXPECT_EQ(ime.State(given).conversion, 0u);
    EXPECT_EQ(ime.State(given).sentence, static_cast<DWORD>(IME_SMODE_SINGLECONVERT));
    EXPECT_EQ(f.edit->IsImeChanged(), 1);
    EXPECT_EQ(ime.Outstanding(), 0);
}

TEST(ZNoBorderHankakuEdit, ReportsFocusToParentBoxAndListenerWindowInOrder)
{
    ScriptedIme ime;
    // 260 does not fit in a byte: an id cut to eight bits would arrive as 4 and Commands would not
    // match it.
    Fixture<ZNoBorderHankakuEdit> f(260);
    RecordingBox box;
    RecordingParent listener(f.host.hwnd(), 10, 10);
    f.edit->SetListener(&box);
    f.edit->SetListenerhWnd(listener.hwnd());
    EXPECT_EQ(GetWindowLongPtrA(f.edit.hwnd(), GWL_STYLE) & WS_BORDER, 0);

    ASSERT_TRUE(Focus(f.edit.hwnd()));
    auto commands = Commands(f.parent, 260);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 260u);
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(f.edit.hwnd()));

    // Focus and blur send the parent the same command, so the first one is dropped before the
    // second is counted.
    f.parent.clear();
    Blur(f.host.hwnd());
    commands = Commands(f.parent, 260);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 260u);
    // One call after both focus and blur: this edit tells its box only of leaving, while the
    // parent hears both.
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].name, "lost");
    EXPECT_EQ(box.calls[0].lParam, reinterpret_cast<LPARAM>(f.edit.hwnd()));
    auto told = listener.received(WM_COMMAND);
    ASSERT_EQ(told.size(), 1u);
    // The listener window gets a fixed code instead of the edit's id, so it tells senders apart by
    // the handle in lParam.
    EXPECT_EQ(told[0].wParam, static_cast<WPARAM>(ZEDIT_HANKAKU_LEFT));
    EXPECT_EQ(told[0].lParam, reinterpret_cast<LPARAM>(f.edit.hwnd()));
}

TEST(ZNoBorderEdit, TellsItsBoxAndParentOfFocusAndKeys)
{
    Fixture<ZNoBorderEdit> f(260);
    RecordingBox box;
    f.edit->SetListener(&box);
    // Despite its name this is a setter: with 1, leading zeros are cut when the edit loses the
    // focus, so "0042" becomes "42" below.
    f.edit->IsCutZero(1);
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].name, "focus");
    EXPECT_EQ(Commands(f.parent, 260).size(), 1u);

    input::Char(f.edit.hwnd(), "0042");
    input::Key(f.edit.hwnd(), VK_RETURN);
    // The four characters added no call, so Enter is the second one after the focus.
    ASSERT_EQ(box.calls.size(), 2u);
    EXPECT_EQ(box.calls[1].name, "key");
    // The box gets the key as pressed, whereas the parent gets Enter translated to Down.
    EXPECT_EQ(box.calls[1].wParam, static_cast<WPARAM>(VK_RETURN));
    auto keys = f.parent.received(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u) << "the base edit's key routing first";
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_DOWN));

    f.parent.clear();
    Blur(f.host.hwnd());
    // The text is cleaned up by the time the blur has been handled, so the parent and box can read
    // the final value afterwards.
    EXPECT_EQ(TextOf(f.edit.hwnd()), "42") << "the base clean-ups";
    ASSERT_EQ(box.calls.size(), 3u);
    EXPECT_EQ(box.calls[2].name, "lost");
    EXPECT_EQ(box.calls[2].lParam, reinterpret_cast<LPARAM>(f.edit.hwnd()));
    auto commands = Commands(f.parent, 260);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 260u);
}

TEST(ZMultiLineEdit, KeepsItsKeysAndReportsLeaving)
{
    Fixture<ZMultiLineVScrollEdit> f(260);
    RecordingBox box;
    f.edit->SetListener(&box);
    LONG_PTR style = GetWindowLongPtrA(f.edit.hwnd(), GWL_STYLE);
    EXPECT_NE(style & ES_MULTILINE, 0);
    EXPECT_NE(style & WS_VSCROLL, 0);
    EXPECT_EQ(SendMessageA(f.edit.hwnd(), EM_GETLIMITTEXT, 0, 0), 65536);

    f.Put("", 0);
    input::Char(f.edit.hwnd(), "ab");
    input::Key(f.edit.hwnd(), VK_UP);
    // Up and Tab are tried because other edits here forward such keys. In a multi-line edit they
    // have to stay, as Up moves between lines.
    input::Key(f.edit.hwnd(), VK_TAB);
    EXPECT_TRUE(f.parent.received(WM_KEYDOWN).empty()) << "keys are the native edit's own";
    EXPECT_TRUE(box.calls.empty());

    Blur(f.host.hwnd());
    auto commands = Commands(f.parent, 260);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 260u);
    // The focus taken in Put left no call, so of the two focus changes only the leaving reaches
    // the box.
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].name, "lost");

    Fixture<ZMultiLineEdit> plain;
    EXPECT_EQ(GetWindowLongPtrA(plain.edit.hwnd(), GWL_STYLE) & WS_VSCROLL, 0);
}

TEST(ZEditBox, AppendsAndEmptiesATextPastItsLimitFirst)
{
    Fixture<ZEditBox> f;
    f.edit->SetText(Text("one\r\n"));
    f.edit->SetText(Text("two\r\n"));
    EXPECT_EQ(TextOf(f.edit.hwnd()), "one\r\ntwo\r\n");

    // The text is 10 bytes by now, 5 for each line with its line break. That is over 8, so the
    // next SetText empties the edit first, and "three" stands alone instead of being appended.
    f.edit->SetMaxStr(8);
    f.edit->SetText(Text("three"));
    EXPECT_EQ(TextOf(f.edit.hwnd()), "three") << "ten bytes were past the limit of 8";
    LONG_PTR style = GetWindowLongPtrA(f.edit.hwnd(), GWL_STYLE);
    EXPECT_NE(style & ES_WANTRETURN, 0);
}

TEST(ZPopupEdit, CreatesItsListBelowItselfAtTheFirstFocusOnly)
{
    Fixture<ZPopupEdit> f;
    // The pop-up object exists from the start, but its window is made only when the edit first
    // gets the focus.
    EXPECT_EQ(f.edit->GetPopUp()->GetHWND(), nullptr);
    // The pop-up window made now takes the activation; the edit keeps the focus.
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    input::Char(f.edit.hwnd(), "ok");
    EXPECT_EQ(TextOf(f.edit.hwnd()), "ok");
    HWND pop = f.edit->GetPopUp()->GetHWND();
    ASSERT_NE(pop, nullptr);
    RECT edit, list;
    GetWindowRect(f.edit.hwnd(), &edit);
    GetWindowRect(pop, &list);
    EXPECT_EQ(list.left, edit.left);
    // GetWindowRect gives screen coordinates for both windows, so they can be compared although
    // their parents differ.
    EXPECT_EQ(list.top, edit.bottom);
    EXPECT_EQ(list.right - list.left, edit.right - edit.left);
    EXPECT_EQ(list.bottom - list.top, 50);

    Blur(f.host.hwnd());
    // Moved while it has no focus, so that the next Focus is a real change and runs the focus
    // handling again. The list then still has its first rectangle, not one below the new place.
    f.edit->Move(40, 80, 200, 24, 1);
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    EXPECT_EQ(f.edit->GetPopUp()->GetHWND(), pop) << "made once";
    RECT again;
    GetWindowRect(pop, &again);
    EXPECT_TRUE(EqualRect(&again, &list)) << "never moved again";
}

TEST(ZPopupEditX, UnfoldsItsExplanationAfterTheHoverDelayAndFoldsWhenLeft)
{
    Fixture<ZPopupEditX> f;
    f.edit->SetHoverDelay(30);
    f.edit->SetPopupStr("説明");
    HWND pop = f.edit->GetSetsumeiPopup()->GetHWND();
    // Unlike the list of ZPopupEdit, this window already exists before any focus or hover.
    ASSERT_NE(pop, nullptr);
    // Asks for the rectangle on each call, so that PumpUntil sees the width change while the
    // pop-up unfolds or folds.
    auto width = [&] {
        RECT rc;
        GetWindowRect(pop, &rc);
        return rc.right - rc.left;
    };
    RECT edit;
    GetWindowRect(f.edit.hwnd(), &edit);
    input::HoverWhile(f.edit.hwnd(), 20, 10, [&] {
        EXPECT_TRUE(PumpUntil([&] { return width() == 100; }, 10000)) << "unfolded";
        EXPECT_EQ(f.edit->IsVisiblePopup(), 1);
        RECT rc;
        GetWindowRect(pop, &rc);
        EXPECT_EQ(rc.left, edit.right + 5) << "at the edit's top right";
        // The pop-up is 100 high and keeps a gap of 5, so its bottom lies 5 above the edit's top
        // and its left side 5 beyond the edit's right.
        EXPECT_EQ(rc.top, edit.top - 100 - 5);
    });
    EXPECT_EQ(GetCapture(), nullptr) << "the hover loop gave the mouse back";
    EXPECT_TRUE(PumpUntil([&] { return width() == 0; }, 3000)) << "folded after the pointer left";
}

TEST(ZColorPopupEditBox, HostsAnExplanationEditThatDoesNotReportToTheBox)
{
    TestHost host;
    RecordingParent parent(host.hwnd());
    Shown<ZColorPopupEditBox> box(Text(""), 10, 10, 200, 24);
    box.Show(parent.hwnd(), 5);
    HWND child = box->GetEdit()->GetHWND();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetDlgCtrlID(child), 1);
    // With no listener set, the child does not call the box directly. The caption still becomes
    // "abc" after the blur below, so the text reaches the box without it.
    EXPECT_EQ(box->GetEdit()->GetListener(), nullptr);
    EXPECT_NE(box->GetPopupEdit()->GetSetsumeiPopup()->GetHWND(), nullptr);
    // A COLORREF holds blue in its high byte and red in its low one, so the hover colour is blue
    // and the focus colour red.
    EXPECT_EQ(box->GetPenC()->GetOverCr(), 0xFF0000u);
    EXPECT_EQ(box->GetPenC()->GetFocusCr(), 0x0000FFu);
    ASSERT_TRUE(Focus(child));
    input::Char(child, "abc");
    parent.clear();
    Blur(host.hwnd());
    EXPECT_TRUE(Commands(parent, ZEDIT_TEXT_CHANGED).empty());
    EXPECT_EQ(CaptionOf(*box), "abc");
}
