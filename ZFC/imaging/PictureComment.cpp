/*
 * Reads the comment stored in a picture and turns it into text for the ANSI code page. ReadComment
 * fetches the raw property through GDI+ and hands its bytes to CommentFromProperty, which does the
 * decoding without GDI+. WidePath prepares a narrow path for ReadComment. A failure at any stage
 * gives an empty string.
 */
#include "imaging/PictureComment.h"

#include <memory>
#include <vector>

#include "ZSjisText.h"
#include "ZTextUtil.h"
#include "imaging/GdiPlus.h"

namespace picture {

std::string CommentFromProperty(const unsigned char* value, size_t bytes, size_t maxBytes)
{
    std::wstring text;
    // The bytes are joined low byte first, so 0x42 0x30 is U+3042. An odd last byte is ignored.
    for (size_t i = 0; i + 1 < bytes; i += 2) {
        const wchar_t c = static_cast<wchar_t>(value[i] | (value[i + 1] << 8));
        if (c == 0) break;
        text += c;
    }
    if (text.empty()) return {};
    // Through the ANSI code page and back, as the comment's writer does: what the code
    // page cannot hold does not survive, the escapes (plain ASCII) always do.
    std::string ansi(text.size() * 2 + 1, '\0');
    const int na = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi.data(),
                                       static_cast<int>(ansi.size()), nullptr, nullptr);
    if (na <= 0) return {};
    std::wstring round(static_cast<size_t>(na), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, round.data(), na);
    // The first UrlDecode call only measures; the extra element leaves room for the terminator
    // that the conversion below stops at.
    std::vector<wchar_t> decoded(static_cast<size_t>(UrlDecode(round.c_str(), nullptr)) + 1, L'\0');
    UrlDecode(round.c_str(), decoded.data());
    const int nb =
        WideCharToMultiByte(CP_THREAD_ACP, 0, decoded.data(), -1, nullptr, 0, nullptr, nullptr);
    if (nb <= 0) return {};
    std::string out(static_cast<size_t>(nb), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, decoded.data(), -1, out.data(), nb, nullptr, nullptr);
    sjis::Cut(out.data(), maxBytes);
    // nb counted the terminating NUL, and Cut may have shortened the text inside the buffer, so
    // the string is resized to what is left.
    out.resize(strlen(out.c_str()));
    return out;
}

std::string ReadComment(const wchar_t* path, size_t maxBytes)
{
    Gdiplus::Bitmap picture(path);
    if (picture.GetLastStatus() != Gdiplus::Ok) return {};
    const UINT size = picture.GetPropertyItemSize(37510);
    if (size == 0) return {};
    std::vector<unsigned char> block(size);
    // GDI+ writes the item and its value into one block, with item->value pointing inside it; the
    // block must outlive the conversion.
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(block.data());
    if (picture.GetPropertyItem(37510, size, item) != Gdiplus::Ok) return {};
    return CommentFromProperty(static_cast<const unsigned char*>(item->value), item->length,
                               maxBytes);
}

std::wstring WidePath(const char* path)
{
    wchar_t wide[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, path ? path : "", -1, wide, MAX_PATH);
    // A path too long for the buffer makes the conversion fail and may leave no terminator, so one
    // is forced.
    wide[MAX_PATH - 1] = L'\0';
    return wide;
}

}  // namespace picture
