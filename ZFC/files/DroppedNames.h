// The names of a shell drop, each read whole. DragQueryFileA cuts a name to the buffer it
// is given and returns the length it copied, so a long name cut that way passes for
// another file or none: each name's length is asked first, and a name that does not fit
// the caller's room is left out with a log line that names it.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <string>
#include <vector>

namespace files {

// What a drop offered: the names that fit, in the drop's order, and how many were left out.
struct DroppedNames {
    std::vector<std::string> names;
    size_t leftOut = 0;
};

// The first `most` names of `drop` (all of them by default), each taken only when it fits
// in `room` bytes with its terminator.
DroppedNames NamesOf(HDROP drop, size_t room, size_t most = static_cast<size_t>(-1));

}  // namespace files
