/*
 * Builds a little-endian TIFF in memory as a string. TiffPicture first works out where each block
 * will lie, then appends header, directory, bit depths, comment and pixels in that order through
 * Put16, Put32 and Entry. The offsets hold only while the order and sizes of the appended blocks
 * match that arithmetic.
 */
#include "PictureFiles.h"

#include <cstdint>

namespace {
void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Appends one 12-byte directory entry. A 16-bit value may be written as 32 bits because the low
// bytes come first.
void Entry(std::string& s, uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
    Put16(s, tag);
    Put16(s, type);
    Put32(s, count);
    Put32(s, value);
}
}  // namespace

std::string Utf16Comment(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        Put16(out, static_cast<uint16_t>(c));
    Put16(out, 0);
    return out;
}

std::string TiffPicture(int w, int h, unsigned char r, unsigned char g, unsigned char b,
                        const std::string& comment)
{
    // The explicit length keeps the NUL, which would otherwise end the string after three bytes.
    std::string s("II*\0", 4);
    Put32(s, 8);
    const uint16_t entries = comment.empty() ? 9 : 10;
    // Header 8, entry count 2, the entries, next-directory offset 4: nine entries give 122, and
    // without a comment the pixels start at 128.
    const uint32_t bitsAt = 8 + 2 + entries * 12 + 4;
    const uint32_t commentAt = bitsAt + 6;
    const uint32_t pixelsAt =
        commentAt + static_cast<uint32_t>(comment.size() + (comment.size() & 1));
    Put16(s, entries);
    Entry(s, 256, 3, 1, w);          // width
    Entry(s, 257, 3, 1, h);          // height
    Entry(s, 258, 3, 3, bitsAt);     // 8 bits per sample
    Entry(s, 259, 3, 1, 1);          // no compression
    Entry(s, 262, 3, 1, 2);          // RGB
    Entry(s, 273, 4, 1, pixelsAt);   // strip offset
    Entry(s, 277, 3, 1, 3);          // samples per pixel
    Entry(s, 278, 3, 1, h);          // rows per strip
    Entry(s, 279, 4, 1, w * h * 3);  // strip bytes
    // TIFF wants tags in ascending order, so this one comes last.
    if (!comment.empty()) Entry(s, 37510, 7, static_cast<uint32_t>(comment.size()), commentAt);
    Put32(s, 0);
    for (int i = 0; i < 3; ++i)
        Put16(s, 8);
    s += comment;
    // Matches the padding in pixelsAt: a 5-byte comment takes 6 bytes.
    if (comment.size() & 1) s += '\0';
    for (int i = 0; i < w * h; ++i) {
        s += static_cast<char>(r);
        s += static_cast<char>(g);
        s += static_cast<char>(b);
    }
    return s;
}
