// The application object's log: rows of logtb written from any thread, their text dump,
// and the clean-up of the working copies this user created.
#include "ZApliElement.h"

#include <cstring>
#include <string>
#include <vector>

#include "SQLList.h"
#include "ZDateText.h"
#include "ZFileListX.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "files/WorkingCopyOwner.h"

namespace {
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
