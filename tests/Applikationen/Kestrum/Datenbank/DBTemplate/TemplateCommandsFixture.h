// The template folder fixture with the dialogs of template commands answered
// as the test says, a registry for the remembered export folder, and the
// menu of a record written as its texts ("~" before a greyed item, "-" for a
// separator).
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CScriptedInteraction.h"

#include "TemplateFolderFixture.h"

#include <QHash>

class CTemplateCommandDialogs : public CScriptedInteraction {
public:
    bool fChooseFile(CFileChoice& clChoice, QObject*) override
    {
        m_clStrAryFileChoices << QStringLiteral("%1|%2|%3|%4|%5")
                                     .arg(clChoice.clStrTitle, clChoice.clStrFilter, clChoice.clStrDefaultExtension,
                                          clChoice.clStrFileName, clChoice.clStrFolder);
        clChoice.clStrChosen = m_clStrChosenFile;
        return !m_clStrChosenFile.isEmpty();
    }
    long lNewTemplate(long lGroupId, QObject*, CDaoDatabase*, CApplikationInterface*) override
    {
        m_alNewTemplateGroups.append(lGroupId);
        return m_lNewTemplateId;
    }
    bool fEditTemplateName(QString& clStrName, QString& clStrDescription, long& lGroupId, QObject*, CDaoDatabase*,
                           CApplikationInterface*) override
    {
        m_clStrAryShown << QStringLiteral("%1|%2|%3").arg(clStrName, clStrDescription, QString::number(lGroupId));
        if (m_clStrName.isEmpty())
            return false;
        clStrName = m_clStrName;
        clStrDescription = m_clStrDescription;
        lGroupId = m_lGroupId;
        return true;
    }
    bool fEditPageProperties(CPageProperties& clProperties, QObject*) override
    {
        m_aclPageProperties.append(clProperties);
        if (!m_fnPageProperties)
            return false;
        m_fnPageProperties(clProperties);
        return true;
    }

    bool fEditActionLabel(CActionLabelFields& clFields, CDB&) override
    {
        m_clStrAryShown << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                               .arg(clFields.clStrCaption, clFields.clStrName, clFields.clStrBinding, clFields.clStrDefaultAction,
                                    clFields.clStrWidth, clFields.clStrHeight, clFields.clStrColor, clFields.clStrBackground);
        if (!m_fnActionLabel)
            return false;
        m_fnActionLabel(clFields);
        return true;
    }

    QStringList m_clStrAryFileChoices;
    QString m_clStrChosenFile;
    QList<long> m_alNewTemplateGroups;
    long m_lNewTemplateId = 0;
    QStringList m_clStrAryShown;
    QString m_clStrName;
    QString m_clStrDescription;
    long m_lGroupId = 0;
    QList<CPageProperties> m_aclPageProperties;
    std::function<void(CPageProperties&)> m_fnPageProperties;
    std::function<void(CActionLabelFields&)> m_fnActionLabel;
};

class CSettingsRegistry : public CKestrumRegistryAccess {
public:
    void vSetString(int iId, const QString& clStrText) override { m_clValues[iId] = clStrText; }
    QString cStrGetString(int iId) override { return m_clValues.value(iId); }
    QHash<int, QString> m_clValues;
};

class TemplateCommandsFixture : public TemplateFolderFixture {
protected:
    void SetUp() override
    {
        TemplateFolderFixture::SetUp();
        m_clInterface.m_pclRegistry = &m_clRegistry;
    }
    void TearDown() override
    {
        m_clInterface.m_pclRegistry = nullptr;
        TemplateFolderFixture::TearDown();
    }
    template <class T>
    std::unique_ptr<T> pclOpened(const QString& clStrSql)
    {
        auto pcl = std::make_unique<T>(&m_clDatabase);
        pcl->vInit(&m_clDatabase, &m_clInterface);
        pcl->vOpen(clStrSql);
        return pcl;
    }
    static QStringList clItems(const CMenu& clMenu)
    {
        QStringList clStrAry;
        for (int i = 0; i < clMenu.GetMenuItemCount(); ++i) {
            const CMenu::CItem* pcl = clMenu.pclGetItem(i);
            clStrAry << (pcl->fSeparator ? QStringLiteral("-") : (pcl->fEnabled ? QString() : QStringLiteral("~")) + pcl->clStrText);
        }
        return clStrAry;
    }
    long lTemplate(const char* pszName, const char* pszSource, long lGroup, const QByteArray& baText = "<html><body></body></html>")
    {
        writeFile(QStringLiteral("Vorlagen/") + QString::fromUtf8(pszSource), baText);
        return lAdd(DBD_Template, {{"Name", pszName}, {"Source", pszSource}, {"TemplateGroupId", qlonglong(lGroup)}});
    }

    CTemplateCommandDialogs m_clDialogs;
    CSettingsRegistry m_clRegistry;
};
