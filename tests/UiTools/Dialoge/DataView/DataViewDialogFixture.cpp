/*
 * Gives the data-view dialog tests a project database in a temporary folder and the means to work
 * modal dialogs. SetUp connects the in-memory settings and opens the database; rows then go in
 * through lAddRow and are checked with cStrColumn and lCount. A test queues its steps with
 * vInNextDialog before it makes the blocking call, and the steps use vClick and vRetype on child
 * widgets found by object name.
 */
#include "DataViewDialogFixture.h"

#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include "support/TypeText.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

int CDataViewDialogInterface::iRequest(CVarDatumArray* pclRequest)
{
    // Only a request whose first element is 3 gets a path; others stay untouched, and the answer
    // is 0 either way.
    if (pclRequest->GetSize() >= 2 && pclRequest->GetAt(0)->iGetInt() == 3)
        pclRequest->GetAt(1)->AssignString(QStringLiteral("User.mdb"));
    return 0;
}

void DataViewDialogFixture::SetUp()
{
    TempDirFixture::SetUp();
    m_clInterface.m_pclRegistry = &m_clSettings;
    CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
}

void DataViewDialogFixture::TearDown()
{
    // Closed before the base class clears up the folder that holds the database file.
    m_clDatabase.Close();
    TempDirFixture::TearDown();
}

long DataViewDialogFixture::lAddRow(En_DbDataType eTable, std::initializer_list<std::pair<const char*, COleVariant>> aclValues)
{
    return lAddRecord(m_clDatabase, eTable, aclValues);
}

QString DataViewDialogFixture::cStrColumn(const QString& clStrTable, long lId, const QString& clStrColumn)
{
    CDaoRecordset clRow(&m_clDatabase);
    clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3").arg(clStrColumn, clStrTable, QString::number(lId)), dbReadOnly);
    // A missing row gives an empty text, the same as an empty column.
    const QString clStrValue = clRow.IsEOF() ? QString() : clRow.GetFieldValue(0).cStrGetText();
    clRow.Close();
    return clStrValue;
}

long DataViewDialogFixture::lCount(const QString& clStrSql)
{
    CDaoRecordset clRows(&m_clDatabase);
    clRows.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    long lRows = 0;
    for (; !clRows.IsEOF(); clRows.MoveNext())
        ++lRows;
    clRows.Close();
    return lRows;
}

void DataViewDialogFixture::vInNextDialog(std::function<void(QDialog&)> fnSteps)
{
    // The steps are copied into the timer, because it fires after this function has returned.
    QTimer::singleShot(0, [fnSteps] {
        auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pclDialog);
        fnSteps(*pclDialog);
        if (pclDialog->isVisible())
            QTest::keyClick(pclDialog, Qt::Key_Escape);
    });
}

void DataViewDialogFixture::vClick(QWidget& clDialog, const char* pszId)
{
    auto* pclButton = clDialog.findChild<QPushButton*>(QLatin1String(pszId));
    ASSERT_TRUE(pclButton) << pszId;
    // A disabled button fails the test instead of swallowing the click silently.
    ASSERT_TRUE(pclButton->isEnabled()) << pszId;
    QTest::mouseClick(pclButton, Qt::LeftButton);
}

void DataViewDialogFixture::vRetype(QWidget& clDialog, const char* pszId, const QString& clStrText)
{
    auto* pclEdit = clDialog.findChild<QLineEdit*>(QLatin1String(pszId));
    ASSERT_TRUE(pclEdit) << pszId;
    pclEdit->setFocus();
    pclEdit->selectAll();
    QTest::keyClick(pclEdit, Qt::Key_Delete);
    vTypeText(pclEdit, clStrText);
}
