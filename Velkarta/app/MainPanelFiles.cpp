// The chart document commands of the main panel: new, open, overwrite save, save as,
// print, and the recent documents.
#include <windows.h>
#include <commdlg.h>
#include <shlwapi.h>

#include <cstring>
#include <string>

#include "ChartStartup.h"
#include "MainPanel.h"
#include "SetteiDialog.h"
#include "ZFileFolder.h"
#include "ZModalHook.h"
#include "ZSjisText.h"
#include "model/ChartApliElement.h"
#include "ui/StatusBar.h"
#include "view/ChartHome.h"

namespace {

const char kFilter[] = "ヴェルカルタファイル(*.vkrt)\0*.vkrt;\0\0";
const char kNewQuestion[] = "現在の作業状態を初期化して新しいファイルを作成してもよろしいですか?";
const char kNoCodeToSave[] = "銘柄が選択されていないため、保存できません。";

INT_PTR ShowOpen(void* data) { return GetOpenFileNameA(static_cast<OPENFILENAMEA*>(data)); }
INT_PTR ShowSave(void* data) { return GetSaveFileNameA(static_cast<OPENFILENAMEA*>(data)); }

std::string FolderOf(const std::string& path)
{
    const size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace

void MainPanel::RunFileCommand(int command)
{
    switch (command) {
    case 0: NewChartDocument(); break;
    case 1: ViewPrintDialog(); break;
    case 2: OpenChartFileDialog(); break;
    case 3: SaveChartFile(); break;
    case 4:
        SetFocus(GetHWND());
        SaveChartFileAs();
        break;
    default: break;
    }
}

void MainPanel::NewChartDocument()
{
    // A document holding changes asks as the close does; one without asks the command's
    // own question.
    const bool goOn = DocumentHoldsChanges()
                          ? ConfirmDocumentClose()
                          : ZMessageBoxA(GetHWND(), kNewQuestion, "ヴェルカルタ", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    if (!goOn) return;
    // A new document that cannot be made changes nothing: the paths, the history and its
    // counters stay those of the document still shown.
    const std::string tempFile = Apli->GetTempFile(), docPath = Apli->GetChartDocPath(),
                      hensyu = Apli->GetHensyuFile();
    Apli->SetTempFile("無題.vkrt");
    Apli->SetChartDocPath((std::string(Apli->GetTempFolder()) + "\\" + Apli->GetTempFile()).c_str());
    Apli->SetHensyuFile("");
    if (!NewChartDocumentStep(Apli)) {
        Apli->SetTempFile(tempFile.c_str());
        Apli->SetChartDocPath(docPath.c_str());
        Apli->SetHensyuFile(hensyu.c_str());
        ZMessageBoxA(GetHWND(), "新しいファイルを作成できませんでした。", "ヴェルカルタ", MB_OK | MB_ICONWARNING);
        return;
    }
    Home->SetUpdNum(0);
    Home->SetMaxUpdNum(0);
    Status->SetFileText("");
    InvalidateRect(Status->GetHWND(), nullptr, TRUE);
    Home->StartLoadKeisen();
}

void MainPanel::OpenChartFileDialog()
{
    // The document's changes are settled before another is chosen, as the close settles
    // them.
    if (!ConfirmDocumentClose()) return;
    char file[260] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Apli->GetApliHWND();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "ヴェルカルタファイルを開きます。";
    ofn.Flags = OFN_FILEMUSTEXIST;
    if (ZRunModal(ZMODAL_OPENFILE, ofn.hwndOwner, &ofn, ShowOpen) && ChartFileThere(file)) StartChartFileOpen(file);
}

void MainPanel::OpenChartFile(const char* path)
{
    if (!path || !*path) return;
    // A file that is not there is said before anything is asked.
    if (ChartFileThere(path) && ConfirmDocumentClose()) StartChartFileOpen(path);
}

bool MainPanel::ChartFileThere(const char* path)
{
    // A document that is not there changes nothing: title, paths, status and the recent
    // list stay as they are.
    if (isliveFile(path)) return true;
    ZMessageBoxA(Apli->GetApliHWND(), (std::string(path) + "\nを開けませんでした。").c_str(), "ヴェルカルタ",
                 MB_OK | MB_ICONWARNING);
    return false;
}

void MainPanel::StartChartFileOpen(const char* path)
{
    // Until the read is applied, the document on screen takes no edit, which the read
    // would replace: the charts lie under the shade with its spinner, and the keys go to
    // the panel, not to a chart. The title and the paths follow only once the document
    // thread has read the file: a failed open leaves them naming the document still in
    // the working database.
    ShadeWhileOpening(1);
    OpenChartDocumentStep(Apli, Home, path, [this](const std::string& file, bool opened) {
        ShadeWhileOpening(0);
        if (opened) TakeOpenedFile(file.c_str());
    });
}

void MainPanel::ShadeWhileOpening(int on)
{
    if (on && GetHWND()) SetFocus(GetHWND());
    Home->ViewGraphDialogSpinner(on);
    ViewShadowWithSpinner(on);
}

void MainPanel::TakeOpenedFile(const char* path)
{
    RecordUsedFile(Apli, path);
    Apli->SetTempFile(PathFindFileNameA(path));
    Apli->SetChartDocPath(path);
    Apli->SetHensyuFile(path);
    Status->SetFileText(path);
    if (Status->GetHWND()) InvalidateRect(Status->GetHWND(), nullptr, TRUE);
    Apli->SetHozonFolder(FolderOf(path).c_str());
}

bool MainPanel::CodeToSaveWith()
{
    if (Apli->GetCurrentCode()) return true;
    ZMessageBoxA(GetHWND(), kNoCodeToSave, "ヴェルカルタ", MB_OK | MB_ICONWARNING);
    return false;
}

bool MainPanel::SaveChartFile()
{
    SetFocus(GetHWND());
    if (!CodeToSaveWith()) return false;
    if (!Apli->GetHensyuFile()[0]) return SaveChartFileAs();
    Status->SetFileText(Apli->GetHensyuFile());
    InvalidateRect(Status->GetHWND(), nullptr, TRUE);
    SaveChartDocumentStep(Apli, Home);
    return true;
}

bool MainPanel::SaveChartFileAs()
{
    if (!CodeToSaveWith()) return false;
    char file[260] = {};
    sjis::Copy(file, sizeof file, Apli->GetTempFile());
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Apli->GetApliHWND();
    ofn.lpstrInitialDir = Apli->GetHozonFolder();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = "ヴェルカルタファイルを保存します。";
    // A new file name must be allowed: the file the user saves to need not exist yet.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    ofn.lpstrDefExt = ".vkrt";
    if (!ZRunModal(ZMODAL_SAVEFILE, ofn.hwndOwner, &ofn, ShowSave)) return false;
    RecordUsedFile(Apli, file);
    Apli->SetTempFile(PathFindFileNameA(file));
    Apli->SetChartDocPath(file);
    Apli->SetHensyuFile(file);
    Status->SetFileText(file);
    InvalidateRect(Status->GetHWND(), nullptr, TRUE);
    Apli->SetHozonFolder(FolderOf(file).c_str());
    SaveChartDocumentStep(Apli, Home);
    return true;
}

bool MainPanel::DocumentHoldsChanges()
{
    // A memo or style page on screen is part of the document: its edit becomes a step, as
    // closing the dialog makes it, before the question looks at the document.
    if (Settei && Settei->GetHWND() && IsWindowVisible(Settei->GetHWND()) &&
        (Settei->ShownPage() == PAGE_MEMO || Settei->ShownPage() == PAGE_CTRLPROP))
        CloseSettingsWithRules();
    return ChartDocumentChangedStep(Home);
}

bool MainPanel::ConfirmDocumentClose()
{
    if (!DocumentHoldsChanges()) return true;
    const std::string asked = std::string("「") + Apli->GetTempFile() + "」の変更を保存しますか？";
    const int answer = ZMessageBoxA(GetHWND(), asked.c_str(), "ヴェルカルタ", MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
    // A document is saved with a code on screen: without one the program stays, and the
    // save says why.
    if (!SaveChartFile()) return false;
    // The save runs on the document thread: the close goes on only once the file holds
    // the document.
    if (!ChartDocumentChangedStep(Home)) return true;
    ZMessageBoxA(GetHWND(), (std::string(Apli->GetChartDocPath()) + "を保存できませんでした。").c_str(), "ヴェルカルタ",
                 MB_OK | MB_ICONWARNING);
    return false;
}
