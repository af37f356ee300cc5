// Small text helpers: splitting a text into a string row, substrings, deleting or
// replacing characters, check flags from a name list, the installed Japanese fonts, the
// height a label needs, path separators, URL decoding, and the update settings store.
// Texts are Shift-JIS and are walked by character: a separator byte that is the second
// byte of a double-byte character (表 and ソ end in '\') does not split.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZPanelControlElement;
class ZStringList;
class ZStringListX;

// Pieces between separators; every piece a separator ends is appended (also empty),
// the piece after the last separator only when it is not empty. Pieces keep 259 bytes.
ZFC_API void SeparateKanmaStringList(const char* text, ZStringListX* row);
ZFC_API void SeparateSlashStringList(int start, const char* text, ZStringListX* row);
ZFC_API void SeparateUnderBarStringList(const char* text, ZStringListX* row);
ZFC_API void SeparateSpaceStringList(const char* text, ZStringListX* row);
// Lines ended by CR LF; a line that ends in the character '\' loses it.
ZFC_API void SeparateRNStringList(const char* text, ZStringListX* row);

// The whole characters within the len bytes of text from byte pos (a character cut by
// either end is left out): 0, or -1 for a negative pos or len or a len longer than the
// text.
ZFC_API int SubString(char* out, const char* text, int pos, int len);
// The text without its leading '0' characters.
ZFC_API void ConvertTCHARDeleteZero(const char* text, char* out);
ZFC_API void ConvertTCHARDeleteCaractor(const char* text, char* out, char c);
ZFC_API void ConvertTCHARReplaceCaractor(const char* text, char* out, char from, char to);

// Checks the elements of `list` whose texts are named in the comma-separated `names`
// and clears the others.
ZFC_API void RecyncCheckStringList(ZStringList* list, const char* names);
// Appends one font element per Shift-JIS font family of the screen (no '@' faces).
ZFC_API void GetFontIchiran(ZStringList* list);
// Sets the label's height so that its text fits (at least 25).
ZFC_API void PrepareZLabelHeight(HDC dc, ZPanelControlElement* label, const char* text);

// Copies src into dst (which holds strlen(src) + 1 bytes) with '\' and '/' exchanged
// ('\' as a character, never the second byte of one).
ZFC_API void ConvYENtoSlash(const char* src, char* dst);
ZFC_API void ConvSlashtoYEN(const char* src, char* dst);
// Percent-decodes src and reads the bytes as UTF-8 into dst (null: count only); returns
// the UTF-16 units needed, terminator included. A '%' that is not followed by two hex
// digits is kept as written; every other character stands for itself.
ZFC_API int UrlDecode(const wchar_t* src, wchar_t* dst);

// The process-wide update settings (texts of at most 4095 bytes, and a flag).
ZFC_API void SetUpdCmdLine(const char* text);
ZFC_API char* GetUpdCmdLine();
ZFC_API void SetUpdUpSoft(const char* text);
ZFC_API char* GetUpdUpSoft();
ZFC_API void SetUpdDoUpdate(int flag);
ZFC_API int GetUpdDoUpdate();
