// The data write-out dialog as a real window: its caption and proposed file, the separator
// the user picks, the overwrite question, the checks of folder and file name, and the
// creator that builds it.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZButton.h"
#include "ZDataKakikomiDialog.h"
#include "ZDataSet.h"
#include "ZDataSetFile.h"
#include "ZEdit.h"
#include "ZSurroundPanel.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// Works for edit controls too, as they belong to this process; text beyond 511 bytes would be cut.
std::string WindowText(HWND h)
{
    char text[512] = "";
    GetWindowTextA(h, text, sizeof text);
    return text;
}

// Reads blocks of up to 4096 bytes until none arrive. A file that cannot be opened gives
// "(missing)", which a comparison can tell from an empty file.
std::string FileBytes(const std::string& path)
{
    std::string bytes;
    // The file form keeps its handle open after a write, so reading must share writing.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
    CloseHandle(f);
    return bytes;
}

// Replaces what is there and closes the handle at once, because it shares nothing and the dialog
// must be able to open the file afterwards.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(f);
}

class WriteOutTest : public testing::Test {
protected:
    void SetUp() override
    {
        ModalRecorder::Clear();
        ZDataSetTxtFile loader(&set);
        // The separator is set before the text goes in, so that each line is split into two
        // columns. The later tests can then see it written back with another separator.
        loader.SetKugiri(',');
        loader.SetTxtData("コード,銘柄\r\n7203,トヨタ\r\n");
        // Given before the dialog is created, since both the window caption and the proposed file
        // name are made from it.
        creater.SetCaption(Text("売上"));
        creater.CreateZDialog();
        dialog = static_cast<ZDataKakikomiDialog*>(creater.GetDialogControl());
        dialog->Show(host.hwnd(), 500);
        PumpMessages();
    }
    // The recorder's state is reached through static calls and outlives the fixture, so no handler
    // may be left in it.
    void TearDown() override { ModalRecorder::Handler(nullptr); }
    HWND FolderEdit() { return dialog->GetPage()->GetFolderPanel()->GetSearchEdit()->GetHWND(); }
    HWND NameEdit() { return dialog->GetPage()->GetFolderPanel()->GetBaseEdit()->GetHWND(); }
    // The tests read the file and the recorded messages directly after this, so the click must
    // have been handled in full when it returns.
    void Execute() { input::Click(dialog->GetExecuteButton()->GetHWND(), 50, 11); }

    // The order of the members matters: the creator holds the address of the data set, so the set
    // is declared before it and destroyed after it.
    TestHost host{200, 100};
    ZDataSet set;
    DataKakikomiDialogCreater creater{&set};
    ZDataKakikomiDialog* dialog = nullptr;
    TempDir dir{"kakikomi"};
};
}  // namespace

TEST_F(WriteOutTest, TheDialogIsCaptionedAfterItsDataAndProposesAFileInDocuments)
{
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog->GetHWND()), "データ書き込み-売上");
    // The name carries its own leading backslash, so that folder and name joined give the full
    // path.
    EXPECT_EQ(WindowText(NameEdit()), "\\売上.txt");
    char documents[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
    EXPECT_EQ(WindowText(FolderEdit()), documents);
    EXPECT_FALSE(GetWindowLongPtrA(NameEdit(), GWL_STYLE) & ES_READONLY) << "the name can be typed";

    ZMojisyuPanel* charset = dialog->GetPage()->GetMojisyuPanel();
    EXPECT_EQ(charset->GetJisRadio()->GetValue(), 1) << "what is written is Shift-JIS";
    // Both radios are disabled: the character set is shown, not chosen.
    EXPECT_FALSE(IsWindowEnabled(charset->GetUnicodeRadio()->GetHWND()));
    EXPECT_FALSE(IsWindowEnabled(charset->GetJisRadio()->GetHWND()));
    // Built at size 0: its caller places it, as here.
    dialog->Move(20, 20, 560, 420, TRUE);
    PumpMessages();
    EXPECT_TRUE(SaveGallery("ZDataKakikomiDialog", dialog->GetHWND()));
}

TEST_F(WriteOutTest, CommasByDefaultTabsWhenChosenAndTheOverwriteIsAskedFirst)
{
    SetWindowTextA(FolderEdit(), dir.Path().c_str());
    SetWindowTextA(NameEdit(), "\\list.txt");
    Execute();
    EXPECT_EQ(FileBytes(dir.File("list.txt")), "コード,銘柄\r\n7203,トヨタ\r\n");
    // A single call means that no overwrite question came, as the file did not exist yet.
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "データの書き込みに成功しました。");

    // Drops the first success message, so that the two calls counted below belong to the second
    // write alone.
    ModalRecorder::Clear();
    input::Click(dialog->GetPage()->GetKugiriPanel()->GetTabRadio()->GetHWND(), 8, 10);
    Execute();
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "同じ名前のファイルが存在します。\r\n上書きしますか？");
    // MB_DEFBUTTON2 puts the default on Cancel, so a hasty Enter does not overwrite the file.
    EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(FileBytes(dir.File("list.txt")), "コード\t銘柄\r\n7203\tトヨタ\r\n");
}

TEST_F(WriteOutTest, DecliningTheOverwriteLeavesTheFileAsItWas)
{
    WriteBytes(dir.File("keep.txt"), "old");
    SetWindowTextA(FolderEdit(), dir.Path().c_str());
    SetWindowTextA(NameEdit(), "\\keep.txt");
    ModalRecorder::Answer(IDCANCEL);
    Execute();
    // Put back before the checks, so that the refusal does not carry over into a later test.
    ModalRecorder::Answer(IDOK);
    EXPECT_EQ(FileBytes(dir.File("keep.txt")), "old");
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u) << "no further message";
}

TEST_F(WriteOutTest, AMissingFolderOrAnEmptyNameIsReportedAndItsEditFocused)
{
    struct Case {
        const char* what;
        // A string and not a pointer, because the folders are built at run time and must live as
        // long as the table.
        std::string folder;
        const char* name;
        const char* message;
        bool folderFocused;
    } cases[] = {
        {"no such folder", dir.File("absent"), "\\x.txt", "フォルダがありません。", true},
        {"no file name", dir.Path(), "", "ファイル名を入力してください。", false},
    };
    for (const Case& c : cases) {
        ModalRecorder::Clear();
        SetWindowTextA(FolderEdit(), c.folder.c_str());
        SetWindowTextA(NameEdit(), c.name);
        Execute();
        const auto calls = ModalRecorder::Calls();
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_EQ(calls[0].text, c.message) << c.what;
        EXPECT_EQ(GetFocus(), c.folderFocused ? FolderEdit() : NameEdit()) << c.what;
    }
    // The missing folder was reported and not created along with the file.
    EXPECT_FALSE(FileExists(dir.File("absent\\x.txt")));
}

TEST_F(WriteOutTest, TheCreatorRebuildsItsDialogAndALongCaptionIsCut)
{
    // These 32 characters take 64 bytes in Shift-JIS and 96 in UTF-8, so either way they exceed
    // the 48 bytes allowed after the prefix.
    creater.SetCaption(Text("とても長い表の名前を付けたデータの書き込みを試すための見出しです"));
    creater.CreateZDialog();
    // Fetched again from the creator; the fixture's dialog member still holds the pointer from
    // SetUp and is not used here.
    auto* rebuilt = static_cast<ZDataKakikomiDialog*>(creater.GetDialogControl());
    ASSERT_NE(rebuilt, nullptr);
    const std::string caption = rebuilt->GetCaption();
    EXPECT_LE(caption.size(), std::string("データ書き込み-").size() + 48);
    // A search from position 0 that must also match at 0 tests the beginning of the text, so the
    // cut has to fall at the end.
    EXPECT_EQ(caption.rfind("データ書き込み-とても長い", 0), 0u);
}
