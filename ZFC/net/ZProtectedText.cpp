/*
 * Stores settings in the koumokutb table in a form that Windows data protection has encrypted for
 * the current user. A protected value is a marker followed by the Base64 of the encrypted block,
 * and the marker is what tells it from a value still in the clear. Reading a clear value also
 * rewrites its row in the protected form, so a read can write to the database.
 */
#include "ZProtectedText.h"

#include <windows.h>
#include <wincrypt.h>

#include <cstring>
#include <vector>

#include "ZCodeConv.h"
#include "ZCsvFile.h"
#include "ZSqlStatement.h"

namespace {

// Ties the blobs to this suite: another program of the user cannot unprotect them
// without knowing it.
const char kEntropy[] = "ZSuite settings secret 1";

// The block only points at the caller's bytes, which must outlive it. The cast is needed because
// DATA_BLOB has no const form, though it is used here for input alone.
DATA_BLOB Blob(const void* bytes, size_t size)
{
    return DATA_BLOB{static_cast<DWORD>(size), static_cast<BYTE*>(const_cast<void*>(bytes))};
}

bool Base64Decode(const char* text, std::vector<BYTE>& bytes)
{
    DWORD size = 0;
    // The first call, without a buffer, only asks for the size; the second one fills the buffer.
    if (!CryptStringToBinaryA(text, 0, CRYPT_STRING_BASE64, nullptr, &size, nullptr, nullptr)) return false;
    bytes.resize(size);
    return CryptStringToBinaryA(text, 0, CRYPT_STRING_BASE64, bytes.data(), &size, nullptr, nullptr) != 0;
}

// The value of the row as stored (UTF-8 of Shift-JIS text; the protected form is ASCII).
bool ReadRow(sqlite3* db, const char* key, std::string& value)
{
    ZSqlStatement st(db, "SELECT value FROM koumokutb WHERE koumoku = ?;");
    if (!st) return false;
    sqlite3_bind_text(st.get(), 1, key, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_type(st.get(), 0) == SQLITE_NULL) return false;
    // SQLite's pointer dies with the statement, so the text is copied out before the return.
    value = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return true;
}

bool WriteRow(sqlite3* db, const char* key, const std::string& value)
{
    ZSqlStatement st(db, "REPLACE INTO 'koumokutb' (koumoku,value) values (?,?)");
    if (!st) return false;
    sqlite3_bind_text(st.get(), 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, value.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(st.get()) == SQLITE_DONE;
}

}  // namespace

bool ZProtectText(const char* plain, std::string& stored)
{
    stored.clear();
    const char* text = plain ? plain : "";
    DATA_BLOB in = Blob(text, std::strlen(text));
    // The terminator is left out of the length. ZUnprotectText must pass the very same bytes, so a
    // change to kEntropy makes the values already stored unreadable.
    DATA_BLOB entropy = Blob(kEntropy, sizeof kEntropy - 1);
    DATA_BLOB out{};
    // With the user interface forbidden the call fails instead of showing a prompt.
    if (!CryptProtectData(&in, L"ZSuite", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return false;
    stored = std::string(ZPROTECTED_MARKER) +
             Base64Encode(std::string(reinterpret_cast<const char*>(out.pbData), out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return true;
}

int ZUnprotectText(const char* stored, std::string& plain)
{
    plain.clear();
    const char* text = stored ? stored : "";
    const size_t marker = std::strlen(ZPROTECTED_MARKER);
    if (std::strncmp(text, ZPROTECTED_MARKER, marker) != 0) {
        plain = text;
        return ZPROTECTED_CLEAR;
    }
    std::vector<BYTE> blob;
    if (!Base64Decode(text + marker, blob) || blob.empty()) return ZPROTECTED_FAILED;
    DATA_BLOB in = Blob(blob.data(), blob.size());
    DATA_BLOB entropy = Blob(kEntropy, sizeof kEntropy - 1);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return ZPROTECTED_FAILED;
    plain.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
    // The block holds the plain text, so it is wiped before Windows gets the memory back.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return ZPROTECTED_OK;
}

bool ZReadProtectedSetting(sqlite3* db, const char* key, std::string& plain)
{
    plain.clear();
    std::string stored;
    if (!db || !key || !ReadRow(db, key, stored)) return false;
    // An empty row is an empty setting, stored without marker by ZWriteProtectedSetting, and needs
    // no decryption.
    if (stored.empty()) return true;
    const int read = ZUnprotectText(stored.c_str(), plain);
    if (read == ZPROTECTED_CLEAR) {
        // A value in the clear was stored as text: UTF-8 in the database, Shift-JIS here.
        std::string sjis(stored.size() + 1, '\0');
        plain = ConvUTFtoSJIS(stored.c_str(), sjis.data(), sjis.size()) ? sjis.c_str() : "";
        SecureZeroMemory(sjis.data(), sjis.size());
        ZWriteProtectedSetting(db, key, plain.c_str());
    }
    SecureZeroMemory(stored.data(), stored.size());
    // True says that the row was there: a value that cannot be decrypted also ends here, with
    // plain left empty.
    return true;
}

bool ZWriteProtectedSetting(sqlite3* db, const char* key, const char* plain)
{
    if (!db || !key) return false;
    std::string stored;
    // When protection fails the old row stays, and the plain text is not written in its place.
    if (plain && *plain && !ZProtectText(plain, stored)) return false;
    return WriteRow(db, key, stored);
}
