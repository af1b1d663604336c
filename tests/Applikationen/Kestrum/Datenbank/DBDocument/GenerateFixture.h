// A project for page generation: the document fixture's presentation and
// template, with the template file written into the template folder, actions
// with labels on one document, and helpers that generate the page and read
// its bytes back from the presentation's output folder.
#pragma once

#include "DocumentFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"

#include <QDir>
#include <QFile>

class GenerateFixture : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_lDocument = lInsert(DBD_Document, {{"Name", "Startseite"}, {"Source", "start.htm"}, {"PresentationId", m_lPresentation},
                                             {"TemplateId", m_lTemplate}, {"Extension", "htm"}});
    }
    void vWriteTemplate(const QByteArray& baText, const QString& clStrFile = QStringLiteral("seite.htm"))
    {
        QDir().mkpath(m_clPaths.cStrGetTemplateDirectory());
        QFile clFile(m_clPaths.cStrGetTemplateDirectory() + u'/' + clStrFile);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write(baText);
    }
    // A label of the document bound to the action; its id.
    long lPageLabel(const char* pszName, long lAction, bool fAnchor = false)
    {
        return lInsert(DBD_Variable, {{"Name", pszName}, {"CodingId", lAction}, {"DocumentId", m_lDocument},
                                      {"CreatesNamedAnchor", fAnchor ? 1 : 0}});
    }
    bool fGenerate(CDBDocument::NAVMODE eMode = CDBDocument::NAVMODE_Page, const QString& clStrTarget = QString())
    {
        return pclDocument(m_lDocument)->fGenerateDocument(clStrTarget, eMode);
    }
    QString clStrPagePath() const { return m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop/start.htm"); }
    QByteArray baPage() const { return readFile(clStrPagePath()); }
    // The texts of the reports made so far, one after the other.
    QString clStrReports() const
    {
        QString clStr;
        for (const auto& clReport : m_clDialogs.m_aclReports)
            clStr += clReport.clStrText + QStringLiteral("\n");
        return clStr;
    }

    CDBRecordClassRegistration<CDBResource> m_clResourceClass{DBD_Resource};
    long m_lDocument = 0;
};
