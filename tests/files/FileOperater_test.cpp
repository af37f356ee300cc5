// Record stores bound to a file: the registration modes applied to a store's rows, a
// store's round trip through its sectioned file, and the list that runs the stores.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FileOperater.h"
#include "TestFiles.h"
#include "ZDataSet.h"
#include "ZDataSetFile.h"

namespace {
// Cell 1 (the key) and cell 2 of each row.
std::vector<std::string> Rows(ZDataSet* set)
{
    std::vector<std::string> out;
    // Rows and cells are counted from 1, so the loop includes GetRowCount() itself and index 0 is
    // not used.
    for (int i = 1; i <= set->GetRowList()->GetRowCount(); ++i) {
        ZRow* row = set->GetRowList()->GetIndexRow(i);
        ZCell* key = row->GetIndexCell(1);
        ZCell* value = row->GetIndexCell(2);
        // A missing cell is written as "-", because a std::string must not be built from a null
        // pointer; a row with only a key "5" reads "5=-".
        std::string s = key ? key->GetStr() : "-";
        s += '=';
        s += value ? value->GetStr() : "-";
        out.push_back(s);
    }
    return out;
}

// A maintenance screen's store: its "controls" are two texts.
class Store : public FileOperater {
public:
    // The rows are changed first and the whole set is then written. The return value is the preset
    // result, not the outcome of either step, so a test can make a store report 0 although its
    // save ran.
    int SaveFile() override
    {
        ZApplyTourokuMode(GetDataSet(), mode, key.c_str(), [this](ZRow* row) {
            row->SetCell(1, key.c_str());
            row->SetCell(2, value.c_str());
        });
        // CREATE_ALWAYS empties an existing file, so after a delete no bytes of the longer earlier
        // content stay behind the new rows.
        GetFile()->save(GetFilePath(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS, 0);
        ++saved;
        return result;
    }
    int ReadFile() override
    {
        // OPEN_EXISTING fails on a missing file instead of creating an empty one. That failure
        // does not show in the return value; the caller has to look at GetFile()->GetResult().
        GetFile()->open(GetFilePath(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0);
        return result;
    }
    int SetData() override { return result; }
    int ClearData() override { return result; }

    int mode = ZTOUROKU_ADD;
    std::string key;
    std::string value;
    int result = 1;
    // Counts the calls of SaveFile, including those that return 0.
    int saved = 0;
};
}  // namespace

TEST(FileOperater, RegistrationModes)
{
    struct Step {
        int mode;
        const char* key;
        const char* value;
    };
    // The steps run in order on one set, and rows is the text that Rows() must give after the last
    // step.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"add keeps key order",
         {{ZTOUROKU_ADD, "20", "b"}, {ZTOUROKU_ADD, "10", "a"}, {ZTOUROKU_ADD, "30", "c"}},
         {"10=a", "20=b", "30=c"}},
        {"add twice: the second after the first",
         {{ZTOUROKU_ADD, "5", "x"}, {ZTOUROKU_ADD, "5", "y"}},
         {"5=x", "5=y"}},
        {"modify in place",
         {{ZTOUROKU_ADD, "1", "a"}, {ZTOUROKU_ADD, "2", "b"}, {ZTOUROKU_MODIFY, "1", "A"}},
         {"1=A", "2=b"}},
        {"modify a missing key adds",
         {{ZTOUROKU_ADD, "1", "a"}, {ZTOUROKU_MODIFY, "3", "c"}},
         {"1=a", "3=c"}},
        {"delete",
         {{ZTOUROKU_ADD, "1", "a"}, {ZTOUROKU_ADD, "2", "b"}, {ZTOUROKU_DELETE, "1", ""}},
         {"2=b"}},
        {"delete a missing key", {{ZTOUROKU_ADD, "1", "a"}, {ZTOUROKU_DELETE, "9", ""}}, {"1=a"}},
        {"another choice changes nothing", {{ZTOUROKU_ADD, "1", "a"}, {12345, "1", "z"}}, {"1=a"}},
    };
    for (const Case& c : cases) {
        // A new set for each case, so no case sees rows left by the one before.
        ZDataSet set;
        for (const Step& s : c.steps) {
            int r = ZApplyTourokuMode(&set, s.mode, s.key, [&](ZRow* row) {
                row->SetCell(1, s.key);
                row->SetCell(2, s.value);
            });
            // Only the mode 12345, which is none of the three registration modes, gives 0.
            // Deleting a key that is not there still gives 1, so the return value does not tell
            // whether a row was found.
            EXPECT_EQ(r, s.mode == 12345 ? 0 : 1) << c.what;
        }
        EXPECT_EQ(Rows(&set), c.rows) << c.what;
    }

    // The key is cut to 15 bytes before the search, at a character boundary.
    ZDataSet set;
    set.GetRowList()->CreateRow()->SetCell(1, "123456789012345");
    // The 20-byte key is cut to "123456789012345", which equals the stored key, so the row goes. A
    // delete fills no cells and is passed no callback.
    ZApplyTourokuMode(&set, ZTOUROKU_DELETE, "12345678901234567890", nullptr);
    EXPECT_EQ(set.GetRowList()->GetRowCount(), 0);
    set.GetRowList()->CreateRow()->SetCell(1, "あいうえおかき");  // 14 bytes
    // Seven characters take 14 bytes and the eighth would need bytes 15 and 16. A plain cut at 15
    // would leave half a character at the end and match nothing.
    ZApplyTourokuMode(&set, ZTOUROKU_DELETE, "あいうえおかきく", nullptr);
    EXPECT_EQ(set.GetRowList()->GetRowCount(), 0) << "the eighth character does not fit whole";
}

TEST(FileOperater, StoresRoundTripThroughTheirFile)
{
    TempDir dir("fop");
    Store store;
    store.SetFilePath(dir.File("store.dat").c_str());
    store.key = "7203";
    store.value = "トヨタ";
    store.SaveFile();
    store.mode = ZTOUROKU_ADD;
    store.key = "1301";
    store.value = "極洋";
    store.SaveFile();
    store.mode = ZTOUROKU_DELETE;
    store.key = "none";
    // Deleting the absent key still rewrites the file, which must keep both rows.
    store.SaveFile();

    Store reader;
    reader.SetFilePath(dir.File("store.dat").c_str());
    // The row put in before the read must be gone afterwards: reading replaces the rows and does
    // not append to them.
    reader.GetDataSet()->GetRowList()->CreateRow()->SetCell(1, "replaced by the read");
    reader.ReadFile();
    EXPECT_EQ(Rows(reader.GetDataSet()), (std::vector<std::string>{"1301=極洋", "7203=トヨタ"}));
    EXPECT_EQ(reader.GetFile()->GetResult(), ZFILE_OK);
}

TEST(FileOperater, ListsStopAtTheFirstZero)
{
    Store a, b, c;
    // Store b still saves and counts the call, then returns 0, which is what ends the run of the
    // list.
    b.result = 0;
    FileOperaterList list;
    TempDir dir("fop");
    a.SetFilePath(dir.File("a.dat").c_str());
    b.SetFilePath(dir.File("b.dat").c_str());
    c.SetFilePath(dir.File("c.dat").c_str());
    for (Store* s : {&a, &b, &c})
        list.AddElement(s);
    list.SaveList();
    EXPECT_EQ(a.saved, 1);
    EXPECT_EQ(b.saved, 1);
    EXPECT_EQ(c.saved, 0) << "the third is not saved after the second returned 0";
    // Positions in the list start at 1, so 0 and 4 lie just outside the three stores and give
    // null.
    EXPECT_EQ(list.GetIndexFileOperaterList(0), nullptr);
    EXPECT_EQ(list.GetIndexFileOperaterList(2), &b);
    EXPECT_EQ(list.GetIndexFileOperaterList(3), &c);
    EXPECT_EQ(list.GetIndexFileOperaterList(4), nullptr);
    list.initialize();  // the stores are the test's own
}
