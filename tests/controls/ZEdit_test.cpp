// The native edit as a framework control: which keys reach the parent, the clean-ups on
// focus loss, the number-only and no-Japanese modes, the reading partner, the colours a
// parent answers with, the font, and the window's life.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "EditTestSupport.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "ScriptedIme.h"
#include "Shown.h"
#include "ZEdit.h"

namespace {

// The members are built in the order they are declared: the host window, the recording parent
// inside it, then the edit. They are destroyed in reverse, so the edit goes before the windows
// that hold it.
struct EditFixture {
    TestHost host;
    RecordingParent parent{host.hwnd()};
    Shown<ZEdit> edit;
    explicit EditFixture(const char* text = "") : edit(Text(text), 10, 10, 200, 24)
    {
        edit.Show(parent.hwnd(), 7);
    }
    // Brings the edit to a known state. The text goes in before the caret because setting the text
    // of a native edit resets its selection. The parent's record is emptied last, so messages
    // caused by this preparation are not counted by the test.
    void Put(const std::string& text, int caret)
    {
        SetWindowTextA(edit.hwnd(), text.c_str());
        EXPECT_TRUE(Focus(edit.hwnd()));
        // Equal start and end positions give an empty selection, which is just a caret.
        SendMessageA(edit.hwnd(), EM_SETSEL, caret, caret);
        parent.clear();
    }
    // EM_GETSEL writes the start of the selection through wParam, and the null lParam means the
    // end is not wanted. The result is the caret position only while nothing is selected, which is
    // how Put leaves the edit.
    DWORD Caret() const
    {
        DWORD start = 0;
        SendMessageA(edit.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        return start;
    }
};

}  // namespace

TEST(ZEdit, KeysThatGoToTheParentAndWhatTheyCarry)
{
    EditFixture f;
    // The parent is expected to get the address of the ZEdit object in lParam, not its window
    // handle.
    const LPARAM self = reinterpret_cast<LPARAM>(f.edit.get());
    struct Case {
        const char* name;
        UINT key;
        int caret;       // in "abc"
        UINT sent;       // 0: nothing reaches the parent
        bool selfParam;  // lParam is the edit object, else the key's own key data
        int caretAfter;
    } cases[] = {
        {"Enter goes as Down", VK_RETURN, 1, VK_DOWN, true, 1},
        {"Up", VK_UP, 1, VK_UP, true, 1},
        {"Down", VK_DOWN, 1, VK_DOWN, true, 1},
        {"Tab", VK_TAB, 1, VK_TAB, true, 1},
        {"F3 with its key data", VK_F3, 1, VK_F3, false, 1},
        {"F4 with its key data", VK_F4, 1, VK_F4, false, 1},
        {"Right at the end goes as Down", VK_RIGHT, 3, VK_DOWN, true, 3},
        {"Right before the end moves the caret", VK_RIGHT, 2, 0, true, 3},
        {"Left at the start goes as Up", VK_LEFT, 0, VK_UP, true, 0},
        {"Left elsewhere moves the caret", VK_LEFT, 1, 0, true, 0},
        {"Home is the edit's", VK_HOME, 2, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from "abc", its own caret and an empty record, so a caret moved
        // by one case cannot affect the next.
        f.Put("abc", c.caret);
        input::Key(f.edit.hwnd(), c.key);
        auto keys = f.parent.received(WM_KEYDOWN);
        if (!c.sent) {
            EXPECT_TRUE(keys.empty());
        } else {
            // This must be an ASSERT, because keys[0] below is only valid when one message
            // arrived. It leaves the whole test, so the remaining cases are then not run.
            ASSERT_EQ(keys.size(), 1u);
            EXPECT_EQ(keys[0].wParam, c.sent);
            // The low 16 bits of a WM_KEYDOWN's lParam hold the repeat count, which is 1 for a
            // single press.
            if (c.selfParam) EXPECT_EQ(keys[0].lParam, self);
            else EXPECT_EQ(keys[0].lParam & 0xFFFF, 1) << "the key's repeat count";
        }
        // The caret shows whether the native edit also handled the key. VK_RIGHT from 2 ends at 3
        // and sends nothing, while VK_RIGHT at 3 stays there and arrives at the parent as VK_DOWN.
        EXPECT_EQ(f.Caret(), static_cast<DWORD>(c.caretAfter));
        EXPECT_EQ(TextOf(f.edit.hwnd()), "abc") << "no line break, no tab";
    }
}

TEST(ZEdit, TypedCharactersReachTheNativeEdit)
{
    EditFixture f;
    f.Put("", 0);
    input::Char(f.edit.hwnd(), "ab1");
    EXPECT_EQ(TextOf(f.edit.hwnd()), "ab1");
}

TEST(ZEdit, MouseMovesGoToTheParentOnlyWhileTheEditIsNotFocused)
{
    EditFixture f;
    Blur(f.host.hwnd());
    // Cleared after the blur, so only the mouse move sent next is in the record.
    f.parent.clear();
    SendMessageA(f.edit.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    auto moves = f.parent.received(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(5, 6)) << "the edit's own coordinates";

    // The same move is sent again with focus as the only difference, so an empty record here comes
    // from the focus alone.
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    f.parent.clear();
    SendMessageA(f.edit.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
    EXPECT_TRUE(f.parent.received(WM_MOUSEMOVE).empty());
}

TEST(ZEdit, CutZeroOnFocusLoss)
{
    EditFixture f;
    // The mode only marks the edit. The zeros are cut when focus leaves, so every case has to take
    // focus through Put first and then lose it through Blur.
    f.edit->IsCutZero(1);
    std::string seventy(70, '7');
    // One zero followed by 69 sevens, so exactly one character has to go.
    seventy[0] = '0';
    // Zeros are cut from the front up to the first other character, whatever that is: "0.50" keeps
    // its point and becomes ".50", and a lone "0" becomes empty. A zero further in, as in "70",
    // stays.
    struct {
        std::string in, out;
    } cases[] = {
        {"007", "7"},
        {"0", ""},
        {"0.50", ".50"},
        {"0007a", "7a"},
        {"70", "70"},
        // The whole text stays, however long (it used to come back as its first 63 bytes).
        {seventy, std::string(69, '7')},
        {std::string(300, '5'), std::string(300, '5')},
    };
    for (const auto& c : cases) {
        f.Put(c.in, 0);
        Blur(f.host.hwnd());
        EXPECT_EQ(TextOf(f.edit.hwnd()), c.out) << c.in;
    }
}

TEST(ZEdit, HalfWidthNumberWritesTheWholeTextBack)
{
    EditFixture f;
    f.edit->IsHankakuNum(1);
    // Longer than the 256 bytes the write-back once read.
    const std::string text = std::string(150, '1') + std::string("１２３") + std::string(150, '2');
    // The wide digits sit in the middle with 150 plain digits on either side, so a loss at either
    // end or a split wide character would make the comparison fail.
    f.Put(text, 0);
    Blur(f.host.hwnd());
    EXPECT_EQ(TextOf(f.edit.hwnd()), text);
}

TEST(ZEdit, NumberOnlyTakesDigitsAndHasNoInputMethodWhileFocused)
{
    // Declared before the fixture, so the scripted input method is in place before the edit window
    // is created and is removed only after that window is gone.
    ScriptedIme ime;
    EditFixture f;
    // The edit's own context is remembered before the mode is switched on. The later checks
    // compare with this handle, so getting back some other context would not pass.
    HIMC own = ime.ContextOf(f.edit.hwnd());
    // The context is taken away by this call itself. The check below comes before Put has given
    // the edit the focus.
    f.edit->SetNumberOnly(1);
    EXPECT_EQ(f.edit->isNumberOnly(), 1);
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), nullptr);

    f.Put("", 0);
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), nullptr) << "focused: no input method";
    // The sign, the point and the comma are dropped along with the letter, so "12a-.,3" leaves
    // "123". Negative or decimal values cannot be typed in this mode.
    input::Char(f.edit.hwnd(), "12a-.,3");
    EXPECT_EQ(TextOf(f.edit.hwnd()), "123") << "the native filter takes digits only";

    Blur(f.host.hwnd());
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), own) << "the context is back while unfocused";
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), nullptr);

    f.edit->SetNumberOnly(0);
    EXPECT_EQ(f.edit->isNumberOnly(), 0);
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), own) << "switched off while focused: back at once";
    // A full blur and focus cycle after the mode is off shows that the focus handling no longer
    // detaches the context.
    Blur(f.host.hwnd());
    ASSERT_TRUE(Focus(f.edit.hwnd()));
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), own) << "and stays on the next focus";
    // A letter is accepted again, so the digit filter was removed together with the mode and not
    // just the input method's context.
    input::Char(f.edit.hwnd(), "x");
    EXPECT_EQ(TextOf(f.edit.hwnd()), "123x");
}

TEST(ZEdit, NoJapaneseKeepsTheInputMethodOffAcrossFocusChanges)
{
    ScriptedIme ime;
    EditFixture f;
    HIMC own = ime.ContextOf(f.edit.hwnd());
    f.edit->SetNoJapanese(1);
    // Unlike the number-only mode, losing focus does not give the context back here. The second
    // round checks that the state also survives an earlier blur.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Focus(f.edit.hwnd()));
        EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), nullptr);
        Blur(f.host.hwnd());
        EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), nullptr);
    }
    // The loop ended with a blur, so the context has to return at once to an edit without focus,
    // with no focus change to trigger it.
    f.edit->SetNoJapanese(0);
    EXPECT_EQ(ime.ContextOf(f.edit.hwnd()), own);
}

TEST(ZEdit, ReadingOfFinishedInputIsAppendedToThePartner)
{
    ScriptedIme ime;
    EditFixture f;
    Shown<ZEdit> partner(Text(""), 10, 50, 200, 24);
    partner.Show(f.parent.hwnd(), 8);

    // Without a partner nothing is read.
    ime.StateOf(f.edit.hwnd()).strings[GCS_RESULTREADSTR] = std::string("ﾔﾏﾀﾞ");
    // The composition message is sent by hand. Its lParam flags say which strings are ready, and
    // the scripted state supplies the reading itself.
    SendMessageA(f.edit.hwnd(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_RESULTREADSTR);
    EXPECT_EQ(TextOf(partner.hwnd()), "");

    f.edit->SetFuriganaEdit(partner.get());
    // The first reading is still in the scripted state, so this message appends it. The state is
    // then replaced and the second message adds the next reading behind it, which gives both in
    // order.
    SendMessageA(f.edit.hwnd(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_RESULTREADSTR);
    ime.StateOf(f.edit.hwnd()).strings[GCS_RESULTREADSTR] = std::string("ﾀﾛｳ");
    SendMessageA(f.edit.hwnd(), WM_IME_COMPOSITION, 0, GCS_RESULTSTR | GCS_RESULTREADSTR);
    EXPECT_EQ(TextOf(partner.hwnd()), "ﾔﾏﾀﾞﾀﾛｳ");
    // GCS_COMPSTR alone reports text that is still being composed. The old reading is still in the
    // scripted state, so a handler that ignored the flags would append it a second time.
    SendMessageA(f.edit.hwnd(), WM_IME_COMPOSITION, 0, GCS_COMPSTR);
    EXPECT_EQ(TextOf(partner.hwnd()), "ﾔﾏﾀﾞﾀﾛｳ") << "only finished readings";
    EXPECT_EQ(ime.Outstanding(), 0) << "every context taken is released";

    // A partner already longer than 64 bytes keeps its whole text (it used to be cut).
    const std::string longName =
        std::string(40, 'x') + std::string("カタカナカタカナカタカナカタカナ");
    // 40 single bytes and 16 katakana of at least two bytes each make 72 bytes or more before the
    // new reading is added.
    SetWindowTextA(partner.hwnd(), longName.c_str());
    ime.StateOf(f.edit.hwnd()).strings[GCS_RESULTREADSTR] = std::string("ｱ");
    // Here the reading flag comes without GCS_RESULTSTR, so the reading alone is enough for the
    // append.
    SendMessageA(f.edit.hwnd(), WM_IME_COMPOSITION, 0, GCS_RESULTREADSTR);
    EXPECT_EQ(TextOf(partner.hwnd()), longName + std::string("ｱ"));
}

TEST(ZEdit, ParentAnswersColourQuestionsWithTheEditsColoursAndBrush)
{
    EditFixture f;
    const COLORREF back = RGB(0x20, 0x90, 0x30);
    // A native edit asks its parent for colours with WM_CTLCOLOREDIT, giving the device context in
    // wParam and its own window in lParam. The parent passes both on to the static function, which
    // finds the edit object from the window and returns its brush.
    f.parent.ctlColorEdit = [](WPARAM dc, LPARAM edit) {
        return reinterpret_cast<LRESULT>(ZEdit::AnswerCtlColorEdit(dc, edit));
    };
    // The state before any colour is set: white ground, dark grey text and no brush. The brush
    // first exists after ChangeBuckColor.
    EXPECT_EQ(f.edit->GetBuckColor(), 0xFFFFFFu);
    EXPECT_EQ(f.edit->GetFontColor(), 0x242424u);
    EXPECT_EQ(f.edit->GetDefBrush(), nullptr);

    f.edit->ChangeBuckColor(RGB(1, 2, 3));
    // This handle is kept only to see what happens to it when the next colour change makes a new
    // brush.
    HBRUSH first = f.edit->GetDefBrush();
    f.edit->ChangeBuckColor(back);
    f.edit->ChangeFontColor(RGB(0xFF, 0, 0));
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(first), 0u) << "the first brush is deleted";
    EXPECT_EQ(f.edit->GetBuckColor(), back);

    // A real device context is needed, because the answer also sets colours in it, and these are
    // read back below.
    HDC dc = GetDC(f.edit.hwnd());
    HBRUSH answered = reinterpret_cast<HBRUSH>(
        SendMessageA(f.parent.hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(f.edit.hwnd())));
    // The answer has to be the brush the edit object keeps. A new one for each question would have
    // no owner to delete it.
    EXPECT_EQ(answered, f.edit->GetDefBrush());
    EXPECT_EQ(GetBkColor(dc), back);
    EXPECT_EQ(GetTextColor(dc), RGB(0xFF, 0, 0));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    ReleaseDC(f.edit.hwnd(), dc);
    EXPECT_EQ(ZEdit::AnswerCtlColorEdit(0, reinterpret_cast<LPARAM>(f.parent.hwnd())), nullptr)
        << "no edit object: no brush";

    SetWindowTextA(f.edit.hwnd(), "");
    // The text is emptied first so that no glyph falls into the checked area, which starts four
    // pixels in to stay clear of the frame.
    EXPECT_TRUE(AreaColour(f.edit.hwnd(), RECT{4, 4, 150, 18}, back));
    SetWindowTextA(f.edit.hwnd(), "色付きの編集欄");
    EXPECT_TRUE(SaveGallery("ZEdit_coloured", f.edit.hwnd()));
}

TEST(ZEdit, UpdateFontReplacesAndDeletesTheOldFont)
{
    EditFixture f;
    HFONT before = reinterpret_cast<HFONT>(SendMessageA(f.edit.hwnd(), WM_GETFONT, 0, 0));
    // A null answer would mean that the edit uses the system font, and there would be no old font
    // whose deletion could be checked.
    ASSERT_NE(before, nullptr);
    // The size is set on the font description first, and UpdateFont then makes a font from it and
    // gives that to the window.
    f.edit->GetFontable()->SetFontSize(20);
    f.edit->UpdateFont();
    HFONT after = reinterpret_cast<HFONT>(SendMessageA(f.edit.hwnd(), WM_GETFONT, 0, 0));
    EXPECT_NE(after, before);
    // A window does not own the font it is given through WM_SETFONT, so the ZEdit object has to
    // delete the one it replaces.
    EXPECT_EQ(GetObjectType(before), 0u);
    LOGFONTA lf{};
    GetObjectA(after, sizeof lf, &lf);
    HDC dc = GetDC(f.edit.hwnd());
    // A negative lfHeight is the character height without internal leading. At 96 dots per inch,
    // 20 points are 20 * 96 / 72 = 26.7, which MulDiv rounds to 27, so the expected height is -27.
    EXPECT_EQ(lf.lfHeight, -MulDiv(20, GetDeviceCaps(dc, LOGPIXELSY), 72));
    ReleaseDC(f.edit.hwnd(), dc);
}

TEST(ZEdit, ReadOnlyBorderAndAlignmentStyles)
{
    EditFixture f;
    // Reads the style from the window on each call, so the checks see the window's real state and
    // not a value cached in the object.
    auto style = [&] { return GetWindowLongPtrA(f.edit.hwnd(), GWL_STYLE); };
    f.edit->SetReadOnly(1);
    EXPECT_EQ(f.edit->isReadOnly(), 1);
    f.Put("ab", 2);
    input::Char(f.edit.hwnd(), "c");
    EXPECT_EQ(TextOf(f.edit.hwnd()), "ab");
    f.edit->SetReadOnly(0);
    EXPECT_EQ(f.edit->isReadOnly(), 0);
    f.edit->SetBorder(0);
    EXPECT_EQ(style() & WS_BORDER, 0);
    f.edit->SetBorder(1);
    EXPECT_NE(style() & WS_BORDER, 0);
    f.edit->SetESRight(1);
    // ES_RIGHT and ES_CENTER are separate style bits, so each one is masked out and checked by
    // itself.
    EXPECT_NE(style() & ES_RIGHT, 0);
    f.edit->SetESCenter(1);
    EXPECT_NE(style() & ES_CENTER, 0);
    f.edit->SetESRight(0);
    EXPECT_EQ(style() & ES_RIGHT, 0);
}

TEST(ZEdit, WindowLifeLeavesTheLiveWindowCounterAsItWas)
{
    TestHost host;
    // Taken after the host exists, so the host's own window does not show up as a difference.
    const int before = GetHandleCount();
    {
        // The inner scope makes the destructor run before the last check. The window is already
        // gone by then, so the counter is compared after both the window's end and the object's
        // end.
        ZEdit edit(Text("x"), 0, 0, 50, 20);
        edit.Show(host.hwnd(), 1);
        PumpMessages();
        EXPECT_EQ(GetHandleCount(), before) << "a native edit is not counted at creation";
        HWND h = edit.GetHWND();
        DestroyWindow(h);
        EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0) << "unbound on destruction";
    }
    // It used to lower the counter it had never raised.
    EXPECT_EQ(GetHandleCount(), before);
}

TEST(ZEdit, AnObjectDeletedBeforeItsWindowIsNoLongerCalled)
{
    TestHost host;
    // Made with new so that the object can be deleted while its window is still alive.
    auto* edit = new ZEdit(Text("x"), 0, 0, 50, 20);
    edit->Show(host.hwnd(), 1);
    // The handle has to be fetched now, as the object cannot be asked for it after the delete.
    HWND h = edit->GetHWND();
    delete edit;
    // With a living object, Enter would reach the parent as VK_DOWN. The host's empty record below
    // shows that the message no longer goes through the deleted object.
    SendMessageA(h, WM_KEYDOWN, VK_RETURN, 0);
    SetWindowTextA(h, "still an edit");
    EXPECT_EQ(TextOf(h), "still an edit");
    EXPECT_TRUE(host.received(WM_KEYDOWN).empty());
    DestroyWindow(h);
}

TEST(ZEdit, CreationFailureIsShownAndTheEditStaysWithoutWindow)
{
    // The recorder is shared by the tests, so calls left from an earlier one have to go before the
    // count below means anything.
    ModalRecorder::Clear();
    ZEdit edit(Text(""), 0, 0, 10, 10);
    edit.Show(nullptr, 1);  // a child window needs a parent
    auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "CreateWindow:error");
    // The message text is the bare error number in decimal.
    EXPECT_EQ(calls[0].text, std::to_string(ERROR_TLW_WITH_WSCHILD));
    EXPECT_EQ(edit.GetHWND(), nullptr);
}
