/*
 * Collects the paths of a shell drop into a list; the drop handle is not released here.
 */
#include "files/DroppedNames.h"

#include "ZNetLog.h"

namespace files {

DroppedNames NamesOf(HDROP drop, size_t room, size_t most)
{
    DroppedNames out;
    const UINT count = drop ? DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) : 0;
    // The limit counts entries looked at: with most = 2 and one name too long, one name at most
    // comes back.
    for (UINT i = 0; i < count && i < most; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        if (length == 0) continue;
        std::string name(length + 1, '\0');
        if (DragQueryFileA(drop, i, name.data(), length + 1) != length) continue;
        name.resize(length);
        // A room of 260 takes names up to 259 bytes.
        if (length + 1 > room) {
            ++out.leftOut;
            ZNetLog(
                ("ドロップされたファイルのパスが長すぎるため受け付けませんでした_" + name).c_str());
            continue;
        }
        out.names.push_back(std::move(name));
    }
    return out;
}

}  // namespace files
