#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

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
