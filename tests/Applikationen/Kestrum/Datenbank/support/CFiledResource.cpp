// The resources of the import tests.
#include "Applikationen/Kestrum/Datenbank/support/CFiledResource.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"

// Lets a test steer how an imported resource settles a conflict and what happens after the insert.
// Both callbacks are static, so they act on every resource in the process and stay set until
// someone assigns them anew. While one is empty, its hook does nothing. vDecideByContent has the
// signature of s_fnDecide and can be assigned to it as it stands.
std::function<void(CFiledResource&, CDB&)> CFiledResource::s_fnDecide;
std::function<void(CQKArchive&)> CFiledResource::s_fnAfterInsert;

std::unique_ptr<CFileCollection> CFiledResource::pcFCGetFileCollection()
{
    CApplikationInterface* pclInterface = pcGetApplicationInterfaceOfRecord();
    auto pclFiles = std::make_unique<CFileCollection>(pclInterface ? pclInterface->m_pclPathHandler : nullptr);
    pclFiles->vSetSource(BD_Resources, GetFieldValue(QStringLiteral("Source")).cStrGetText(), false);
    return pclFiles;
}

void CFiledResource::vDecideAbout(CDB* pclExisting)
{
    if (s_fnDecide)
        s_fnDecide(*this, *pclExisting);
}

void CFiledResource::vModifyImportedRecordsAfterInsert(CQKArchive& clArchive)
{
    if (s_fnAfterInsert)
        s_fnAfterInsert(clArchive);
}

void CFiledResource::vDecideByContent(CFiledResource& clImported, CDB& clExisting)
{
    std::unique_ptr<CFileCollection> pclExisting = clExisting.pcFCGetFileCollection();
    const long lImported = clImported.GetID();
    // The first id passed on gives way to the second. With imported id 12 and existing id 5, equal
    // files record 12 -> 5, different files 5 -> 12.
    if (clImported.pcGetImportedFiles(lImported)->fIsEqual(*pclExisting))
        clImported.pcGetImportIdMap()->vAddReplacement(
            lImported, clExisting.GetID(),
            QStringLiteral("Die importierte %1wird durch die %2ersetzt.\r\n\r\n").arg(clImported.toString(), clExisting.toString()));
    else
        clImported.pcGetImportIdMap()->vAddReplacement(
            clExisting.GetID(), lImported,
            QStringLiteral("Die importierte %1ersetzt die %2.\r\n\r\n").arg(clImported.toString(), clExisting.toString()));
}
