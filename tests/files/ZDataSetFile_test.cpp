// The data-set file forms on real files: the sectioned form's stored bytes and round
// trips, files written before the escapes, the delimited export as other programs read
// it, the two-column reader, and the failures (missing, locked, empty file, no data set).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "ModalRecorder.h"
#include "TestFiles.h"
#include "ZDataSet.h"
#include "ZDataSetFile.h"

namespace {
// Drives the readers and writers of a data set against files in a temporary directory. A typical
// test fills a set with Fill, writes it with Save, then checks the raw bytes or reads them with
// Open into a second set, so that only the file links the two. Plain and Stored undo and apply the
// byte shift of the sectioned form, for checking its files and for building them by hand. Error
// messages land in ModalRecorder, which keeps them until Clear, so a test that provokes several
// failures clears between them.
const DWORD kRW = GENERIC_READ | GENERIC_WRITE;
const DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

// CREATE_ALWAYS truncates whatever is at the path, so a test can save to one name repeatedly and
// read back just the last write.
int Save(ZFile& file, const std::string& path)
{
    return file.save(path.c_str(), kRW, kShare, nullptr, CREATE_ALWAYS, 0);
}
// OPEN_EXISTING makes a missing file an error instead of creating it, and asking for read access
// alone lets a file with the read-only attribute open.
int Open(ZFile& file, const std::string& path)
{
    return file.open(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, 0);
}

// The stored bytes as the writer made them: every byte but the first and last shifted.
std::string Plain(std::string bytes, int k = ZFILE_DEFAULT_ENC_NUMBER)
{
    // The bound is i + 1 < size() because size() is unsigned: size() - 1 would wrap to a huge
    // limit on an empty string. Of five bytes, indexes 1 to 3 are shifted.
    for (size_t i = 1; i + 1 < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] - k);
    return bytes;
}
// Inverse of Plain: adds k to the same bytes, so Plain(Stored(t)) gives t again. It lets a test
// lay down a sectioned file without using the writer.
std::string Stored(std::string text, int k = ZFILE_DEFAULT_ENC_NUMBER)
{
    for (size_t i = 1; i + 1 < text.size(); ++i)
        text[i] = static_cast<char>(text[i] + k);
    return text;
}

// Columns are pairs of width and name and get the next free id in turn; the text at index i of a
// row goes to cell i + 1. A null text creates no cell, which differs from an empty text, and an
// entry without texts makes a row without cells.
void Fill(ZDataSet& set, const std::vector<std::pair<int, const char*>>& columns,
          const std::vector<std::vector<const char*>>& rows)
{
    for (auto& [width, name] : columns)
        set.GetColumnList()->CreateColumn(set.GetColumnList()->GetColumnCount() + 1, width, name);
    for (const auto& texts : rows) {
        ZRow* row = set.GetRowList()->CreateRow();
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i]) row->SetCell(static_cast<int>(i + 1), texts[i]);
    }
}

std::string CellText(ZDataSet& set, int row, int id)
{
    ZRow* r = set.GetRowList()->GetIndexRow(row);
    ZCell* c = r ? r->GetIndexCell(id) : nullptr;
    return c ? c->GetStr() : "<none>";
}

// Lists the captions in the order of the recorded calls, so comparing the whole vector also checks
// how many messages there were.
std::vector<std::string> Captions()
{
    std::vector<std::string> out;
    for (const RecordedModal& m : ModalRecorder::Calls())
        out.push_back(m.caption);
    return out;
}

// A file held open without share rights, as another program may hold it.
struct LockedFile {
    explicit LockedFile(const std::string& path)
        : h(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0,
                        nullptr))
    {
    }
    // Closing the handle ends the lock, so the scope of the object decides how long other opens
    // are refused.
    ~LockedFile() { CloseHandle(h); }
    HANDLE h;
};
}  // namespace

TEST(ZDataSetFile, StoredBytesOfTheSectionedForm)
{
    TempDir dir("dsf");
    const std::string path = dir.File("set.dat");
    {
        // The inner scope ends the writer and its set before the bytes are read, so the checks
        // below depend on the file alone.
        ZDataSet set;
        Fill(set, {{100, "A"}, {70, "B"}}, {{"x", "y, z"}});
        ZDataSetFile file(&set);
        EXPECT_EQ(Save(file, path), ZFILE_OK);
        EXPECT_EQ(file.GetResult(), ZFILE_OK);
        EXPECT_EQ(set.GetRowList()->GetIndexRow(1)->isNew(), 0) << "a written row is no longer new";
    }
    const std::string bytes = ReadWholeFile(path);
    // An ASSERT stops the test on a short file, since front() and back() on an empty string are
    // undefined.
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes.front(), 'Z');
    EXPECT_EQ(bytes.back(), '\n');
    // Column lines hold id, left edge, width and name: B starts at 100 because A is 100 wide. Row
    // lines hold row, cell id and text, and the text runs to the line end, so the comma in "y, z"
    // needs no quoting.
    EXPECT_EQ(Plain(bytes),
              "ZColumnList{\r\n1,0,100,A\r\n2,100,70,B\r\nend}\r\nRowCount{\r\n1\r\nend}\r\n"
              "ZRowList{\r\n1,1,x\r\n1,2,y, z\r\nend}\r\n");

    ZDataSet back;
    // A column that is there beforehand, so that the count of 2 below proves the read replaces the
    // columns instead of adding to them.
    back.GetColumnList()->CreateColumn(9, 9, "replaced");
    ZDataSetFile reader(&back);
    EXPECT_EQ(Open(reader, path), ZFILE_OK);
    ASSERT_EQ(back.GetColumnList()->GetColumnCount(), 2);
    EXPECT_EQ(back.GetColumnList()->GetIndexColumn(1)->GetLeft(), 0);
    EXPECT_EQ(back.GetColumnList()->GetIndexColumn(2)->GetLeft(), 100);
    EXPECT_EQ(CellText(back, 1, 2), "y, z");
    EXPECT_EQ(back.GetRowList()->GetIndexRow(1)->isNew(), 0);
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST(ZDataSetFile, DeletedRowsAreNotWritten)
{
    TempDir dir("dsf");
    const std::string path = dir.File("set.dat");
    ZDataSet set;
    Fill(set, {{10, "K"}}, {{"1"}, {"2"}, {"3"}, {}});
    // With an argument isDelete sets the mark; without one it returns it. The row stays in the
    // list until the save.
    set.GetRowList()->GetIndexRow(2)->isDelete(1);
    ZDataSetFile file(&set);
    ASSERT_EQ(Save(file, path), ZFILE_OK);
    // Saving also takes the marked row out of the set in memory: four rows have become three.
    EXPECT_EQ(set.GetRowList()->GetRowCount(), 3);
    EXPECT_NE(Plain(ReadWholeFile(path))
                  .find("RowCount{\r\n3\r\nend}\r\nZRowList{\r\n1,1,1\r\n2,1,3\r\nend}"),
              std::string::npos)
        << "the rows after the deleted one are renumbered; a row without cells writes no line";

    ZDataSet back;
    ZDataSetFile reader(&back);
    ASSERT_EQ(Open(reader, path), ZFILE_OK);
    EXPECT_EQ(back.GetRowList()->GetRowCount(), 3);
    EXPECT_EQ(CellText(back, 2, 1), "3");
    // Row 3 has no line in ZRowList; only the count of 3 brings it back, as a row without cells.
    EXPECT_EQ(back.GetRowList()->GetIndexRow(3)->GetCellCount(), 0);
}

TEST(ZDataSetFile, TextsWithBracesAndLineBreaksSurvive)
{
    TempDir dir("dsf");
    const std::string path = dir.File("set.dat");
    // These texts collide with a line-based format: "end}" looks like the end of a section, and a
    // line break would split a row line. In Shift-JIS マ is 0x83 0x7D and 表 is 0x95 0x5C, so their
    // trail bytes look like '}' and a backslash.
    const std::vector<const char*> texts = {"{a}", "end}", "one\r\ntwo", "マ", "表示}", "}}", "\n"};
    ZDataSet set;
    Fill(set, {{10, "名前}\r\n"}}, {});
    for (const char* t : texts)
        set.GetRowList()->CreateRow()->SetCell(1, t);
    ZDataSetFile file(&set);
    ASSERT_EQ(Save(file, path), ZFILE_OK);

    ZDataSet back;
    ZDataSetFile reader(&back);
    ASSERT_EQ(Open(reader, path), ZFILE_OK);
    EXPECT_STREQ(back.GetColumnList()->GetIndexColumn(1)->GetStr(), "名前}\r\n");
    ASSERT_EQ(back.GetRowList()->GetRowCount(), static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(CellText(back, static_cast<int>(i + 1), 1), texts[i]) << i;
}

TEST(ZDataSetFile, FilesWrittenBeforeStillRead)
{
    TempDir dir("dsf");
    const std::string path = dir.File("old.dat");
    // Written as the first writer did: texts as they were, without escapes.
    ASSERT_TRUE(WriteWholeFile(
        path, Stored("ZColumnList{\r\n1,0,120,コード\r\n2,120,80,名称\r\nend}\r\n"
                     "RowCount{\r\n2\r\nend}\r\nZRowList{\r\n1,1,7203\r\n"
                     "1,2,トヨタ{株}\r\n2,1,9984\r\n2,2,C:\\ソフト\\n\r\nend}\r\n")));
    ZDataSet set;
    ZDataSetFile reader(&set);
    ASSERT_EQ(Open(reader, path), ZFILE_OK);
    EXPECT_STREQ(set.GetColumnList()->GetIndexColumn(2)->GetStr(), "名称");
    EXPECT_EQ(set.GetColumnList()->GetIndexColumn(2)->GetLeft(), 120);
    EXPECT_EQ(CellText(set, 1, 2), "トヨタ{株")
        << "a '}' inside a line is dropped, as it always was";
    // The backslash and the n must stay two characters and not turn into a line break. ソ is 0x83
    // 0x5C in Shift-JIS, so its trail byte must not be taken for a backslash either.
    EXPECT_EQ(CellText(set, 2, 2), "C:\\ソフト\\n");
    EXPECT_EQ(CellText(set, 2, 1), "9984");
}

TEST(ZDataSetFile, SectionedFailures)
{
    TempDir dir("dsf");
    ZDataSet set;
    Fill(set, {{10, "A"}}, {{"kept"}});

    ZDataSetFile none(nullptr);
    EXPECT_EQ(Save(none, dir.File("x.dat")), ZFILE_NO_DATA);
    EXPECT_EQ(Open(none, dir.File("x.dat")), ZFILE_NO_DATA);
    EXPECT_TRUE(ModalRecorder::Calls().empty()) << "no data set is no message";

    ZDataSetFile file(&set);
    EXPECT_EQ(Open(file, dir.File("missing.dat")), ZFILE_ERROR);
    // A failed read raises two messages: a general one, then one whose text is the Windows error
    // number.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"読込みエラー", "エラー"}));
    EXPECT_EQ(ModalRecorder::Calls()[1].text, std::to_string(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(set.GetRowList()->GetRowCount(), 0) << "a failed read leaves the set empty";

    ModalRecorder::Clear();
    ASSERT_TRUE(WriteWholeFile(dir.File("empty.dat"), ""));
    // A file of zero bytes gives another result code than a missing one, though the captions are
    // the same two.
    EXPECT_EQ(Open(file, dir.File("empty.dat")), ZFILE_NO_DATA);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"読込みエラー", "エラー"}));

    ModalRecorder::Clear();
    // The failed reads have emptied the set, so it needs a row again before the save.
    set.GetRowList()->CreateRow()->SetCell(1, "row");
    const std::string locked = dir.File("locked.dat");
    {
        // OPEN_ALWAYS creates the file, and share mode 0 then makes further opens fail with a
        // sharing violation until the scope ends.
        LockedFile hold(locked);
        ASSERT_NE(hold.h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(Save(file, locked), ZFILE_ERROR);
        // A failed save raises one message where a failed read raises two.
        EXPECT_EQ(Captions(), (std::vector<std::string>{"書込みエラー"}));
        EXPECT_EQ(ModalRecorder::Calls()[0].text, "ファイル取り扱い中にエラーが発生しました。");
        // Without this the read's messages would follow the save's, and Calls()[1] would be the
        // general message instead of the error number.
        ModalRecorder::Clear();
        EXPECT_EQ(Open(file, locked), ZFILE_ERROR);
        EXPECT_EQ(ModalRecorder::Calls()[1].text, std::to_string(ERROR_SHARING_VIOLATION));
    }
    // Checked after the block, since the file cannot be opened while the hold lasts.
    EXPECT_EQ(ReadWholeFile(locked), "") << "nothing reached the locked file";
}

TEST(ZDataSetFile, ReadOnlyFileStillReads)
{
    TempDir dir("dsf");
    const std::string path = dir.File("ro.dat");
    {
        ZDataSet set;
        Fill(set, {{10, "A"}}, {{"read me"}});
        ZDataSetFile file(&set);
        ASSERT_EQ(Save(file, path), ZFILE_OK);
    }
    // Set only after the save, because CREATE_ALWAYS with write access is refused on a read-only
    // file.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ZDataSet set;
    ZDataSetFile reader(&set);
    EXPECT_EQ(Open(reader, path), ZFILE_OK);
    EXPECT_EQ(CellText(set, 1, 1), "read me");
    // DeleteFile refuses a file with the read-only attribute, so it is taken off again once the
    // read is checked.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(ZDataSetTxtFile, ExportIsPlainTextOtherProgramsRead)
{
    TempDir dir("dst");
    ZDataSet set;
    // The contents cover the quoting rules: a text with a comma, one with quotes, one with a line
    // break, a missing cell and a column without a name.
    Fill(set, {{100, ""}, {100, "b"}, {100, "備考"}},
         {{"x", "y, z", "\"引用\""}, {"1", nullptr, "行\r\n二"}});
    struct Case {
        char sep;
        int unicode;
        std::string text;  // Shift-JIS text of the file
    };
    // A field is quoted when it holds the separator, a quote or a line break, and quotes inside it
    // are doubled. So "y, z" is quoted in the comma file but bare in the tab file, and the missing
    // cell leaves nothing between its two separators.
    const Case cases[] = {
        {',', 0, ",b,備考\r\nx,\"y, z\",\"\"\"引用\"\"\"\r\n1,,\"行\r\n二\"\r\n"},
        {'\t', 0, "\tb\t備考\r\nx\ty, z\t\"\"\"引用\"\"\"\r\n1\t\t\"行\r\n二\"\r\n"},
    };
    for (const Case& c : cases) {
        ZDataSetTxtFile txt(&set);
        txt.SetKugiri(c.sep);
        const std::string path = dir.File("out.txt");
        ASSERT_EQ(Save(txt, path), ZFILE_OK);
        EXPECT_EQ(ReadWholeFile(path), c.text) << "Shift-JIS, no mark, nothing scrambled";

        txt.IsUnicode(1);
        ASSERT_EQ(Save(txt, path), ZFILE_OK);
        const std::string bytes = ReadWholeFile(path);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
        // Skips the two mark bytes and takes the rest as 16-bit units; wchar_t is two bytes on
        // Windows, hence the division.
        std::wstring wide(reinterpret_cast<const wchar_t*>(bytes.data() + 2),
                          (bytes.size() - 2) / 2);
        // With no output buffer the call only returns the number of wide characters needed; the
        // second call fills a string of that size. Code page 932 is Shift-JIS.
        int n =
            MultiByteToWideChar(932, 0, c.text.data(), static_cast<int>(c.text.size()), nullptr, 0);
        std::wstring expected(n, L'\0');
        MultiByteToWideChar(932, 0, c.text.data(), static_cast<int>(c.text.size()), expected.data(),
                            n);
        EXPECT_TRUE(wide == expected) << "UTF-16LE of the same text";

        // The reader gets the separator but is not told the encoding, so it has to recognise both
        // kinds of file from their bytes.
        for (int unicode : {1, 0}) {
            txt.IsUnicode(unicode);
            ASSERT_EQ(Save(txt, path), ZFILE_OK);
            ZDataSet back;
            ZDataSetTxtFile reader(&back);
            reader.SetKugiri(c.sep);
            ASSERT_EQ(Open(reader, path), ZFILE_OK);
            EXPECT_EQ(back.GetColumnList()->GetColumnCount(), 3);
            EXPECT_STREQ(back.GetColumnList()->GetIndexColumn(3)->GetStr(), "備考");
            EXPECT_EQ(CellText(back, 1, 2), "y, z");
            EXPECT_EQ(CellText(back, 1, 3), "\"引用\"");
            EXPECT_EQ(CellText(back, 2, 3), "行\r\n二");
            // The saved set had no such cell. The file cannot express that, so it comes back as an
            // existing cell with an empty text.
            EXPECT_EQ(CellText(back, 2, 2), "");
        }
    }
    EXPECT_TRUE(ModalRecorder::Calls().empty());
}

TEST(ZDataSetTxtFile, ReadsFilesOfOtherPrograms)
{
    TempDir dir("dst");
    struct Case {
        std::string bytes;
        std::vector<std::string> firstRow;
        int rows;
    };
    // The first line gives the column names and is not counted as a row: the lines code, 1 and 2
    // make two rows.
    const Case cases[] = {
        // UTF-8 with its mark, no line end after the last field.
        {"\xEF\xBB\xBF"
         "code,name\r\n7203,\xE3\x83\x88\xE3\x83\xA8\xE3\x82\xBF",
         {"7203", "トヨタ"},
         1},
        // One column per line.
        {"code\r\n1\r\n2\r\n", {"1"}, 2},
        // Shift-JIS with quoted fields.
        {"a,b\r\n\"x,1\",\"2\"\r\n", {"x,1", "2"}, 1},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("in.csv");
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        ZDataSet set;
        ZDataSetTxtFile reader(&set);
        reader.SetKugiri(',');
        ASSERT_EQ(Open(reader, path), ZFILE_OK);
        EXPECT_EQ(set.GetRowList()->GetRowCount(), c.rows);
        for (size_t k = 0; k < c.firstRow.size(); ++k)
            EXPECT_EQ(CellText(set, 1, static_cast<int>(k + 1)), c.firstRow[k]);
    }
}

TEST(ZDataSetTxtFile, Failures)
{
    TempDir dir("dst");
    ZDataSet set;
    Fill(set, {{10, "A"}}, {{"kept"}});
    // SetKugiri is not called on this object, so both calls must give up before they touch the
    // file or the set.
    ZDataSetTxtFile noSeparator(&set);
    EXPECT_EQ(Open(noSeparator, dir.File("x.txt")), ZFILE_NO_DATA);
    EXPECT_EQ(Save(noSeparator, dir.File("x.txt")), ZFILE_NO_DATA);
    EXPECT_EQ(CellText(set, 1, 1), "kept") << "without a separator the set stays as it was";
    EXPECT_FALSE(FileExists(dir.File("x.txt")));

    ZDataSetTxtFile txt(&set);
    txt.SetKugiri(',');
    const std::string locked = dir.File("locked.txt");
    // Declared after dir, so it is destroyed first and its handle is closed before the directory
    // object goes.
    LockedFile hold(locked);
    EXPECT_EQ(Save(txt, locked), ZFILE_ERROR);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"書込みエラー"}));
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "txtファイル取り扱い中にエラーが発生しました。");
    ModalRecorder::Clear();
    EXPECT_EQ(Open(txt, dir.File("missing.txt")), ZFILE_ERROR);
    // The delimited form raises a single message on a failed read, without the second one that
    // holds the error number.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"読込みエラー"}));
}

TEST(ZTwoArrayFile, ReadsTwoColumnsOfWhatTheFrameworkWrites)
{
    TempDir dir("dsa");
    const std::string path = dir.File("pairs.dat");
    {
        ZDataSet set;
        // The middle column shows that the reader picks columns 1 and 3 by number and does not
        // simply take the first two.
        Fill(set, {{10, "code"}, {10, "skip"}, {10, "name"}},
             {{"1301", "-", "極洋"}, {"1332", "-", "日本水産"}, {"far", "-", "beyond the table"}});
        ZDataSetFile file(&set);
        ASSERT_EQ(Save(file, path), ZFILE_OK);
    }
    // Three entries for rows 1 and 2 (entry 0 unused), then a guard the reader must not
    // reach: row 3 lies beyond the table it is given.
    char table[4][2][64] = {};
    std::strcpy(table[3][0], "guard");
    ZTwoArrayFile reader;
    // The last arguments are the table, its number of entries and the two columns wanted: column 1
    // goes to [row][0] and column 3 to [row][1].
    EXPECT_EQ(
        reader.open(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, 0, table, 3, 1, 3),
        ZFILE_OK);
    EXPECT_STREQ(table[0][0], "");
    EXPECT_STREQ(table[1][0], "1301");
    EXPECT_STREQ(table[1][1], "極洋");
    EXPECT_STREQ(table[2][1], "日本水産");
    EXPECT_STREQ(table[3][0], "guard");
    EXPECT_STREQ(table[3][1], "");

    // Without a table the call returns 0 and raises no message, as the single caption at the end
    // shows.
    EXPECT_EQ(reader.open(path.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, 0), 0);
    EXPECT_EQ(reader.open(dir.File("missing").c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                          0, table, 3, 1, 3),
              ZFILE_ERROR);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"読込みエラー"}));
}

TEST(ZDataSetFile, ACountItsRowsCannotFillIsACorruptedFile)
{
    TempDir dir("dsf");
    const std::string columns = "ZColumnList{\r\n1,0,100,A\r\nend}\r\n";
    const std::string one = "RowCount{\r\n1\r\nend}\r\n";
    // The file's size bounds a believable row count: the case with 4 rows has 82 bytes and is
    // read, the one with 1000 rows has 78 and is refused. Two counts of 2000000000 make
    // 4000000000, above the int limit of 2147483647, so a 32-bit sum would wrap to a negative
    // number.
    struct Case {
        const char* name;
        std::string counts;
        std::string rows;
        int result;
        int rowsRead;
    } cases[] = {
        {"as written", "RowCount{\r\n2\r\nend}\r\n", "1,1,x\r\n2,1,y\r\n", ZFILE_OK, 2},
        {"none", "RowCount{\r\n0\r\nend}\r\n", "", ZFILE_OK, 0},
        {"cells beyond the count", one, "1,1,x\r\n2,1,y\r\n", ZFILE_OK, 1},
        {"rows without cells", "RowCount{\r\n4\r\nend}\r\n", "1,1,x\r\n3,1,y\r\n", ZFILE_OK, 4},
        {"more rows than bytes", "RowCount{\r\n1000\r\nend}\r\n", "1,1,x\r\n", ZFILE_NO_DATA, 0},
        {"negative", "RowCount{\r\n-1\r\nend}\r\n", "", ZFILE_NO_DATA, 0},
        {"counts that add up", "RowCount{\r\n2000000000\r\n2000000000\r\nend}\r\n", "1,1,x\r\n",
         ZFILE_NO_DATA, 0},
        {"huge", "RowCount{\r\n2000000000\r\nend}\r\n", "1,1,x\r\n", ZFILE_NO_DATA, 0},
    };
    for (const Case& c : cases) {
        // A refused case leaves its messages in the recorder, and the checks below compare the
        // whole record.
        ModalRecorder::Clear();
        const std::string path = dir.File("count.dat");
        ASSERT_TRUE(WriteWholeFile(path, Stored(columns + c.counts + "ZRowList{\r\n" + c.rows + "end}\r\n")));
        ZDataSet set;
        // Old content, so that a refused file which left it in place would show in the row and
        // column counts.
        Fill(set, {{10, "before"}}, {{"before"}});
        ZDataSetFile reader(&set);
        EXPECT_EQ(Open(reader, path), c.result) << c.name;
        EXPECT_EQ(set.GetRowList()->GetRowCount(), c.rowsRead) << c.name;
        if (c.result == ZFILE_OK) {
            EXPECT_TRUE(ModalRecorder::Calls().empty()) << c.name;
            continue;
        }
        EXPECT_EQ(set.GetColumnList()->GetColumnCount(), 0) << c.name << ": nothing half-built";
        EXPECT_EQ(Captions(), (std::vector<std::string>{"読込みエラー", "エラー"})) << c.name;
    }
}

TEST(ZDataSetFile, CellsListedInAnyOrderReadInIdOrder)
{
    TempDir dir("dsf");
    const std::string path = dir.File("order.dat");
    // The lines jump between rows and ids, and cell 1 of row 1 comes twice. Cells 2 and 3 have no
    // column, which does not keep them from being read.
    ASSERT_TRUE(WriteWholeFile(path, Stored("ZColumnList{\r\n1,0,100,A\r\nend}\r\nRowCount{\r\n2\r\nend}\r\n"
                                            "ZRowList{\r\n2,3,z\r\n1,3,c\r\n1,1,a\r\n2,1,x\r\n1,2,b\r\n"
                                            "1,1,A\r\nend}\r\n")));
    ZDataSet set;
    ZDataSetFile reader(&set);
    ASSERT_EQ(Open(reader, path), ZFILE_OK);
    std::string row1;
    // Walks the links from the first cell, since lookups by id would not reveal the stored order.
    for (ZListElement* e = set.GetRowList()->GetIndexRow(1)->GetFirstElement(); e; e = e->GetNextElement())
        row1 += std::to_string(e->GetID()) + static_cast<ZCell*>(e)->GetStr() + " ";
    EXPECT_EQ(row1, "1A 2b 3c ") << "ids in order; a later line of a cell replaces the earlier one";
    EXPECT_EQ(CellText(set, 2, 3), "z");
    // The gap at id 2 gets no cell: row 2 holds cells 1 and 3 only.
    EXPECT_EQ(set.GetRowList()->GetIndexRow(2)->GetCellCount(), 2);
}
