// Choosing and opening an ODBC data source.
#include "UiTools/CODBCSourceDialog.h"

#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/TintkitMarks.h"
#include "Exception/CPellmoorException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <sql.h>
#include <sqlext.h>

// The list is filled once, here; sources configured while the dialog is open do not appear in it.
CODBCSourceDialog::CODBCSourceDialog(QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("CODBCSourceDialog"));
    // The data source choice is the driver manager's and keeps the platform's look.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setWindowTitle(QStringLiteral("Datenquelle auswählen"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(new QLabel(QStringLiteral("Computerdatenquellen:"), this));
    m_pclList = new QListWidget(this);
    m_pclList->setObjectName(QStringLiteral("DataSources"));
    for (const SDataSource& clSource : clGetDataSources()) {
        // The visible text may carry the driver, as in "Kunden (PostgreSQL)", so the bare name
        // goes into the user role, from which the choice is read back.
        auto* pclItem = new QListWidgetItem(clSource.clStrDriver.isEmpty()
                                                ? clSource.clStrName
                                                : QStringLiteral("%1 (%2)").arg(clSource.clStrName, clSource.clStrDriver),
                                            m_pclList);
        pclItem->setData(Qt::UserRole, clSource.clStrName);
    }
    // Preselecting the first row gives OK a source from the start. With no sources there is no
    // current row, and OK is disabled below.
    if (m_pclList->count() > 0)
        m_pclList->setCurrentRow(0);
    pclLayout->addWidget(m_pclList);
    auto* pclButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pclButtons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    pclButtons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    pclButtons->button(QDialogButtonBox::Ok)->setEnabled(m_pclList->count() > 0);
    pclButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    pclButtons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(pclButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pclButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pclList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    pclLayout->addWidget(pclButtons);
}

// Asks the driver manager through an environment handle of its own, which is freed after the loop.
// If the handle cannot be allocated the result is empty, just as when no source is configured.
QList<CODBCSourceDialog::SDataSource> CODBCSourceDialog::clGetDataSources()
{
    QList<SDataSource> clSources;
    SQLHENV hEnvironment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnvironment)))
        return clSources;
    // The ODBC version must be declared before the environment is used for anything else; without
    // it the driver manager rejects the calls that follow.
    SQLSetEnvAttr(hEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR acName[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR acDriver[512];
    SQLSMALLINT nNameLength = 0;
    SQLSMALLINT nDriverLength = 0;
    SQLUSMALLINT nDirection = SQL_FETCH_FIRST;
    // The first call starts the enumeration and later ones continue it. The end of the data and an
    // error both end the loop, keeping what was read so far. A description cut to the buffer still
    // counts as success and gives an entry.
    while (SQL_SUCCEEDED(SQLDataSources(hEnvironment, nDirection, acName, sizeof acName, &nNameLength, acDriver,
                                        sizeof acDriver, &nDriverLength))) {
        clSources.append({QString::fromUtf8(reinterpret_cast<const char*>(acName)),
                          QString::fromUtf8(reinterpret_cast<const char*>(acDriver))});
        nDirection = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, hEnvironment);
    return clSources;
}

// "Kunden" gives "ODBC;DSN=Kunden;" and "A;B" gives "ODBC;DSN={A;B};". Blanks at either end also
// call for braces, which is what the trimmed() comparison finds.
QString CODBCSourceDialog::cStrGetConnect(const QString& clStrDataSource)
{
    // The drivers read a plain name as it stands (the PostgreSQL driver takes
    // "{Name}" for a name with braces and finds no such source), so only a
    // name that could end the value or open another attribute gets braces.
    const bool fNeedsBraces = clStrDataSource.trimmed() != clStrDataSource
                              || std::any_of(clStrDataSource.begin(), clStrDataSource.end(),
                                             [](QChar c) { return c == u';' || c == u'{' || c == u'}' || c == u'='; });
    if (!fNeedsBraces)
        return QStringLiteral("ODBC;DSN=%1;").arg(clStrDataSource);
    QString clStrQuoted = clStrDataSource;
    // A closing brace inside the value is doubled so that it does not end the value early: "a}b"
    // becomes "{a}}b}".
    clStrQuoted.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QStringLiteral("ODBC;DSN={%1};").arg(clStrQuoted);
}

// Empty when no row is current; pclOpenDataSource treats that like a cancelled dialog.
QString CODBCSourceDialog::cStrGetChosenSource() const
{
    const QListWidgetItem* pclItem = m_pclList->currentItem();
    return pclItem ? pclItem->data(Qt::UserRole).toString() : QString();
}

std::unique_ptr<CDaoDatabase> CODBCSourceDialog::pclOpenDataSource(QWidget* pclParent, bool fExclusive, bool fReadOnly)
{
    // Created before the dialog runs, so cancelling and a reported failure both return an object.
    // Callers have to ask whether it is open, not whether it is null.
    auto pclDatabase = std::make_unique<CDaoDatabase>(nullptr);
    CODBCSourceDialog clDialog(pclParent);
    if (clDialog.exec() != QDialog::Accepted || clDialog.cStrGetChosenSource().isEmpty())
        return pclDatabase;
    try {
        pclDatabase->Open(QString(), fExclusive, fReadOnly, cStrGetConnect(clDialog.cStrGetChosenSource()));
    } catch (const CException& clError) {
        CInteraction::instance().iReportException(clError, MB_OK, CInteraction::ReportTitle::Pellmoor);
    }
    return pclDatabase;
}
