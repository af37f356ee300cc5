// Making and unmaking the application object: its paths, the date texts of the run, the
// temporary-file lists, the log connection and the pop-ups every panel shares, which get
// their windows once the main window exists.
#include "ZApliElement.h"

#include "SQLList.h"
#include "ShadowPanel.h"
#include "ZCarenderPopup.h"
#include "ZColorPopup.h"
#include "ZCodeConv.h"
#include "ZComboPopup.h"
#include "ZMenuPopup.h"
#include "ZYomikomiPopup.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZFileListX.h"
#include "ZSqlElement.h"
#include "core/ZLibraryState.h"

ZApliElement::ZApliElement()
{
    CreateSharedPopups();
    MyCreateTmpFileList = new ZFileListX;
    UpdateCheckFileList = new ZFileListX;
    LogSqlElm = new ZSqlElement;

    DWORD size = sizeof CpUserName;
    if (!GetUserNameA(CpUserName, &size)) CpUserName[0] = '\0';
    // Read wide and converted here: Wine's GetEnvironmentVariableA cuts a value by a byte
    // for each double-byte character (C:\users\山田 came back as C:\users\山).
    wchar_t profile[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    if (n == 0 || n >= MAX_PATH || !WideToAnsiCopy(profile, CpUserNameEx, sizeof CpUserNameEx)) CpUserNameEx[0] = '\0';
    // "" when the ANSI calls cannot name the program whole: what lies beside a cut path
    // belongs to another folder.
    ProgramFolderWhole(ApliDir, sizeof ApliDir);
    SetDateTexts();

    aplithema1_cr = 0xAACD66;
    aplithema2_cr = 0xF0FFF0;
    aplithema3_cr = aplithema4_cr = aplithema5_cr = 0x8B8B00;
    aplithema6_cr = aplithema7_cr = aplithema8_cr = 0x8B8B00;
    zfc_dll_hInstance = ZfcModule();
}

ZApliElement::~ZApliElement()
{
    if (LogIsOpen()) SQL_Close(LogSqlElm);
    char** error = LogSqlElm->GetSqlErrMsg();
    if (*error) sqlite3_free(*error);
    delete LogSqlElm;
    DestroySharedPopups();
    delete MyCreateTmpFileList;
    delete UpdateCheckFileList;
    SecureZeroMemory(FtpPassword, sizeof FtpPassword);
}

void ZApliElement::SetApliHWND(HWND main)
{
    ApliHWND = main;
    ZControl* const order[] = {YomikomiPopupX2, CenterYomikomiPopupX, ShadowPanelPop,
                               CarenderPop,     ComboPop,             ColorPop,
                               ComboCheckPop,   MenuPop,              MenuRoundPop};
    for (ZControl* popup : order) {
        if (!popup) continue;
        popup->Show(main, 1);
        popup->Move(0, 0, 0, 0, 1);
    }
}

// Without windows yet: SetApliHWND gives them theirs once the main window exists.
void ZApliElement::CreateSharedPopups()
{
    char empty[] = "";
    CarenderPop = new ZCarenderPopup(empty, 0, 0, 0, 0);
    ComboPop = new ZComboPopup(empty, 0, 0, 0, 0);
    ComboCheckPop = new ZComboCheckPopup(empty, 0, 0, 0, 0);
    ColorPop = new ZColorPopup(empty, 0, 0, 0, 0);
    MenuPop = new ZMenuPopup(empty, 0, 0, 0, 0);
    MenuRoundPop = new ZMenuRoundRectPopup(empty, 0, 0, 0, 0);
    ShadowPanelPop = new ShadowPanel(empty, 0, 0, 0, 0);
    YomikomiPopupX2 = new ZYomikomiPopupX2(empty, 0, 0, 0, 0);
    CenterYomikomiPopupX = new ZYomikomiPopupX2(empty, 0, 0, 0, 0);
}

void ZApliElement::DestroySharedPopups()
{
    ZControl* const popups[] = {CarenderPop, ComboPop, ComboCheckPop, ColorPop, MenuPop,
                                MenuRoundPop, ShadowPanelPop, YomikomiPopupX2,
                                CenterYomikomiPopupX};
    for (ZControl* popup : popups) {
        if (!popup) continue;
        // The main window may have taken its owned pop-ups with it already.
        if (IsWindow(popup->GetHWND())) DestroyWindow(popup->GetHWND());
        delete popup;
    }
}

void ZApliElement::SetDateTexts()
{
    long long now = ZGetNow();
    formatDate(now, "%Y", NowSeirekiStr, sizeof NowSeirekiStr);
    formatDate(now, "%m", NowTsukiStr, sizeof NowTsukiStr);
    formatDate(now, "%d", NowNichiStr, sizeof NowNichiStr);
    formatDate(now, "%Y-%m-%d", TodayStr, sizeof TodayStr);
}
