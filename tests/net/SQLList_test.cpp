// The in-memory SQL table: typed values, key lookups with their cache and the
// leading-zero rule, copies and the value formatters.
#include <gtest/gtest.h>

#include <string>

#include "SQLList.h"

namespace {

SQLListElement* AddText(SQLListRow* row, const char* key, const char* text)
{
    SQLListElement* e = row->CreateElm(key, SQL_TYPE_TEXT);
    e->SetText(text);
    return e;
}

SQLListElement* AddInt(SQLListRow* row, const char* key, long long v)
{
    SQLListElement* e = row->CreateElm(key, SQL_TYPE_INTEGER);
    e->SetValue(v);
    return e;
}

// Ten rows; "k" holds "x" in rows 2 and 8 and "y" elsewhere.
void FillTen(SQLList& list)
{
    for (int i = 1; i <= 10; ++i) {
        SQLListRow* row = list.CreateElm();
        AddInt(row, "n", i);
        AddText(row, "k", i == 2 || i == 8 ? "x" : "y");
    }
}

}  // namespace

// Rows in a list and values in a row are each numbered from 1 in the order of their creation. A
// list without a name gives an empty string, not null.
TEST(SqlList, NewRowsAndValuesAreNumbered)
{
    SQLList list;
    EXPECT_STREQ(list.GetListName(), "");
    SQLListRow* a = list.CreateElm();
    SQLListRow* b = list.CreateElm();
    EXPECT_EQ(a->GetElmId(), 1);
    EXPECT_EQ(b->GetElmId(), 2);
    EXPECT_EQ(a->GetResult(), 1);
    EXPECT_EQ(AddInt(a, "x", 1)->GetElmId(), 1);
    EXPECT_EQ(AddInt(a, "y", 2)->GetElmId(), 2);
    EXPECT_EQ(a->GetCount(), 2);
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(SqlList, TextCopiesAreFreshEachTime)
{
    SQLListRow row;
    SQLListElement* e = AddText(&row, "name", "トヨタ自動車");
    char* first = e->GetText();
    EXPECT_STREQ(first, "トヨタ自動車");
    char* second = e->GetText();
    EXPECT_STREQ(second, "トヨタ自動車");
    // The value is the same but the address is not: a GetText that handed out its stored buffer
    // would return one pointer twice.
    EXPECT_NE(static_cast<void*>(first), static_cast<void*>(second));
    EXPECT_STREQ(AddInt(&row, "v", 3)->GetText(), "");  // no text: an empty copy, never null
}

TEST(SqlList, KeysAreCutToTheirField)
{
    SQLListRow row;
    std::string longKey(100, 'k');
    // An overlong key is shortened rather than refused: of 100 characters, 63 remain.
    EXPECT_EQ(strlen(row.CreateElm(longKey.c_str(), SQL_TYPE_INTEGER)->GetKey()), 63u);
}

// The rule works in one direction. Leading zeros of the stored text may be missing from the probe,
// so "00123" is found by "123"; zeros the probe has and the stored text lacks prevent a match, so
// "123" is not found by "0123". Zeros at the end and letter case count in full.
TEST(SqlList, TextKeysFollowTheLeadingZeroRule)
{
    struct Case {
        const char* stored;
        const char* probe;
        bool found;
    } cases[] = {
        {"0123", "123", true},
        {"123", "0123", false},
        {"0123", "0123", true},
        {"00123", "123", true},
        {"1230", "123", false},
        {"abc", "ABC", false},
    };
    for (const Case& c : cases) {
        // A new list for each case keeps a row cached by one lookup from influencing the next.
        SQLList list;
        AddText(list.CreateElm(), "code", c.stored);
        EXPECT_EQ(list.GetIndexKeyStr("code", c.probe) != nullptr, c.found) << c.stored << " / " << c.probe;
    }
}

// GetIndexRow leaves a cached position from which the next key search starts, first forward to the
// end, then backward. With "x" in rows 2 and 8, a start at 5 meets 8 first. A start at 9 finds no
// "x" in row 10, turns back and meets 8 before 2.
TEST(SqlList, CachedKeySearchGoesForwardThenBack)
{
    SQLList list;
    FillTen(list);
    EXPECT_EQ(list.GetIndexKeyStr("k", "x")->GetElmId(), 2);  // no cache: the first

    // A separate list, so that the search above has no say in where this one starts.
    SQLList fromFive;
    FillTen(fromFive);
    ASSERT_EQ(fromFive.GetIndexRow(5)->GetElmId(), 5);
    EXPECT_EQ(fromFive.GetIndexKeyStr("k", "x")->GetElmId(), 8);  // after the hit

    SQLList fromNine;
    FillTen(fromNine);
    ASSERT_EQ(fromNine.GetIndexRow(9)->GetElmId(), 9);
    EXPECT_EQ(fromNine.GetIndexKeyStr("k", "x")->GetElmId(), 8);  // nearest before it
    EXPECT_EQ(fromNine.GetIndexKeyStr("k", "z"), nullptr);
    // The failed search for "z" must not spoil later ones: row 3, well before row 9, is still
    // reached.
    EXPECT_EQ(fromNine.GetIndexKeyInt("n", 3)->GetElmId(), 3);
}

// Both keys have to match in the same row. Row r1 has the code 1301 but the year 2023, so the
// search must go on past it to r2 instead of stopping at the first matching code.
TEST(SqlList, TwoKeySearchesSkipPartialMatches)
{
    SQLList list;
    SQLListRow* r1 = list.CreateElm();
    AddInt(r1, "code", 1301);
    AddInt(r1, "year", 2023);
    SQLListRow* r2 = list.CreateElm();
    AddInt(r2, "code", 1301);
    AddInt(r2, "year", 2024);
    EXPECT_EQ(list.GetIndexKeyInt("code", 1301, "year", 2024), r2);
    EXPECT_EQ(list.GetIndexKeyInt("code", 1302, "year", 2024), nullptr);

    SQLList texts;
    SQLListRow* t1 = texts.CreateElm();
    AddText(t1, "code", "7203");
    AddText(t1, "date", "2025-01-06");
    SQLListRow* t2 = texts.CreateElm();
    AddText(t2, "code", "7203");
    AddText(t2, "date", "2025-01-07");
    EXPECT_EQ(texts.GetIndexKeyStr("code", "7203", "date", "2025-01-07"), t2);
    EXPECT_EQ(texts.GetIndexKeyStr("code", "07203", "date", "2025-01-07"), nullptr);  // first key exact
    // The count covers every row with that text: both rows hold the code 7203, one of them the
    // first date.
    EXPECT_EQ(texts.GetCountStr("code", "7203"), 2);
    EXPECT_EQ(texts.GetCountStr("date", "2025-01-06"), 1);
}

TEST(SqlList, DeletingTheCachedValueKeepsLookupsSound)
{
    SQLListRow row;
    AddText(&row, "a", "1");
    SQLListElement* b = AddText(&row, "b", "2");
    AddText(&row, "c", "3");
    // This lookup makes b the row's cached value, which is the state the deletion has to cope
    // with. If the cache kept pointing at b, the lookups below would start from a value no longer
    // in the row.
    ASSERT_EQ(row.GetKeyElement("b"), b);
    row.DeleteElm(b);
    EXPECT_EQ(row.GetCount(), 2);
    EXPECT_EQ(row.GetKeyElement("b"), nullptr);
    EXPECT_STREQ(row.GetKeyElement("c")->GetText(), "3");
    // The index counts from 1, so "a" is still the first value after the deletion.
    EXPECT_STREQ(row.GetIndexElementTemp(1)->GetKey(), "a");
}

TEST(SqlList, ReleasedRowsAreEmptyAndReusable)
{
    // Made with new so that the test decides when the destructor runs, namely after the second
    // Release.
    auto* row = new SQLListRow;
    AddText(row, "a", "1");
    AddText(row, "b", "2");
    row->Release();
    EXPECT_EQ(row->GetCount(), 0);
    EXPECT_EQ(row->GetFirstElement(), nullptr);
    AddInt(row, "c", 3);
    // "c" comes first, so nothing of "a" and "b" is left in the chain.
    EXPECT_STREQ(row->GetFirstElement()->GetKey(), "c");
    row->Release();
    delete row;  // a second release and the destruction find nothing deleted twice
}

TEST(SqlList, CopiesShareBlobsAndOwnTexts)
{
    SQLList source;
    source.GetColumnList()->CreateElm("code", SQL_TYPE_TEXT);
    source.GetColumnList()->CreateElm("img", SQL_TYPE_BLOB);
    SQLListRow* row = source.CreateElm();
    AddText(row, "code", "1301");
    // Static, because the lists hold only a pointer to these bytes: the array has to outlive both
    // of them, and neither may free it.
    static char bytes[] = "\x01\x02\x03";
    SQLListElement* blob = row->CreateElm("img", SQL_TYPE_BLOB);
    blob->SetByteData(bytes);
    // The pointer carries no length, so the size is set separately; 3 leaves out the zero that
    // ends the literal.
    blob->SetDataSize(3);
    // No column is declared for "px", yet the copied row must still carry its value.
    row->CreateElm("px", SQL_TYPE_REAL)->SetDoubleValue(2890.5);

    SQLList target;
    // The target starts with a column and a row of its own, so the counts below show that
    // CopySqlList replaces content and does not append to it.
    target.GetColumnList()->CreateElm("old", SQL_TYPE_INTEGER);
    AddInt(target.CreateElm(), "old", 1);
    CopySqlList(&source, &target);
    ASSERT_EQ(target.GetCount(), 1);
    ASSERT_EQ(target.GetColumnList()->GetCount(), 2);
    EXPECT_EQ(target.GetColumnList()->GetColumnKeyElement("old"), nullptr);
    SQLListRow* copy = static_cast<SQLListRow*>(target.GetFirstElement());
    EXPECT_EQ(copy->GetKeyElement("img")->GetByteData(), static_cast<void*>(bytes));
    EXPECT_EQ(copy->GetKeyElement("img")->GetDataSize(), 3);
    EXPECT_DOUBLE_EQ(copy->GetKeyElement("px")->GetDoubleValue(), 2890.5);
    // Changed only after the copy: the copy still reads 1301, so its text is not shared with the
    // source.
    row->GetKeyElement("code")->SetText("9999");
    EXPECT_STREQ(copy->GetKeyElement("code")->GetText(), "1301");

    // Adding keeps what is there: one row and one more make two, while the columns "code" and
    // "img" are already present and stay at two.
    AddSqlList(&source, &target);
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetColumnList()->GetCount(), 2);
}

TEST(SqlList, InitEmptiesEverything)
{
    SQLList list;
    list.SetListName("prices");
    list.GetColumnList()->CreateElm("code", SQL_TYPE_TEXT);
    FillTen(list);
    // Leaves a cached row behind, so the same lookup after InitSqlList would bring it back if the
    // cache outlived the rows.
    list.GetIndexRow(4);
    list.InitSqlList();
    EXPECT_STREQ(list.GetListName(), "");
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetColumnList()->GetCount(), 0);
    EXPECT_EQ(list.GetIndexRow(4), nullptr);
    // Numbering begins again at 1 instead of going on at 11.
    EXPECT_EQ(list.CreateElm()->GetElmId(), 1);
}

TEST(SqlList, ListsOfListsFindByName)
{
    SQLListList lists;
    lists.CreateElm()->SetListName("a");
    SQLList* b = lists.CreateElm();
    b->SetListName("b");
    EXPECT_EQ(lists.GetSQLList("b"), b);
    // An unknown name gives null; the lookup does not create a list for it.
    EXPECT_EQ(lists.GetSQLList("c"), nullptr);
}

TEST(SqlList, FormattersHandleNull)
{
    SQLListRow row;
    EXPECT_EQ(safeInt(AddInt(&row, "v", -42)), "-42");
    // This number is 2^53 + 1, which a double cannot hold: formatting by way of one would end in
    // 992 instead of 993.
    EXPECT_EQ(safeInt(AddInt(&row, "big", 9007199254740993LL)), "9007199254740993");
    SQLListElement* r = row.CreateElm("r", SQL_TYPE_REAL);
    r->SetDoubleValue(1.5);
    // Reals come out with six decimals, so 1.5 is padded to 1.500000.
    EXPECT_EQ(safeReal(r), "1.500000");
    // A missing value formats as an empty string, so the result of a failed key lookup can be
    // passed on unchecked.
    EXPECT_EQ(safeInt(nullptr), "");
    EXPECT_EQ(safeReal(nullptr), "");
}
