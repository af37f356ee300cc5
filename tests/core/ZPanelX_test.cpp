// Plain and rounded panels as real windows: the focus walk over enabled and disabled
// children, commands and wheel input rising through nested panels, edits, and painting.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "Gallery.h"
#include "Input.h"
#include "TestWindows.h"
#include "ZPanelX.h"

namespace {

char* Text(const char* s) { return const_cast<char*>(s); }

// A focusable child that sends its navigation keys to the panel, as every control does.
// It records the last field that was given the focus: another test program on the same
// display can take the activation at any moment, which empties GetFocus() but not this.
class Field : public ZControl {
public:
    explicit Field(int top) : ZControl(Text("field"), 5, top, 60, 16) {}
    static inline Field* lastFocused = nullptr;
    LRESULT OnSetFocus(HWND h, WPARAM w, LPARAM l) override
    {
        lastFocused = this;
        return ZControl::OnSetFocus(h, w, l);
    }
    void Show(HWND parent, int id) override
    {
        SetId(id);
        auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
        SetHWND(CreateZControlWindow("ztestfield", GetCaption(), WS_CHILD | WS_VISIBLE, GetLeft(),
                                     GetTop(), GetWidth(), GetHeight(), parent, id, inst,
                                     nullptr, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    }
};

class PanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        panel.Show(host.hwnd(), 50);
        for (int i = 0; i < 5; ++i) {
            fields.push_back(std::make_unique<Field>(5 + i * 20));
            fields.back()->Show(panel.GetHWND(), i + 1);
        }
        // A, B, C, D in the focus list; E is not.
        for (int i = 0; i < 4; ++i) panel.GetFocusList()->AddControl(fields[i].get());
        EnableWindow(fields[1]->GetHWND(), FALSE);
        PumpMessages();
    }
    void TearDown() override
    {
        for (auto& f : fields) DestroyWindow(f->GetHWND());
        DestroyWindow(panel.GetHWND());
    }
    HWND F(int i) const { return fields[i]->GetHWND(); }
    // Focuses field `from`, presses `key` there, and returns the index of the field the
    // panel's walk gave the focus to (`from` when it moved nothing).
    int Press(int from, WPARAM key)
    {
        SetFocus(F(from));
        Field::lastFocused = fields[from].get();
        input::Key(F(from), static_cast<UINT>(key));
        for (int i = 0; i < static_cast<int>(fields.size()); ++i)
            if (Field::lastFocused == fields[i].get()) return i;
        return -1;
    }

    TestHost host;
    ZPanelX panel{Text("panel"), 10, 10, 200, 150};
    std::vector<std::unique_ptr<Field>> fields;
};

}  // namespace

TEST_F(PanelTest, FocusWalkSkipsDisabledControlsAndStopsAtTheEnds)
{
    struct {
        int from;
        WPARAM key;
        int to;
    } moves[] = {
        {0, VK_TAB, 2},   // B is disabled
        {0, VK_DOWN, 2},
        {2, VK_TAB, 3},
        {3, VK_TAB, 3},   // last: the focus stays
        {3, VK_DOWN, 3},
        {3, VK_UP, 2},
        {2, VK_UP, 0},    // B skipped backwards too
        {0, VK_UP, 0},    // first: stays
        {4, VK_TAB, 4},   // not in the focus list: nothing happens
        {2, VK_RETURN, 2},
        {2, VK_F3, 2},
    };
    for (auto m : moves) EXPECT_EQ(Press(m.from, m.key), m.to) << m.from << " key " << m.key;

    EnableWindow(F(1), TRUE);
    EXPECT_EQ(Press(0, VK_TAB), 1) << "enabled again, no longer skipped";
    EXPECT_EQ(Press(2, VK_UP), 1);
}

TEST_F(PanelTest, ClickFocusesThePanel)
{
    SetFocus(F(0));
    input::Click(panel.GetHWND(), 150, 100);
    EXPECT_EQ(GetFocus(), panel.GetHWND());
}

TEST_F(PanelTest, CommandsAndWheelRiseUnchangedThroughNestedPanels)
{
    ZRoundPanelX inner(Text("inner"), 80, 10, 100, 100);
    inner.Show(panel.GetHWND(), 60);
    Field child(5);
    child.Show(inner.GetHWND(), 7);
    host.clear();

    WPARAM cmd = MAKEWPARAM(7, 3);
    auto from = reinterpret_cast<LPARAM>(child.GetHWND());
    EXPECT_EQ(SendMessageA(GetParent(child.GetHWND()), WM_COMMAND, cmd, from), 0);
    WPARAM wheel = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
    SendMessageA(GetParent(child.GetHWND()), WM_MOUSEWHEEL, wheel, MAKELPARAM(30, 40));

    auto commands = host.received(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, cmd);
    EXPECT_EQ(commands[0].lParam, from);
    auto wheels = host.received(WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(wheels[0].wParam, wheel);
    EXPECT_EQ(wheels[0].lParam, MAKELPARAM(30, 40));
    DestroyWindow(child.GetHWND());
    DestroyWindow(inner.GetHWND());
}

TEST_F(PanelTest, UpdateListTellsWhetherAnyControlWasEdited)
{
    EXPECT_EQ(panel.IsUpdate(), 0) << "empty update list";
    fields[0]->SetInitCaption(Text("a"));
    fields[2]->SetInitCaption(Text("c"));
    panel.GetUpdateList()->AddControl(fields[0].get());
    panel.GetUpdateList()->AddControl(fields[2].get());
    EXPECT_EQ(panel.IsUpdate(), 0);
    fields[2]->SetCaption(Text("changed"));
    EXPECT_EQ(panel.IsUpdate(), 1);
    fields[2]->SetCaption(Text("c"));
    EXPECT_EQ(panel.IsUpdate(), 0);
}

TEST(PanelPaint, PlainPanelFramesAndRoundPanelFillsItsInside)
{
    TestHost host;
    ZPanelX plain(Text(""), 10, 10, 60, 40);
    EXPECT_EQ(plain.GetBackGroundC()->GetDefCr(), 0xEEEEEEu);
    EXPECT_EQ(plain.GetPenC()->GetDefCr(), 0xEEEEEEu);
    plain.GetPenC()->SetDefCr(RGB(255, 0, 0));
    plain.Show(host.hwnd(), 1);
    EXPECT_EQ(ClientPixel(plain.GetHWND(), 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(plain.GetHWND(), 59, 39), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(plain.GetHWND(), 30, 39), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(plain.GetHWND(), 30, 20), RGB(0xEE, 0xEE, 0xEE));
    EXPECT_TRUE(SaveGallery("ZPanelX", plain.GetHWND()));

    ZRoundPanelX round(Text(""), 100, 10, 80, 60);
    EXPECT_EQ(round.GetInCr(), 0xFCFAFAu);
    round.GetBackGroundC()->SetDefCr(RGB(0, 0, 255));
    round.GetPenC()->SetDefCr(RGB(255, 0, 0));
    round.SetInCr(RGB(0, 255, 0));
    round.Show(host.hwnd(), 2);
    EXPECT_EQ(ClientPixel(round.GetHWND(), 0, 0), RGB(0, 0, 255)) << "corner outside the curve";
    EXPECT_EQ(ClientPixel(round.GetHWND(), 40, 0), RGB(255, 0, 0)) << "the ring";
    EXPECT_EQ(ClientPixel(round.GetHWND(), 0, 30), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(round.GetHWND(), 40, 30), RGB(0, 255, 0)) << "inside";
    EXPECT_TRUE(SaveGallery("ZRoundPanelX", round.GetHWND()));
    DestroyWindow(plain.GetHWND());
    DestroyWindow(round.GetHWND());
}
