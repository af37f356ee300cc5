/*
 * Copies the host, port, user, password and pin from the application's accounts into a login,
 * lists one folder and one or two single files, and runs the whole list through one session before
 * closing it.
 */
#include "StoreSync.h"

#include "Shared/DataServerSync.h"
#include "StoreApliElement.h"

void SyncServerData(StoreApliElement* app)
{
    DataServerLogin login;
    login.host = app->Accounts.host;
    login.port = app->Accounts.port;
    login.user = app->Accounts.dataUser;
    login.password = app->Accounts.dataPassword;
    login.pinSha256 = app->Accounts.pinSha256;
    std::vector<DataSyncItem> items = {
        {true, "/marketday", "", app->MarketDayFolderPath},
        {false, "/others", "bunkatsudata.csv", app->OthersFolderPath},
    };
    if (app->CodeAutoFlag == 1) items.push_back({false, "/others", "code_info.csv", app->OthersFolderPath});
    DataServerSession session(login);
    SyncServerData(session, items);
    session.Close();
}
