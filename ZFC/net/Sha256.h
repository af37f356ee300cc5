// Inside the library only: SHA-256 through the system's cryptography (BCrypt), of bytes
// in memory or of a whole file, and its lower-case hex text.
#pragma once

#include <windows.h>

#include <string>

namespace sha256 {

// The 32-byte digest of the bytes; false when the system refuses.
bool Digest(const BYTE* data, DWORD size, BYTE out[32]);
// 64 lower-case hex digits of a digest.
std::string Hex(const BYTE digest[32]);
// The digest of the file's bytes and their count; false when it cannot be read whole.
bool OfFile(const char* path, BYTE out[32], long long* size);

}  // namespace sha256
