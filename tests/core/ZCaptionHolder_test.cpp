// The caption copies that window objects and canvas elements hand out: a fresh buffer on
// every call, holding the caption of that moment until the next call.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "ZControl.h"
#include "ZPanelControlElement.h"
#include "ZCaptionHolder.h"

namespace {

class Plain : public ZControl {
public:
    Plain() : ZControl(const_cast<char*>("始値"), 0, 0, 10, 10) {}
    // Does nothing, so the control has no window and its captions are tested on the object alone.
    void Show(HWND, int) override {}
};

// Puts both types' caption calls behind one signature, so the same loop checks them. The lambdas
// capture by reference, so control and element must outlive the array.
struct Owner {
    const char* name;
    std::function<char*()> get;
    std::function<void(const char*)> set;
};

}  // namespace

TEST(CaptionHolder, EachCallHandsOutAFreshCopy)
{
    CaptionHolder holder;
    std::string caption = "高値";
    char* first = holder.Hand(caption.c_str());
    // Overwrites the string the copy was made from; a holder that kept the pointer would now show
    // the new text through first.
    caption = "changed";
    EXPECT_STREQ(first, "高値") << "a copy, not the text itself";
    char* second = holder.Hand(caption.c_str());
    // Compares addresses only: this second call has ended the time in which the text of first may
    // be read.
    EXPECT_NE(first, second);
    EXPECT_STREQ(second, "changed");
    // A null text yields an empty string, not a null pointer.
    EXPECT_STREQ(holder.Hand(nullptr), "");
}

TEST(CaptionHolder, WindowObjectsAndCanvasElementsFollowTheSameRule)
{
    Plain control;
    ZPanelControlElement element;
    element.SetCaption("始値");
    const Owner owners[] = {
        {"ZControl", [&] { return control.GetCaption(); },
         [&](const char* t) { control.SetCaption(const_cast<char*>(t)); }},
        {"ZPanelControlElement", [&] { return element.GetCaption(); },
         [&](const char* t) { element.SetCaption(t); }},
    };
    for (const Owner& o : owners) {
        char* first = o.get();
        EXPECT_STREQ(first, "始値") << o.name;
        o.set("終値");
        EXPECT_STREQ(first, "始値") << o.name << ": the copy keeps the caption it was made of";
        char* second = o.get();
        EXPECT_NE(first, second) << o.name;
        EXPECT_STREQ(second, "終値") << o.name;
    }
}
