#include "ZPipeClient.h"

#include <windows.h>

namespace {

const char kNoPipe[] = "ERROR: Pipe に接続できませんでした";
const char kSendFailed[] = "ERROR: コマンド送信失敗";
const char kSizeFailed[] = "ERROR: レスポンスサイズ受信失敗";
const char kDataFailed[] = "ERROR: レスポンスデータ受信失敗";

// Reads exactly `size` bytes. A read that fails, or that succeeds with nothing while
// bytes are still missing (the server is gone), ends it with false.
bool ReadExactly(HANDLE pipe, char* into, size_t size)
{
    size_t have = 0;
    while (have < size) {
        DWORD got = 0;
        DWORD want = static_cast<DWORD>(size - have > 0x10000000u ? 0x10000000u : size - have);
        if (!ReadFile(pipe, into + have, want, &got, nullptr) || got == 0) return false;
        have += got;
    }
    return true;
}

}  // namespace

std::string SendCommandToPipe(std::string pipeName, std::string command)
{
    HANDLE pipe = CreateFileA(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return kNoPipe;

    DWORD written = 0;
    if (!WriteFile(pipe, command.data(), static_cast<DWORD>(command.size()), &written, nullptr) ||
        written != command.size()) {
        CloseHandle(pipe);
        return kSendFailed;
    }

    unsigned char lengthBytes[4];
    if (!ReadExactly(pipe, reinterpret_cast<char*>(lengthBytes), sizeof lengthBytes)) {
        CloseHandle(pipe);
        return kSizeFailed;
    }
    const size_t length = static_cast<size_t>(lengthBytes[0]) | static_cast<size_t>(lengthBytes[1]) << 8 |
                          static_cast<size_t>(lengthBytes[2]) << 16 | static_cast<size_t>(lengthBytes[3]) << 24;
    if (length > ZPIPE_REPLY_LIMIT) {
        CloseHandle(pipe);
        return kSizeFailed;
    }

    std::string reply(length, '\0');
    bool ok = ReadExactly(pipe, reply.data(), length);
    CloseHandle(pipe);
    return ok ? reply : std::string(kDataFailed);
}
