/*
 * Computes SHA-256 digests with the Windows cryptography API and turns them into hex text. A Hash
 * is fed through Add, once or block by block, and closed with Finish; if its setup failed, the
 * null handle makes both answer false. ZFileSha256 joins the file digest and the hex text for its
 * callers.
 */
#include "net/Sha256.h"

#include <bcrypt.h>

#include <cstdio>
#include <vector>

#include "ZUpdateCheck.h"

namespace sha256 {

namespace {

// One hash object of the algorithm, closed at scope end.
class Hash {
public:
    Hash()
    {
        if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) return;
        if (BCryptCreateHash(alg, &hash, nullptr, 0, nullptr, 0, 0) != 0) hash = nullptr;
    }
    ~Hash()
    {
        if (hash) BCryptDestroyHash(hash);
        if (alg) BCryptCloseAlgorithmProvider(alg, 0);
    }
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;
    bool Add(const BYTE* data, DWORD size) { return hash && BCryptHashData(hash, const_cast<BYTE*>(data), size, 0) == 0; }
    bool Finish(BYTE out[32]) { return hash && BCryptFinishHash(hash, out, 32, 0) == 0; }

private:
    BCRYPT_ALG_HANDLE alg = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
};

}  // namespace

bool Digest(const BYTE* data, DWORD size, BYTE out[32])
{
    Hash h;
    return h.Add(data, size) && h.Finish(out);
}

std::string Hex(const BYTE digest[32])
{
    std::string hex;
    char two[3];
    for (int i = 0; i < 32; ++i) {
        snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

bool OfFile(const char* path, BYTE out[32], long long* size)
{
    // Sharing only reads keeps others from opening the file for writing while it is hashed.
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    Hash h;
    std::vector<BYTE> buffer(1 << 16);
    long long total = 0;
    DWORD n = 0;
    bool ok = true;
    // At the end of the file ReadFile succeeds with n = 0, which ends the loop with ok true; a
    // failed read ends it with ok false.
    while ((ok = ReadFile(f, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) != 0) && n > 0) {
        if (!h.Add(buffer.data(), n)) {
            ok = false;
            break;
        }
        total += n;
    }
    CloseHandle(f);
    if (!ok || !h.Finish(out)) return false;
    // The count is handed out only after the digest succeeded.
    if (size) *size = total;
    return true;
}

}  // namespace sha256

bool ZFileSha256(const char* path, char hex[65], long long* size)
{
    BYTE digest[32];
    if (!path || !hex || !sha256::OfFile(path, digest, size)) return false;
    const std::string text = sha256::Hex(digest);
    // 64 digits and the terminating zero.
    memcpy(hex, text.c_str(), 65);
    return true;
}
