// Inside the library only: which dropped files a drop field accepts. A field names the
// kinds it takes by their endings (".jpg", ".png" ...); a path is accepted when its file
// name ends with one of them, whatever the letter case (PHOTO.JPG and photo.Jpg are JPEG
// files; photo.jpg.txt and C:\a.jpg\b.txt are not). An empty list accepts everything.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace dropfilter {

// The path's name ends with one of the endings (ASCII, compared without case). The path
// is walked by Shift-JIS character, so a trail byte never starts a match.
bool Accepts(const char* path, std::initializer_list<const char*> endings);
// The same for a list of endings an owner fills at run time.
bool Accepts(const char* path, const std::vector<std::string>& endings);

}  // namespace dropfilter
