#include "ZApliElement.h"

#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "SQLList.h"
#include "ZDateText.h"
#include "ZFileListX.h"
#include "ZLibraryState.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "core/WorkingCopyOwner.h"

COLORREF ZApliElement::aplithema1_cr = 0xAACD66;
COLORREF ZApliElement::aplithema2_cr = 0xF0FFF0;
COLORREF ZApliElement::aplithema3_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema4_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema5_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema6_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema7_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema8_cr = 0x8B8B00;
HINSTANCE ZApliElement::zfc_dll_hInstance = nullptr;

namespace {
constexpr RECT kDefaultWindow{100, 100, 1000, 800};
const char* const kPasswordMask = "********";

// The text with every occurrence of `secret` that starts on a character replaced by the
// mask.
std::string Masked(const char* text, const char* secret)
{
    size_t n = secret ? std::strlen(secret) : 0;
    if (n == 0) return text;
    std::string out;
    for (const char* p = text; *p;) {
        if (std::strncmp(p, secret, n) == 0) {
            out += kPasswordMask;
            p += n;
            continue;
        }
        const char* next = sjis::Next(p);
        out.append(p, next);
        p = next;
    }
    return out;
}

// A logged text as one line of log.txt: CR and LF (never the second byte of a
// double-byte character) become the two characters \r and \n.
std::string OneLine(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r') out += "\\r";
        else if (*p == '\n') out += "\\n";
        else out += *p;
    }
    return out;
}

std::string TextValue(SQLListRow* row, const char* name)
{
    SQLListElement* e = row->GetKeyElement(name);
    return e ? e->GetText() : "";
}

void AddText(SQLListRow* row, const char* name, const char* text)
{
    row->CreateElm(name, SQL_TYPE_TEXT)->SetText(text);
}

// A new error text replaces the previous one, which is freed.
char** FreshErrorText(ZSqlElement* element)
{
    char** slot = element->GetSqlErrMsg();
    if (*slot) sqlite3_free(*slot);
    *slot = nullptr;
    return slot;
}
}  // namespace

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
    // The shared pop-ups are created here, before the lists, once their controls exist.
    MyCreateTmpFileList = new ZFileListX;
    UpdateCheckFileList = new ZFileListX;
    LogSqlElm = new ZSqlElement;

    DWORD size = sizeof CpUserName;
    if (!GetUserNameA(CpUserName, &size)) CpUserName[0] = '\0';
    DWORD n = GetEnvironmentVariableA("USERPROFILE", CpUserNameEx, sizeof CpUserNameEx);
    if (n == 0 || n >= sizeof CpUserNameEx) CpUserNameEx[0] = '\0';
    if (GetModuleFileNameA(nullptr, ApliDir, sizeof ApliDir) >= sizeof ApliDir) ApliDir[0] = '\0';
    PathRemoveFileSpecA(ApliDir);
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
    // The shared pop-ups' windows are destroyed and the objects deleted here.
    delete MyCreateTmpFileList;
    delete UpdateCheckFileList;
    SecureZeroMemory(FtpPassword, sizeof FtpPassword);
}

void ZApliElement::SetApliHWND(HWND main)
{
    ApliHWND = main;
    // Each shared pop-up then gets its zero-sized window owned by the main window.
}

void ZApliElement::CopyText(char* dst, size_t size, const char* text)
{
    sjis::Copy(dst, size, text);
}

void ZApliElement::SetDateTexts()
{
    long long now = ZGetNow();
    formatDate(now, "%Y", NowSeirekiStr, sizeof NowSeirekiStr);
    formatDate(now, "%m", NowTsukiStr, sizeof NowTsukiStr);
    formatDate(now, "%d", NowNichiStr, sizeof NowNichiStr);
    formatDate(now, "%Y-%m-%d", TodayStr, sizeof TodayStr);
}

bool ZApliElement::LogIsOpen() const { return *LogSqlElm->GetDb() != nullptr; }

void ZApliElement::CreateLogDb()
{
    std::lock_guard<std::mutex> lock(LogLock);
    if (!LogIsOpen()) return;
    SQL_exec(*LogSqlElm->GetDb(),
             "CREATE TABLE IF NOT EXISTS 'logtb' (date TEXT,time TEXT,naiyo TEXT);", nullptr,
             nullptr, FreshErrorText(LogSqlElm));
}

void ZApliElement::UpdLog(const char* text)
{
    // One reading of the clock gives the row both its date and its time.
    long long now = ZGetNow();
    char date[32];
    char time[32];
    formatDate(now, "%Y-%m-%d", date, sizeof date);
    formatDate(now, "%H:%M:%S", time, sizeof time);

    std::lock_guard<std::mutex> lock(LogLock);
    if (!LogIsOpen()) return;
    std::string naiyo = Masked(text ? text : "", FtpPassword);
    SQLList* list = LogSqlElm->GetSqlList();
    list->InitSqlList();
    SQLListRow* row = list->CreateElm();
    AddText(row, "date", date);
    AddText(row, "time", time);
    AddText(row, "naiyo", naiyo.c_str());
    ExecSqlElm2(*LogSqlElm->GetDb(), "INSERT INTO 'logtb' (date,time,naiyo) values (?,?,?);",
                list, 1);
}

void ZApliElement::WriteLogTxt()
{
    std::lock_guard<std::mutex> lock(LogLock);
    if (!LogIsOpen()) return;
    HANDLE file = CreateFileA(LogFileTxt, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    SQLList* list = LogSqlElm->GetSqlList();
    list->InitSqlList();
    for (const char* column : {"date", "time", "naiyo"})
        list->GetColumnList()->CreateElm(column, SQL_TYPE_TEXT);
    LogSqlElm->SetSqlRet(SQL_exec(*LogSqlElm->GetDb(), "SELECT * FROM logtb order by date,time;",
                                  SetSqlSQListCallback, list, FreshErrorText(LogSqlElm)));
    for (ZListXElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* row = static_cast<SQLListRow*>(e);
        std::string line = TextValue(row, "date") + "," + TextValue(row, "time") + "," +
                           OneLine(TextValue(row, "naiyo").c_str()) + "\r\n";
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    CloseHandle(file);
}

void CleanMyCreateTmpFile(ZApliElement* app)
{
    if (!app || !app->GetMyCreateTmpFileList()) return;
    std::vector<std::string> mine;
    ZSqlElement connection;
    for (ZListXElement* e = app->GetMyCreateTmpFileList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* entry = static_cast<ZFileListXElement*>(e);
        // Read-only, never created: SQL_Open_ReadOnly tries four times 100 ms apart.
        if (SQL_Open_ReadOnly(entry->GetFilePath(), connection.GetDb()) != SQLITE_OK) continue;
        std::string owner;
        if (workingcopy::ReadOwner(*connection.GetDb(), &owner) && owner == app->GetCpUserName()) {
            mine.push_back(entry->GetFilePath());
            if (auto* tmp = dynamic_cast<ZTmpFileListXElement*>(entry)) tmp->isDel(1);
        }
        SQL_Close(&connection);
    }
    for (const std::string& path : mine) DeleteFileA(path.c_str());
}
