#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TableText.h"
#include "TestWindows.h"
#include "ZCsvFile.h"
#include "ZStringListX.h"

namespace {
std::string TempFile(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "zfc_csv_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}


std::string Utf16(const std::wstring& w, bool bom)
{
    std::wstring all = bom ? L"\xFEFF" + w : w;
    return std::string(reinterpret_cast<const char*>(all.data()), all.size() * 2);
}

struct TempPath {
    explicit TempPath(const char* name) : path(TempFile(name)) {}
    ~TempPath() { DeleteFileA(path.c_str()); }
    std::string path;
};
}  // namespace

TEST(ReadCsvFileInfo, RowsFieldsAndQuotes)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* encoding;
        char sep;
        std::string want;
    } cases[] = {
        {"plain", "a,b\r\nc,,d", "Shift-JIS", ',', "a|b;c||d"},
        {"last line short", "a\r\nb", "Shift-JIS", ',', "a;b"},
        {"final line end", "a,b\r\n", "Shift-JIS", ',', "a|b"},
        {"trailing sep", "x,", "Shift-JIS", ',', "x|"},
        {"trailing seps", "x,y,", "Shift-JIS", ',', "x|y|"},
        {"lone sep on the last line", "a\r\n,", "Shift-JIS", ',', "a;|"},
        {"trailing sep, line end", "x,\r\n", "Shift-JIS", ',', "x|"},
        {"lone CR and LF", "a\rb,c\nd", "Shift-JIS", ',', "a\rb|c\nd"},
        {"quoted separator", "\"1,234\",x\r\n", "Shift-JIS", ',', "1,234|x"},
        {"quote pairs", "\"say \"\"hi\"\"\",y", "Shift-JIS", ',', "say \"hi\"|y"},
        {"quoted line break", "\"l1\r\nl2\",z\r\nnext", "Shift-JIS", ',', "l1\r\nl2|z;next"},
        {"empty quoted field", "a,\"\"", "Shift-JIS", ',', "a|"},
        {"stray quote kept", "ab\"c,d", "Shift-JIS", ',', "ab\"c|d"},
        {"tab", "表\tソ\r\n能\t力", "Shift-JIS", '\t', "表|ソ;能|力"},
        // ポ is 83 7C: its second byte is '|', the separator.
        {"trail byte equals separator", "ポ|ソ\r\nx|ポポ", "Shift-JIS", '|', "ポ|ソ;x|ポポ"},
        {"utf-8", SjisToUtf8("表,\"ソ,能\"\r\n"), "UTF-8", ',', "表|ソ,能"},
        {"utf-8 bom", "\xEF\xBB\xBF" "a,b\r\n", "UTF-8", ',', "a|b"},
        {"utf-16 bom", Utf16(L"表,b\r\nc", true), "UTF-16", ',', "表|b;c"},
        {"utf-16 no bom", Utf16(L"a,b", false), "UTF-16", ',', "a|b"},
    };
    for (const Case& c : cases) {
        TempPath f(c.name);
        WriteBytes(f.path, c.bytes);
        ZStringListXList table;
        EXPECT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), c.encoding, c.sep), 1) << c.name;
        EXPECT_EQ(TableText(table), c.want) << c.name;
    }
}

TEST(ReadCsvFileInfo, QuoteCharacterChosenByTheCaller)
{
    struct Case {
        std::string bytes;
        char quote;
        std::string want;
    } cases[] = {
        {"\"a\",\"b\"", '"', "a|b"},
        {"\"x,y\",z", '"', "x,y|z"},
        {"ab\"c,d", '"', "abc|d"},
        {"'a,b',c\r\n'it''s',d", '\'', "a,b|c;it's|d"},
        {"\"a,b\",c", '\'', "\"a|b\"|c"},
    };
    for (const Case& c : cases) {
        TempPath f("quote");
        WriteBytes(f.path, c.bytes);
        ZStringListXList table;
        EXPECT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), "Shift-JIS", ',', c.quote), 1) << c.bytes;
        EXPECT_EQ(TableText(table), c.want) << c.bytes;
    }
}

TEST(ReadCsvFileInfo, FailuresAddNoRows)
{
    ZStringListXList table;
    table.CreateZStringListX()->CreateElm("kept");
    TempPath empty("empty");
    WriteBytes(empty.path, "");
    EXPECT_EQ(ReadCsvFileInfo(&table, empty.path.c_str(), "Shift-JIS", ','), -1);
    EXPECT_EQ(ReadCsvFileInfo(&table, TempFile("missing").c_str(), "Shift-JIS", ','), -1);

    TempPath good("good");
    WriteBytes(good.path, "a,b\r\nc,d\r\n");
    EXPECT_EQ(ReadCsvFileInfo(&table, good.path.c_str(), "EUC-JP", ','), -1);
    EXPECT_EQ(ReadCsvFileInfo(&table, good.path.c_str(), nullptr, ','), -1);

    // A field longer than a cell holds is refused, not cut short.
    TempPath longField("long");
    WriteBytes(longField.path, "a,b\r\nc," + std::string(300, 'x') + "\r\n");
    EXPECT_EQ(ReadCsvFileInfo(&table, longField.path.c_str(), "Shift-JIS", ','), -1);
    EXPECT_EQ(TableText(table), "kept");
    EXPECT_EQ(table.GetCount(), 1);

    // The longest field that fits is kept whole.
    TempPath fits("fits");
    WriteBytes(fits.path, std::string(259, 'y'));
    EXPECT_EQ(ReadCsvFileInfo(&table, fits.path.c_str(), "Shift-JIS", ','), 1);
    EXPECT_EQ(TableText(table), "kept;" + std::string(259, 'y'));
    EXPECT_EQ(table.GetIndexElementTemp(2), table.GetIndexElement(2));
}

TEST(ReadCsvFileInfo, LongFilesConvertWhole)
{
    // Longer than the pieces the converters work in, with three-byte UTF-8 characters
    // and two-byte UTF-16 units on every boundary.
    std::string sjis, want;
    for (int i = 0; i < 6000; ++i) {
        std::string field = "表ソ能" + std::to_string(i);
        sjis += field + ",ポ\r\n";
        want += (i ? ";" : "") + field + "|ポ";
    }
    std::wstring wide(MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()), wide.data(), static_cast<int>(wide.size()));
    struct Case {
        const char* encoding;
        std::string bytes;
    } cases[] = {{"Shift-JIS", sjis}, {"UTF-8", SjisToUtf8(sjis)}, {"UTF-16", Utf16(wide, true)}};
    for (const Case& c : cases) {
        ASSERT_GT(c.bytes.size(), 70000u);
        TempPath f("long");
        WriteBytes(f.path, c.bytes);
        ZStringListXList table;
        ASSERT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), c.encoding, ','), 1) << c.encoding;
        EXPECT_EQ(TableText(table), want) << c.encoding;
    }
}

TEST(ReadCsvFileInfo, CellsOfAReadTableChangeAndGoLikeAnyOthers)
{
    TempPath f("cells");
    WriteBytes(f.path, "ab,c\r\n表,\"q\"\"x\",\r\n");
    ZStringListXList table;
    ASSERT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), "Shift-JIS", ','), 1);
    ASSERT_EQ(TableText(table), "ab|c;表|q\"x|");
    auto cell = [&](int row, int column) {
        return static_cast<ZStringListX*>(table.GetIndexElement(row))->GetIndexElement(column);
    };

    // Longer texts than the file gave, up to the cell limit, leave the neighbours alone.
    cell(1, 1)->SetStr(std::string(300, 'L').c_str());
    cell(2, 3)->SetStr("空だった");
    cell(2, 1)->SetStr("");
    EXPECT_EQ(TableText(table), std::string(259, 'L') + "|c;|q\"x|空だった");
    std::strcpy(cell(2, 2)->GetStr(), "Q\"X");  // within its own length
    EXPECT_EQ(TableText(table), std::string(259, 'L') + "|c;|Q\"X|空だった");

    // A cell added to a read row has the full room of a cell.
    ZStringListX* first = static_cast<ZStringListX*>(table.GetFirstElement());
    std::strcpy(first->CreateElm()->GetStr(), std::string(259, 'n').c_str());
    EXPECT_EQ(TableText(table), std::string(259, 'L') + "|c|" + std::string(259, 'n') + ";|Q\"X|空だった");

    // Cells and rows go one by one, and the table reads on.
    first->Delete(1);
    table.DeleteElm(table.GetLastElement());
    ASSERT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), "Shift-JIS", ','), 1);
    EXPECT_EQ(TableText(table), "c|" + std::string(259, 'n') + ";ab|c;表|q\"x|");
    table.Release();
    table.initialize();
    EXPECT_EQ(table.GetCount(), 0);
    ASSERT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), "Shift-JIS", ','), 1);
    EXPECT_EQ(TableText(table), "ab|c;表|q\"x|");
    EXPECT_EQ(table.GetIndexElementTemp(2), table.GetIndexElement(2));
}

TEST(WriteCsvFileInfo, WritesWhatReadsBackTheSame)
{
    ZStringListXList table;
    ZStringListX* r1 = table.CreateZStringListX();
    r1->CreateElm("a");
    r1->CreateElm("");
    r1->CreateElm("c");
    TempPath plain("plain_out");
    for (const char* enc : {"Shift-JIS", "UTF-8"}) {
        ASSERT_EQ(WriteCsvFileInfo(&table, plain.path.c_str(), enc, ','), 1);
        EXPECT_EQ(ReadBytes(plain.path), "a,,c\r\n") << enc;
    }

    ZStringListX* r2 = table.CreateZStringListX();
    for (const char* f : {"1,234", "say \"hi\"", "two\r\nlines", "表ソ", "ポ|x", "\"", "ok"}) r2->CreateElm(f);
    struct Case {
        const char* enc;
        char sep;
    } cases[] = {{"Shift-JIS", ','}, {"UTF-8", ','}, {"UTF-16", ','}, {"Shift-JIS", '|'}, {"UTF-8", '\t'}};
    for (const Case& c : cases) {
        TempPath f("roundtrip");
        ASSERT_EQ(WriteCsvFileInfo(&table, f.path.c_str(), c.enc, c.sep), 1) << c.enc;
        ZStringListXList back;
        ASSERT_EQ(ReadCsvFileInfo(&back, f.path.c_str(), c.enc, c.sep), 1) << c.enc;
        EXPECT_EQ(TableText(back), TableText(table)) << c.enc << " " << c.sep;
    }

    TempPath utf8("utf8_bytes");
    ZStringListXList jp;
    jp.CreateZStringListX()->CreateElm("表");
    ASSERT_EQ(WriteCsvFileInfo(&jp, utf8.path.c_str(), "UTF-8", ','), 1);
    EXPECT_EQ(ReadBytes(utf8.path), SjisToUtf8("表") + "\r\n");
}

TEST(WriteCsvFileInfo, Failures)
{
    ZStringListXList table;
    table.CreateZStringListX()->CreateElm("a");
    TempPath f("unknown_enc");
    EXPECT_EQ(WriteCsvFileInfo(&table, f.path.c_str(), "ASCII", ','), -1);
    EXPECT_EQ(GetFileAttributesA(f.path.c_str()), INVALID_FILE_ATTRIBUTES);
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    EXPECT_EQ(WriteCsvFileInfo(&table, dir, "UTF-8", ','), -1);  // a folder, not a file
}

TEST(Base64Encode, StandardAlphabetAndPadding)
{
    struct Case {
        std::string in, want;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},    {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
                 {"user:pass", "dXNlcjpwYXNz"}, {std::string("\0\0\0", 3), "AAAA"}};
    for (const Case& c : cases) EXPECT_EQ(Base64Encode(c.in), c.want) << c.in;
}

namespace {
// The rows ForEachCsvRow gives, as TableText writes a table.
std::string RowsText(const std::string& path, const char* encoding, char sep, char quote, int* result)
{
    std::string s;
    bool firstRow = true;
    auto row = [&](const std::vector<const char*>& fields) {
        if (!firstRow) s += ';';
        firstRow = false;
        for (size_t i = 0; i < fields.size(); ++i) s += (i ? "|" : "") + std::string(fields[i]);
    };
    *result = quote ? ForEachCsvRow(path.c_str(), encoding, sep, quote, row)
                    : ForEachCsvRow(path.c_str(), encoding, sep, row);
    return s;
}

// Whole lines of `length` bytes (at least 50), ending in CR LF.
std::string FillerLines(size_t length)
{
    const std::string line = std::string(23, 'f') + "\r\n";
    const size_t first = length % line.size() + line.size();
    std::string text = std::string(first - 2, 'g') + "\r\n";
    while (text.size() < length) text += line;
    return text;
}

std::string InEncoding(const std::string& sjis, const char* encoding)
{
    if (std::strcmp(encoding, "UTF-8") == 0) return SjisToUtf8(sjis);
    if (std::strcmp(encoding, "Shift-JIS") == 0) return sjis;
    std::wstring wide(MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(932, 0, sjis.data(), static_cast<int>(sjis.size()), wide.data(), static_cast<int>(wide.size()));
    return Utf16(wide, true);
}
}  // namespace

// The block reader and the whole-file reader split a text alike wherever the block
// boundary falls: each case is read after filler lines that put the boundary on each
// of its bytes in turn.
TEST(ForEachCsvRow, GivesTheRowsOfTheWholeFileReaderWhereverABlockEnds)
{
    struct Case {
        const char* name;
        std::string text;  // Shift-JIS
        const char* encoding;
        char sep;
        char quote;  // 0: the reader without a quote argument
    } cases[] = {
        {"quoted separator", "\"1,234\",x\r\ny", "Shift-JIS", ',', 0},
        {"doubled quotes", "\"say \"\"hi\"\"\",y\r\n\"\"\"\"", "Shift-JIS", ',', 0},
        {"line break in quotes", "\"l1\r\nl2\",z\r\nnext", "Shift-JIS", ',', 0},
        {"stray quotes", "ab\"c,d\r\n\"e\"f\"", "Shift-JIS", ',', 0},
        {"stray quotes dropped", "ab\"c,d\r\n\"e\"f\",\"\"", "Shift-JIS", ',', '"'},
        {"single quotes", "'a,b',c\r\n'it''s',d", "Shift-JIS", ',', '\''},
        {"lone CR and LF", "a\rb,c\nd\r\r\n", "Shift-JIS", ',', 0},
        // ポ is 83 7C and ソ 83 5C: second bytes that are the separator and a backslash.
        {"trail bytes", "ポ|ソ\r\nx|ポポ|\"ソ\"", "Shift-JIS", '|', 0},
        {"empty last line", "a,b\r\n\r\n", "Shift-JIS", ',', 0},
        {"final line end", "a,b,\r\n", "Shift-JIS", ',', 0},
        {"no final line end", "a,b,", "Shift-JIS", ',', 0},
        {"utf-8", "表,\"ソ,能\"\r\n能力,x", "UTF-8", ',', 0},
        {"utf-16", "表,\"ソ\r\n能\"\r\n力", "UTF-16", ',', 0},
    };
    for (const Case& c : cases) {
        const std::string bytes = InEncoding(c.text, c.encoding);
        const size_t unit = std::strcmp(c.encoding, "UTF-16") == 0 ? 2 : 1;
        const size_t boundary = kCsvReadBlock / unit;
        for (size_t filler = boundary - bytes.size() / unit - 1; filler <= boundary + 1; ++filler) {
            TempPath f("blocks");
            WriteBytes(f.path, InEncoding(FillerLines(filler) + c.text, c.encoding));
            ZStringListXList table;
            const int whole = c.quote ? ReadCsvFileInfo(&table, f.path.c_str(), c.encoding, c.sep, c.quote)
                                      : ReadCsvFileInfo(&table, f.path.c_str(), c.encoding, c.sep);
            ASSERT_EQ(whole, 1) << c.name;
            int result = 0;
            const std::string rows = RowsText(f.path, c.encoding, c.sep, c.quote, &result);
            EXPECT_EQ(result, 1) << c.name << " after " << filler;
            ASSERT_EQ(rows, TableText(table)) << c.name << " after " << filler;
        }
    }
}

TEST(ForEachCsvRow, LongRowsFaultsAndSmallFiles)
{
    // A row of many fields, longer than several blocks, comes whole.
    std::string wide;
    for (int i = 0; i < 40000; ++i) wide += "field" + std::to_string(i) + ",";
    ASSERT_GT(wide.size(), 3 * kCsvReadBlock);
    TempPath longRow("longrow");
    WriteBytes(longRow.path, "a,b\r\n" + wide + "\r\nc");
    ZStringListXList table;
    ASSERT_EQ(ReadCsvFileInfo(&table, longRow.path.c_str(), "Shift-JIS", ','), 1);
    int result = 0;
    EXPECT_EQ(RowsText(longRow.path, "Shift-JIS", ',', 0, &result), TableText(table));
    EXPECT_EQ(result, 1);

    // A field longer than a cell fails the read, in the first block or after it; the
    // rows before it have been given.
    for (size_t before : {size_t(0), 2 * kCsvReadBlock}) {
        TempPath f("toolong");
        WriteBytes(f.path, FillerLines(before + 50) + "a,\"" + std::string(300, 'x') + "\"\r\nb\r\n");
        EXPECT_EQ(RowsText(f.path, "Shift-JIS", ',', 0, &result).empty(), false);
        EXPECT_EQ(result, -1) << before;
    }
    // An enclosed field that never ends fails.
    TempPath open("open");
    WriteBytes(open.path, "\"" + FillerLines(4 * kCsvReadBlock));
    EXPECT_EQ(RowsText(open.path, "Shift-JIS", ',', 0, &result), "");
    EXPECT_EQ(result, -1);

    TempPath empty("empty");
    WriteBytes(empty.path, "");
    TempPath bomOnly("bom");
    WriteBytes(bomOnly.path, "\xEF\xBB\xBF");
    TempPath one("one");
    WriteBytes(one.path, "x");
    struct Failing {
        std::string path;
        const char* encoding;
    } failing[] = {{empty.path, "Shift-JIS"}, {bomOnly.path, "UTF-8"}, {TempFile("missing"), "Shift-JIS"},
                   {one.path, "EUC-JP"}, {one.path, nullptr}};
    for (const Failing& c : failing) {
        EXPECT_EQ(RowsText(c.path, c.encoding, ',', 0, &result), "") << c.path;
        EXPECT_EQ(result, -1) << c.path;
    }
    EXPECT_EQ(RowsText(one.path, "Shift-JIS", ',', 0, &result), "x");
    EXPECT_EQ(result, 1);
}

namespace {
// The rows ForEachCsvRow gives in a form, as RowsText writes them.
std::string FormRowsText(const std::string& path, const CsvForm& form, int* result)
{
    std::string s;
    bool firstRow = true;
    *result = ForEachCsvRow(path.c_str(), "Shift-JIS", form, [&](const std::vector<const char*>& fields) {
        if (!firstRow) s += ';';
        firstRow = false;
        for (size_t i = 0; i < fields.size(); ++i) s += (i ? "|" : "") + std::string(fields[i]);
    });
    return s;
}
}  // namespace

// Files of any origin: a long cell keeps what a cell holds, an unclosed quote is a plain
// byte, and a form without a quote leaves every quote in its field; the other rows come
// as they are, wherever a block ends.
TEST(ForEachCsvRow, AFormForFilesOfAnyOriginCutsLongCellsAndReadsUnclosedQuotesAsText)
{
    CsvForm cut;
    cut.cutLongFields = true;
    CsvForm cutDropping = cut;
    cutDropping.dropStrayQuotes = true;
    CsvForm none = cut;
    none.quote = '\0';
    std::string kanji;
    for (int i = 0; i < 200; ++i) kanji += "表";
    struct Case {
        const char* name;
        std::string text;
        CsvForm form;
        std::string rows;
    } cases[] = {
        {"a long cell between others", "a," + std::string(300, 'x') + ",b\r\nc\r\n", cut,
         "a|" + std::string(259, 'x') + "|b;c"},
        {"a long cell cut at a whole character", kanji + ",z\r\n", cut, kanji.substr(0, 258) + "|z"},
        {"a long enclosed cell", "\"" + std::string(400, 'y') + "\",1\r\n2\r\n", cut, std::string(259, 'y') + "|1;2"},
        {"an unclosed leading quote", "1,2\r\n\"3,4\r\n5,6\r\n", cut, "1|2;\"3|4;5|6"},
        {"an unclosed quote left out", "1,2\r\n\"3,4\r\n5,6\r\n", cutDropping, "1|2;3|4;5|6"},
        {"an unclosed quote after a closed one", "\"a\",b\r\nc,\"d\r\ne\r\n", cut, "a|b;c|\"d;e"},
        {"no quote at all", "\"a,b\",\"\"\r\n'c'\r\n", none, "\"a|b\"|\"\";'c'"},
    };
    for (const Case& c : cases) {
        for (size_t filler : {size_t(0), kCsvReadBlock - 3, kCsvReadBlock + 1}) {
            TempPath f("anyorigin");
            const std::string lines = filler ? FillerLines(filler) : "";
            WriteBytes(f.path, lines + c.text);
            std::string expected;
            for (size_t at = 0; at < lines.size(); at = lines.find("\r\n", at) + 2)
                expected += lines.substr(at, lines.find("\r\n", at) - at) + ";";
            int result = 0;
            EXPECT_EQ(FormRowsText(f.path, c.form, &result), expected + c.rows) << c.name << " after " << filler;
            EXPECT_EQ(result, 1) << c.name << " after " << filler;
        }
    }
    // A quote that opens the file and never closes: every line still comes.
    TempPath open("open");
    WriteBytes(open.path, "\"" + FillerLines(4 * kCsvReadBlock));
    int result = 0;
    const std::string rows = FormRowsText(open.path, cut, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rows.substr(0, 2), "\"g");
    EXPECT_EQ(static_cast<size_t>(std::count(rows.begin(), rows.end(), ';')) + 1,
              (4 * kCsvReadBlock - (4 * kCsvReadBlock) % 25) / 25);
    // A quoted field that runs past 64 KB is no cell either: its quote is a plain byte,
    // even when a quote closes it further on.
    TempPath longQuoted("longquoted");
    const std::string lines = FillerLines(70000);
    WriteBytes(longQuoted.path, "\"" + lines + "\",z\r\nlast\r\n");
    std::string expected = "\"";
    for (size_t at = 0; at < lines.size(); at = lines.find("\r\n", at) + 2)
        expected += lines.substr(at, lines.find("\r\n", at) - at) + ";";
    EXPECT_EQ(FormRowsText(longQuoted.path, cut, &result), expected + "\"|z;last");
    EXPECT_EQ(result, 1);
}
