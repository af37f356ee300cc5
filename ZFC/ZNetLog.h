// Where the framework's network and file code writes its log lines (a skipped server
// name, a refused certificate, a failed download, a dropped file whose path is too long).
// The program installs its log writer at start-up (the application object's UpdLog);
// without one the lines are dropped.
// Lines never carry a password.
#pragma once

#include "ZfcExport.h"

typedef void (*ZNetLogWriter)(void* context, const char* line);

// Installs the writer for the whole process; null removes it.
ZFC_API void ZSetNetLogWriter(ZNetLogWriter writer, void* context);
// Writes one Shift-JIS line through the installed writer.
ZFC_API void ZNetLog(const char* line);
