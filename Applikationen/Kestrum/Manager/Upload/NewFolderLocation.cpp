/*
 * Checks a new location's name against the existing ones and writes the row of a folder location.
 * The two functions do not call each other: a caller has to run the name check first, because
 * adding the row checks nothing.
 */
#include "Applikationen/Kestrum/Manager/Upload/NewFolderLocation.h"

#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

bool fRefuseTakenLocationName(const std::function<bool(const QString&)>& fnNameTaken, const QString& clStrName, const QString& clStrCaption)
{
    if (!fnNameTaken(clStrName))
        return false;
    CInteraction::instance().iMessageBox(
        QStringLiteral("Der von Ihnen gewählte Name ist als Publikationsort-Name schon vergeben. Bitte wählen Sie einen anderen Namen."),
        MB_OK | MB_ICONHAND, clStrCaption);
    return true;
}

void vAddFolderLocation(CDBPublication& clLocations, const QString& clStrName, const QString& clStrFolder, bool fDeleteUnknownFiles)
{
    // Every field below is set explicitly, with the server fields emptied, so that a folder row
    // carries no FTP data.
    clLocations.AddNew();
    clLocations.m_clStrName = clStrName;
    clLocations.m_lProtocol = CDBPublication::Protocol_Folder;
    clLocations.m_clStrServerLocalPath = clStrFolder;
    clLocations.m_clStrDefaultDocument = QStringLiteral("default.htm");
    clLocations.m_clStrServerAddress.clear();
    clLocations.m_clStrUserName.clear();
    clLocations.vSetUserPassword(QString());
    clLocations.m_clStrHttpBaseUrl.clear();
    clLocations.m_lServerPort = 0;
    clLocations.m_lCapacity = 0;
    clLocations.m_fLimitCapacity = false;
    clLocations.m_fFTPPassiveMode = false;
    clLocations.m_fDeleteUnknownFiles = fDeleteUnknownFiles;
    clLocations.Update();
    // In DAO, Update after AddNew returns to the record that was current before, so the bookmark
    // is needed to reach the new row.
    clLocations.SetBookmark(clLocations.GetLastModifiedBookmark());
}
