// The application object's log: rows of logtb written from any thread, their text dump,
// and the clean-up of the working copies this user created.
#include "ZApliElement.h"

#include <cstring>
#include <string>
#include <vector>

#include "SQLList.h"
#include "ZCodeConv.h"
#include "ZDateText.h"
#include "ZFileListX.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"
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

// A column of the row read back as Shift-JIS ("" for NULL).
std::string SjisColumn(sqlite3_stmt* st, int column)
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    if (!utf8 || !*utf8) return {};
    std::string out(std::strlen(utf8) + 1, '\0');  // Shift-JIS is never longer than UTF-8
    if (!ConvUTFtoSJIS(utf8, out.data(), out.size())) return {};
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Appends to a file through a buffer, so that a dump of many rows costs few writes.
class BufferedFile {
public:
    explicit BufferedFile(HANDLE file) : file_(file) {}
    ~BufferedFile() { Flush(); }
    void Write(const std::string& text)
    {
        buffer_ += text;
        if (buffer_.size() >= kFlushBytes) Flush();
    }
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

private:
    static constexpr size_t kFlushBytes = 64 * 1024;
    void Flush()
    {
        DWORD written = 0;
        if (!buffer_.empty()) WriteFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &written, nullptr);
        buffer_.clear();
    }
    HANDLE file_;
    std::string buffer_;
};

// How often UpdLog looks at the number of rows: the log keeps its bound while a program
// runs for months (the store program in the notification area).
constexpr int kRowsBetweenCounts = 64;

// Deletes all but the newest `most` rows by their order of writing (rowid), which the
// table's own order finds without a pass over it.
void KeepNewestRows(sqlite3* db, int most)
{
    ZSqlStatement st(db, "DELETE FROM logtb WHERE rowid <= (SELECT max(rowid) FROM logtb) - ?;");
    if (!st) return;
    sqlite3_bind_int(st.get(), 1, most);
    sqlite3_step(st.get());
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
    if (++LogRowsSinceCount < kRowsBetweenCounts) return;
    LogRowsSinceCount = 0;
    KeepNewestRows(*LogSqlElm->GetDb(), LogMaxRows);
}

void ZApliElement::PruneLog(const char* cutoffDate, int maxRows)
{
    std::lock_guard<std::mutex> lock(LogLock);
    if (!LogIsOpen()) return;
    sqlite3* db = *LogSqlElm->GetDb();
    if (cutoffDate) {
        ZSqlStatement st(db, "DELETE FROM logtb WHERE date <= ?;");
        if (st) {
            sqlite3_bind_text(st.get(), 1, cutoffDate, -1, SQLITE_TRANSIENT);
            sqlite3_step(st.get());
        }
    }
    LogMaxRows = maxRows;
    KeepNewestRows(db, LogMaxRows);
}

void ZApliElement::WriteLogTxt()
{
    std::lock_guard<std::mutex> lock(LogLock);
    if (!LogIsOpen()) return;
    HANDLE file = CreateFileA(LogFileTxt, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    // Row by row from the statement to the file: a dump holds one row at a time, however
    // long the log.
    {
        BufferedFile out(file);
        ZSqlStatement st(*LogSqlElm->GetDb(), "SELECT date,time,naiyo FROM logtb order by date,time;");
        int rc = st.PrepareResult();
        while (st && (rc = sqlite3_step(st.get())) == SQLITE_ROW)
            out.Write(SjisColumn(st.get(), 0) + "," + SjisColumn(st.get(), 1) + "," +
                      OneLine(SjisColumn(st.get(), 2).c_str()) + "\r\n");
        LogSqlElm->SetSqlRet(rc == SQLITE_DONE ? SQLITE_OK : rc);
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
