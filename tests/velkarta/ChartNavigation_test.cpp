// Moving through the code list and its favourites.
#include <gtest/gtest.h>

#include <string>

#include "model/ChartNavigation.h"
#include "model/CodeList.h"

namespace {

// Nine codes "1".."9"; the given positions (1-based) are favourites.
struct Codes {
    CodeList list;
    explicit Codes(std::initializer_list<int> favourites = {})
    {
        for (int i = 1; i <= 9; ++i) list.CreateCodeElm()->SetCode(std::to_string(i).c_str());
        // Runs after the whole list is filled, since At looks up elements that must already exist.
        for (int f : favourites) At(f)->isFavorite(1);
    }
    CodeElm* At(int n) { return static_cast<CodeElm*>(list.GetIndexElement(n)); }
};

// Turns a null result into "-", which is none of the codes, so a failed comparison prints readable
// text.
std::string CodeOf(CodeElm* e) { return e ? e->GetCode() : "-"; }

}  // namespace

TEST(ChartNavigation, NormalWalk)
{
    Codes c;
    // The ends are not symmetrical: on the last code, next gives null while last returns that code
    // again; on the first code, both previous and first give null.
    EXPECT_EQ(CodeOf(MoveNext(&c.list, c.At(9), false)), "-") << "next on the last";
    EXPECT_EQ(CodeOf(MoveLast(&c.list, c.At(9), false)), "9") << "last reloads the last";
    EXPECT_EQ(CodeOf(MovePrev(&c.list, c.At(1), false)), "-");
    EXPECT_EQ(CodeOf(MoveFirst(&c.list, c.At(1), false)), "-");
    EXPECT_EQ(CodeOf(MoveFirst(&c.list, nullptr, false)), "-");
    // With no current code only next finds something, by starting at the head of the list.
    EXPECT_EQ(CodeOf(MoveNext(&c.list, nullptr, false)), "1");
    EXPECT_EQ(CodeOf(MovePrev(&c.list, nullptr, false)), "-");
    EXPECT_EQ(CodeOf(MovePrev(&c.list, c.At(5), false)), "4");
    EXPECT_EQ(CodeOf(MoveNext(&c.list, c.At(5), false)), "6");
    EXPECT_EQ(CodeOf(MoveFirst(&c.list, c.At(5), false)), "1");
}

TEST(ChartNavigation, FavouritesWalk)
{
    Codes c({3, 7});
    // Code 5 is not a favourite itself; the walk goes from its place in the list to the nearest
    // favourite on either side.
    EXPECT_EQ(CodeOf(MovePrev(&c.list, c.At(5), true)), "3");
    EXPECT_EQ(CodeOf(MoveNext(&c.list, c.At(5), true)), "7");
    EXPECT_EQ(CodeOf(MoveFirst(&c.list, c.At(5), true)), "3");
    EXPECT_EQ(CodeOf(MoveLast(&c.list, c.At(5), true)), "7");
    // There is no wrapping round to 3 after the last favourite.
    EXPECT_EQ(CodeOf(MoveNext(&c.list, c.At(7), true)), "-");
    EXPECT_EQ(CodeOf(MoveNext(&c.list, nullptr, true)), "3");
    EXPECT_EQ(CodeOf(FirstFavourite(&c.list)), "3");
}

TEST(ChartNavigation, WithoutFavouritesOrCodesNothingMoves)
{
    Codes c;
    // In favourites mode a list without favourites gives null for all four moves, even though
    // codes exist around the current one.
    for (auto move : {MoveFirst, MovePrev, MoveNext, MoveLast}) EXPECT_EQ(move(&c.list, c.At(5), true), nullptr);
    EXPECT_EQ(FirstFavourite(&c.list), nullptr);
    CodeList empty;
    // An empty list gives the same in normal mode, including next, which otherwise starts at the
    // first code.
    for (auto move : {MoveFirst, MovePrev, MoveNext, MoveLast}) EXPECT_EQ(move(&empty, nullptr, false), nullptr);
}
