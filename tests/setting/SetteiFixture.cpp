/*
 * Drives settings pages through windows and reads back the SQLite rows they leave. A DbFile opens
 * a connection for each call and closes it on return, so it holds no lock while a page saves. App
 * points its application object at such a file and hands it a status bar, whose caption the tests
 * read as the page's message.
 */
#include "SetteiFixture.h"

#include <sqlite3.h>

#include "Caption.h"
#include "Input.h"
#include "ZCanpusPanelXArea.h"

namespace settei_test {

namespace {
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const std::string& sjisPath) { sqlite3_open(SjisToUtf8(sjisPath).c_str(), &db); }
    ~Db() { sqlite3_close(db); }
};
}  // namespace

void Click(ZCanpusPanelX& page, ZPanelControlElement* e)
{
    HWND area = page.GetCanpusPanelArea()->GetHWND();
    // An element at left 10 with width 100 is hit at x = 10 + 50 - 1 = 59, in the coordinates of
    // the canvas area.
    int x = e->GetLeft() + e->GetWidth() / 2 - 1, y = e->GetTop() + e->GetHeight() / 2 - 1;
    input::MovePointer(area, x, y);
    input::Hover(area, x, y);
    input::Click(area, x, y);
    PumpMessages();
}

DbFile::DbFile(const std::string& name, bool withTables) : path(dir.File(name))
{
    if (!withTables) return;
    Exec("CREATE TABLE 'koumokutb' (koumoku TEXT primary key,value TEXT,sonota1 TEXT);");
    Exec("CREATE TABLE 'masterfolder' (id integer,path TEXT);");
    Exec("insert into masterfolder (id,path) values (1,'C:\\master');");
}

bool DbFile::Exec(const std::string& sql) const
{
    Db d(path);
    return sqlite3_exec(d.db, SjisToUtf8(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string DbFile::Column(const std::string& sql) const
{
    Db d(path);
    sqlite3_stmt* st = nullptr;
    std::string out;
    // A failed prepare leaves st null, so this early return has nothing to finalize.
    if (sqlite3_prepare_v2(d.db, SjisToUtf8(sql).c_str(), -1, &st, nullptr) != SQLITE_OK) return "<error>";
    for (bool first = true; sqlite3_step(st) == SQLITE_ROW; first = false) {
        const auto* t = sqlite3_column_text(st, 0);
        // Testing the row position and not whether out is empty keeps blank rows visible: two
        // empty values give "|".
        if (!first) out += '|';
        out += Utf8ToSjis(t ? reinterpret_cast<const char*>(t) : "<null>");
    }
    sqlite3_finalize(st);
    return out;
}

std::string DbFile::Koumoku(const char* key) const
{
    // The mark tells an empty value from a missing row.
    std::string v = Column(std::string("select 'v' || coalesce(value, '') from koumokutb where koumoku = '") + key + "';");
    return v.empty() ? "<none>" : v.substr(1);
}

std::string DbFile::MasterFolder() const { return Column("select path from masterfolder where id = 1;"); }

App::App(int width, int height) : host(width, height)
{
    apli.SetSetteiDbFilePath(db.Path().c_str());
    status->Move(0, height - 30, width, 30, FALSE);
    status.Show(host, 99);
    MoveWindow(status.hwnd(), 0, height - 30, width, 30, TRUE);
    apli.SetZStatusBar(status.get());
}

std::string App::Status() const { return CaptionOf(*status); }

}  // namespace settei_test
