#include "ZPipeClient.h"

#include <windows.h>

namespace {

const char kNoPipe[] = "ERROR: Pipe に接続できませんでした";
const char kSendFailed[] = "ERROR: コマンド送信失敗";
const char kSizeFailed[] = "ERROR: レスポンスサイズ受信失敗";
const char kDataFailed[] = "ERROR: レスポンスデータ受信失敗";

// What one read asks for first: a reply of up to this size comes in one read, with its
// length, once the server has written it (the client's handle reads the pipe's messages
// as one stream of bytes).
constexpr size_t kFirstRead = 64u * 1024u;

// Appends what the pipe holds, at least one byte and at most `most`. False when the read
// fails or succeeds with nothing (the server is gone).
bool ReadMore(HANDLE pipe, std::string& into, size_t most)
{
    const size_t have = into.size();
    const DWORD want = static_cast<DWORD>(most > 0x10000000u ? 0x10000000u : most);
    into.resize(have + want);
    DWORD got = 0;
    const bool ok = ReadFile(pipe, into.data() + have, want, &got, nullptr) && got > 0;
    into.resize(have + (ok ? got : 0));
    return ok;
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

    std::string reply;
    while (reply.size() < 4)
        if (!ReadMore(pipe, reply, kFirstRead - reply.size())) {
            CloseHandle(pipe);
            return kSizeFailed;
        }
    const auto byte = [&reply](int i) { return static_cast<size_t>(static_cast<unsigned char>(reply[i])); };
    const size_t length = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    if (length > ZPIPE_REPLY_LIMIT) {
        CloseHandle(pipe);
        return kSizeFailed;
    }
    reply.erase(0, 4);
    bool ok = true;
    while (ok && reply.size() < length) ok = ReadMore(pipe, reply, length - reply.size());
    CloseHandle(pipe);
    if (!ok) return kDataFailed;
    reply.resize(length);
    return reply;
}
