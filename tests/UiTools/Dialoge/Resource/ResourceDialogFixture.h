// What the resource dialogs' tests share: a fresh project database in a
// temporary folder, the window interaction installed with its message boxes
// answered from a list (and recorded), and a way to act in the next modal
// window once it shows.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CWindowInteraction.h"

#include "support/TempDirFixture.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// Real windows, but a message box answers from the list (IDCANCEL once it
// is empty) and a reported error is recorded with its first message.
class CAnsweringWindowInteraction : public CWindowInteraction {
public:
    int iMessageBox(const QString& clStrText, unsigned, const QString&) override
    {
        m_clStrAryAsked << clStrText;
        return m_aiAnswers.isEmpty() ? IDCANCEL : m_aiAnswers.takeFirst();
    }
    int iReportException(const CException& clException, unsigned, ReportTitle) override
    {
        m_clStrAryReported << clException.cStrGetErrorMessage();
        return IDOK;
    }
    QStringList m_clStrAryAsked;
    QList<int> m_aiAnswers;
    QStringList m_clStrAryReported;
};

// Runs the steps on the modal window that shows next, and closes it if they leave it open.
inline void vInNextModalWindow(std::function<void(QWidget&)> fnSteps)
{
    QTimer::singleShot(0, [fnSteps] {
        QWidget* pclWindow = QApplication::activeModalWidget();
        ASSERT_TRUE(pclWindow);
        fnSteps(*pclWindow);
        if (auto* pclDialog = qobject_cast<QDialog*>(pclWindow); pclDialog && pclDialog->isVisible())
            pclDialog->reject();
    });
}

class ResourceDialogFixture : public TempDirFixture {
protected:
    void SetUp() override
    {
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_pclPrevious = CInteraction::pclInstall(&m_clWindows);
    }
    void TearDown() override
    {
        CInteraction::pclInstall(m_pclPrevious);
        m_clDatabase.Close();
    }
    long lScalar(const QString& clStrSql)
    {
        CDaoRecordset clRows(&m_clDatabase);
        clRows.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
        const long lValue = clRows.IsEOF() ? 0 : static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
        clRows.Close();
        return lValue;
    }
    QString cStrText(const QString& clStrSql)
    {
        CDaoRecordset clRows(&m_clDatabase);
        clRows.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
        const QString clStrValue = clRows.IsEOF() || clRows.GetFieldValue(0).IsNull() ? QString() : clRows.GetFieldValue(0).cStrGetText();
        clRows.Close();
        return clStrValue;
    }
    long lAddGroup(const QString& clStrName)
    {
        m_clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCEGROUP (Name) VALUES ('%1')").arg(clStrName));
        return lScalar(QStringLiteral("SELECT MAX(ID) FROM RESOURCEGROUP"));
    }
    long lAddResource(const QString& clStrName, const QString& clStrSource, long lType = 1, long lGroupId = 0)
    {
        m_clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Source, Type, ResourceGroupId) VALUES ('%1', '%2', %3, %4)")
                                 .arg(clStrName, clStrSource, QString::number(lType), QString::number(lGroupId)));
        return lScalar(QStringLiteral("SELECT MAX(ID) FROM RESOURCE"));
    }

    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAnsweringWindowInteraction m_clWindows;
    CInteraction* m_pclPrevious = nullptr;
};
