// The notices a property page sends its parent and its listener: the back (close) and
// save buttons' WM_COMMAND ids, and the id that says the page has been laid out. Both
// kinds of property page, the older panel pages and the canvas pages, send them.
#pragma once

constexpr int ZPROPERTY_BACK = 302;
constexpr int ZPROPERTY_SAVE = 337;
constexpr int ZPROPERTY_INITIALISED = 339;
