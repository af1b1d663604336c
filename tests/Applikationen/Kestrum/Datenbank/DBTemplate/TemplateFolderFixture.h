// A project database with a template and a resource folder below the temporary folder,
// known to the application's path handler, and the record classes of
// templates, their groups and the document labels serving their tables.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "BasicTools/CKestrumPathHandler.h"

#include "../support/ProjectFixture.h"

#include <QDir>

class TemplateFolderFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // An installation of its own, so that its settings file is no other test's.
        m_clPaths.vSetModulePath(path(QStringLiteral("Container/Pellmoor")));
        QDir().mkpath(path(QStringLiteral("Vorlagen")));
        QDir().mkpath(path(QStringLiteral("Ressourcen")));
        m_clPaths.vSetTemplateDirectory(path(QStringLiteral("Vorlagen")));
        m_clPaths.vSetResourceDirectory(path(QStringLiteral("Ressourcen")));
        m_clInterface.m_pclPathHandler = &m_clPaths;
    }

    CDBRecordClassRegistration<CDBTemplate> m_clTemplates{DBD_Template};
    CDBRecordClassRegistration<CDBTemplateGroup> m_clGroups{DBD_TemplateGroup};
    CDBRecordClassRegistration<CDBVariable> m_clLabels{DBD_Variable};
    CKestrumPathHandler m_clPaths;
};
