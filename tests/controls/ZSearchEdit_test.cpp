// The search box as a user meets it: typing, Enter with the history list open, hidden,
// empty or with nothing highlighted, Up and Down moving the list's highlight, a choice in
// the list, the search button, what reaches the parent, the hover and focus looks, the
// layout, and the windows it leaves behind.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <functional>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "ZControl.h"
#include "ZMenuPopup.h"
#include "ZSearchEdit.h"
#include "core/GdiScopes.h"

namespace {

constexpr int kW = 300;
constexpr int kH = 30;
constexpr int kBoxId = 9;

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

MenuGroup Items(const std::vector<std::string>& texts)
{
    MenuGroup group;
    for (const std::string& t : texts) {
        MenuData d;
        d.text = t;
        group.push_back(d);
    }
    return group;
}

RECT WindowRectOf(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// A box in a recording parent, with the host as the list's owner, as the chart program
// has it in its title bar.
struct SearchFixture {
    TestHost host{420, 300};
    RecordingParent parent{host.hwnd()};
    Shown<ZSearchEdit> box{Text(""), 10, 10, kW, kH, host.hwnd()};
    SearchFixture() { box.Show(parent.hwnd(), kBoxId); }

    HWND field() const { return box->GetEdit()->GetHWND(); }
    HWND button() const { return box->GetSearchBt()->GetHWND(); }
    HWND list() const { return box->GetPopUp()->GetHWND(); }
    auto self() const { return reinterpret_cast<LPARAM>(box.get()); }

    // Typed into the focused field, as a user types.
    void Type(const std::string& text)
    {
        EXPECT_TRUE(Focus(field()));
        input::Char(field(), text);
    }
    // The owner's part: fill the list, place it under the field and draw it.
    void OpenHistory(const std::vector<std::string>& texts)
    {
        ZMenuRoundRectNonFocusPopup* popup = box->GetPopUp();
        popup->SetMenuGroups({Items(texts)});
        POINT under{0, kH};
        ClientToScreen(box.hwnd(), &under);
        popup->Move(under.x, under.y, kW, texts.empty() ? 80 : popup->GetRecomendHeight(), TRUE);
        popup->Draw();
        ShowWindow(list(), SW_SHOWNOACTIVATE);
        InvalidateRect(list(), nullptr, FALSE);
        PumpMessages();
    }
    int ListHeight() const
    {
        RECT r = WindowRectOf(list());
        return r.bottom - r.top;
    }
    // WM_COMMAND notices to the parent with this wParam.
    std::vector<HostMessage> Notices(WPARAM wParam) const
    {
        std::vector<HostMessage> out;
        for (const HostMessage& m : parent.received(WM_COMMAND))
            if (m.wParam == wParam) out.push_back(m);
        return out;
    }
    size_t Searches() const
    {
        size_t n = 0;
        for (const HostMessage& m : Notices(ZSEARCH_REQUESTED)) n += m.lParam == self();
        return n;
    }
    std::string Caption() const { return box->GetCaption(); }
};

LONG CaretOf(HWND rich)
{
    CHARRANGE range{};
    SendMessageA(rich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range.cpMin;
}

}  // namespace

TEST(ZSearchEdit, LaysOutTheFieldTheButtonAndACollapsedList)
{
    SearchFixture f;
    char cls[32] = {};
    GetClassNameA(f.field(), cls, sizeof cls);
    EXPECT_STREQ(cls, "RichEdit20A");
    EXPECT_EQ(GetDlgCtrlID(f.field()), ZSEARCH_FIELD_ID);
    EXPECT_EQ(GetDlgCtrlID(f.button()), ZSEARCH_REQUESTED);
    struct {
        const char* what;
        ZControl* control;
        RECT place;
    } rows[] = {
        {"field", f.box->GetEdit(), RECT{1, 1, 265, 29}},
        {"button", f.box->GetSearchBt(), RECT{265, 2, 299, 28}},
    };
    for (const auto& r : rows) {
        RECT got = WindowRectOf(r.control->GetHWND());
        MapWindowPoints(nullptr, f.box.hwnd(), reinterpret_cast<POINT*>(&got), 2);
        EXPECT_EQ(got.left, r.place.left) << r.what;
        EXPECT_EQ(got.top, r.place.top) << r.what;
        EXPECT_EQ(got.right, r.place.right) << r.what;
        EXPECT_EQ(got.bottom, r.place.bottom) << r.what;
    }
    EXPECT_EQ(GetWindow(f.list(), GW_OWNER), f.host.hwnd()) << "a pop-up of the owner window";
    EXPECT_TRUE(IsWindowVisible(f.list()));
    EXPECT_EQ(f.ListHeight(), 0) << "collapsed until the owner places it";
}

TEST(ZSearchEdit, TypingTellsTheParentAndTabAndEnterNeverType)
{
    SearchFixture f;
    f.Type("ab");
    EXPECT_EQ(f.Caption(), "ab");
    // The focus and each typed character: EN_SETFOCUS and EN_CHANGE become one notice each.
    EXPECT_GE(f.Notices(ZEDIT_TEXT_CHANGED).size(), 3u);
    for (const HostMessage& m : f.Notices(ZEDIT_TEXT_CHANGED)) EXPECT_EQ(m.lParam, f.self());

    f.parent.clear();
    input::Char(f.field(), "\t");
    input::Key(f.field(), VK_TAB);
    EXPECT_EQ(TextOf(f.field()), "ab");
    EXPECT_TRUE(f.Notices(ZEDIT_TEXT_CHANGED).empty());

    ASSERT_TRUE(Focus(f.field()));
    input::Key(f.field(), VK_RETURN);  // the pump adds the carriage return it types
    EXPECT_EQ(f.Caption(), "ab") << "Enter searches, it does not type";
    EXPECT_EQ(f.Searches(), 1u);
}

TEST(ZSearchEdit, UpAndDownMoveTheListsHighlightNotTheCaret)
{
    SearchFixture f;
    f.Type("abc");
    f.OpenHistory({"abc 1", "abc 2", "abc 3"});
    SendMessageA(f.field(), EM_SETSEL, 1, 1);
    input::Key(f.field(), VK_DOWN);
    input::Key(f.field(), VK_DOWN);
    EXPECT_EQ(f.box->GetPopUp()->GetMovingRow(), 2);
    input::Key(f.field(), VK_UP);
    EXPECT_EQ(f.box->GetPopUp()->GetMovingRow(), 1);
    EXPECT_EQ(CaretOf(f.field()), 1);
    EXPECT_STREQ(f.box->GetPopUp()->GetSelStr(), "abc 2");
}

// Enter searches once and moves the focus to the box, whatever the list shows; it takes
// the list's highlighted row only when the list is open and a row is highlighted.
TEST(ZSearchEdit, EnterSearchesTheHighlightedRowOrElseTheTypedText)
{
    struct Case {
        const char* what;
        std::function<void(SearchFixture&)> owner;  // what the owner did with the list
        const char* searched;
    };
    const Case cases[] = {
        {"open, first row highlighted", [](SearchFixture& f) { f.OpenHistory({"東京", "京都"}); },
         "東京"},
        {"open, second row by Down",
         [](SearchFixture& f) {
             f.OpenHistory({"東京", "京都"});
             input::Key(f.field(), VK_DOWN);
         },
         "京都"},
        {"hidden by the owner",
         [](SearchFixture& f) {
             f.OpenHistory({"東京", "京都"});
             ShowWindow(f.list(), SW_HIDE);
         },
         "kensaku"},
        {"open and empty", [](SearchFixture& f) { f.OpenHistory({}); }, "kensaku"},
        {"open, never placed", [](SearchFixture&) {}, "kensaku"},
        {"open, the pointer left it below the rows",
         [](SearchFixture& f) {
             f.OpenHistory({"東京", "京都"});
             input::HoverWhile(f.list(), 40, f.ListHeight() - 3, [] {});
             PumpMessages();
         },
         "kensaku"},
        {"collapsed after an earlier search",
         [](SearchFixture& f) {
             f.OpenHistory({"東京", "京都"});
             f.box->GetPopUp()->Move(0, 0, 0, 0, TRUE);
         },
         "kensaku"},
    };
    for (const Case& c : cases) {
        SearchFixture f;
        f.Type("kensaku");
        c.owner(f);
        ASSERT_TRUE(Focus(f.field())) << c.what;
        f.parent.clear();
        input::Key(f.field(), VK_RETURN);
        EXPECT_EQ(f.Caption(), c.searched) << c.what;
        EXPECT_EQ(TextOf(f.field()), c.searched) << c.what;
        EXPECT_EQ(f.Searches(), 1u) << c.what;
        EXPECT_EQ(GetFocus(), f.box.hwnd()) << c.what;
        if (IsWindowVisible(f.list())) {
            EXPECT_EQ(f.ListHeight(), 0) << c.what << ": collapsed";
        }
    }
}

TEST(ZSearchEdit, AChoiceInTheListSearchesItWithoutMovingTheFocus)
{
    SearchFixture f;
    f.Type("kyo");
    f.OpenHistory({"東京", "京都", "京橋"});
    const int rowPitch = f.box->GetPopUp()->GetRowHeight() + f.box->GetPopUp()->GetRowPadding();
    const int y = f.box->GetPopUp()->GetTopPadding() + rowPitch * 2 + 10;
    f.parent.clear();
    input::HoverWhile(f.list(), 40, y, [&] { PostMessageA(f.list(), WM_LBUTTONUP, 0, At(40, y)); });
    PumpMessages();
    EXPECT_EQ(f.Searches(), 1u);
    EXPECT_EQ(f.Caption(), "京橋");
    EXPECT_EQ(f.ListHeight(), 0);
    EXPECT_EQ(GetFocus(), f.field());
}

TEST(ZSearchEdit, TheButtonSearchesTheTypedText)
{
    SearchFixture f;
    f.Type("abc");
    f.OpenHistory({"abc 1", "abc 2"});
    f.parent.clear();
    input::Click(f.button(), 10, 10);
    ASSERT_EQ(f.Searches(), 1u);
    EXPECT_EQ(f.Caption(), "abc");
    EXPECT_EQ(f.ListHeight(), 0) << "the field's focus loss collapses the list";
    // The field's other notices reach the parent as the box's own command.
    bool killFocus = false;
    for (const HostMessage& m : f.Notices(MAKEWPARAM(kBoxId, 0)))
        killFocus |= m.lParam == reinterpret_cast<LPARAM>(f.box.hwnd());
    EXPECT_TRUE(killFocus) << "EN_KILLFOCUS as the box's id";
}

TEST(ZSearchEdit, CaptionsAndTheEnabledStateReachTheField)
{
    SearchFixture f;
    f.box->SetCaption(Text("前回の検索"));
    EXPECT_EQ(TextOf(f.field()), "前回の検索");
    f.box->SetInitCaption(Text("初期"));
    EXPECT_EQ(f.Caption(), "初期");
    EXPECT_EQ(f.box->IsUpdate(), 0);
    // The field's whole text becomes the box's own caption when the focus goes, double-byte
    // characters and all (the field counts characters, not bytes).
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "表";
    f.box->SetCaption(longText.data());
    ASSERT_TRUE(Focus(f.field()));
    SendMessageA(f.field(), EM_SETSEL, -1, -1);
    input::Char(f.field(), "x");
    Blur(f.host.hwnd());
    EXPECT_EQ(TextOf(f.box.hwnd()), longText + "x");
    f.box->isEnable(0);
    EXPECT_FALSE(IsWindowEnabled(f.field()));
    f.box->isEnable(1);
    EXPECT_TRUE(IsWindowEnabled(f.field()));
}

TEST(ZSearchEdit, TheHoverFollowsTheFieldAndLeavesForTheButton)
{
    SearchFixture f;
    input::HoverWhile(f.field(), 20, 10, [&] {
        EXPECT_EQ(f.box->isMouseOver(), 1);
        EXPECT_EQ(f.box->GetSearchBt()->isMouseOver(), 1);
    });
    PumpMessages();
    EXPECT_EQ(f.box->isMouseOver(), 0) << "the field's leave notice";
    input::HoverWhile(f.button(), 10, 10, [&] {
        EXPECT_EQ(f.box->isMouseOver(), 0);
        EXPECT_EQ(f.box->GetSearchBt()->isMouseOver(), 1) << "the button tracks itself";
    });
    // The box's own border is not the field.
    SendMessageA(f.box.hwnd(), WM_MOUSEMOVE, 0, At(0, 15));
    EXPECT_EQ(f.box->isMouseOver(), 0);
}

TEST(ZSearchEdit, PaintsEachStateInItsColours)
{
    constexpr COLORREF kDisabled = 0xE0E0E0;  // Colorable's default, kept
    struct Row {
        const char* what;
        std::function<void(SearchFixture&)> make;
        COLORREF frame, fill, field;
    } rows[] = {
        {"normal", [](SearchFixture&) {}, 0xDAD8D6, 0xF2F2F2, 0xF2F2F2},
        {"hover",
         [](SearchFixture& f) {
             f.box->isMouseOver(1);
             InvalidateRect(f.box.hwnd(), nullptr, TRUE);
         },
         0xC8C5C2, 0xEBEBEB, 0xEBEBEB},
        {"focus", [](SearchFixture& f) { Focus(f.field()); }, 0xF9F4F0, 0xFFFFFF, 0xFFFFFF},
        {"disabled", [](SearchFixture& f) { f.box->isEnable(0); }, kDisabled, 0xFFFFFF, kDisabled},
    };
    for (const Row& r : rows) {
        SearchFixture f;
        f.box->SetParentCr(RGB(0, 0, 255));
        r.make(f);
        PumpMessages();
        HWND h = f.box.hwnd();
        EXPECT_TRUE(AreaColour(h, RECT{0, 0, 2, 2}, RGB(0, 0, 255))) << r.what << ": parent colour";
        EXPECT_TRUE(AreaColour(h, RECT{20, 0, 250, 1}, r.frame)) << r.what << ": frame";
        EXPECT_TRUE(AreaColour(h, RECT{270, 1, 290, 2}, r.fill)) << r.what << ": fill";
        EXPECT_TRUE(AreaColour(f.field(), RECT{100, 8, 200, 20}, r.field)) << r.what << ": field";
    }
}

TEST(ZSearchEdit, LeavesNoWindowBehind)
{
    TestHost host;
    int before = GetHandleCount();
    HWND list = nullptr, field = nullptr;
    {
        Shown<ZSearchEdit> box(Text(""), 10, 10, kW, kH, host.hwnd());
        box.Show(host, kBoxId);
        list = box->GetPopUp()->GetHWND();
        field = box->GetEdit()->GetHWND();
        EXPECT_GT(GetHandleCount(), before);
    }
    EXPECT_FALSE(IsWindow(list));
    EXPECT_FALSE(IsWindow(field));
    EXPECT_EQ(GetHandleCount(), before);
}

TEST(ZSearchEdit, ShowsItselfWithItsHistory)
{
    SearchFixture f;
    f.box->SetCaption(Text("京"));  // Japanese comes through the input method, not typed here
    ASSERT_TRUE(Focus(f.field()));
    f.OpenHistory({"東京", "京都", "京橋"});
    input::Key(f.field(), VK_DOWN);
    PumpMessages();
    // The list is a pop-up of its own: box and list go into one picture, the list
    // under the box as the user sees it.
    RECT boxAt = WindowRectOf(f.box.hwnd());
    RECT listAt = WindowRectOf(f.list());
    const int width = kW + 20, height = listAt.bottom - boxAt.top + 20;
    gdi::ClientDC screen(f.host.hwnd());
    gdi::BackBuffer picture(screen, width, height);
    PatBlt(picture, 0, 0, width, height, WHITENESS);
    EXPECT_TRUE(SaveGallery("ZSearchEdit", f.box.hwnd()));
    {
        gdi::WindowDC from(f.box.hwnd());
        BitBlt(picture, 10, 10, kW, kH, from, 0, 0, SRCCOPY);
    }
    {
        gdi::WindowDC from(f.list());
        BitBlt(picture, 10 + listAt.left - boxAt.left, 10 + listAt.top - boxAt.top,
               listAt.right - listAt.left, listAt.bottom - listAt.top, from, 0, 0, SRCCOPY);
    }
    EXPECT_TRUE(SaveGallery("ZSearchEdit_history", picture, RECT{0, 0, width, height}));
}
