// The process-wide icon bank: its themed set and the icons programs load through it.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "IconBank.h"
#include "IconChecks.h"

namespace {

// One group of the bank: its name, its resource id and pointers to its four icon members, in the
// order of kSizes so that one index serves both.
struct Row {
    const char* name;
    int id;
    HICON IconBank::*members[4];
};

// Turns each entry of the bank's list into a Row by pasting the size into the member names:
// HomeDark with 7001 gives "HomeDark", 7001 and HomeDark16Icon to HomeDark48Icon. A listed group
// that lacks a member does not compile.
#define ZFC_ROW(row, id) \
    {#row, id, {&IconBank::row##16Icon, &IconBank::row##24Icon, &IconBank::row##32Icon, &IconBank::row##48Icon}},
const Row kRows[] = {ZFC_ICONBANK_ROWS(ZFC_ROW)};
#undef ZFC_ROW
const int kSizes[] = {16, 24, 32, 48};

}  // namespace

TEST(IconBank, IsOneObject)
{
    EXPECT_EQ(&IconBank::Instance(), &IconBank::Instance());
}

TEST(IconBank, HoldsNinetyFourGroupsAtFourSizes)
{
    IconBank& bank = IconBank::Instance();
    ASSERT_EQ(std::size(kRows), 94u);
    HMODULE zfc = ZfcModuleHandle();
    std::set<int> ids;
    std::set<HICON> seen;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // insert reports false for a value already present, so this catches an id used twice.
        EXPECT_TRUE(ids.insert(row.id).second);
        EXPECT_GE(row.id, 7001);
        EXPECT_LE(row.id, 7705);
        // Compares the whole list, so a missing size, an extra one or another order fails.
        EXPECT_EQ(IconGroupSizes(zfc, row.id), std::vector<int>(std::begin(kSizes), std::end(kSizes)));
        for (int i = 0; i < 4; ++i) {
            HICON icon = bank.*row.members[i];
            ASSERT_NE(icon, nullptr) << kSizes[i];
            EXPECT_EQ(IconSize(icon), kSizes[i]);
            // No handle may appear twice in the whole table: 94 groups at 4 sizes make 376
            // different icons.
            EXPECT_TRUE(seen.insert(icon).second);
        }
    }
}

TEST(IconBank, MembersThatOthersReadShowTheirGroup)
{
    struct Spot {
        const char* name;
        HICON IconBank::*member;
        int id;
        int size;
    } spots[] = {
        {"SearchGray24Icon", &IconBank::SearchGray24Icon, 7062, 24},
        {"PrintGray24Icon", &IconBank::PrintGray24Icon, 7502, 24},
        {"YajirusiHidariGray24Icon", &IconBank::YajirusiHidariGray24Icon, 7112, 24},
        {"SideViewMigiGray24Icon", &IconBank::SideViewMigiGray24Icon, 7092, 24},
        {"TsugiheWhiteBold24Icon", &IconBank::TsugiheWhiteBold24Icon, 7142, 24},
        {"CheckBoxCheckLight24Icon", &IconBank::CheckBoxCheckLight24Icon, 7704, 24},
        {"SearchDarkBold32Icon", &IconBank::SearchDarkBold32Icon, 7064, 32},
        {"HistoryLight16Icon", &IconBank::HistoryLight16Icon, 7305, 16},
        {"HomeDark48Icon", &IconBank::HomeDark48Icon, 7001, 48},
    };
    IconBank& bank = IconBank::Instance();
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.name);
        // Loaded without LR_SHARED, so this is a separate icon that the test has to destroy. Its
        // handle differs from the bank's, which is why the pixels are compared.
        HICON fresh = static_cast<HICON>(
            LoadImageA(ZfcModuleHandle(), MAKEINTRESOURCEA(s.id), IMAGE_ICON, s.size, s.size, 0));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(IconPixels(bank.*s.member, s.size), IconPixels(fresh, s.size));
        DestroyIcon(fresh);
    }
    // Tones and weights are different pictures.
    EXPECT_NE(IconPixels(bank.SearchGray24Icon, 24), IconPixels(bank.SearchDark24Icon, 24));
    EXPECT_NE(IconPixels(bank.SearchDark24Icon, 24), IconPixels(bank.SearchDarkBold24Icon, 24));
    EXPECT_NE(IconPixels(bank.CheckBoxGray24Icon, 24), IconPixels(bank.CheckBoxCheckGray24Icon, 24));
}

TEST(IconBank, LoadsIconsForProgramsAndRefusesMissingOnes)
{
    IconBank& bank = IconBank::Instance();
    HMODULE zfc = ZfcModuleHandle();
    // 20 is not among the themed sizes, so the result must have the size asked for and not that of
    // the nearest stored picture.
    HICON icon = bank.Load_Icon(zfc, MAKEINTRESOURCEA(7001), 20, 20);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(IconSize(icon), 20);
    // A missing number and a missing name both give null, not some default icon.
    EXPECT_EQ(bank.Load_Icon(zfc, MAKEINTRESOURCEA(6999), 16, 16), nullptr);
    EXPECT_EQ(bank.Load_Icon(zfc, "NO_SUCH_ICON", 16, 16), nullptr);
    HICON cursor = bank.Load_Cursor(zfc, MAKEINTRESOURCEA(306), 24, 24);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(IconSize(cursor), 24);
    EXPECT_EQ(bank.Load_Cursor(zfc, MAKEINTRESOURCEA(305), 24, 24), nullptr);
}

TEST(IconBank, MakeIconKey)
{
    // A resource given by number is a pointer whose value is just the 16-bit id, and its key is
    // "#" with the decimal number. Null is therefore the same as id 0, and 0xFFFF is the largest
    // id. A real string is its own key.
    const std::pair<LPCSTR, std::string> cases[] = {
        {MAKEINTRESOURCEA(7001), "#7001"},
        {"IDI_MAIN", "IDI_MAIN"},
        {nullptr, "#0"},
        {MAKEINTRESOURCEA(0xFFFF), "#65535"},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(IconBank::MakeIconKey(name), key);
}
