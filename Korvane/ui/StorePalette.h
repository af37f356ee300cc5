// The store program's colours: its light dialog and size-bar ground, the tab and menu
// colours and the seven theme colours, set on the application object at start-up.
#pragma once

class StoreApliElement;

void ApplyStorePalette(StoreApliElement* app);
