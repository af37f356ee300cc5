// The shown-control wrapper gives the object a window and takes both away at scope end,
// also when the window went first with its parent.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "Shown.h"
#include "TestWindows.h"
#include "ZPanelX.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

struct Tally {
    int destroyed = 0;  // WM_DESTROY handled by the object
    int deleted = 0;    // the object's destructor ran
    bool windowGoneBeforeDelete = false;
};

class Watched : public ZPanelX {
public:
    explicit Watched(Tally* t) : ZPanelX(Text("watched"), 5, 5, 40, 30), tally(t) {}
    ~Watched() override
    {
        ++tally->deleted;
        tally->windowGoneBeforeDelete = !IsWindow(shownAs);
    }
    LRESULT OnCreate(HWND h, WPARAM w, LPARAM l) override
    {
        shownAs = h;
        return ZPanelX::OnCreate(h, w, l);
    }
    LRESULT OnDestroy(HWND h, WPARAM w, LPARAM l) override
    {
        ++tally->destroyed;
        return ZPanelX::OnDestroy(h, w, l);
    }
    Tally* tally;
    HWND shownAs = nullptr;
};
}  // namespace

TEST(Shown, ShowsThenDestroysTheWindowBeforeDeletingTheObject)
{
    TestHost host;
    Tally tally;
    HWND h = nullptr;
    {
        Shown<Watched> w(&tally);
        EXPECT_EQ(w.hwnd(), nullptr) << "no window before Show";
        w.Show(host, 7);
        h = w.hwnd();
        ASSERT_TRUE(IsWindow(h));
        EXPECT_EQ(GetParent(h), host.hwnd());
        EXPECT_EQ(GetDlgCtrlID(h), 7);
    }
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(tally.destroyed, 1);
    EXPECT_EQ(tally.deleted, 1);
    EXPECT_TRUE(tally.windowGoneBeforeDelete);
}

TEST(Shown, LeavesAWindowAloneThatAlreadyWentWithItsParent)
{
    Tally tally;
    auto host = std::make_unique<TestHost>();
    std::unique_ptr<TestHost> other;
    {
        Shown<Watched> w(&tally);
        w.Show(host->hwnd(), 1);
        host.reset();  // the child window goes with the host
        EXPECT_EQ(tally.destroyed, 1);
        other = std::make_unique<TestHost>();  // may be given the stale handle
    }
    EXPECT_TRUE(IsWindow(other->hwnd())) << "not the object's window to destroy";
    EXPECT_EQ(tally.destroyed, 1);
    EXPECT_EQ(tally.deleted, 1);
}

TEST(Shown, ObjectWithoutAWindowIsDeletedAlone)
{
    Tally tally;
    {
        Shown<Watched> w(&tally);
    }
    EXPECT_EQ(tally.destroyed, 0);
    EXPECT_EQ(tally.deleted, 1);
}
