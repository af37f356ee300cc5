// The sectioned text form of the data-set files without files: the scrambler, the lines
// with their escapes, and the reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/DataSetText.h"

using namespace datasettext;

namespace {
// Hands over the length with the bytes, so the end of the input is the end of the string and not a
// terminator.
Sectioned Parse(const std::string& text) { return ParseSectioned(text.data(), text.size()); }
}  // namespace

TEST(DataSetText, ScrambleKeepsFirstAndLastBytePlain)
{
    const std::string plain = "ZColumnList{\r\nend}\r\n";
    std::string bytes = plain;
    Scramble(bytes, 0x3B);
    EXPECT_EQ(bytes.front(), 'Z');
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_NE(bytes.substr(1, bytes.size() - 2), plain.substr(1, plain.size() - 2));
    // The key is added to the byte: 0x43 + 0x3B = 0x7E.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), static_cast<unsigned char>('C' + 0x3B));
    Unscramble(bytes, 0x3B);
    EXPECT_EQ(bytes, plain);

    // A byte that wraps to zero comes back whole: the file forms work by length.
    std::string wrap = std::string("a") + static_cast<char>(0xC5) + "b";
    // 0xC5 + 0x3B is 0x100, of which a byte keeps 0. Code that measured the result as a C string
    // would stop there.
    Scramble(wrap, 0x3B);
    EXPECT_EQ(wrap[1], '\0');
    Unscramble(wrap, 0x3B);
    EXPECT_EQ(static_cast<unsigned char>(wrap[1]), 0xC5);
}

TEST(DataSetText, SectionedLinesOfTheStoredForm)
{
    EXPECT_EQ(ColumnLine(1, 0, 100, "A"), "1,0,100,A\r\n");
    EXPECT_EQ(CellLine(1, 2, "y, z"), "1,2,y, z\r\n");
    // A brace is doubled, a carriage return becomes }r and a line feed }n, so a text cannot end
    // its line early.
    EXPECT_EQ(CellLine(3, 1, "a}b\r\nc"), "3,1,a}}b}r}nc\r\n");
    // マ is 83 7D: its trail byte is a '}' and stays as it is.
    EXPECT_EQ(CellLine(1, 1, "マ"), "1,1,マ\r\n");

    const std::string file =
        "ZColumnList{\r\n1,0,100,A\r\n2,100,70,B\r\nend}\r\nRowCount{\r\n1\r\nend}\r\n"
        "ZRowList{\r\n1,1,x\r\n1,2,y, z\r\nend}\r\n";
    Sectioned s = Parse(file);
    ASSERT_EQ(s.columns.size(), 2u);
    EXPECT_EQ(s.columns[1].id, 2);
    EXPECT_EQ(s.columns[1].left, 100);
    EXPECT_EQ(s.columns[1].width, 70);
    EXPECT_EQ(s.columns[1].name, "B");
    EXPECT_EQ(s.rowCount, 1);
    ASSERT_EQ(s.cells.size(), 2u);
    EXPECT_EQ(s.cells[1].row, 1);
    EXPECT_EQ(s.cells[1].cell, 2);
    // The text is the rest of the line after the second comma, so a comma inside it needs no
    // escape.
    EXPECT_EQ(s.cells[1].text, "y, z");
}

TEST(DataSetText, EveryTextSurvivesTheSectionedForm)
{
    // Texts that resemble the syntax of the form: section ends, finished and half escapes, line
    // ends, commas, and characters whose trail byte is a brace, a backslash or a bar.
    const char* texts[] = {"a}b", "}",  "}}r",  "end",  "end}", "two\r\nlines", "\r",
                           "\n",  "マ", "表\\", "x,y,", "",     "}n}r}}",       "ポ|"};
    std::string rows;
    int n = 0;
    for (const char* t : texts)
        rows += CellLine(++n, 1, t);
    std::string file = "ZColumnList{\r\n" + ColumnLine(1, 0, 10, "na}me\r\n2") +
                       "end}\r\nRowCount{\r\n" + std::to_string(n) + "\r\nend}\r\nZRowList{\r\n" +
                       rows + "end}\r\n";
    Sectioned s = Parse(file);
    ASSERT_EQ(s.columns.size(), 1u);
    EXPECT_EQ(s.columns[0].name, "na}me\r\n2");
    // A text that broke its line or closed the section early would change this count before any
    // text is compared.
    ASSERT_EQ(s.cells.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(s.cells[i].row, i + 1);
        EXPECT_EQ(s.cells[i].text, texts[i]) << i;
    }
}

TEST(DataSetText, FilesWrittenBeforeTheEscapesReadAsBefore)
{
    // The first writer wrote texts as they were; its reader dropped a '}' in a line.
    const std::string old =
        "ZColumnList{\r\n1,0,100,名前}\r\nend}\r\nRowCount{\r\n2\r\nend}\r\n"
        "ZRowList{\r\n1,1,a}b\r\n1,2,マ\r\n2,1,C:\\data\\n\r\n2,2,x}\r\nend}\r\n";
    Sectioned s = Parse(old);
    ASSERT_EQ(s.columns.size(), 1u);
    EXPECT_EQ(s.columns[0].name, "名前");
    EXPECT_EQ(s.rowCount, 2);
    ASSERT_EQ(s.cells.size(), 4u);
    // A brace before b forms no escape, so the brace is dropped and the b stays.
    EXPECT_EQ(s.cells[0].text, "ab");
    EXPECT_EQ(s.cells[1].text, "マ");
    EXPECT_EQ(s.cells[2].text, "C:\\data\\n") << "a backslash is no escape";
    // A brace at the end of a line has nothing to escape and is dropped too.
    EXPECT_EQ(s.cells[3].text, "x");
}

TEST(DataSetText, SectionedReaderPassesOverWhatItCannotUse)
{
    const std::string text =
        "Other{\r\n9,9,9,skip\r\nend}\r\nZColumnList{\r\n\r\n1,0\r\n3,5,20,C\r\nend}\r\n"
        "RowCount{\r\n2\r\nend}\r\nRowCount{\r\n1\r\nend}\r\nZRowList{\r\nbroken\r\n2,3,last";
    Sectioned s = Parse(text);
    // The unknown section, the empty line and "1,0" with too few fields make no column; only the
    // line with id 3 does.
    ASSERT_EQ(s.columns.size(), 1u);
    EXPECT_EQ(s.columns[0].id, 3);
    // The two RowCount sections hold 2 and 1, and the counts are added up.
    EXPECT_EQ(s.rowCount, 3);
    // The line "broken" has no fields to read and makes no cell.
    ASSERT_EQ(s.cells.size(), 1u);
    EXPECT_EQ(s.cells[0].text, "last") << "a last line without its line end is read";
    EXPECT_TRUE(Parse("").cells.empty());
}
