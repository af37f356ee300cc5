// The copy of a caption that a window object or a canvas element hands out: each call
// makes a fresh heap copy that stays valid until the next call or the holder's end.
// The new copy is made before the old one is freed, so two calls in a row never return
// the same buffer.
// It is exported because it is a member of exported classes (ZControl, ZPanelControlElement).
#pragma once

#include <cstring>
#include <memory>

class CaptionHolder {
public:
    // A fresh copy of `text` (the empty text for null), owned by the holder.
    char* Hand(const char* text)
    {
        const char* from = text ? text : "";
        const size_t n = std::strlen(from) + 1;
        std::unique_ptr<char[]> fresh(new char[n]);
        std::memcpy(fresh.get(), from, n);
        copy_ = std::move(fresh);
        return copy_.get();
    }

private:
    std::unique_ptr<char[]> copy_;
};
