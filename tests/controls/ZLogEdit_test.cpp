// The log view: appending, trimming to the newest 65,536 bytes on character boundaries,
// scrolling to the newest line, clearing, and the window's life.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "EditTestSupport.h"
#include "Gallery.h"
#include "Input.h"
#include "Shown.h"
#include "ZLogEdit.h"
#include "ZSjisText.h"

namespace {
const std::string kHyo = "\x95\x5C";  // 表: its trail byte is a backslash

struct LogFixture {
    TestHost host{420, 200};
    Shown<ZLogEdit> log{Text(""), 0, 0, 0, 0};
    LogFixture()
    {
        log.Show(host.hwnd(), 3);
        log->Move(5, 5, 400, 180, 1);
    }
    std::string Shown() const { return TextOf(log.hwnd()); }
    LRESULT FirstVisibleLine() const
    {
        return SendMessageA(log.hwnd(), EM_GETFIRSTVISIBLELINE, 0, 0);
    }
    LRESULT LineCount() const { return SendMessageA(log.hwnd(), EM_GETLINECOUNT, 0, 0); }
};

std::string RepeatHyo(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += kHyo;
    return text;
}

// True when byte `at` of `text` is the second byte of a double-byte character.
bool OnTrailByte(const std::string& text, size_t at)
{
    size_t i = 0;
    while (i < at && i < text.size())
        i += (sjis::IsLead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    return i > at;
}

// Equal texts; on failure the sizes and the first byte that differs, not 64 KB of text.
testing::AssertionResult SameText(const std::string& got, const std::string& want)
{
    if (got == want) return testing::AssertionSuccess();
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    return testing::AssertionFailure() << "sizes " << got.size() << " and " << want.size()
                                       << ", first difference at byte " << i;
}

std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}
}  // namespace

TEST(ZLogEdit, CreatedPlacedByItsOwnerReadOnlyAndLimited)
{
    LogFixture f;
    LONG_PTR style = GetWindowLongPtrA(f.log.hwnd(), GWL_STYLE);
    EXPECT_NE(style & ES_READONLY, 0);
    EXPECT_NE(style & ES_MULTILINE, 0);
    EXPECT_NE(style & WS_VSCROLL, 0);
    EXPECT_EQ(SendMessageA(f.log.hwnd(), EM_GETLIMITTEXT, 0, 0), 65536);
    EXPECT_EQ(f.log->GetLimit(), 65536);

    f.log->AppendText("abc");
    ASSERT_TRUE(Focus(f.log.hwnd()));
    SendMessageA(f.log.hwnd(), EM_SETSEL, 3, 3);
    input::Char(f.log.hwnd(), "xyz");
    input::Key(f.log.hwnd(), VK_BACK);
    EXPECT_EQ(f.Shown(), "abc") << "typing has no effect";
}

TEST(ZLogEdit, AppendsAtTheEndAndShowsTheNewestLine)
{
    LogFixture f;
    f.log->AppendText("");
    EXPECT_EQ(f.Shown(), "");
    f.log->AppendText(nullptr);
    EXPECT_EQ(f.Shown(), "");

    f.log->AppendText(Lines(30).c_str());
    SendMessageA(f.log.hwnd(), EM_SETSEL, 0, 0);  // the caret away from the end
    f.log->AppendText("表示の最後の行\r\n");
    EXPECT_EQ(f.Shown(), Lines(30) + std::string("表示の最後の行\r\n"));
    EXPECT_GE(f.FirstVisibleLine(), 15) << "scrolled to the bottom";
    EXPECT_TRUE(SaveGallery("ZLogEdit", f.log.hwnd()));

    f.log->ClearText();
    EXPECT_EQ(f.Shown(), "");
    f.log->AppendText("a\r\n");
    EXPECT_EQ(f.Shown(), "a\r\n");
    EXPECT_EQ(f.FirstVisibleLine(), 0);
}

TEST(ZLogEdit, KeepsTheNewestBytesWhenTheLimitIsPassed)
{
    LogFixture f;
    std::string old = Lines(7000);
    old = old.substr(old.size() - 65530);
    f.log->AppendText(old.c_str());
    ASSERT_EQ(f.Shown().size(), 65530u);
    f.log->AppendText("0123456789");
    std::string shown = f.Shown();
    EXPECT_EQ(shown.size(), 65536u);
    EXPECT_TRUE(SameText(shown, old.substr(4) + "0123456789"));
    EXPECT_GT(f.FirstVisibleLine(), 5000) << "the bottom is shown";
}

TEST(ZLogEdit, NeverCutsADoubleByteCharacter)
{
    LogFixture f;
    // Lines of 表 (short lines: the native edit lays out long ones slowly), then 'a's
    // up to a little under the limit, as many as make keeping 65526 bytes start on a
    // trail byte of the first line.
    std::string body;
    while (body.size() + 66 <= 65530)
        body += RepeatHyo(32) + "\r\n";
    std::string old;
    size_t cut = 0;
    for (size_t pad = 65527 - body.size(); pad < 65530 - body.size(); ++pad) {
        old = body + std::string(pad, 'a');
        cut = old.size() - 65526;
        if (OnTrailByte(old, cut)) break;
    }
    ASSERT_GT(old.size(), 65526u);
    ASSERT_TRUE(OnTrailByte(old, cut));
    f.log->AppendText(old.c_str());
    ASSERT_TRUE(SameText(f.Shown(), old));

    f.log->AppendText("0123456789");
    std::string shown = f.Shown();
    EXPECT_TRUE(SameText(shown, old.substr(cut + 1) + "0123456789")) << "that 表 goes whole";
    EXPECT_LE(shown.size(), 65536u);

    // A text larger than the view: its newest bytes, without the 表 across the cut.
    std::string big = "before7" + std::string(kHyo);  // 表 is bytes 7 and 8
    while (big.size() < 65400)
        big += std::string(60, 'n') + "\r\n";
    big += std::string(65536 + 8 - big.size(), 'n');
    f.log->AppendText(big.c_str());
    EXPECT_TRUE(SameText(f.Shown(), big.substr(9))) << "the cut at byte 8 takes 表 whole";
}

TEST(ZLogEdit, WindowLifeLeavesTheLiveWindowCounterAsItWas)
{
    TestHost host;
    const int before = GetHandleCount();
    {
        ZLogEdit log(Text(""), 0, 0, 0, 0);
        log.Show(host.hwnd(), 1);
        HWND h = log.GetHWND();
        DestroyWindow(h);
        EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0);
    }
    EXPECT_EQ(GetHandleCount(), before);
}
