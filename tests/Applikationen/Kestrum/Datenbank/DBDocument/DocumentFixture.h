// A fresh project database with the record classes of documents,
// presentations, publication targets, templates, actions and labels in place
// of the stand-ins, a presentation with its publication target, and helpers
// that add documents and read them back.
#pragma once

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CKestrumPathHandler.h"

#include "../DBCoding/ActionFixture.h"
#include "../DBTemplate/NeighbourTable.h"

class DocumentFixture : public ActionFixture {
protected:
    void SetUp() override
    {
        ActionFixture::SetUp();
        // The project's own default target in place of the shipped one.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM PUBLICATION"));
        m_lPublication = lInsert(DBD_Publication, {{"Name", "Provider"}, {"DefaultDocument", "index.htm"}, {"Protocol", 0}});
        m_lPresentation = lInsert(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}, {"PublicationId", m_lPublication}});
        m_lTemplate = lInsert(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
        // The links of data views to documents come with the data views' step.
        CNeighbourTable clViewLinks(&m_clDatabase, "SDOCUMENT", {{"SourceTableId", dbLong, 4}, {"DocumentId", dbLong, 4}});
        ASSERT_TRUE(clViewLinks.fCheckAndOrCreateTable());
        // Renamed pages register with the build-on-demand service of this
        // project, which keeps its status in the test's own folders.
        m_clPaths.vSetModulePath(path(QStringLiteral("Projekt/Container/Pellmoor")));
        m_clInterface.m_pclPathHandler = &m_clPaths;
        CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
    }
    void TearDown() override
    {
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
        m_clInterface.m_pclPathHandler = nullptr;
        ActionFixture::TearDown();
    }
    long lDocument(const char* pszName, const char* pszSource, bool fStart = false)
    {
        return lInsert(DBD_Document, {{"Name", pszName}, {"Source", pszSource}, {"PresentationId", m_lPresentation},
                                      {"TemplateId", m_lTemplate}, {"Extension", "htm"}, {"IsStartdocument", fStart ? 1 : 0}});
    }
    std::unique_ptr<CDBDocument> pclDocument(long lId)
    {
        return pclOpened<CDBDocument>(QStringLiteral("SELECT * FROM DOCUMENT WHERE ID = %1").arg(lId));
    }
    QString clStrSource(long lId) { return pclDocument(lId)->m_clStrSource; }

    CDBRecordClassRegistration<CDBDocument> m_clDocumentClass{DBD_Document};
    CDBRecordClassRegistration<CDBPresentation> m_clPresentationClass{DBD_Presentation};
    CDBRecordClassRegistration<CDBPublication> m_clPublicationClass{DBD_Publication};
    CDBRecordClassRegistration<CDBTemplate> m_clTemplateClass{DBD_Template};
    CKestrumPathHandler m_clPaths;
    long m_lPublication = 0;
    long m_lPresentation = 0;
    long m_lTemplate = 0;
};
