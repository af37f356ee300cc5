/*
 * Checks a formula cell inside a small grid: the text it shows, how it finds other cells, and how
 * it reads and rewrites the references in a formula. A caption starting with = is evaluated for
 * display, and a separate parse call fills the cell's reference list with offsets counted from its
 * own position. The rewriting calls take one reference as text, move its column and row, and write
 * the result to the caller's buffer. A part that falls outside the valid range becomes an error
 * word in that text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FormulaCells.h"
#include "SuusikiElm.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZSuusikiRowColList.h"

TEST(ZPanelSuusikiEditElement, DisplayValue)
{
    Grid g(2, 2);
    struct Case {
        const char* caption;
        // With -1 decimals a formula result prints 8 places (1234.56780000) while typed text stays
        // as written (3.14159); with 2, 1234.5678 is rounded to 1,234.57.
        int decimals, kanma, yen;
        const char* format;
        const char* want;
    } cases[] = {
        {"=1234.5678*1", 2, 1, 0, "", "1,234.57"},
        {"=1234.5678*1", 2, 1, 1, "", "\\1,234.57"},
        {"=1234.5678*1", -1, 0, 0, "", "1234.56780000"},
        {"=1/0", 2, 1, 0, "", "error"},
        {"3.14159", 2, 0, 0, "", "3.14"},
        {"3.14159", -1, 0, 0, "", "3.14159"},
        {"1234567", -1, 1, 0, "", "1,234,567"},
        {"abc", 2, 1, 0, "", "abc"},
        {"2.5", -1, 0, 0, "%.3f", "2.5"},
        {"2.5", -1, 0, 0, "%s", "2.5"},
        {"0", -1, 1, 0, "", "0"},
        {"=1/2", 2, 0, 1, "", "\\0.50"},
        {"=-1/2", 2, 1, 1, "", "\\-0.50"},
        {"=1/2", 2, 1, 0, "", "0.50"},
        {"-0.25", 2, 0, 1, "", "\\-0.25"},
    };
    for (const Case& c : cases) {
        // One cell serves all the cases, so each case sets every property again; otherwise the
        // previous row's settings would carry over.
        ZPanelSuusikiEditElement* e = g["A1"];
        e->SetCaption(c.caption);
        e->SetKanmaIchi(c.decimals);
        e->SetKanmaBl(c.kanma);
        e->SetYenBl(c.yen);
        e->SetValueFormat(c.format);
        EXPECT_STREQ(e->GetElementStrValue(), c.want) << c.caption << " " << c.format;
    }
    ZPanelSuusikiEditElement* e = g["A1"];
    // Places are held within -1 .. 8: 12 becomes 8 and -7 becomes -1.
    e->SetKanmaIchi(12);
    EXPECT_EQ(e->GetKanmaIchi(), 8);
    e->SetKanmaIchi(-7);
    EXPECT_EQ(e->GetKanmaIchi(), -1);
    e->SetCaption("=B1");
    // Parsing first puts B1 in the list, so the count of 0 below shows that initialize empties it.
    e->SubstringSuusikiRowColList();
    e->initialize();
    EXPECT_STREQ(e->PeekCaption(), "");
    EXPECT_EQ(e->GetKanmaIchi(), -1);
    EXPECT_EQ(e->GetSuusikiRowColList()->GetCount(), 0);
}

TEST(ZPanelSuusikiEditElement, GridLookups)
{
    // Columns come first here, 3 columns by 4 rows, whereas the lookups take the row first: (4, 3)
    // is C4.
    Grid g(3, 4);
    ZPanelSuusikiEditElement* any = g["A1"];
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn("3", "B"), g["B3"]);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn("5", "B"), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn("1", "Z"), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn(4, 3), g["C4"]);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn(5, 3), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementRowColumn(1, 4), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementId(2003), g["B3"]);
    EXPECT_EQ(any->GetZPanelTableEditElementId(9), nullptr);
    EXPECT_EQ(any->GetZPanelTableEditElementColumnIndex("C"), 3);
    // Indexes start at 1, so 0 is free to mean that no such column or row exists.
    EXPECT_EQ(any->GetZPanelTableEditElementColumnIndex("D"), 0);
    EXPECT_EQ(any->GetZPanelTableEditElementRowIndex("4"), 4);
    EXPECT_EQ(any->GetZPanelTableEditElementRowIndex("0"), 0);
    EXPECT_EQ(any->GetSuusikiElementRowColumn("2", "A"), static_cast<SuusikiElm*>(g["A2"]));
}

TEST(ZPanelSuusikiEditElement, ReferenceOffsets)
{
    Grid g(3, 10);
    ZPanelSuusikiEditElement* b2 = g["B2"];
    b2->SetCaption("=A1+$C$10*2");
    b2->SubstringSuusikiRowColList();
    ZSuusikiRowColList* refs = b2->GetSuusikiRowColList();
    ASSERT_EQ(refs->GetCount(), 2);
    auto* first = static_cast<ZSuusikiRowColElement*>(refs->GetIndexElement(1));
    auto* second = static_cast<ZSuusikiRowColElement*>(refs->GetIndexElement(2));
    // Offsets are target minus own position: from B2 (2, 2), A1 gives 1 - 2 = -1 both ways, and
    // $C$10 gives 3 - 2 = 1 and 10 - 2 = 8. The $ signs make no difference.
    EXPECT_EQ(first->GetSansyoCol(), -1);
    EXPECT_EQ(first->GetSansyoRow(), -1);
    EXPECT_EQ(second->GetSansyoCol(), 1);
    EXPECT_EQ(second->GetSansyoRow(), 8);

    // A range counts as its two corners, not its four cells. The list is rebuilt rather than
    // extended, or the count would be 4.
    b2->SetCaption("=SUM(A1:B2)");
    b2->SubstringSuusikiRowColList();
    EXPECT_EQ(refs->GetCount(), 2);
    b2->SetCaption("A1");  // no formula: the list stays
    b2->SubstringSuusikiRowColList();
    EXPECT_EQ(refs->GetCount(), 2);

    char out[32];
    // The offsets are added to B2: column 2 + 1 is C, row 2 + 3 is 5. A $ column ignores its
    // offset, and a result below 1 gives each part its own error word.
    b2->ConvertSuusikiRowColToSuusiki("A1", out, 1, 3);
    EXPECT_STREQ(out, "C5");
    b2->ConvertSuusikiRowColToSuusiki("$A1", out, -5, 3);
    EXPECT_STREQ(out, "$A5");
    b2->ConvertSuusikiRowColToSuusiki("A1", out, -5, -5);
    EXPECT_STREQ(out, "colmunerrorrowerror");
}

TEST(ZPanelSuusikiEditElement, RewritingReferences)
{
    Grid g(3, 5);
    ZPanelSuusikiEditElement* c5 = g["C5"];
    struct Copy {
        const char* ref;
        // Relative parts move by target minus source: B2 copied from (2, 2) to (3, 5) gets column
        // 2 + 1 and row 2 + 3, so C5. A moved column is written in capitals, while a fixed one
        // keeps its letters ($b3).
        int fromCol, fromRow, toCol, toRow;
        const char* want;
    } copies[] = {
        {"B2", 2, 2, 3, 5, "C5"},     {"$B2", 2, 2, 3, 5, "$B5"}, {"B$2", 2, 2, 3, 5, "C$2"},
        {"$B$2", 2, 2, 3, 5, "$B$2"}, {"A1", 2, 1, 1, 1, "colmunerror1"},
        {"b3", 1, 1, 2, 1, "C3"},     {"$b3", 1, 1, 2, 1, "$b3"}, {"ZZ1", 1, 1, 2, 1, "colmunerror1"},
    };
    for (const Copy& c : copies) {
        char out[64] = "";
        c5->ConvertSansyoCellToSuusiki(c.ref, out, c.fromCol, c.fromRow, c.toCol, c.toRow);
        EXPECT_STREQ(out, c.want) << c.ref;
    }
    char out[64];
    c5->ConvertSansyoCellToSuusiki("B2", out, g["B2"]);  // copied from B2 into C5
    EXPECT_STREQ(out, "C5");
    c5->ConvertSansyoCellToSuusiki("A1", out, g["A1"], 2, 3);
    EXPECT_STREQ(out, "B3");

    struct Shift {
        bool column;
        const char* ref;
        int shift;
        const char* want;
    } shifts[] = {
        {true, "B7", -1, "A7"},   {true, "B7", -2, "colmunerror7"}, {true, "$B7", 5, "$B7"},
        {true, "Z1", 1, "AA1"},   {false, "C3", 2, "C5"},          {false, "C3", -3, "Crowerror"},
        {false, "C$3", 9, "C$3"},
    };
    for (const Shift& s : shifts) {
        // The buffer is emptied so that the comparison sees just this call's text.
        std::strcpy(out, "");
        if (s.column)
            c5->ConvertSansyoCellToSuusikiColumn(s.ref, out, s.shift);
        else
            c5->ConvertSansyoCellToSuusikiRow(s.ref, out, s.shift);
        EXPECT_STREQ(out, s.want) << s.ref << " " << s.shift;
    }
}

TEST(ZPanelSuusikiEditElement, ReferencesOfLongAndDoubleByteCaptions)
{
    Grid g(3, 5);
    ZPanelSuusikiEditElement* b2 = g["B2"];
    ZSuusikiRowColList* refs = b2->GetSuusikiRowColList();
    const std::string letters(20000, 'Q');
    struct Case {
        std::string caption;
        int count;
    } cases[] = {
        {"=" + letters, 0},              // a long run of letters without digits
        {"=" + letters + "1+C3", 2},
        {"=ア1+C3", 1},                  // ア is 83 41: its second byte is no column A
        {"=$$B2+b$3*$c$4", 3},
    };
    for (const Case& c : cases) {
        b2->SetCaption(c.caption.c_str());
        b2->SubstringSuusikiRowColList();
        EXPECT_EQ(refs->GetCount(), c.count) << c.caption.substr(0, 12);
    }
    // The list still holds the loop's last case, the only one with a third reference, so this has
    // to follow the loop.
    auto* last = static_cast<ZSuusikiRowColElement*>(refs->GetIndexElement(3));
    EXPECT_EQ(last->GetSansyoCol(), 1);  // $c$4 from B2
    EXPECT_EQ(last->GetSansyoRow(), 2);

    struct Shift {
        bool column;
        std::string ref;
        int shift;
        std::string want;
    } shifts[] = {
        {false, "A99999999999", 1, "A100000000000"},  // more than an int holds
        {false, "A2147483647", 1, "A2147483648"},
        {true, letters + "1", 1, "colmunerror1"},
        {true, "AAA1", 1, "colmunerror1"},             // beyond ZZ, not column 0 moved to A
        {false, "ア1", 1, "2"},                        // no column part in ア
    };
    for (const Shift& s : shifts) {
        char out[64] = "";
        if (s.column)
            b2->ConvertSansyoCellToSuusikiColumn(s.ref.c_str(), out, s.shift);
        else
            b2->ConvertSansyoCellToSuusikiRow(s.ref.c_str(), out, s.shift);
        EXPECT_EQ(std::string(out), s.want) << s.ref.substr(0, 12);
    }
}
