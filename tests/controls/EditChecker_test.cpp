// Reading, testing and clearing the texts of a group of edits.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "ZEdit.h"
#include "ZFileDialog.h"

namespace {
// Real edit windows on one host, one for each text. The owned vector keeps the controls alive, and
// list holds the same pointers as the plain array that the checker takes.
struct Edits {
    TestHost host;
    std::vector<std::unique_ptr<ZEdit>> owned;
    std::vector<ZEdit*> list;
    explicit Edits(std::vector<std::string> texts)
    {
        int y = 0;
        for (const std::string& t : texts) {
            owned.push_back(std::make_unique<ZEdit>(Text(""), 0, y += 25, 300, 22));
            owned.back()->Show(host.hwnd(), y);
            SetWindowTextA(owned.back()->GetHWND(), t.c_str());
            list.push_back(owned.back().get());
        }
    }
    // The body runs before the members go, so the windows are destroyed while their controls and
    // the host still exist.
    ~Edits()
    {
        for (auto& e : owned)
            DestroyWindow(e->GetHWND());
    }
};
}  // namespace

TEST(EditChecker, FindsTheFirstEmptyEdit)
{
    EditChecker checker;
    Edits three({"a", "", "c"});
    // The answer is an index from 0, or -1 if no edit is empty. With a count of 1 the empty second
    // edit is not looked at.
    EXPECT_EQ(checker.CheckEditNull(three.list.data(), 3), 1);
    EXPECT_EQ(checker.CheckEditNull(three.list.data(), 1), -1);
    EXPECT_EQ(checker.CheckEditNull(three.list.data(), 0), -1);
    Edits full({"a", "b"});
    EXPECT_EQ(checker.CheckEditNull(full.list.data(), 2), -1);
}

TEST(EditChecker, CopiesTextsIntoSlotsAndClearsThem)
{
    EditChecker checker;
    Edits edits({std::string("名前"), std::string(300, 'x')});
    char texts[2][256];
    // Filled with a visible byte, so a slot that is not cleared to its end shows up.
    std::memset(texts, 'Z', sizeof texts);
    checker.SetEditStr(edits.list.data(), texts, 2);
    EXPECT_EQ(std::string(texts[0]), std::string("名前"));
    EXPECT_EQ(texts[0][255], '\0') << "the rest of the slot is cleared";
    EXPECT_EQ(std::string(texts[1]), std::string(255, 'x')) << "at most 255 bytes";

    checker.InitEditStr(edits.list.data(), 2);
    EXPECT_EQ(TextOf(edits.list[0]->GetHWND()), "");
    EXPECT_EQ(TextOf(edits.list[1]->GetHWND()), "");
}
