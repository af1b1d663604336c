// The state of the installation import from the first export call to the
// unloading of the library: the archive files in their order, the position
// of the next one, and the open database with the record object the import
// runs through.
#pragma once

#include "Tools/Setupaid/CSetupaidStubInterface.h"

#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QStringList>

#include <memory>

class CDBPresentation;

class CSetupaidImport {
public:
    CSetupaidImport();
    ~CSetupaidImport();

    int iGetImportFileCount(const QString& clStrFolder, const QString& clStrInstallPath, QString& clStrFirstName);
    // The name of the file after the one imported; empty after the last.
    QString cStrImportNextFile();
    bool fFreezeDB(const QString& clStrDatabaseFolder, const QString& clStrResourceFolder);

    // The library's one import.
    static CSetupaidImport& instance();

private:
    void vClose();
    // The template folder of the installation the import set, else of the
    // installation that holds the database folder; empty when none is known.
    QString cStrTemplateFolder(const QString& clStrDatabaseFolder);

    QStringList m_clStrAryFiles;
    qsizetype m_iPosition = 0;
    std::unique_ptr<CKestrumPathHandler> m_pclPathHandler;
    std::unique_ptr<CDaoWorkspace> m_pclWorkspace;
    std::unique_ptr<CDaoDatabase> m_pclDatabase;
    std::unique_ptr<CSetupaidStubInterface> m_pclInterface;
    std::unique_ptr<CDBPresentation> m_pclRecord;
};
