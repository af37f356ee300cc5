// The intake layout and parser: small files read with a table of layouts (columns and
// titles, first data rows, quotes, zero texts, date forms, short rows, charsets), the
// rows each gives, and the layout's stored rows read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "ZStringListX.h"
#include "model/IntakeLayout.h"
#include "model/IntakeParser.h"

namespace {

// The rows of a parse as "code|date|open|high|low|close|volume" texts.
std::vector<std::string> Parse(const TorikomiLayout& layout, const std::string& path, IntakeCount* count = nullptr)
{
    std::vector<std::string> rows;
    // The callback's two integers go unused here; they are left unnamed because the tests compare
    // only the row texts and the final count.
    const IntakeCount c = ForEachIntakeRow(layout, path.c_str(), [&rows](const IntakeRow& row, int, int) {
        std::string joined;
        // The bar goes before each field but the first, so an empty field still holds its place:
        // an empty open shows as two bars in a row, and a missing volume leaves a bar at the end.
        for (size_t i = 0; i < row.size(); ++i) joined += (i ? "|" : "") + row[i];
        rows.push_back(joined);
    });
    // The whole count is overwritten, so a caller may use one IntakeCount for several parses
    // without clearing it.
    if (count) *count = c;
    return rows;
}

// Turns code page 932 bytes into UTF-16. One wide unit per byte is room enough, since a character
// of one or two bytes gives one unit, and the extra unit keeps the buffer from being empty. The
// length is passed explicitly, so no terminator is counted and the final resize leaves just the
// text.
std::wstring Wide(const std::string& sjis)
{
    std::wstring w(sjis.size() + 1, L'\0');
    w.resize(MultiByteToWideChar(932, 0, sjis.c_str(), static_cast<int>(sjis.size()), w.data(),
                                 static_cast<int>(w.size())));
    return w;
}

// Goes through UTF-16, as Windows has no direct conversion between two byte charsets. A UTF-16
// unit needs at most three bytes in UTF-8, and a surrogate pair needs four for its two units, so
// three times the length holds any text.
std::string Utf8(const std::string& sjis)
{
    const std::wstring w = Wide(sjis);
    std::string out(w.size() * 3 + 1, '\0');
    out.resize(WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), out.data(),
                                   static_cast<int>(out.size()), nullptr, nullptr));
    return out;
}

// Gives the little-endian byte order mark followed by the raw memory of the wide text, two bytes
// per unit as wchar_t has on Windows. The lengths are explicit because the bytes of ASCII
// characters include zeros, at which a plain C string would end.
std::string Utf16(const std::string& sjis)
{
    const std::wstring w = Wide(sjis);
    return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char*>(w.data()), w.size() * 2);
}

// A daily all-stock file's first columns as the initial layout reads them: SC, 名称, 市場,
// 業種, 日付, 株価, 前日比, 前日比（％）, 前日終値, 始値, 高値, 安値, VWAP, 出来高.
const char* const kTitle = "SC,名称,市場,業種,日付,株価,前日比,前日比（％）,前日終値,始値,高値,安値,VWAP,出来高\r\n";

}  // namespace

TEST(IntakeParser, TheInitialLayoutReadsTheDailyAllStockColumnsInPlace)
{
    TempDir dir("intake");
    const std::string path = dir.File("kabu.csv");
    WriteWholeFile(path, std::string(kTitle) +
                             "1301,極洋,東証PRM,水産・農林業,2024/01/05,3950,10,0.25,3940,3930,3960,3920,3945,52300\r\n"
                             "1332,ニッスイ,東証PRM,水産・農林業,2024/01/05,-,-,-,-,-,-,-,-,-\r\n");
    IntakeCount count;
    // The row comes out in field order, not file order: 3950 is the sixth cell of the file but
    // lands behind the low as the close, and 3930 from the tenth cell becomes the open. The second
    // row's dashes all read 0.
    EXPECT_EQ(Parse(InitialTorikomiLayout(), path, &count),
              (std::vector<std::string>{"1301|2024-01-05|3930|3960|3920|3950|52300", "1332|2024-01-05|0|0|0|0|0"}));
    EXPECT_EQ(count.rows, 2);
    // The title row lies before the first data row, so it is passed over without being counted as
    // skipped.
    EXPECT_EQ(count.skipped, 0);
}

TEST(IntakeParser, LayoutsTimesFiles)
{
    const TorikomiLayout initial = InitialTorikomiLayout();
    // Works on a copy of the initial layout, so the titles searched for are the initial ones and
    // only the way of matching and the first data row differ.
    auto byTitle = [&](const char* start) {
        TorikomiLayout l = initial;
        l.byTitle = true;
        l.dataStart = start;
        return l;
    };
    // Columns 1..7 in the order code, date, open, high, low, close, volume.
    TorikomiLayout plain = initial;
    // Indexed by field number, so the order must follow the field constants and there must be an
    // entry for each of them. The three empty entries between code and date belong to the name,
    // market and sector, which are not among the seven texts of a row.
    const char* columns[] = {"1列目", "", "", "", "2列目", "3列目", "4列目", "5列目", "6列目", "7列目"};
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) plain.columns[i] = columns[i];
    TorikomiLayout noOpen = plain;
    // The file of this case has seven columns, so column 26 is past its end: the 2890 in column 3
    // is dropped and the open stays empty, while the later fields keep their own columns.
    noOpen.columns[TORIKOMI_OPEN] = "26列目";
    TorikomiLayout apostrophe = plain;
    apostrophe.quote = "'";
    TorikomiLayout noZero = plain;
    // With no zero text a dash is passed on as it stands, but an empty cell still reads 0.
    noZero.zeroText = "";
    TorikomiLayout tab = plain;
    tab.tab = true;
    TorikomiLayout firstRow = plain;
    // Every line counts as data from here on, so a title row would be tried as a row and counted
    // as skipped.
    firstRow.dataStart = "1行目";
    TorikomiLayout thirdRow = plain;
    thirdRow.dataStart = "3行目";
    TorikomiLayout noQuote = plain;
    // This choice means no quote character at all, so the text "1,234" in quotes splits into two
    // cells, each later value moves one field along, and the last cell falls off the end.
    noQuote.quote = "なし";

    // The file is a std::string because one case holds a zero byte. The skipped figure counts rows
    // as the parser splits them, not lines as written: two lines joined by a pair of quotes count
    // once. A cell that is present but empty reads 0, while a cell the row lacks stays empty.
    struct Case {
        const char* what;
        TorikomiLayout layout;
        std::string file;
        std::vector<std::string> rows;
        int skipped;
    } cases[] = {
        {"titles with the first row as data: the title row has no date and is skipped", byTitle("1行目"),
         std::string(kTitle) + "1301,極洋,東証,水産,20240105,3950,0,0,0,3930,3960,3920,0,52300\r\n",
         {"1301|2024-01-05|3930|3960|3920|3950|52300"}, 1},
        {"two columns of one title: the leftmost", byTitle("2行目"),
         "SC,日付,株価,始値,高値,安値,出来高,株価\r\n7203,2024-01-05,2930,2890,2950,2870,1234567,9999\r\n",
         {"7203|2024-01-05|2890|2950|2870|2930|1234567"}, 0},
        {"a title the file lacks leaves its field empty in place", byTitle("2行目"),
         "SC,日付,株価,高値,安値,出来高\r\n7203,2024-01-05,2930,2950,2870,1234567\r\n",
         {"7203|2024-01-05||2950|2870|2930|1234567"}, 0},
        {"an unmapped column is empty in place", noOpen, "h\r\n7203,2024-01-05,2890,2950,2870,2930,100\r\n",
         {"7203|2024-01-05||2950|2870|2930|100"}, 0},
        {"a short row lacks only its last fields", plain, "h\r\n7203,2024-01-05,2890,2950\r\n",
         {"7203|2024-01-05|2890|2950|||"}, 0},
        {"quoted thousands are one number", plain, "h\r\n7203,2024-01-05,\"1,234\",\"1,250.5\",1200,1210,\"12,345,678\"\r\n",
         {"7203|2024-01-05|1234|1250.5|1200|1210|12345678"}, 0},
        {"apostrophes as quotes", apostrophe, "h\r\n7203,2024-01-05,'1,234',1250,1200,1210,'2,000'\r\n",
         {"7203|2024-01-05|1234|1250|1200|1210|2000"}, 0},
        {"the zero text and empty cells read 0", plain, "h\r\n7203,2024-01-05,-,,1200,-,\r\n",
         {"7203|2024-01-05|0|0|1200|0|0"}, 0},
        {"without a zero text a dash stays", noZero, "h\r\n7203,2024-01-05,-,,1200,-,\r\n",
         {"7203|2024-01-05|-|0|1200|-|0"}, 0},
        {"tabs keep commas inside numbers", tab, "h\r\n7203\t2024-01-05\t1,234\t1,250\t1,200\t1,210\t3,000\r\n",
         {"7203|2024-01-05|1234|1250|1200|1210|3000"}, 0},
        {"date forms", firstRow,
         "1,2024/1/5,1,1,1,1,1\r\n2,2024年1月5日,1,1,1,1,1\r\n3,20240105,1,1,1,1,1\r\n4,2024―01―05,1,1,1,1,1\r\n"
         "5,2024-1-5,1,1,1,1,1\r\n6, 2024/01/05 ,1,1,1,1,1\r\n",
         {"1|2024-01-05|1|1|1|1|1", "2|2024-01-05|1|1|1|1|1", "3|2024-01-05|1|1|1|1|1", "4|2024-01-05|1|1|1|1|1",
          "5|2024-01-05|1|1|1|1|1", "6|2024-01-05|1|1|1|1|1"},
         0},
        {"unreadable dates, empty codes and empty lines are skipped and counted", firstRow,
         "1,2024.01.05,1,1,1,1,1\r\n2,2024/02/30,1,1,1,1,1\r\n,2024-01-05,1,1,1,1,1\r\n\r\n,,,,\r\n"
         "3,,1,1,1,1,1\r\n4,2024-01-09,1,1,1,1,1\r\n",
         {"4|2024-01-09|1|1|1|1|1"}, 6},
        {"the code is kept as it stands", firstRow, "ｺｰﾄﾞ1,2024-01-05,1,1,1,1,1\r\n",
         {"ｺｰﾄﾞ1|2024-01-05|1|1|1|1|1"}, 0},
        {"the third row starts the data", thirdRow, "a\r\nb\r\n7203,2024-01-05,1,2,3,4,5\r\n",
         {"7203|2024-01-05|1|2|3|4|5"}, 0},
        {"a cell past 259 bytes in an unmapped column costs nothing", plain,
         "h\r\n7203,2024-01-05,1,2,3,4,5," + std::string(300, 'x') + "\r\n7204,2024-01-05,6,7,8,9,10\r\n",
         {"7203|2024-01-05|1|2|3|4|5", "7204|2024-01-05|6|7|8|9|10"}, 0},
        {"an unclosed leading quote spoils no line", plain,
         "h\r\n\"7203,2024-01-05,1,2,3,4,5\r\n7204,2024-01-05,6,7,8,9,10\r\n",
         {"7203|2024-01-05|1|2|3|4|5", "7204|2024-01-05|6|7|8|9|10"}, 0},
        {"without a quote character quotes are text", noQuote, "h\r\n7203,2024-01-05,\"1,234\",1200,1210,1,2\r\n",
         {"7203|2024-01-05|\"1|234\"|1200|1210|1"}, 0},
        {"quotes that pair up across lines give no code", plain,
         "h\r\n\"7203,2024-01-05,1,2,3,4,5\r\n\"7204,2024-01-05,6,7,8,9,10\r\n7205,2024-01-05,1,1,1,1,1\r\n",
         {"7205|2024-01-05|1|1|1|1|1"}, 1},
        {"a code with a separator or a tab is none", plain,
         "h\r\n\"72,03\",2024-01-05,1,1,1,1,1\r\n\"72\t04\",2024-01-05,1,1,1,1,1\r\n", {}, 2},
        {"a code longer than any code list holds is none", plain,
         "h\r\n" + std::string(24, '7') + ",2024-01-05,1,1,1,1,1\r\n" + std::string(23, '7') +
             ",2024-01-05,1,1,1,1,1\r\n",
         {std::string(23, '7') + "|2024-01-05|1|1|1|1|1"}, 1},
        {"a zero byte in a cell spoils its line only", plain,
         "h\r\n7203,2024-01-05,1" + std::string(1, '\0') + "9,2,3,4,5\r\n7204,2024-01-05,6,7,8,9,10\r\n",
         {"7204|2024-01-05|6|7|8|9|10"}, 1},
        {"a lead byte at a cell's end keeps the next line apart", plain,
         "h\r\n7203,2024-01-05,1,2,3,4,5\x83\r\n7204,2024-01-05,6,7,8,9,10\r\n",
         {"7203|2024-01-05|1|2|3|4|5\x83", "7204|2024-01-05|6|7|8|9|10"}, 0},
        {"a line too long to hold is skipped and counted", plain,
         "h\r\n" + std::string(kCsvMaxRow + 1, 'x') + "\r\n7204,2024-01-05,6,7,8,9,10\r\n",
         {"7204|2024-01-05|6|7|8|9|10"}, 1},
    };
    for (const Case& c : cases) {
        TempDir dir("intake");
        const std::string path = dir.File("case.csv");
        WriteWholeFile(path, c.file);
        IntakeCount count;
        // A failed expectation does not stop the loop, so the remaining cases still run, and the
        // description tells which one failed.
        EXPECT_EQ(Parse(c.layout, path, &count), c.rows) << c.what;
        EXPECT_EQ(count.skipped, c.skipped) << c.what;
    }
}

TEST(IntakeParser, ThreeCharsetsGiveTheSameRows)
{
    // The full-width code and the Japanese titles and date differ in bytes between the charsets,
    // so a wrong conversion would show. The literal must be compiled as code page 932, because the
    // helpers read it as such.
    const std::string text = "SC,日付,株価,始値,高値,安値,出来高\r\n７２０３,2024年1月5日,2930,2890,2950,2870,1234567\r\n";
    struct Case {
        const char* charset;
        std::string bytes;
    } cases[] = {
        {"Shift-JIS", text},
        {"UTF-8", "\xEF\xBB\xBF" + Utf8(text)},
        {"UTF-16", Utf16(text)},
    };
    TorikomiLayout layout = InitialTorikomiLayout();
    // Matching by title makes the test depend on the title row too: if it were decoded wrongly, no
    // column would be found.
    layout.byTitle = true;
    for (const Case& c : cases) {
        TempDir dir("intake");
        const std::string path = dir.File("case.csv");
        WriteWholeFile(path, c.bytes);
        layout.charset = c.charset;
        // One Shift-JIS text is expected for each charset, so the parser must hand out its rows in
        // that encoding whatever the file used. The full-width digits of the code are kept.
        EXPECT_EQ(Parse(layout, path), std::vector<std::string>{"７２０３|2024-01-05|2890|2950|2870|2930|1234567"})
            << c.charset;
    }
}

TEST(IntakeParser, AFileThatCannotBeReadGivesNoRows)
{
    IntakeCount count;
    EXPECT_TRUE(Parse(InitialTorikomiLayout(), "C:\\no\\such\\file.csv", &count).empty());
    EXPECT_FALSE(count.readable);
    EXPECT_EQ(count.failed, CsvTrouble::Open);
    TempDir dir("intake");
    TorikomiLayout layout = InitialTorikomiLayout();
    // The file exists this time, so the failure can only come from a charset the parser does not
    // take, and is reported apart from a failed open.
    layout.charset = "EUC-JP";
    WriteWholeFile(dir.File("case.csv"), std::string(kTitle));
    EXPECT_TRUE(Parse(layout, dir.File("case.csv"), &count).empty());
    EXPECT_EQ(count.failed, CsvTrouble::Encoding);
}

// A file whose lines end in LF alone is one line to the reader: nothing comes of it, and
// the count says why.
TEST(IntakeParser, LinesThatEndInLFAloneAreNoted)
{
    TempDir dir("intake");
    const std::string lf = dir.File("lf.csv"), crlf = dir.File("crlf.csv");
    WriteWholeFile(lf, "SC,日付\n7203,2024-01-05\n");
    WriteWholeFile(crlf, "SC,日付\r\n7203,2024-01-05\r\n");
    IntakeCount count;
    EXPECT_TRUE(Parse(InitialTorikomiLayout(), lf, &count).empty());
    // The file opens and reads without trouble, so an empty result alone would not tell why; the
    // separate flag does.
    EXPECT_TRUE(count.readable);
    EXPECT_TRUE(count.looseLineEnds);
    // The rows are of no interest here; the call replaces the count, whose flag was set by the
    // file before.
    Parse(InitialTorikomiLayout(), crlf, &count);
    EXPECT_FALSE(count.looseLineEnds);
}

TEST(IntakeParser, ThePreviewListHoldsSevenTextsPerRow)
{
    TempDir dir("intake");
    const std::string path = dir.File("kabu.csv");
    // The row stops after the low, two cells short of the volume in the fourteenth column.
    WriteWholeFile(path, std::string(kTitle) + "1301,極洋,東証PRM,水産,2024/01/05,3950,10,0.25,3940,3930,3960,3920\r\n");
    ZStringListXList rows;
    ReadTorikomiCsv(InitialTorikomiLayout(), path.c_str(), &rows);
    // Asserted rather than expected, since the first element is used right after.
    ASSERT_EQ(rows.GetCount(), 1);
    auto* row = static_cast<ZStringListX*>(rows.GetFirstElement());
    ASSERT_EQ(row->GetCount(), 7) << "a missing volume is an empty seventh text";
    // Elements are numbered from 1, so 3 is the open and 7 the volume.
    EXPECT_STREQ(row->GetIndexElement(3)->GetStr(), "3930");
    EXPECT_STREQ(row->GetIndexElement(7)->GetStr(), "");
}

TEST(IntakeLayout, StoredRowsRestoreEveryItem)
{
    TorikomiLayout edited = InitialTorikomiLayout();
    edited.tab = true;
    edited.byTitle = true;
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) {
        // Each field gets a column of its own, from 3 for the first field to 12 for the tenth, so
        // two fields swapped in storing or loading would be noticed.
        edited.columns[i] = std::to_string(i + 3) + "列目";
        edited.titles[i] = "題" + std::to_string(i);
    }
    edited.dataStart = "3行目";
    edited.charset = "UTF-16";
    edited.quote = "'";
    edited.zeroText = "－";
    const auto rows = TorikomiLayoutRows(edited);
    // Six single settings plus a column and a title for each of ten fields make 26. Asserted
    // because the last row is indexed below.
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"DT_kugirimoji", "タブ"}));
    EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"DT_taiouretsu", "title"}));
    EXPECT_EQ(rows[4].first, "DT_retsu_cb_1");
    EXPECT_EQ(rows[25], (std::pair<std::string, std::string>{"DT_zero", "－"}));

    TorikomiLayout loaded = InitialTorikomiLayout();
    // Starting from the initial layout, the edited values can only come from the stored rows. The
    // map drops their order, so the keys alone decide where each value goes.
    ApplyTorikomiLayoutRows(std::map<std::string, std::string>(rows.begin(), rows.end()), loaded);
    EXPECT_EQ(TorikomiLayoutRows(loaded), rows) << "name, market and sector rows included";

    // Unknown choices leave the radios; missing keys leave the values.
    ApplyTorikomiLayoutRows({{"DT_kugirimoji", "セミコロン"}, {"DT_taiouretsu", "?"}}, loaded);
    // Both were set by the rows applied before, so an unknown text that fell back to the other
    // choice would turn them false.
    EXPECT_TRUE(loaded.tab);
    EXPECT_TRUE(loaded.byTitle);
    EXPECT_EQ(TorikomiDataStartRow("2行目"), 2);
    // A text with no number at its start gives row 1, the first line of the file.
    EXPECT_EQ(TorikomiDataStartRow("行目"), 1);
    EXPECT_EQ(TorikomiDataStartRow("x行目"), 1);
}
