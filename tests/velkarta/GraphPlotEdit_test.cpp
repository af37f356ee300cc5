// The text tool's editor as a real window over a stand-in plot area: where it opens,
// typing Japanese, keys staying in the editor, a text longer than the 4,095 bytes an
// object keeps, and what focus loss does to a text in progress.
#include <gtest/gtest.h>

#include <string>

#include "../support/Gallery.h"
#include "../support/Input.h"
#include "../support/TestWindows.h"
#include "model/GraphStyle.h"
#include "view/GraphPlotEdit.h"

namespace {

// A focusable child that stands in for the plot area and counts the keys it gets.
struct FakePlot {
    static int keys;
    HWND hwnd = nullptr;
    explicit FakePlot(HWND parent)
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_KEYDOWN) ++keys;
            return DefWindowProcA(h, m, w, l);
        };
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "FakePlotArea";
        RegisterClassA(&wc);
        hwnd = CreateWindowA("FakePlotArea", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, parent, nullptr,
                             wc.hInstance, nullptr);
    }
    ~FakePlot() { DestroyWindow(hwnd); }
};
int FakePlot::keys = 0;

// Types text: single bytes as WM_CHAR, each double-byte character as the input method's
// finished text is inserted (Wine's rich edit takes no double-byte WM_CHAR or WM_IME_CHAR
// in an ANSI window).
void Type(HWND hwnd, const std::string& sjis)
{
    for (size_t i = 0; i < sjis.size(); ++i) {
        const auto lead = static_cast<unsigned char>(sjis[i]);
        if (IsDBCSLeadByteEx(932, lead) && i + 1 < sjis.size()) {
            const std::string one = sjis.substr(i++, 2);
            SendMessageA(hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(one.c_str()));
        } else {
            PostMessageA(hwnd, WM_CHAR, lead, 1);
            PumpMessages();
        }
    }
    PumpMessages();
}

struct EditFixture {
    TestHost host{400, 300};
    FakePlot plot{host.hwnd()};
    GraphStyle style;
    GraphDrawLayer layer;
    GraphPlotEdit edit{&style, &layer};
    EditFixture()
    {
        edit.Show(plot.hwnd, kPlotEditChildId);
        layer.SetEditor(&edit);
        PumpMessages();
    }
    HWND Rich() const { return edit.Inner()->GetHWND(); }
    RECT Bounds() const
    {
        RECT r;
        GetWindowRect(edit.GetHWND(), &r);
        MapWindowPoints(nullptr, plot.hwnd, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

}  // namespace

TEST(GraphPlotEdit, OpensOverThePlotAndTakesTypedJapanese)
{
    EditFixture f;
    ASSERT_NE(nullptr, f.Rich());
    f.style.drawing_bl = 1;
    f.edit.Open(40, 60, "", RGB(200, 0, 0), 12, "メイリオ");
    PumpMessages();
    const RECT r = f.Bounds();
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(60, r.top);
    EXPECT_EQ(kPlotEditWidth, r.right - r.left);
    EXPECT_EQ(kPlotEditHeight, r.bottom - r.top);
    EXPECT_EQ(f.Rich(), GetFocus());
    Type(f.Rich(), "上値抵抗線 A\r注意");
    PumpMessages();
    const std::string text = f.edit.Text();
    EXPECT_EQ(0u, text.find("上値抵抗線 A"));
    EXPECT_NE(std::string::npos, text.find("注意"));
    const PlotTextFont font = f.edit.Font();
    EXPECT_EQ(RGB(200, 0, 0), font.colour);
    EXPECT_EQ(12, font.size);
    EXPECT_EQ("メイリオ", font.face);
    SaveGallery("GraphPlotEdit", f.host.hwnd());

    FakePlot::keys = 0;
    input::Key(f.Rich(), VK_DELETE);  // stays in the editor: no selected chart object is deleted
    input::Key(f.Rich(), VK_BACK);
    PumpMessages();
    EXPECT_EQ(0, FakePlot::keys);
    f.edit.Clear();
    EXPECT_EQ("", f.edit.Text());
}

TEST(GraphPlotEdit, TheFlagStartsAtZeroAndStoresAnInteger)
{
    EditFixture f;
    EXPECT_EQ(0, f.edit.Flag());
    f.edit.SetFlag(7);
    EXPECT_EQ(7, f.edit.Flag());
    f.edit.SetFlag(-1);
    EXPECT_EQ(-1, f.edit.Flag());
}

TEST(GraphPlotEdit, ALongTextIsCutToWholeCharacters)
{
    EditFixture f;
    f.edit.Open(0, 0, "", 0, 9, "メイリオ");
    const std::string longText = std::string(4094, 'a') + "あいう";
    SetWindowTextA(f.Rich(), longText.c_str());
    const std::string text = f.edit.Text();
    EXPECT_EQ(4094u, text.size());  // "あ" would take bytes 4095 and 4096
    EXPECT_EQ('a', text.back());
    SetWindowTextA(f.Rich(), (std::string(4093, 'a') + "あい").c_str());
    EXPECT_EQ(4095u, f.edit.Text().size());
}

TEST(GraphPlotEdit, FocusLossHidesTheEditorAndDropsTheTextUnlessThePlotTakesIt)
{
    EditFixture f;
    f.style.drawing_bl = 1;
    f.edit.Open(10, 10, "", 0, 9, "メイリオ");
    PumpMessages();
    SetFocus(f.plot.hwnd);  // a click on the chart: the text waits for its commit
    PumpMessages();
    EXPECT_EQ(1, f.style.drawing_bl);
    EXPECT_EQ(0, f.Bounds().right - f.Bounds().left);

    f.edit.Open(10, 10, "", 0, 9, "メイリオ");
    PumpMessages();
    SetFocus(f.host.hwnd());  // anywhere else: the placement is dropped
    PumpMessages();
    EXPECT_EQ(0, f.style.drawing_bl);
    EXPECT_EQ(0, f.Bounds().right - f.Bounds().left);
}
