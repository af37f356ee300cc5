// The store program's start-up sync with the data server: the folder /marketday
// mirrored into <root>\marketday, /others/bunkatsudata.csv and, with codeauto_ch 1,
// /others/code_info.csv fetched into <root>\others. It runs silently (nothing shown,
// nothing logged of its own) and closes its connection when done.
#pragma once

class StoreApliElement;

void SyncServerData(StoreApliElement* app);
