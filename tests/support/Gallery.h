// Pictures of controls, elements and screens for people to look at: a test that shows
// one saves it as build/gallery/<name>.png (the folder beside bin, where the test
// programs run). Names are plain ASCII, usually the class and what state it shows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The gallery folder (Windows path), made when missing.
std::string GalleryFolder();
// The whole window as it is on screen, frame and child windows included, after it has
// painted what was pending; a top-level window with the shown pop-ups it owns over it, as
// the overload below puts them.
bool SaveGallery(const std::string& name, HWND hwnd);
// `area` of a DC: a memory DC, a canvas, a window's DC.
bool SaveGallery(const std::string& name, HDC dc, const RECT& area);
// Several windows as they stand on the screen, in one picture of the rectangle that holds
// them all (white where none is): a control and the pop-ups it opened. Given back to front,
// each top-level one with the shown pop-ups it owns over it as above;
// a layered window is put over those before it as a compositor shows it (its key colour
// lets them show, its alpha blends), which Xvfb does not do on the screen.
bool SaveGallery(const std::string& name, const std::vector<HWND>& windows);
