// Moving the current code through the working code list, window-free: first, previous,
// next and last, over every code or over the favourites only. Each returns the element to
// select, or null when there is nothing to do.
#pragma once

class CodeElm;
class CodeList;

CodeElm* MoveFirst(CodeList* list, CodeElm* current, bool favourites);
CodeElm* MovePrev(CodeList* list, CodeElm* current, bool favourites);
CodeElm* MoveNext(CodeList* list, CodeElm* current, bool favourites);
// The last code is chosen even when it is the current one (it reloads), unlike the first.
CodeElm* MoveLast(CodeList* list, CodeElm* current, bool favourites);
// The first favourite of the list; null without one.
CodeElm* FirstFavourite(CodeList* list);
