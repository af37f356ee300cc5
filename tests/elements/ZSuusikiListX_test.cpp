/*
 * Checks how the token list of an element becomes expression text, and what value each token
 * reports. A test appends numbers, signs and references to the list of an owning element, in
 * reading order, and then has the list write the text into a caller's buffer. A reference reads
 * the caption of another element, so the referenced elements must live until the text is made.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ZPanelControlElement.h"
#include "ZPanelControlWrapList.h"
#include "ZSuusikiListX.h"

TEST(ZSuusikiListX, ExpressionTextOfTokens)
{
    struct Tok {
        char kind;  // 'n' number, 'o' operator or bracket, 'r' reference
        const char* text;
    };
    struct Case {
        std::vector<Tok> toks;
        // What the buffer holds before the call. The text is appended to it, so a leading sign is
        // kept after "9" but dropped at the start of an empty buffer.
        const char* start;
        const char* want;
    } cases[] = {
        {{{'n', "1"}, {'o', "+"}, {'n', "2"}}, "", "1+2"},
        {{{'o', "+"}, {'n', "2"}}, "", "2"},
        {{{'o', "("}, {'n', "1"}, {'o', "+"}, {'o', ")"}}, "", "(1+)"},
        {{{'n', "1"}, {'o', "+"}}, "", "1"},
        {{{'n', "1"}, {'o', "+"}, {'o', "*"}, {'n', "2"}}, "", "1*2"},
        {{{'r', "5"}, {'o', "*"}, {'r', ""}}, "", "5*0"},
        {{{'o', "-"}, {'n', "3"}}, "9", "9-3"},
    };
    for (const Case& c : cases) {
        ZPanelControlElement owner;
        std::vector<std::unique_ptr<ZPanelControlElement>> refs;
        for (const Tok& t : c.toks) {
            if (t.kind == 'n') owner.GetSuusikiList()->CreateSuujiElm(t.text);
            if (t.kind == 'o') owner.GetSuusikiList()->CreateFugouElm(t.text);
            if (t.kind == 'r') {
                // Held by pointer, so the address given to the list stays valid when the vector
                // grows.
                refs.push_back(std::make_unique<ZPanelControlElement>());
                refs.back()->SetCaption(t.text);
                owner.GetSuusikiList()->CreateZPanelControlElm(refs.back().get());
                // The referenced element learns who refers to it.
                EXPECT_EQ(refs.back()->GetParentList()->GetControlWrapElementIndex(&owner), 1);
            }
        }
        char out[64];
        std::strcpy(out, c.start);
        EXPECT_EQ(owner.GetSuusikiList()->HenkanSuushiki(out, sizeof out), 1);
        EXPECT_STREQ(out, c.want);
    }
    // A buffer that is too small keeps what fitted and says so.
    ZPanelControlElement owner;
    owner.GetSuusikiList()->CreateSuujiElm("12345");
    char small[4] = "";
    // Five digits do not fit in four bytes, and a token is left out whole rather than cut to
    // "123".
    EXPECT_EQ(owner.GetSuusikiList()->HenkanSuushiki(small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

TEST(ZSuusikiListX, ANumberLongerThanATokenHoldsIsNoNumber)
{
    const std::string digits(70, '9');
    std::string kanji;
    for (int i = 0; i < 40; ++i) kanji += "表";
    ZPanelControlElement number, text, owner;
    number.SetCaption(digits.c_str());
    text.SetCaption(kanji.c_str());
    ZSuusikiListXElement* a = owner.GetSuusikiList()->CreateZPanelControlElm(&number);
    ZSuusikiListXElement* b = owner.GetSuusikiList()->CreateZPanelControlElm(&text);
    ZSuusikiListXElement* c = owner.GetSuusikiList()->CreateSuujiElm(digits.c_str());
    EXPECT_STREQ(a->GetValue(), "error");
    // Forty characters of two bytes make 80; the value keeps 62, which is 31 whole characters with
    // none split.
    EXPECT_EQ(std::string(b->GetValue()), kanji.substr(0, 62));
    EXPECT_STREQ(c->GetValue(), "error");
}
