// The price intake's folders in the profile the program has open, which the data pages
// and the intake's workers share.
#pragma once

#include <string>

#include "KabukaBackup.h"

class ChartApliElement;

// <root>\tmp\createcsv.
std::string IntakeFolder(ChartApliElement* apli);
// The folders of the price database the program has open (its kabukadb folder, the data
// folder above it and that folder's buckup): what the backup, the restore and the restore
// page work on.
KabukaFolders ChartKabukaFolders(ChartApliElement* apli);
