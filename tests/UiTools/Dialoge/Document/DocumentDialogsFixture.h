// A fresh project database in a temporary folder for the action and document
// dialogs, with the project's folders below it, a scripted user for the
// message boxes, and helpers that add rows, read columns back and run the
// next modal dialog with real events.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/MessageBoxTypes.h"

#include "support/NextModalDialog.h"
#include "support/TempDirFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// The scripted user whose group-name dialog answers with the name it was given.
class CGroupNamingUser : public CScriptedInteraction {
public:
    explicit CGroupNamingUser(const QString& clStrName) : m_clStrName(clStrName) {}
    bool fEditGroupName(int, QString& clStrName, QString& clStrDescription, QObject*, CDaoDatabase*, CApplikationInterface*) override
    {
        clStrName = m_clStrName;
        clStrDescription = QStringLiteral("Neu angelegt");
        return true;
    }
    QString m_clStrName;
};

class DocumentDialogsFixture : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_clPaths.vSetModulePath(path(QStringLiteral("Projekt/Container/Pellmoor")));
        m_clInterface.m_pclPathHandler = &m_clPaths;
        CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
    }
    void TearDown() override
    {
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
        m_clDatabase.Close();
    }

    using CValues = std::initializer_list<std::pair<const char*, COleVariant>>;
    long lAdd(En_DbDataType eTable, CValues aclValues)
    {
        return lAddRecord(m_clDatabase, eTable, aclValues);
    }
    // The rows of the query, each one's columns joined by "|".
    QStringList clStrAryRows(const QString& clStrSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        QStringList clStrAryRows;
        for (; !clSet.IsEOF(); clSet.MoveNext()) {
            QStringList clStrAryCells;
            for (int i = 0; i < clSet.GetFieldCount(); ++i) {
                const COleVariant clValue = clSet.GetFieldValue(i);
                clStrAryCells << (clValue.IsNull() ? QString() : clValue.cStrGetText());
            }
            clStrAryRows << clStrAryCells.join(u'|');
        }
        clSet.Close();
        return clStrAryRows;
    }
    long lCount(const QString& clStrTable) { return clStrAryRows(QStringLiteral("SELECT ID FROM %1").arg(clStrTable)).size(); }
    // A record set of the class standing on the row.
    template <class T>
    std::unique_ptr<T> pclOn(const char* pszTable, long lId)
    {
        auto pclSet = std::make_unique<T>(&m_clDatabase);
        pclSet->vInit(&m_clDatabase, &m_clInterface);
        pclSet->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(QString::fromUtf8(pszTable), QString::number(lId)));
        return pclSet;
    }
    QStringList clStrAryMessages() const
    {
        QStringList clStrAry;
        for (const CScriptedInteraction::Report& clReport : m_clUser.m_aclReports)
            clStrAry << clReport.clStrCaption + QStringLiteral(": ") + clReport.clStrText;
        return clStrAry;
    }

    CScriptedInteraction m_clUser;
    CApplikationInterface m_clInterface;
    CKestrumPathHandler m_clPaths;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};
