#include "IntakeFolders.h"

#include "ChartApliElement.h"
#include "ChartFiles.h"

KabukaFolders ChartKabukaFolders(ChartApliElement* apli)
{
    // The folders of the database the program has open: the data folder setting may name
    // another root, but kabuka.db stays where the start opened it.
    const std::string kabuka = apli->GetKabukaFolderPath();
    const size_t cut = kabuka.find_last_of('\\');
    return KabukaFoldersOf(cut == std::string::npos ? std::string() : kabuka.substr(0, cut));
}

std::string IntakeFolder(ChartApliElement* apli) { return std::string(apli->GetTempFolder()) + "\\" + kIntakeTempFolder; }
