#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessMemory.h"
#include "ProgramRun.h"
#include "TableText.h"
#include "TestFiles.h"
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

std::string Repeat(const std::string& text, size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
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
        // 83 is a lead byte; CR, LF, a comma, a tab or a quote is never its trail.
        {"lead byte before a line end", "a\x83\r\nb\x83,c", "Shift-JIS", ',', "a\x83;b\x83|c"},
        {"lead byte before a tab", "\x83\tx\r\n\"\x83\"\ty", "Shift-JIS", '\t', "\x83|x;\x83|y"},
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
    // So is a zero byte, which would cut its field short.
    TempPath nul("nul");
    WriteBytes(nul.path, std::string("a,b\r\n1\0002,3\r\n", 12));
    EXPECT_EQ(ReadCsvFileInfo(&table, nul.path.c_str(), "Shift-JIS", ','), -1);
    EXPECT_EQ(ForEachCsvRow(nul.path.c_str(), "Shift-JIS", ',', [](const std::vector<const char*>&) {}), -1);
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
// The rows ForEachCsvRow gives in a form, as RowsText writes them, each row left out in
// its place as "!" and a letter for why: N a zero byte, L a long row, F a long field, M
// more fields than the form takes.
std::string FormRowsText(const std::string& path, CsvForm form, int* result, CsvReadNote* note = nullptr)
{
    std::string s;
    bool first = true;
    auto next = [&]() -> std::string& {
        if (!first) s += ';';
        first = false;
        return s;
    };
    form.badRow = [&](CsvTrouble why) {
        next() += why == CsvTrouble::Nul         ? "!N"
                  : why == CsvTrouble::LongRow    ? "!L"
                  : why == CsvTrouble::LongField  ? "!F"
                  : why == CsvTrouble::ManyFields ? "!M"
                                                  : "!?";
    };
    *result = ForEachCsvRow(path.c_str(), "Shift-JIS", form, [&](const std::vector<const char*>& fields) {
        std::string& text = next();
        for (size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + std::string(fields[i]);
    }, note);
    return s;
}

// The rows of `text` as FormRowsText writes them, read after filler lines of `filler`
// bytes (none for 0) that put a block's end near it; the filler's own rows are checked
// and left out.
std::string RowsAfterFiller(size_t filler, const std::string& text, const CsvForm& form, int* result,
                            CsvReadNote* note = nullptr)
{
    TempPath f("anyorigin");
    const std::string lines = filler ? FillerLines(filler) : "";
    WriteBytes(f.path, lines + text);
    std::string expected;
    for (size_t at = 0; at < lines.size(); at = lines.find("\r\n", at) + 2)
        expected += lines.substr(at, lines.find("\r\n", at) - at) + ";";
    const std::string rows = FormRowsText(f.path, form, result, note);
    if (!expected.empty() && rows + ";" == expected) return "";  // no row after the filler
    return rows.compare(0, expected.size(), expected) == 0 ? rows.substr(expected.size()) : "filler lost: " + rows;
}
}  // namespace

// Files of any origin: a long cell keeps what a cell holds, an unclosed quote is a plain
// byte, and a form without a quote leaves every quote in its field; the other rows come
// as they are, wherever a block ends.
TEST(ForEachCsvRow, AFormForFilesOfAnyOriginCutsLongCellsAndReadsUnclosedQuotesAsText)
{
    CsvForm cut;
    cut.longField = CsvLongField::Cut;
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
            int result = 0;
            EXPECT_EQ(RowsAfterFiller(filler, c.text, c.form, &result), c.rows) << c.name << " after " << filler;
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


// A reader that asks is told which fields were cut, row by row, wherever a block ends: a
// field of exactly 259 bytes is whole.
TEST(ForEachCsvRow, AReaderIsToldWhichFieldsWereCut)
{
    TempPath f("cutfields");
    for (size_t filler : {size_t(0), kCsvReadBlock - 3, kCsvReadBlock + 1}) {
        const std::string lines = filler ? FillerLines(filler) : "";
        WriteBytes(f.path, lines + "a," + std::string(300, 'x') + ",b\r\n" + std::string(259, 'y') + ",\"" +
                               std::string(400, 'z') + "\"\r\nlast");
        std::vector<bool> cut;
        CsvForm form;
        form.longField = CsvLongField::Cut;
        form.cutFields = &cut;
        std::string flags;
        ASSERT_EQ(ForEachCsvRow(f.path.c_str(), "Shift-JIS", form, [&](const std::vector<const char*>& fields) {
            if (fields[0][0] == 'f' || fields[0][0] == 'g') return;  // a filler line
            ASSERT_EQ(cut.size(), fields.size());
            for (bool c : cut) flags += c ? '1' : '0';
            flags += ';';
        }), 1);
        EXPECT_EQ(flags, "010;01;0;") << "after " << filler;
    }
}

// Hostile files of any origin: each bad line costs itself only, in its place, and the
// reader says which rows it left out and whether lines end without CR LF, wherever a
// block ends.
TEST(ForEachCsvRow, HostileLinesOfFilesOfAnyOriginCostOnlyThemselves)
{
    CsvForm cut;
    cut.longField = CsvLongField::Cut;
    CsvForm tabs = cut;
    tabs.sep = '\t';
    const std::string x(70000, 'x'), y(70000, 'y'), longLine(kCsvMaxRow + 10, 'z');
    std::string manyFields;
    while (manyFields.size() <= kCsvMaxRow) manyFields += "a,";
    const std::string nul(1, '\0');
    // A row of exactly as many fields as a list takes: kept whole.
    std::string listRow, listFields;
    for (size_t i = 1; i <= kCsvMaxListFields; ++i) {
        listRow += (i > 1 ? "," : "") + std::to_string(i);
        listFields += (i > 1 ? "|" : "") + std::to_string(i);
    }
    struct Case {
        const char* name;
        std::string text;
        CsvForm form;
        std::string rows;
        bool loose;
    } cases[] = {
        {"two unclosed quotes past 64 KB", "1,2\r\n\"" + x + ",\"" + y + "\r\n3,4\r\n", cut,
         "1|2;\"" + x.substr(0, 258) + "|\"" + y.substr(0, 258) + ";3|4", false},
        {"three unclosed quotes after a closed one", "\"1,2\",\"" + x + ",\"" + y + ",\"" + x + "\r\n3\r\n", cut,
         "1,2|\"" + x.substr(0, 258) + "|\"" + y.substr(0, 258) + "|\"" + x.substr(0, 258) + ";3", false},
        {"a zero byte in a cell", "1,a" + nul + "b,2\r\n3,4\r\n", cut, "!N;3|4", false},
        {"a zero byte in an enclosed cell", "\"a" + nul + "\",2\r\n3\r\n", cut, "!N;3", false},
        {"a lead byte before a line end", "a\x83\r\nb,c\r\n", cut, "a\x83;b|c", false},
        {"a lead byte before a separator", "\x83,x\r\n", cut, "\x83|x", false},
        {"a lead byte before a tab", "\x83\tx\r\n", tabs, "\x83|x", false},
        {"a lead byte before a closing quote", "\"a\x83\",b\r\n", cut, "a\x83|b", false},
        {"a lead byte at the end of the file", "ab\x83", cut, "ab\x83", false},
        {"lines that end in LF alone", "a,b\nc,d\n", cut, "a|b\nc|d\n", true},
        {"a CR alone", "a\rb\r\nc", cut, "a\rb;c", true},
        {"a LF in an enclosed field", "\"a\nb\",c\r\n", cut, "a\nb|c", false},
        {"a row past the longest a file may hold", "1\r\n" + longLine + "\r\n2\r\n", cut, "1;!L;2", false},
        {"a long row of short fields", manyFields + "\r\nlast", cut, "!L;last", false},
        {"a long row that ends the file", "1\r\n" + longLine, cut, "1;!L", false},
        {"a long row of lines that end in LF alone", std::string(kCsvMaxRow / 4 + 1, ' ') + "1\n2\n3\n4\n" +
                                                        std::string(kCsvMaxRow, ' ') + "\r\nlast\r\n",
         cut, "!L;last", true},
        {"a long field of a list", "2024-01-05\r\n" + std::string(300, 'w') + ",x\r\n2024-01-06\r\n", CsvListForm(),
         "2024-01-05;!F;2024-01-06", false},
        {"a row of more fields than a list takes", "2024-01-05\r\n" + std::string(kCsvMaxListFields, ',') +
                                                       "\r\n" + listRow + "\r\n2024-01-06",
         CsvListForm(), "2024-01-05;!M;" + listFields + ";2024-01-06", false},
        {"a row of a million commas in a list", "2024-01-05\r\n" + std::string(1000000, ',') + "\r\n2024-01-06\r\n",
         CsvListForm(), "2024-01-05;!M;2024-01-06", false},
    };
    for (const Case& c : cases) {
        for (size_t filler : {size_t(0), kCsvReadBlock - 3, kCsvReadBlock + 1}) {
            int result = 0;
            CsvReadNote note;
            EXPECT_EQ(RowsAfterFiller(filler, c.text, c.form, &result, &note), c.rows) << c.name << " after " << filler;
            EXPECT_EQ(result, 1) << c.name << " after " << filler;
            EXPECT_EQ(note.looseLineEnds, c.loose) << c.name << " after " << filler;
        }
    }
}

// Lists from outside come with CR LF or LF line ends: a form that takes both splits
// either, and mixed, wherever a block ends; a CR alone outside enclosed fields (a file
// whose lines end so) makes the file unreadable and says why, where it had been read as
// one long row that a reader took for a single line.
TEST(ForEachCsvRow, AFormOfCrLfOrLfLinesSplitsBothAndRefusesACrAlone)
{
    CsvForm cutLf;
    cutLf.longField = CsvLongField::Cut;
    cutLf.lineEnds = CsvLineEnds::CrLfOrLf;
    const std::string longRow(kCsvMaxRow + 10, 'z');
    const CsvTrouble ok = CsvTrouble::None, crAlone = CsvTrouble::LineEnds;
    struct Case {
        const char* name;
        std::string text;
        CsvForm form;
        std::string rows;  // those given before a fault too
        CsvTrouble failed;
    } cases[] = {
        {"lines that end in LF", "a,b\nc,d\n", CsvListForm(), "a|b;c|d", ok},
        {"lines that end in LF, taken whole", "a,b\nc,d\n", CsvWholeListForm(','), "a|b;c|d", ok},
        {"CR LF and LF lines mixed", "a\r\nb\nc\r\nd", CsvWholeListForm(','), "a;b;c;d", ok},
        {"tabs and LF", "x\ty\nz\n", CsvWholeListForm('\t'), "x|y;z", ok},
        {"an empty line", "a\n\nb\n", CsvListForm(), "a;;b", ok},
        {"a LF in an enclosed field", "\"a\nb\",c\nd\n", CsvWholeListForm(','), "a\nb|c;d", ok},
        {"a CR LF in an enclosed field", "\"a\r\nb\",c\nd\n", CsvListForm(), "a\r\nb|c;d", ok},
        {"a CR alone in an enclosed field", "\"a\rb\",c\nd\n", CsvListForm(), "a\rb|c;d", ok},
        {"a CR alone between lines", "a\nb\rc\nd\n", CsvListForm(), "a", crAlone},
        {"lines that end in CR alone", "a\rb\rc\r", CsvListForm(), "", crAlone},
        {"lines that end in CR alone, taken whole", "a\tb\rc\td\r", CsvWholeListForm('\t'), "", crAlone},
        {"a CR alone that ends the file", "a\nb\r", CsvWholeListForm(','), "a", crAlone},
        {"a long row of LF lines", longRow + "\nlast\n", cutLf, "!L;last", ok},
        {"a CR alone after a long row", longRow + "\nx\ry\n", cutLf, "!L", crAlone},
    };
    for (const Case& c : cases) {
        std::vector<size_t> fillers = {0, kCsvReadBlock - 3, kCsvReadBlock + 1};
        // A short text is read with the block's end on each of its bytes in turn.
        if (c.text.size() < 64)
            for (size_t at = 0; at <= c.text.size() + 1; ++at) fillers.push_back(kCsvReadBlock - at);
        for (size_t filler : fillers) {
            int result = 0;
            CsvReadNote note;
            EXPECT_EQ(RowsAfterFiller(filler, c.text, c.form, &result, &note), c.rows) << c.name << " after " << filler;
            EXPECT_EQ(result, c.failed == ok ? 1 : -1) << c.name << " after " << filler;
            EXPECT_EQ(note.failed, c.failed) << c.name << " after " << filler;
            EXPECT_EQ(note.looseLineEnds, c.failed == crAlone) << c.name << " after " << filler;
        }
    }
    // Read into a table, a file of CR line ends adds nothing, and the note says why.
    TempPath f("crlist");
    WriteBytes(f.path, "2024-01-04\r2024-01-05\r");
    ZStringListXList table;
    table.CreateZStringListX()->CreateElm("kept");
    CsvReadNote note;
    EXPECT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), "Shift-JIS", CsvListForm(), &note), -1);
    EXPECT_EQ(TableText(table), "kept");
    EXPECT_EQ(note.failed, CsvTrouble::LineEnds);
}

// A list read into a table: a row left out is a row without fields, so every row keeps
// its line number; a file that cannot be read adds nothing and says why.
TEST(ReadCsvFileInfo, AListOfAnyOriginKeepsEveryLineInItsPlace)
{
    TempPath f("list");
    WriteBytes(f.path, "2024-01-05\r\n" + std::string(300, 'w') + "\r\n2024-01-0" + std::string(1, '\0') +
                           "6\r\n2024-01-07,x\r\n");
    ZStringListXList table;
    table.CreateZStringListX()->CreateElm("kept");
    std::vector<CsvTrouble> told;
    CsvForm form = CsvListForm();
    form.badRow = [&told](CsvTrouble why) { told.push_back(why); };
    ASSERT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), "Shift-JIS", form), 1);
    EXPECT_EQ(TableText(table), "kept;2024-01-05;;;2024-01-07|x");
    EXPECT_EQ(table.GetCount(), 5);
    EXPECT_EQ(told, (std::vector<CsvTrouble>{CsvTrouble::LongField, CsvTrouble::Nul}));

    TempPath empty("emptylist");
    WriteBytes(empty.path, "");
    struct Failing {
        std::string path;
        const char* encoding;
        CsvTrouble why;
    } failing[] = {{empty.path, "Shift-JIS", CsvTrouble::Empty},
                   {TempFile("missinglist"), "Shift-JIS", CsvTrouble::Open},
                   {f.path, "EUC-JP", CsvTrouble::Encoding}};
    for (const Failing& c : failing) {
        EXPECT_EQ(ReadCsvFileInfo(&table, c.path.c_str(), c.encoding, CsvListForm()), -1) << c.path;
        EXPECT_EQ(table.GetCount(), 5) << c.path;
        CsvReadNote note;
        EXPECT_EQ(ForEachCsvRow(c.path.c_str(), c.encoding, CsvListForm(), [](const std::vector<const char*>&) {}, &note),
                  -1);
        EXPECT_EQ(note.failed, c.why) << c.path;
    }
}

// A list taken whole or not at all reads as the whole-file reader does, and a row of more
// fields than a list takes makes the file unreadable: nothing of it is added.
TEST(ReadCsvFileInfo, AListTakenWholeIsRefusedForARowOfTooManyFields)
{
    TempPath f("wholelist");
    std::string widest;
    for (size_t i = 1; i <= kCsvMaxListFields; ++i) widest += (i > 1 ? "," : "") + std::to_string(i);
    const std::string good = "a,\"b,c\",\r\n\"d\"\"e\",f\r\n" + widest + "\r\nlast";
    WriteBytes(f.path, good);
    ZStringListXList whole, listed;
    ASSERT_EQ(ReadCsvFileInfo(&whole, f.path.c_str(), "Shift-JIS", ','), 1);
    ASSERT_EQ(ReadCsvFileInfo(&listed, f.path.c_str(), "Shift-JIS", CsvWholeListForm(',')), 1);
    EXPECT_EQ(TableText(listed), TableText(whole));
    EXPECT_EQ(listed.GetCount(), 4);

    for (const std::string& wide : {std::string(kCsvMaxListFields, ','), std::string(1000000, ',')}) {
        WriteBytes(f.path, good + "\r\n" + wide + "\r\nmore\r\n");
        ZStringListXList table;
        table.CreateZStringListX()->CreateElm("kept");
        EXPECT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), "Shift-JIS", CsvWholeListForm(',')), -1) << wide.size();
        EXPECT_EQ(TableText(table), "kept") << wide.size();
        CsvReadNote note;
        EXPECT_EQ(ForEachCsvRow(f.path.c_str(), "Shift-JIS", CsvWholeListForm(','), [](const std::vector<const char*>&) {},
                                &note),
                  -1);
        EXPECT_EQ(note.failed, CsvTrouble::ManyFields) << wide.size();
    }
}

// A list's bound holds for the whole file, not only for each row: rows of as many fields
// as a list row takes, or rows left out, past kCsvMaxListCells in all make the file
// unreadable for the reason a row of too many fields gives, and nothing of it is added.
TEST(ReadCsvFileInfo, AListIsRefusedPastTheFieldsOneListFileMayGive)
{
    TempPath f("manylist");
    const std::string wide = std::string(kCsvMaxListFields - 1, ',') + "\r\n";
    const size_t fit = kCsvMaxListCells / kCsvMaxListFields;
    const std::string nulRow = std::string("x") + '\0' + "\r\n";
    struct Case {
        const char* what;
        std::string text;
        CsvForm form;
        int result;
        int rows;
    } cases[] = {
        {"rows of a list's widest up to the bound", Repeat(wide, fit), CsvListForm(), 1, int(fit)},
        {"one such row more", Repeat(wide, fit + 1), CsvListForm(), -1, 0},
        {"one such row more, taken whole", Repeat(wide, fit + 1), CsvWholeListForm(','), -1, 0},
        {"rows left out past the bound", Repeat(nulRow, kCsvMaxListCells + 1), CsvListForm(), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(f.path, c.text);
        ZStringListXList table;
        table.CreateZStringListX()->CreateElm("kept");
        ASSERT_EQ(ReadCsvFileInfo(&table, f.path.c_str(), "Shift-JIS", c.form), c.result);
        EXPECT_EQ(table.GetCount(), 1 + c.rows);
        CsvReadNote note;
        EXPECT_EQ(ForEachCsvRow(f.path.c_str(), "Shift-JIS", c.form, [](const std::vector<const char*>&) {}, &note),
                  c.result);
        EXPECT_EQ(note.failed, c.result == 1 ? CsvTrouble::None : CsvTrouble::ManyFields);
    }
}

namespace {
constexpr const char* kChildFile = "ZCSV_CHILD_FILE";
}  // namespace

// Run by ALineWithoutAnEndTakesLittleMemory in a process of its own, so that its peak
// working set is the reading's: reads the file the environment names in the form for
// files of any origin.
TEST(ZCsvFileChild, DISABLED_ReadsAFileOfAnyOrigin)
{
    const std::string path = EnvironmentText(kChildFile);
    ASSERT_FALSE(path.empty());
    const SIZE_T before = ProcessMemory().WorkingSetSize;
    CsvForm form;
    form.longField = CsvLongField::Cut;
    int rows = 0, bad = 0;
    form.badRow = [&bad](CsvTrouble) { ++bad; };
    CsvReadNote note;
    ASSERT_EQ(ForEachCsvRow(path.c_str(), "UTF-8", form, [&rows](const std::vector<const char*>&) { ++rows; }, &note), 1);
    const SIZE_T grown = ProcessMemory().PeakWorkingSetSize - before;
    std::printf("the read's peak working set grew by %.1f MB\n", grown / 1048576.0);
    EXPECT_LT(grown, SIZE_T(24) << 20);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(bad, 1);
    EXPECT_TRUE(note.looseLineEnds);
}

constexpr const char* kChildList = "ZCSV_CHILD_LIST";
constexpr int kCommaRows = 20;

// Run by AListOfCommasCostsWhatARealListCosts in a process of its own: reads the list the
// environment names into a table, as the market-day and split readers do, and holds it.
TEST(ZCsvFileChild, DISABLED_ReadsAList)
{
    const std::string path = EnvironmentText(kChildList);
    ASSERT_FALSE(path.empty());
    const SIZE_T before = ProcessMemory().WorkingSetSize;
    ZStringListXList table;
    int bad = 0;
    CsvForm form = CsvListForm();
    form.badRow = [&bad](CsvTrouble why) { bad += why == CsvTrouble::ManyFields; };
    ASSERT_EQ(ReadCsvFileInfo(&table, path.c_str(), "Shift-JIS", form), 1);
    const SIZE_T grown = ProcessMemory().PeakWorkingSetSize - before;
    std::printf("the read's peak working set grew by %.1f MB\n", grown / 1048576.0);
    EXPECT_LT(grown, SIZE_T(24) << 20);
    EXPECT_EQ(bad, kCommaRows);
    int cells = 0;
    std::string days;
    for (ZListXElement* r = table.GetFirstElement(); r; r = r->GetNextElement()) {
        auto* row = static_cast<ZStringListX*>(r);
        cells += row->GetCount();
        if (ZStringXElement* first = row->GetFirstElement()) days += std::string(first->GetStr()) + " ";
    }
    EXPECT_EQ(table.GetCount(), 2 * kCommaRows + 1);
    EXPECT_EQ(cells, kCommaRows + 1) << "a cell for each day, none for the commas";
    EXPECT_EQ(days.substr(0, 22), "2024-01-01 2024-01-02 ");
}

// A list of 20 rows of a million commas between its days, 20 MB: each such row is left
// out as it is read, and the list costs what its days cost.
TEST(ReadCsvFileInfo, AListOfCommasCostsWhatARealListCosts)
{
    TempDir dir("csvlist");
    const std::string path = dir.File("marketday.csv");
    {
        std::ofstream out(path, std::ios::binary);
        const std::string commas(1000000, ',');
        for (int i = 1; i <= kCommaRows + 1; ++i) {
            char day[16];
            std::snprintf(day, sizeof day, "2024-01-%02d\r\n", i);
            out << day;
            if (i <= kCommaRows) out << commas << "\r\n";
        }
    }
    EXPECT_EQ(RunChildTest("ZCsvFileChild.DISABLED_ReadsAList", kChildList, path, 300000), 0u)
        << "the child read the list within its memory bound";
}

constexpr const char* kChildWideList = "ZCSV_CHILD_WIDE_LIST";

// Run by AListOfWideRowsIsRefusedWithinItsBound in a process of its own: reads the list
// the environment names into a table as the list readers do.
TEST(ZCsvFileChild, DISABLED_RefusesAListOfWideRows)
{
    const std::string path = EnvironmentText(kChildWideList);
    ASSERT_FALSE(path.empty());
    const PROCESS_MEMORY_COUNTERS before = ProcessMemory();
    ZStringListXList table;
    CsvReadNote note;
    EXPECT_EQ(ReadCsvFileInfo(&table, path.c_str(), "Shift-JIS", CsvListForm()), -1);
    EXPECT_EQ(ForEachCsvRow(path.c_str(), "Shift-JIS", CsvListForm(), [](const std::vector<const char*>&) {}, &note), -1);
    const PROCESS_MEMORY_COUNTERS after = ProcessMemory();
    const double workingSet = (after.PeakWorkingSetSize - before.WorkingSetSize) / 1048576.0;
    const double committed = (after.PeakPagefileUsage - before.PagefileUsage) / 1048576.0;
    std::printf("the read's peak working set grew by %.1f MB, its committed memory by %.1f MB\n", workingSet,
                committed);
    EXPECT_LT(workingSet, 128.0);
    EXPECT_LT(committed, 128.0);
    EXPECT_EQ(note.failed, CsvTrouble::ManyFields);
    EXPECT_EQ(table.GetCount(), 0);
}

// A list of 232,000 rows of 256 fields (59 MB of commas): every row is one a list takes,
// and the file is refused once it has given the fields one list file may, not held whole.
TEST(ReadCsvFileInfo, AListOfWideRowsIsRefusedWithinItsBound)
{
    TempDir dir("csvwide");
    const std::string path = dir.File("bunkatsudata.csv");
    {
        std::ofstream out(path, std::ios::binary);
        const std::string row = std::string(kCsvMaxListFields - 1, ',') + "\r\n";
        for (int i = 0; i < 232000; ++i) out << row;
    }
    EXPECT_EQ(RunChildTest("ZCsvFileChild.DISABLED_RefusesAListOfWideRows", kChildWideList, path, 300000), 0u)
        << "the child refused the list within its memory bound";
}

// A 48 MB file whose lines end in LF alone is one row to the reader: it is left out as
// it is read, never held.
TEST(ForEachCsvRow, ALineWithoutAnEndTakesLittleMemory)
{
    TempDir dir("csvmemory");
    const std::string path = dir.File("lf.csv");
    {
        std::ofstream out(path, std::ios::binary);
        const std::string line = "1301,2024-01-05,3930,3960,3920,3950,52300\n";
        for (size_t n = 0; n < (size_t(48) << 20) / line.size(); ++n) out << line;
        out << "\r\nlast";
    }
    EXPECT_EQ(RunChildTest("ZCsvFileChild.DISABLED_ReadsAFileOfAnyOrigin", kChildFile, path, 120000), 0u)
        << "the child read the file within its memory bound";
}
