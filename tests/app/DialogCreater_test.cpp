// The dialog creator's base: the caption it keeps, and the one dialog it owns.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DialogCreater.h"
#include "TestWindows.h"
#include "ZDataSet.h"
#include "ZDialogControl.h"

namespace {
// A string literal does not convert to the char* these calls take, so the const is cast away; the
// bytes stay read-only and must not be written through the result.
char* Text(const char* s) { return const_cast<char*>(s); }

// Stands in for a concrete creator: the base call empties the slot, then a 200 by 100 dialog is
// handed over for the creator to own.
class TestCreater : public DialogCreater {
public:
    void CreateZDialog() override
    {
        DialogCreater::CreateZDialog();
        SetDialogControl(new ZDialogControl(Text("dialog"), 0, 0, 200, 100, nullptr));
    }
};
}  // namespace

TEST(DialogCreater, OwnsItsDialogAndKeepsShortCaptions)
{
    TestCreater creater;
    EXPECT_STREQ(creater.GetCaption(), "");
    creater.SetCaption(Text("データ"));
    EXPECT_STREQ(creater.GetCaption(), "データ");
    // 127 characters and the terminator fill 128 bytes. One character more is refused whole rather
    // than cut, so the earlier caption is still there afterwards.
    std::string longest(127, 'a');
    creater.SetCaption(const_cast<char*>(longest.c_str()));
    EXPECT_EQ(std::string(creater.GetCaption()), longest);
    std::string tooLong(128, 'b');
    creater.SetCaption(const_cast<char*>(tooLong.c_str()));
    EXPECT_EQ(std::string(creater.GetCaption()), longest) << "128 bytes leave the caption";

    TestHost host;
    creater.CreateZDialog();
    ZDialogControl* first = creater.GetDialogControl();
    first->Show(host.hwnd(), 101);
    // The handle is saved now because the second CreateZDialog deletes the object that first
    // points to.
    HWND firstWindow = first->GetHWND();
    creater.CreateZDialog();
    EXPECT_FALSE(IsWindow(firstWindow)) << "the old dialog is destroyed with its window";
    EXPECT_NE(creater.GetDialogControl(), nullptr);
    // The qualified name bypasses the override, so only the base's clearing step runs.
    creater.DialogCreater::CreateZDialog();
    EXPECT_EQ(creater.GetDialogControl(), nullptr) << "the base builds none";

    // Declared outside the block so the handle can still be tested after the creator is gone.
    HWND last;
    {
        TestCreater going;
        going.CreateZDialog();
        going.GetDialogControl()->Show(host.hwnd(), 101);
        last = going.GetDialogControl()->GetHWND();
        ASSERT_TRUE(IsWindow(last));
    }
    EXPECT_FALSE(IsWindow(last)) << "the creator takes its dialog with it";
}

TEST(DialogCreater, SearchAndListViewKindsHoldNoDialog)
{
    ZDataSet set;
    SearchDialogCreater search(&set);
    ListViewDialogCreater list(&set);
    // Going through base pointers makes CreateZDialog dispatch virtually, as it would for a caller
    // that knows only DialogCreater.
    for (DialogCreater* creater :
         {static_cast<DialogCreater*>(&search), static_cast<DialogCreater*>(&list)}) {
        EXPECT_STREQ(creater->GetCaption(), "");
        creater->CreateZDialog();
        EXPECT_EQ(creater->GetDialogControl(), nullptr);
    }
    EXPECT_EQ(search.GetDataSet(), &set);
    EXPECT_EQ(list.GetDataSet(), &set);
}
