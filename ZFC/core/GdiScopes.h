// The library's name for the GDI scopes, which the programs share through the exported
// header.
#pragma once

#include "ZGdiScopes.h"
