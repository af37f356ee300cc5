// What the chart document's working database and file code share: the guarded
// connection, the program's own statements, rows read and bound by position, and the
// texts' conversion (Shift-JIS in memory, UTF-8 in SQLite).
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "ChartDocument.h"

namespace chartdoc {

// Positions of graphctrltb columns the code reads by name.
enum : int {
    kIdkikancode = 0, kId = 1, kClassname = 2, kDate = 3, kEnddate = 4, kViewBl = 28, kKikan = 29,
    kCode = 38, kYokoIchi = 39,
};

std::string ToUtf8(const char* sjis);
std::string ToSjis(const std::string& utf8);
// A connection that runs nothing a file brings: defensive, trusted schema, triggers and
// views off, URIs allowed (a file's URI comes from SQL_PathUri). Null when it cannot be
// opened.
sqlite3* OpenGuarded(const char* utf8Name, int flags);
int Exec(sqlite3* db, const std::string& sql);

// The working database's tables and indexes: okinitb and graphctrltb empty, their
// history tables with an updnum column, and the history's keys.
std::vector<std::string> WorkingTableStatements();
// The state of every key at one step, kept as a save writes it: a memory database of
// its own attached as "state" (so that it can be serialized alone), with a graphctrltb
// of the 40 columns (no types, so values stay as they are; yoko_ichi 1 where absent),
// updnum and whether the row is of the six kinds (known), stored in the order a save
// writes (id, absent first, then step and key), found by idkikancode, and by code,
// kikan and known in that order for a rebuild.
std::vector<std::string> StateTableStatements();
// Whether the class name `column` holds is one of the six kinds (1, else 0), in SQL.
std::string KnownKindSql(const char* column);
// INSERT of the 40 columns and updnum into history_graphctrltb.
std::string HistoryInsertSql();
// Every idkikancode the history holds, kept in history_keys as rows are added: one key
// (?1), or all of the history's keys.
std::string KeyInsertSql();
std::string KeysFromHistorySql();
// INSERT of the 40 columns into the file's graphctrltb.
std::string FileInsertSql();
// The state at a step (?3 = step, or ?1 = code and ?2 = step): the 40 columns of the
// highest step's row of each idkikancode, ordered by id and step (and key).
std::string StateSelectSql(bool byCode);
// What a rebuild of a code (?1) reads of the state, the rows of the six kinds in the
// order of id, step and key, the 40 columns first: those of one kikan (?2), at most ?3 of
// them; whether the code has rows of a kikan that names no chart (a hand-edited file);
// and, when it has, the rows of all its kikans, at most ?2 of each chart's ("d", "w",
// "m", "y") and ?3 of the others. Each is a range of an index: the rows of the code past
// those counts and those of other kinds cost nothing.
std::string RebuildChartSql();
std::string OtherKikanSql();
std::string RebuildAllSql();
// The highest 32-bit id of the state's rows of a code (?1) and kikan (?2) whose known
// is ?3; no row when there is none.
std::string HighestIdSql();
// The number of the state's rows of the six kinds of a code (?1).
std::string KnownRowCountSql();
// Moving the state table from one step to another: the keys recorded in the steps above
// ?1 up to ?2 (the lower and the higher of the two); the row of one key (?1) deleted;
// those keys' rows at ?3 (the step moved to), where they have one, added.
std::string ChangedKeysSql();
std::string StateDeleteSql();
std::string StateInsertSql();
// A save's copy of the state (the state database's image), attached as "snap" to the
// file's connection, into the file's graphctrltb: its rows whose view_bl is "1" in the
// order of id, step and key; and the same rows read by value where it is the main
// database.
std::string SnapshotCopySql();
std::string SnapshotSelectSql();
// The rows of every code at the step whose view_bl is "1", yoko_ichi 1 where absent.
std::vector<GraphCtrlRow> ShownStateRows(sqlite3* db, int step);

void BindRow(sqlite3_stmt* st, const GraphCtrlRow& row);
GraphCtrlRow ReadRow(sqlite3_stmt* st);
// A value as text (integers in decimal, reals as SQLite prints them); "" when absent.
std::string TextOf(const GraphCtrlValue& v);
// Copies the present values of the row into the object.
void ApplyRow(const GraphCtrlRow& row, GraphDrawElement* e);

}  // namespace chartdoc
