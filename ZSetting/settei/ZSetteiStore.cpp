/*
 * Opens the settings database for the length of one write and tells failures in the status bar.
 * Save builds a SetteiDb on the caller's element and hands it to the write callback; the
 * destructor then closes the database on every return path. The open result, the row list and the
 * error state all live in that shared element.
 */
#include "ZSetteiStore.h"

#include <windows.h>

#include "SQLList.h"
#include "ZApliElement.h"
#include "ZSqlApliRect.h"
#include "ZSqlElement.h"
#include "ZStatusBar.h"

namespace settei {

namespace {
constexpr const char* kReplaceKoumoku = "REPLACE INTO 'koumokutb' (koumoku,value) values (?,?)";
}

SetteiDb::SetteiDb(ZSqlElement* e, ZApliElement* apli) : element(e)
{
    int rc = SQL_Open(apli ? apli->GetSetteiDbFilePath() : "", element->GetDb());
    element->SetSqlRet(rc);
    open = rc == 0;
}

SetteiDb::~SetteiDb()
{
    // The handle is tested rather than open, because SQLite can leave a handle behind after a
    // failed open and it still has to be closed.
    if (*element->GetDb()) SQL_Close(element);
}

sqlite3* SetteiDb::Handle() const { return open ? *element->GetDb() : nullptr; }

bool SetteiDb::WriteKoumoku(const KeyValues& rows)
{
    if (!open) return false;
    element->InitSqlList();
    SQLList* list = element->GetSqlList();
    for (const auto& [key, value] : rows) {
        SQLListRow* row = list->CreateElm();
        // The cells go in the order of the statement's placeholders: koumoku first, then value.
        row->CreateElm("koumoku", SQL_TYPE_TEXT)->SetText(key.c_str());
        row->CreateElm("value", SQL_TYPE_TEXT)->SetText(value.c_str());
    }
    // Failures are told in the status bar, not in boxes.
    int written = ExecSqlElm2(*element->GetDb(), kReplaceKoumoku, list, 0);
    element->InitSqlList();
    // A partial write counts as a failure: a return of 2 for three pairs gives false.
    return written == static_cast<int>(rows.size());
}

bool SetteiDb::WriteMasterFolder(const char* path)
{
    if (!open) return false;
    SqlUpdateMasterFolder(element, path);
    element->InitSqlList();
    return element->GetErrorCnt() == 0 && element->GetSqlRet() == 0;
}

bool Save(ZSqlElement* element, ZApliElement* apli, const std::function<bool(SetteiDb&)>& write)
{
    SetteiDb db(element, apli);
    if (!db.IsOpen()) {
        ShowStatus(apli, NotOpenedText(apli));
        return false;
    }
    if (!write(db)) {
        ShowStatus(apli, NotSavedText());
        return false;
    }
    return true;
}

bool SaveKoumoku(ZSqlElement* element, ZApliElement* apli, const KeyValues& rows)
{
    // Capturing rows by reference holds because Save runs the callback before it returns.
    return Save(element, apli, [&rows](SetteiDb& db) { return db.WriteKoumoku(rows); });
}

void ShowStatus(ZApliElement* apli, const std::string& message)
{
    ZStatusBar* bar = apli ? apli->GetZStatusBar() : nullptr;
    if (!bar) return;
    bar->SetCaption(const_cast<char*>(message.c_str()));
    // InvalidateRect with a null window would repaint every window on the screen, so a bar without
    // a window only gets its caption.
    if (bar->GetHWND()) InvalidateRect(bar->GetHWND(), nullptr, TRUE);
}

std::string NotOpenedText(ZApliElement* apli)
{
    return std::string("設定ファイル\"") + (apli ? apli->GetSetteiDbFilePath() : "") +
           "\"を開けませんでした。保存していません。";
}

std::string NotSavedText() { return "設定を保存できませんでした。"; }

}  // namespace settei
