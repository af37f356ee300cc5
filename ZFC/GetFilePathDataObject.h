// The shell's data object of one file, as a drag source hands it to DoDragDrop.
#pragma once

#include <ole2.h>

#include "ZfcExport.h"

// path: a full path (ANSI, at most 259 characters). The caller releases the result;
// null when the shell cannot give it.
ZFC_API IDataObject* GetFilePathDataObject(const char* path);
