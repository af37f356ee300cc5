// Where the chart program's readers of reference files (market days, splits) report a
// line they refuse, so that a line is never silently taken as a wrong day. The program
// installs its log writer at start-up (the application object's UpdLog); without one
// the lines are dropped. Loads on worker threads write here too.
#pragma once

typedef void (*DataLogWriter)(void* context, const char* line);

// Installs the writer for the whole process; null removes it.
void SetDataLogWriter(DataLogWriter writer, void* context);
// Writes one Shift-JIS line through the installed writer.
void DataLog(const char* line);
