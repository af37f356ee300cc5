// Client of the store program's request pipe: one request per connection, the request
// written as it is, the reply framed by a 4-byte little-endian length.
#pragma once

#include <cstddef>
#include <string>

#include "ZfcExport.h"

// Replies announced as longer than this are refused before anything is allocated.
constexpr size_t ZPIPE_REPLY_LIMIT = 64u * 1024u * 1024u;

// Sends `command` to the pipe `pipeName` ("\\.\pipe\korvanePipe") and returns the reply
// text, or one of the texts "ERROR: Pipe に接続できませんでした", "ERROR: コマンド送信失敗",
// "ERROR: レスポンスサイズ受信失敗", "ERROR: レスポンスデータ受信失敗". Blocks until the
// reply has arrived or a step failed; no wait for a busy pipe.
ZFC_API std::string SendCommandToPipe(std::string pipeName, std::string command);
