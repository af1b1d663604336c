// A project database with a template folder below the temporary folder,
// known to the application's path handler, and the template record class
// serving its table.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "BasicTools/CKestrumPathHandler.h"

#include "../support/ProjectFixture.h"

#include <QDir>

class TemplateFolderFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        QDir().mkpath(path(QStringLiteral("Vorlagen")));
        m_clPaths.vSetTemplateDirectory(path(QStringLiteral("Vorlagen")));
        m_clInterface.m_pclPathHandler = &m_clPaths;
    }

    CDBRecordClassRegistration<CDBTemplate> m_clTemplates{DBD_Template};
    CDBRecordClassRegistration<CDBTemplateGroup> m_clGroups{DBD_TemplateGroup};
    CKestrumPathHandler m_clPaths;
};
