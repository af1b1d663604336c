// Choosing an ODBC data source: the sources unixODBC knows from the user's
// configuration, opened through the real SQLite driver.
#include "UiTools/CODBCSourceDialog.h"
#include "support/TempDirFixture.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CODBCSourceDialogTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_baPreviousIni = qgetenv("ODBCINI");
        m_baPreviousSysIni = qgetenv("ODBCSYSINI");
        CDaoDatabase clCreate(nullptr);
        clCreate.Create(path(QStringLiteral("kunden.db")));
        clCreate.Close();
        const QByteArray baIni = "[Kunden]\nDescription=Kundendaten\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDatabase="
                                 + path(QStringLiteral("kunden.db")).toUtf8()
                                 + "\n\n[Kaputt]\nDriver=" + path(QStringLiteral("fehlt.so")).toUtf8() + "\n";
        qputenv("ODBCINI", writeFile(QStringLiteral("odbc.ini"), baIni).toUtf8());
        qputenv("ODBCSYSINI", path().toUtf8());
        writeFile(QStringLiteral("odbcinst.ini"), "");
    }
    void TearDown() override
    {
        qputenv("ODBCINI", m_baPreviousIni);
        qputenv("ODBCSYSINI", m_baPreviousSysIni);
    }

    // Chooses the source in the dialog as soon as it shows; empty: cancels.
    static void vChooseWhenShown(const QString& clStrSource)
    {
        QTimer::singleShot(0, [clStrSource] {
            auto* pclDialog = qobject_cast<CODBCSourceDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pclDialog, nullptr);
            if (clStrSource.isEmpty()) {
                pclDialog->reject();
                return;
            }
            auto* pclList = pclDialog->findChild<QListWidget*>(QStringLiteral("DataSources"));
            for (int i = 0; i < pclList->count(); ++i)
                if (pclList->item(i)->data(Qt::UserRole).toString() == clStrSource)
                    pclList->setCurrentRow(i);
            pclDialog->accept();
        });
    }

    QByteArray m_baPreviousIni;
    QByteArray m_baPreviousSysIni;
};

} // namespace

TEST_F(CODBCSourceDialogTest, TheChosenSourceOpensAndAFailureStillHandsBackTheDatabase)
{
    QStringList clStrAryNames;
    for (const CODBCSourceDialog::SDataSource& clSource : CODBCSourceDialog::clGetDataSources())
        clStrAryNames << clSource.clStrName;
    EXPECT_TRUE(clStrAryNames.contains(QStringLiteral("Kunden")));
    EXPECT_TRUE(clStrAryNames.contains(QStringLiteral("Kaputt")));

    CScriptedInteraction clInteraction;
    vChooseWhenShown(QStringLiteral("Kunden"));
    std::unique_ptr<CDaoDatabase> pclOpened = CODBCSourceDialog::pclOpenDataSource(nullptr, false, true);
    ASSERT_NE(pclOpened, nullptr);
    EXPECT_TRUE(pclOpened->IsOpen());
    EXPECT_FALSE(pclOpened->CanUpdate()) << "opened read-only";
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty()) << clInteraction.m_aclReports.value(0).clStrText.toStdString();

    vChooseWhenShown(QStringLiteral("Kaputt"));
    std::unique_ptr<CDaoDatabase> pclFailed = CODBCSourceDialog::pclOpenDataSource(nullptr, false, false);
    ASSERT_NE(pclFailed, nullptr);
    EXPECT_FALSE(pclFailed->IsOpen());
    EXPECT_EQ(clInteraction.m_aclReports.size(), 1);

    vChooseWhenShown(QString());
    std::unique_ptr<CDaoDatabase> pclCancelled = CODBCSourceDialog::pclOpenDataSource(nullptr, false, false);
    ASSERT_NE(pclCancelled, nullptr);
    EXPECT_FALSE(pclCancelled->IsOpen());
    EXPECT_EQ(clInteraction.m_aclReports.size(), 1) << "a cancelled choice is no failure";
}

TEST(CODBCSourceDialogConnectTest, TheSourceNameCannotAddAttributes)
{
    const struct {
        const char* pszName;
        const char* pszConnect;
    } aclCases[] = {
        {"Kunden", "ODBC;DSN={Kunden};"},
        {"a;UID=x", "ODBC;DSN={a;UID=x};"},
        {"b}c", "ODBC;DSN={b}}c};"},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CODBCSourceDialog::cStrGetConnect(QString::fromUtf8(clCase.pszName)), QString::fromUtf8(clCase.pszConnect));
}
