// The line of ZGetLastError's table for a code, or "不明なエラー"; static storage.
#pragma once

const char* ZGetLastErrorText(int code);
