// The old data the move of an older installation's folder leaves out of use there, as the
// tests of both programs bring it about, with the line each program logs and tells on
// screen for it (followed by "。場所: " and the old folder).
#pragma once

enum class OldDataLeft {
    Held,            // the old database held by another program: its copy fails
    Kept,            // the per-user folder holds a database of its own
    ListUnreadable,  // the list of an unfinished move is there but cannot be read
};

struct OldDataLeftCase {
    const char* picture;  // the end of the gallery picture's name
    OldDataLeft why;
    const char* told;
};

inline constexpr OldDataLeftCase kOldDataLeftCases[] = {
    {"copy_failed", OldDataLeft::Held, "以前のtmpフォルダのコピーに失敗したため、残しました"},
    {"kept_out", OldDataLeft::Kept, "以前のtmpフォルダを残しました（同じ名前のファイルがあるものは取り込んでいません）"},
    {"list_unreadable", OldDataLeft::ListUnreadable,
     "以前のtmpフォルダの移行の一覧を読み取れないため、今回は移行せずに残しました"},
};
