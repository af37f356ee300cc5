// Inside the library only: the text comment a picture file carries in its EXIF user
// comment (property 37510). The comment is stored as a UTF-16 text of percent escapes of
// UTF-8 bytes ("%E3%81%82" for あ); it is read back in the thread's ANSI code page.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace picture {

// The comment of a property value: its bytes read from the first as a NUL-terminated
// UTF-16 text (no character-code prefix is looked for), percent-decoded as UTF-8, in
// the ANSI code page, cut to `maxBytes` on a character boundary.
std::string CommentFromProperty(const unsigned char* value, size_t bytes, size_t maxBytes);
// The comment of a picture file; empty when the file or the property is missing. GDI+
// must be started.
std::string ReadComment(const wchar_t* path, size_t maxBytes);
// A Shift-JIS path as UTF-16 within MAX_PATH characters.
std::wstring WidePath(const char* path);

}  // namespace picture
