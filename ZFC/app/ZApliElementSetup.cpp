// Making and unmaking the application object: its palette and paths, the date texts of
// the run, the temporary-file lists, the log connection and the pop-ups every panel
// shares, which get their windows once the main window exists.
#include "ZApliElement.h"

#include <shlwapi.h>

#include "SQLList.h"
#include "ShadowPanel.h"
#include "ZCarenderPopup.h"
#include "ZColorPopup.h"
#include "ZCodeConv.h"
#include "ZComboPopup.h"
#include "ZMenuPopup.h"
#include "ZYomikomiPopup.h"
#include "ZDateText.h"
#include "ZFileListX.h"
#include "ZSqlElement.h"
#include "core/ZLibraryState.h"

namespace {
// RECT holds edges, not a size: this is 900 wide and 700 high with its corner at 100, 100.
constexpr RECT kDefaultWindow{100, 100, 1000, 800};
}  // namespace

// Colours are COLORREF values, 0x00BBGGRR, so the lowest byte is red: DelCr 0x0000FF is pure red
// and UpdCr 0x00A5FF is full red with green A5. The text buffers start zeroed and read as empty
// until something fills them.
ZApliElement::ZApliElement()
    : UpdateThreadHandle(nullptr),
      ExtCr1(0xF9F4F0), ExtCr2(0xFAF8F6), ExtCr3(0xF9F4F0), ExtCr4(0xF9F4F0), ExtCr5(0xDED7D0),
      ExtCr6(0xF48542),
      DlgCr(0x8B8B00), DlgFontCr(0xFFFFFF), DlgOverCr(0xD3D3D3), DlgCloseOverCr(0x5C5CCD),
      DlgItemCr(0xFFFFFF), DlgItemOverCr(0xFFFFFF), SizeBarCr(0x8B8B00), PlogressCr(0xEEEEEE),
      TabOverCr(0xFFFFFF), TabSelectCr(0xEEEEEE), TabDefCr(0x8B8B00), TabFontDefCr(0xFFFFFF),
      TabFontOverCr(0x8B8B00), TabFontSelectCr(0x8B8B00), BTabDefCr(0xBCBCBC),
      BTabOverCr(0x9C9C9C), BTabSelectCr(0xEEEEEE), BTabFontDefCr(0x202020),
      BTabFontOverCr(0x202020), BTabFontSelectCr(0x202020), BTabPenDefCr(0xDEDEDE),
      BTabPenSelectCr(0xAACD66), PanelCr(0xEEEEEE), Panel2Cr(0xF8F8F8), WhiteCr(0xFFFFFF),
      Gray2Cr(0xE0E0E0), Gray5Cr(0xF4F4F4), SetsumeiLbCr(0xD3D3D3), SetsumeiLbPenCr(0xD3D3D3),
      PanelInPanelCr(0xD3D3D3), UpdCr(0x00A5FF), DelCr(0x0000FF), AddCr(0xB48246),
      AddBuckCr(0xFFF8F0), UpdBuckCr(0xCDFAFF), DelBuckCr(0xCBC0FF),
      HInst(nullptr), ApliHWND(nullptr),
      MenuCr(0xEEEEEE), MenuOverCr(0xD3D3D3), MenuSelCr(0xC0C0C0), MenuMojiCr(0x202020),
      IconBtMenuMojiCr(0x202020), SizeFuchiBarCr(0x858585),
      SetteiDbFilePath{}, ApliFolderPath{}, CpUserName{}, CpUserNameEx{}, Version{},
      HozonFolder{}, HensyuFile{}, HozonFile{}, TempFile{}, TempStartTime{}, NowSeirekiStr{},
      NowTsukiStr{}, NowNichiStr{}, TodayStr{}, TempFolder{}, LogFolder{}, LogFile{},
      LogFileTxt{}, ApliTitle{}, ApliDir{},
      ApliWRC(kDefaultWindow), CenterWRC(kDefaultWindow),
      StatusBar(nullptr), YomikomiPopupX(nullptr), YomikomiPopupX2(nullptr),
      CenterYomikomiPopupX(nullptr), CarenderPop(nullptr), ComboPop(nullptr),
      ComboCheckPop(nullptr), TitleVar(nullptr), ShadowPanelPop(nullptr), ColorPop(nullptr),
      MenuPop(nullptr), MenuRoundPop(nullptr),
      ColorPopWidth(170), ColorPopHeight(140), SplashWindow(nullptr), ApliIcon(nullptr),
      MyCreateTmpFileList(nullptr), LogSqlElm(nullptr), MasterFolderPath{}
{
    CreateSharedPopups();
    MyCreateTmpFileList = new ZFileListX;
    UpdateCheckFileList = new ZFileListX;
    LogSqlElm = new ZSqlElement;

    // size goes in as the buffer's capacity, terminator included. A failed call leaves the
    // contents undefined, so the name is emptied.
    DWORD size = sizeof CpUserName;
    if (!GetUserNameA(CpUserName, &size)) CpUserName[0] = '\0';
    // Read wide and converted here: Wine's GetEnvironmentVariableA cuts a value by a byte
    // for each double-byte character (C:\users\山田 came back as C:\users\山).
    wchar_t profile[MAX_PATH];
    // On success n is the length without the terminator; for a value that does not fit it is the
    // size needed, and the buffer cannot be used. Hence both 0 and anything from MAX_PATH up end
    // in an empty text.
    DWORD n = GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    if (n == 0 || n >= MAX_PATH || !WideToAnsiCopy(profile, CpUserNameEx, sizeof CpUserNameEx)) CpUserNameEx[0] = '\0';
    // A return equal to the buffer size means the path was cut. It is emptied then, so that no
    // wrong folder is derived from it; otherwise C:\app\prog.exe becomes C:\app.
    if (GetModuleFileNameA(nullptr, ApliDir, sizeof ApliDir) >= sizeof ApliDir) ApliDir[0] = '\0';
    PathRemoveFileSpecA(ApliDir);
    SetDateTexts();

    aplithema1_cr = 0xAACD66;
    aplithema2_cr = 0xF0FFF0;
    aplithema3_cr = aplithema4_cr = aplithema5_cr = 0x8B8B00;
    aplithema6_cr = aplithema7_cr = aplithema8_cr = 0x8B8B00;
    zfc_dll_hInstance = ZfcModule();
}

// The log connection is closed while LogSqlElm still exists, and the error text is fetched through
// that object, so both steps come before its deletion.
ZApliElement::~ZApliElement()
{
    if (LogIsOpen()) SQL_Close(LogSqlElm);
    char** error = LogSqlElm->GetSqlErrMsg();
    // SQLite allocated this text, so it must go back through sqlite3_free, not delete or free.
    if (*error) sqlite3_free(*error);
    delete LogSqlElm;
    DestroySharedPopups();
    delete MyCreateTmpFileList;
    delete UpdateCheckFileList;
    // Unlike a plain memset just before the object dies, this call is not optimised away.
    SecureZeroMemory(FtpPassword, sizeof FtpPassword);
}

// Call this once the main window exists, since each pop-up is shown with it as parent. They all
// get id 1 and are then moved to zero size at the origin.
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
    // The constructors take char*, to which a string literal does not convert, so a writable empty
    // array is passed.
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

// Takes the same nine pop-ups that CreateSharedPopups makes; one added there must be added here
// too. The window goes before its object, so no message reaches a deleted control.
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
    // The clock is read once, so the four texts agree even when midnight passes between the calls.
    // For 7 March 2024 they are 2024, 03, 07 and 2024-03-07.
    long long now = ZGetNow();
    formatDate(now, "%Y", NowSeirekiStr, sizeof NowSeirekiStr);
    formatDate(now, "%m", NowTsukiStr, sizeof NowTsukiStr);
    formatDate(now, "%d", NowNichiStr, sizeof NowNichiStr);
    formatDate(now, "%Y-%m-%d", TodayStr, sizeof TodayStr);
}
