// How the user last scaled the four charts of each code, kept in graphdata_tb (the
// program holds the table in an in-memory copy of graphdata.vkd while it runs): per
// period the bar width, the vertical graduation and the chosen price step (0 = none).
#pragma once

class ZSqlElement;

// Periods in the table's column order: daily, weekly, monthly, yearly.
struct ChartGeometry {
    int x_haba_p[4] = {3, 3, 3, 3};
    int y_ichimemori[4] = {5, 5, 5, 5};
    int step[4] = {0, 0, 0, 0};
};

// "CREATE TABLE IF NOT EXISTS 'graphdata_tb' ..." with the table's columns.
extern const char* const kGraphDataCreateSql;

// Inserts or updates the code's row with the geometry; reports nothing.
void UpsertGraphData(ZSqlElement* db, const char* code, const ChartGeometry& geometry);

// The code's stored geometry, or the defaults (width 3, graduation 5, no step) when it
// has no row or the query fails. A stored width or graduation below 1, or a text that is
// no number, keeps that period's default; a step below 1 means none. The code is bound,
// never spliced into the statement. True when a row was found.
bool ReadGraphData(ZSqlElement* db, const char* code, ChartGeometry* out);
