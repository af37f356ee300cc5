// The plain containers: what they pass to their parent and listener, the panel that fits
// its control, the panel that outlives its window, and the focus hand-over.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Input.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZContaner.h"
#include "ZLabelButtonX.h"
#include "ZLabelX.h"
#include "core/ControlWindow.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// One list shared by the recorders, so that the order between windows can be checked. It outlives
// a test and has to be cleared before each send that is checked.
std::vector<std::string> g_heard;

// A window that notes each command it hears under its caption.
class Recorder : public ZControl {
public:
    explicit Recorder(const char* name) : ZControl(Text(name), 0, 0, 300, 200) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "zsuiterecorder", WS_CHILD | WS_VISIBLE, parent, id));
    }
    LRESULT OnCommand(HWND, WPARAM wParam, LPARAM) override
    {
        // An entry is the window's caption and the low word of wParam, for example "parent:9" for
        // command 9.
        g_heard.push_back(std::string(GetCaption()) + ":" + std::to_string(LOWORD(wParam)));
        return 0;
    }
};

class Focusing : public ZFocusableContaner {
public:
    Focusing() : ZFocusableContaner(Text(""), 0, 0, 100, 100) {}
    void Show(HWND parent, int id) override
    {
        SetHWND(ShowControlWindow(this, "zsuitefocusing", WS_CHILD | WS_VISIBLE, parent, id));
    }
};
}  // namespace

TEST(ZContaner, PassesItsControlsCommandsAndKeysUnchangedToItsParent)
{
    TestHost host;
    Shown<ZContaner> box(Text(""), 10, 10, 200, 100);
    box.Show(host, 1);
    Shown<ZLabelButtonX> button(Text("OK"), 10, 10, 80, 30);
    button.Show(box.hwnd(), 42);
    // Drops whatever the host received during the set-up, so that the two messages below are the
    // whole record.
    host.clear();
    input::Click(button.hwnd(), 40, 15);
    SendMessageA(box.hwnd(), WM_KEYDOWN, 'A', 77);
    std::vector<HostMessage> seen = host.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(seen[0].wParam, MAKEWPARAM(42, 0));
    // lParam is still the button's window, not the container's: the message is handed on as it
    // came.
    EXPECT_EQ(seen[0].lParam, reinterpret_cast<LPARAM>(button.hwnd()));
    EXPECT_EQ(seen[1].msg, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(seen[1].lParam, 77);

    // The focus starts on the host so that the click has something to change, and (150, 80) lies
    // outside the button, which ends at (90, 40).
    SetFocus(host.hwnd());
    input::Click(box.hwnd(), 150, 80);
    EXPECT_EQ(GetFocus(), box.hwnd()) << "a click takes the focus";
}

TEST(ZPopupPanel, TellsItsListenerFirstAndItsParentSecond)
{
    TestHost host;
    Shown<Recorder> parent("parent");
    parent.Show(host, 1);
    // The listener is a sibling of the panel's parent, so a command reaches it through SetListener
    // and not by climbing the parent chain.
    Shown<Recorder> listener("listener");
    listener.Show(host, 2);
    Shown<ZPopupPanel> panel(Text(""), 0, 0, 100, 50);
    panel.Show(parent.hwnd(), 3);

    g_heard.clear();
    SendMessageA(panel.hwnd(), WM_COMMAND, 9, 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"parent:9"})) << "without a listener";
    panel->SetListener(listener.get());
    g_heard.clear();
    SendMessageA(panel.hwnd(), WM_COMMAND, 9, 0);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"listener:9", "parent:9"}));
}

TEST(ZPopupPanel, FitsItsControlToItsSize)
{
    TestHost host;
    Shown<ZPopupPanel> panel(Text(""), 5, 5, 100, 50);
    panel.Show(host, 1);
    Shown<ZLabelX> label(Text("ラベル"), 30, 30, 10, 10);
    label.Show(panel.hwnd(), 2);
    panel->SetControl(label.get());
    // The position is the panel's own; the control goes to (0, 0) inside it and takes 220 by 70,
    // not the place and size it was made with.
    panel->Move(5, 5, 220, 70, TRUE);
    RECT r;
    GetWindowRect(label.hwnd(), &r);
    MapWindowPoints(nullptr, panel.hwnd(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 220);
    EXPECT_EQ(r.bottom, 70);
}

TEST(ZPanel, OutlivesItsWindowWithoutItsControl)
{
    TestHost host;
    ZLabelX label(Text(""), 0, 0, 10, 10);
    // Counted after the label exists, so the one handle more comes from the panel.
    int before = GetHandleCount();
    // A plain object rather than a Shown one, since the test destroys the window itself while the
    // panel object lives on.
    ZPanel panel(Text(""), 0, 0, 100, 100);
    panel.Show(host.hwnd(), 1);
    panel.SetControl(&label);
    EXPECT_EQ(GetHandleCount(), before + 1);
    HWND h = panel.GetHWND();
    DestroyWindow(h);
    EXPECT_EQ(panel.GetControl(), nullptr) << "forgotten, not destroyed";
    EXPECT_EQ(GetHandleCount(), before);
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0);
}

TEST(ZVerticalContaner, ListsTheControlsItsOwnerPlacesWithoutOwningThem)
{
    TestHost host;
    ZLabelX first(Text("1"), 0, 0, 50, 20);
    ZLabelX second(Text("2"), 0, 30, 50, 20);
    {
        // The inner scope ends the container before the labels, so the last check reads a label
        // whose container is gone.
        Shown<ZVerticalContaner> column(Text(""), 0, 0, 100, 100);
        column.Show(host, 1);
        column->add(&first);
        column->add(&second);
        ASSERT_EQ(column->GetControlList()->GetCount(), 2);
        // GetIndexElement counts from 1, so 2 is the second label.
        EXPECT_EQ(column->GetControlList()->GetIndexElement(2)->GetControl(), &second);
        column->Move(0, 0, 150, 150, TRUE);
        EXPECT_EQ(first.GetTop(), 0) << "the container lays nothing out";
    }
    EXPECT_STREQ(second.GetCaption(), "2") << "still alive after the container";
}

TEST(ZFocusableContaner, AClickHandsTheFocusToItsListener)
{
    TestHost host;
    Shown<ZContaner> target(Text(""), 200, 0, 50, 50);
    target.Show(host, 2);
    Shown<Focusing> box;
    box.Show(host, 1);
    SetFocus(host.hwnd());
    input::Click(box.hwnd(), 10, 10);
    // Not even the box itself takes the focus, unlike the plain ZContaner, whose click test
    // expects it to.
    EXPECT_EQ(GetFocus(), host.hwnd()) << "no listener: nothing moves";
    // The listener is given as a window handle, so the target must already have been shown.
    box->SetListenerHWND(target.hwnd());
    input::Click(box.hwnd(), 10, 10);
    EXPECT_EQ(GetFocus(), target.hwnd());
}
