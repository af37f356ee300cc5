// A database of the profile opened for one step and closed at its end.
#pragma once

#include <sqlite3.h>

#include "ZSqlElement.h"

class StepDatabase {
public:
    explicit StepDatabase(const char* path)
    {
        ok = SQL_Open(path, element.GetDb()) == SQLITE_OK;
        // Another program reading the file (a backup, a second tool) holds it for a
        // moment: a write waits that moment out rather than being dropped.
        if (ok) sqlite3_busy_timeout(db(), kBusyWaitMs);
    }
    ~StepDatabase()
    {
        if (*element.GetDb()) SQL_Close(&element);
    }
    StepDatabase(const StepDatabase&) = delete;
    StepDatabase& operator=(const StepDatabase&) = delete;

    explicit operator bool() const { return ok; }
    sqlite3* db() { return *element.GetDb(); }
    ZSqlElement* get() { return &element; }

private:
    static constexpr int kBusyWaitMs = 2000;
    ZSqlElement element;
    bool ok;
};
