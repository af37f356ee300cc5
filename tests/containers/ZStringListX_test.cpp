#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

#include "TableText.h"
#include "TestWindows.h"
#include "ZStringListX.h"

namespace {
void PutClipboardText(HWND owner, const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
}

std::string ClipboardText(HWND owner)
{
    std::string s;
    if (!OpenClipboard(owner)) return "<closed>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        s = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return s;
}

}  // namespace

TEST(ZStringListXList, ClipboardTextBecomesRowsAndCells)
{
    TestHost host;
    struct Case {
        std::string text;
        std::string want;
    } cases[] = {
        {"a\tb\r\nc", "a|b;c"},
        {"a\tb\r\n", "a|b"},
        {"x\t", "x"},
        {"\r\nz", ";z"},
        {"表\tソ\r\n能", "表|ソ;能"},
        {"a\rb\tc", "a\rb|c"},
    };
    for (const Case& c : cases) {
        PutClipboardText(host.hwnd(), c.text);
        ZStringListXList table;
        EXPECT_EQ(table.CreateClipBordTEXT(host.hwnd()), 1);
        EXPECT_EQ(TableText(table), c.want) << c.text;
    }

    // Rows are appended to what the table holds, numbered on.
    PutClipboardText(host.hwnd(), "1\r\n2");
    ZStringListXList table;
    table.CreateZStringListX()->CreateElm("first");
    table.CreateClipBordTEXT(host.hwnd());
    EXPECT_EQ(TableText(table), "first;1;2");
    EXPECT_EQ(table.GetIndexElementTemp(3), table.GetIndexElement(3));

    // A cell longer than its buffer keeps its first 259 bytes.
    PutClipboardText(host.hwnd(), std::string(300, 'q') + "\tz");
    ZStringListXList longCell;
    longCell.CreateClipBordTEXT(host.hwnd());
    EXPECT_EQ(TableText(longCell), std::string(259, 'q') + "|z");
}

TEST(ZStringListXList, NoTextOnTheClipboardReadsNothing)
{
    TestHost host;
    ASSERT_TRUE(OpenClipboard(host.hwnd()));
    EmptyClipboard();
    CloseClipboard();
    ZStringListXList table;
    EXPECT_EQ(table.CreateClipBordTEXT(host.hwnd()), 0);
    EXPECT_EQ(table.GetCount(), 0);
}

TEST(ZStringListXList, TableRowsHoldEveryKindOfCell)
{
    // A table's rows carve their plain cells from the table's blocks and keep the other
    // kinds on the heap; both change, copy and go alike.
    auto table = std::make_unique<ZStringListXList>();
    ZStringListX* row = table->CreateZStringListX();
    ZStringXElement* a = row->CreateElm("a");
    row->CreateKeyElm("key", "k");
    row->CreateIdElm(5, "i");
    row->CreateBoolElm()->SetStr("b");
    ZStringXElement* cut = row->CreateElm(std::string(300, 'c').c_str());
    row->CreateElm("表ソ", 2);
    EXPECT_EQ(TableText(*table), "a|k|i|b|" + std::string(259, 'c') + "|表");

    a->SetStr("longer than a");
    cut->SetStr("short");
    EXPECT_EQ(TableText(*table), "longer than a|k|i|b|short|表");
    ZStringXElement copy(*a);
    a->SetStr("changed");
    EXPECT_STREQ(copy.GetStr(), "longer than a");
    copy = *cut;
    EXPECT_STREQ(copy.GetStr(), "short");

    row->Delete(1);
    row->Delete(1);
    EXPECT_EQ(TableText(*table), "i|b|short|表");
    table->CreateZStringListX()->CreateElm("next");
    table->DeleteElm(table->GetFirstElement());
    EXPECT_EQ(TableText(*table), "next");
    table.reset();  // every kind of cell goes with its row

    // A row made on its own lives on the heap, and so do its cells.
    auto* own = new ZStringListX;
    own->CreateElm("x");
    own->CreateKeyElm("k", "y");
    EXPECT_EQ(own->GetAllStringCount(), 2);
    delete own;
}

TEST(ZStringListX, ElementIdsFollowTheLastElement)
{
    ZStringListX row;
    for (int i = 0; i < 7; ++i) row.CreateElm("x");
    row.Delete(1);
    row.Delete(2);
    EXPECT_EQ(row.CreateElm()->GetId(), 8u);
    EXPECT_EQ(row.CreateIdElm(42, "id")->GetId(), 42u);
    EXPECT_EQ(row.CreateBoolElm()->GetId(), 43u);
    ZStringXKeyElement* k = row.CreateKeyElm("key", "text");
    EXPECT_STREQ(k->GetKey(), "key");
    EXPECT_STREQ(k->GetStr(), "text");
    EXPECT_EQ(row.GetCount(), 9);
    EXPECT_EQ(row.FindStr("text"), k);
    EXPECT_EQ(row.GetIndexElement(10), nullptr);

    ZStringListX empty;
    EXPECT_EQ(empty.CreateElm("a")->GetId(), 1u);

    std::string t300(300, 'y');
    EXPECT_EQ(std::string(empty.CreateElm(t300.c_str())->GetStr()), t300.substr(0, 259));
}

// The copy belongs to the window that copies: Windows keeps no data of a clipboard that
// was emptied without an owner (Wine does), so the owner shows whether it would stay.
TEST(ZStringListX, ClipboardCopyJoinsTheTextsUnderTheCopyingWindow)
{
    TestHost host, other;
    ZStringListX row;
    row.CreateElm("ab");
    row.CreateElm("表ソ");
    EXPECT_EQ(row.ClipBordCopy(host.hwnd()), 1);
    EXPECT_EQ(GetClipboardOwner(), host.hwnd());
    EXPECT_EQ(ClipboardText(other.hwnd()), "ab表ソ");
    EXPECT_EQ(row.GetAllStringCount(), 6);
}

TEST(ZStringListX, ClipboardCopyReportsABusyClipboard)
{
    TestHost holder, copier;
    ZStringListX row;
    row.CreateElm("x");
    ASSERT_TRUE(OpenClipboard(holder.hwnd()));
    int r = row.ClipBordCopy(copier.hwnd());
    CloseClipboard();
    EXPECT_EQ(r, 0);
}
