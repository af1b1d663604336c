/*
 * Builds the about box in two stages. The constructor lays out empty labels and the buttons;
 * DoModal then lets OnInitDialog read the texts and starts the modal loop. The application
 * interface has to be set in between, because OnInitDialog takes the path handler from it without
 * a check.
 */
#include "Applikationen/Kestrum/Applikation/AboutDlg/CAboutDlg.h"

#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleListDlg.h"
#include "BasicTools/CFileVersionInfo.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CheckReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <sqlite3.h>

namespace {

QLabel* pclCentredLabel(QWidget* pclParent, int iId)
{
    auto* pclLabel = new QLabel(pclParent);
    pclLabel->setObjectName(QString::number(iId));
    pclLabel->setAlignment(Qt::AlignCenter);
    pclLabel->setWordWrap(true);
    return pclLabel;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("100"));
    setWindowTitle(QStringLiteral("BORVANE Telluvo!"));
    m_pclTitle = pclCentredLabel(this, 1078);
    QFont clBold(QStringLiteral("MS Sans Serif"), 12, QFont::Bold);
    m_pclTitle->setFont(clBold);
    m_pclCopyright = pclCentredLabel(this, 1084);
    m_pclDao = pclCentredLabel(this, 1074);
    auto* pclModules = new QPushButton(QStringLiteral("&Module"), this);
    pclModules->setObjectName(QStringLiteral("40523"));
    pclModules->setAutoDefault(false);
    auto* pclClose = new QPushButton(QStringLiteral("Beenden"), this);
    pclClose->setObjectName(QStringLiteral("1"));
    pclClose->setDefault(true);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addWidget(pclModules);
    pclButtons->addStretch();
    pclButtons->addWidget(pclClose);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclTitle);
    pclLayout->addWidget(m_pclCopyright);
    pclLayout->addSpacing(12);
    pclLayout->addWidget(m_pclDao);
    pclLayout->addSpacing(12);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(420);

    connect(pclClose, &QPushButton::clicked, this, &QDialog::accept);
    // The lambda reads the member at the click and not here, where it is still null: the caller
    // sets it after construction.
    connect(pclModules, &QPushButton::clicked, this, [this] { CModuleListDlg(this, m_pclApplikationInterface).DoModal(); });
}

int CAboutDlg::DoModal()
{
    OnInitDialog();
    return exec();
}

QString CAboutDlg::cStrTitleVersion(const QString& clStrProductVersion)
{
    QString clStrVersion = QString(clStrProductVersion).replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char(' '));
    // Cut before the last separator twice: four numbers leave two.
    for (int i = 0; i < 2; ++i) {
        const qsizetype iLast = clStrVersion.lastIndexOf(QLatin1Char('.'));
        // -1 means that no point is left; the text then stays whole, so "7" gives "7" and an empty
        // version stays empty.
        if (iLast >= 0)
            clStrVersion.truncate(iLast);
    }
    return clStrVersion;
}

void CAboutDlg::OnInitDialog()
{
    vSubclassWindow(this);
    QStringList aclStrApplications;
    m_pclApplikationInterface->m_pclPathHandler->vGetApplicationDllList(aclStrApplications);
    // first() below needs at least one entry. Without one the labels stay empty.
    if (aclStrApplications.isEmpty()) {
        vReportFailedCondition("clStrAryAllAppl.GetSize ()", __FILE__, __LINE__, true);
        return;
    }
    QString clStrVersionFile = CPathTools::cStrGetFolder(aclStrApplications.first());
    CPathTools::vAppendPath(clStrVersionFile, QStringLiteral("Kestrum.so"));
    CFileVersionInfo clVersion;
    clVersion.fRead(clStrVersionFile);
    // Both values go in with one arg call, so a "%2" inside the product name would stay plain
    // text.
    m_pclTitle->setText(QStringLiteral("%1 %2").arg(clVersion.cStrGetProductName(), cStrTitleVersion(clVersion.cStrGetProductVersion())));
    m_pclCopyright->setText(clVersion.cStrGetLegalCopyright());
    // sqlite3_libversion names the library loaded at run time, which can differ from the header
    // compiled against.
    m_pclDao->setText(QStringLiteral("Für die Datenbankanbindung wird SQLite %1 verwendet.").arg(QString::fromLatin1(sqlite3_libversion())));
}
