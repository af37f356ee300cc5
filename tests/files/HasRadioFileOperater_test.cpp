// The maintenance-screen store driven through its real controls: the key edit and the
// 登録 / 修正 / 削除 selector, clicked as a user would, decide what a save does to the rows
// and the file.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "FileOperater.h"
#include "Input.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZDataSet.h"
#include "ZDataSetFile.h"
#include "ZEdit.h"
#include "ZTourokuRadioButton.h"

namespace {
// Drops const for constructors that take char*. It suits only callees that read the text, since
// writing to a literal is undefined.
char* Text(const char* s) { return const_cast<char*>(s); }

std::vector<std::string> Rows(ZDataSet* set)
{
    std::vector<std::string> out;
    for (int i = 1; i <= set->GetRowList()->GetRowCount(); ++i) {
        ZRow* row = set->GetRowList()->GetIndexRow(i);
        ZCell* key = row->GetIndexCell(1);
        ZCell* value = row->GetIndexCell(2);
        out.push_back(std::string(key ? key->GetStr() : "-") + "=" + (value ? value->GetStr() : "-"));
    }
    return out;
}

// A screen with a key edit and a name edit.
class NameScreen : public HasRadioFileOperater {
public:
    explicit NameScreen(ZEdit* key, ZEdit* name) : key_(key), name_(name) {}
    // The cells come from what the edits show at the moment of the call, so both texts must be set
    // before SaveFile.
    void SetRowData(ZRow* row) override
    {
        row->SetCell(1, TextOf(key_).c_str());
        row->SetCell(2, TextOf(name_).c_str());
    }
    int SetData() override { return 1; }
    int ClearData() override { return 1; }

private:
    static std::string TextOf(ZEdit* e)
    {
        // Starts empty, so an edit without text gives "". GetWindowTextA cuts longer text to 255
        // bytes plus the ending zero.
        char text[256] = "";
        GetWindowTextA(e->GetHWND(), text, sizeof text);
        return text;
    }
    // Borrowed pointers: the edits must outlive the screen.
    ZEdit* key_;
    ZEdit* name_;
};

class RadioStoreTest : public testing::Test {
protected:
    // The screen took its edit pointers when it was constructed, before the windows were created
    // here. That works because TextOf asks for the window handle only when it reads.
    void SetUp() override
    {
        key.Show(host.hwnd(), 1);
        name.Show(host.hwnd(), 2);
        selector.Show(host.hwnd(), 3);
        screen.SetFilePath(dir.File("names.dat").c_str());
        screen.SetMainKeyEdit(key.get());
        screen.SetTourokuRadioBt(selector.get());
    }
    // The mode is never passed to SaveFile; the click on the button is the only thing that selects
    // it. The click and both texts therefore have to come before the save.
    void Save(ZRadioButton* mode, const char* k, const char* n)
    {
        input::Click(mode->GetHWND(), 8, 10);
        SetWindowTextA(key.hwnd(), k);
        SetWindowTextA(name.hwnd(), n);
        EXPECT_EQ(screen.SaveFile(), 1);
    }
    std::vector<std::string> FileRows()
    {
        // A second screen with its own data set reads the file, so the rows returned are those on
        // disk and not those still held in memory by the fixture's screen. It needs no selector,
        // because it only reads.
        NameScreen reader(key.get(), name.get());
        reader.SetFilePath(screen.GetFilePath());
        EXPECT_EQ(reader.ReadFile(), 1);
        return Rows(reader.GetDataSet());
    }
    // Members are constructed in the order declared and destroyed in reverse. The screen stands
    // last because it takes key.get() and name.get(), and the directory first so that it outlasts
    // everything that uses it.
    TempDir dir{"radio"};
    TestHost host{420, 200};
    Shown<ZEdit> key{Text(""), 10, 10, 120, 24};
    Shown<ZEdit> name{Text(""), 140, 10, 120, 24};
    Shown<ZTourokuRadioButton> selector{Text(""), 10, 50, 190, 30};
    NameScreen screen{key.get(), name.get()};
};
}  // namespace

TEST_F(RadioStoreTest, TheChosenModeDecidesWhatASaveWrites)
{
    Save(selector->GetAddButton(), "7203", "トヨタ");
    Save(selector->GetAddButton(), "1301", "極洋");
    // 1301 was added second but stands first, as rows are kept in key order.
    EXPECT_EQ(FileRows(), (std::vector<std::string>{"1301=極洋", "7203=トヨタ"}));

    // The existing 7203 row is changed where it stands, without a second row for the key.
    Save(selector->GetUpdButton(), "7203", "トヨタ自動車");
    Save(selector->GetUpdButton(), "9984", "ソフトバンク");  // no such row: added
    EXPECT_EQ(FileRows(), (std::vector<std::string>{"1301=極洋", "7203=トヨタ自動車", "9984=ソフトバンク"}));

    Save(selector->GetDelButton(), "1301", "");
    Save(selector->GetDelButton(), "0000", "");  // no such row: rewritten unchanged
    EXPECT_EQ(FileRows(), (std::vector<std::string>{"7203=トヨタ自動車", "9984=ソフトバンク"}));
}

TEST_F(RadioStoreTest, ALongKeyIsCutBeforeTheSearchAndNoSelectorSavesNothing)
{
    Save(selector->GetAddButton(), "123456789012345", "first");
    // Cut to 15 characters, this key equals the one added above, so its row is deleted and the
    // file is left with no rows.
    Save(selector->GetDelButton(), "12345678901234567890", "");
    EXPECT_TRUE(FileRows().empty()) << "the 20-character key matched on its first 15";

    // With no selector there is no mode to apply: the save returns 0 before a file is created.
    NameScreen bare(key.get(), name.get());
    bare.SetFilePath(dir.File("bare.dat").c_str());
    EXPECT_EQ(bare.SaveFile(), 0);
    EXPECT_FALSE(FileExists(dir.File("bare.dat")));

    // Only the selector is attached. It still stands on delete from the Save above, so this save
    // has neither a key nor a row to work on, yet it must report 1.
    NameScreen noKey(key.get(), name.get());
    noKey.SetFilePath(dir.File("nokey.dat").c_str());
    noKey.SetTourokuRadioBt(selector.get());
    EXPECT_EQ(noKey.SaveFile(), 1) << "without a key edit it still saves";
}
