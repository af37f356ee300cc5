// The caption helpers read what the window and the control really hold.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Caption.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZPanelX.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }
}  // namespace

TEST(Caption, WindowTextReadsJapaneseAndLongTextsWhole)
{
    TestHost host;
    // The cases are no text, two-byte characters, and a long text ending in ソ, whose second
    // Shift-JIS byte is the code of a backslash.
    const std::string cases[] = {"", "表示", std::string(600, 'x') + "ソ"};
    for (const std::string& text : cases) {
        SetWindowTextA(host.hwnd(), text.c_str());
        EXPECT_EQ(WindowText(host.hwnd()), text);
    }
    // A null handle has text length 0, so the result is empty.
    EXPECT_EQ(WindowText(nullptr), "");
}

TEST(Caption, CaptionOfKeepsItsCopyAfterTheControlHandsOutAnother)
{
    TestHost host;
    Shown<ZPanelX> panel(Text("最初"), 0, 0, 50, 50);
    panel.Show(host, 1);
    // Taken before the caption changes, so the checks below can tell a copy from a view of the
    // control's buffer.
    std::string first = CaptionOf(*panel);
    panel->SetCaption(Text("次"));
    EXPECT_EQ(first, "最初");
    EXPECT_EQ(CaptionOf(*panel), "次");
    EXPECT_EQ(WindowText(panel.hwnd()), "次");
}
