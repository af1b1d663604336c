/*
 * Builds a dialog that shows a version history and the files of an update, with nothing to edit.
 * The constructor does the work: it fills the tree from the list, adds up the sizes it shows and
 * passes the sum to cStrTotalText for the label below. The list is read only while the constructor
 * runs and no reference to it is kept, so an open dialog does not follow later changes.
 */
#include "Update/Program/CUpdateDetailsDlg.h"

#include "BasicTools/CFileInfoList.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The id becomes the object name, under which the label can be found again; the parent owns the
// label.
QLabel* pclValue(const char* pszId, const QString& clStrText, QWidget* pclParent)
{
    auto* pclLabel = new QLabel(clStrText, pclParent);
    pclLabel->setObjectName(QLatin1String(pszId));
    return pclLabel;
}

} // namespace

QString CUpdateDetailsDlg::cStrTotalText(quint64 ulTotal)
{
    // 1 and 1024 bytes both give "1 KB", 1025 give "2 KB".
    return ulTotal != 0 ? QStringLiteral("%1 KB").arg((ulTotal + 1023) / 1024) : QStringLiteral("0 Byte");
}

CUpdateDetailsDlg::CUpdateDetailsDlg(const QString& clStrHistory, const CFileInfoList& clList, QWidget* pclParent)
    : QDialog(pclParent)
{
    setObjectName(QStringLiteral("CUpdateDetailsDlg"));
    setWindowTitle(QStringLiteral("Details zum verfügbaren Online-Update"));
    auto* pclHistory = new QPlainTextEdit(clStrHistory, this);
    pclHistory->setObjectName(QStringLiteral("1010"));
    pclHistory->setReadOnly(true);
    auto* pclHistoryGroup = new QGroupBox(QStringLiteral("Versionsgeschichte"), this);
    (new QVBoxLayout(pclHistoryGroup))->addWidget(pclHistory);

    auto* pclFiles = new QTreeWidget(this);
    pclFiles->setObjectName(QStringLiteral("1006"));
    pclFiles->setRootIsDecorated(false);
    pclFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The sizes are 32 bits wide each, so their sum is kept in 64 bits and may pass 4 GB.
    quint64 ulTotal = 0;
    // An empty list gets one column without a header and a single row with the message; the total
    // stays 0 and is shown as "0 Byte".
    if (clList.iGetCount() == 0) {
        pclFiles->setHeaderHidden(true);
        pclFiles->setColumnCount(1);
        new QTreeWidgetItem(pclFiles, {QStringLiteral("keine neueren Dateien verfügbar.")});
    } else {
        pclFiles->setHeaderLabels({QStringLiteral("Dateiname"), QStringLiteral("Grösse"), QStringLiteral("Version"),
                                   QStringLiteral("Modifikationsdatum")});
        for (int i = 0; i < clList.iGetCount(); ++i) {
            // A compressed size of 0 means the file has no packed form, so its plain size counts.
            // An entry of 5000 bytes packed to 1200 is shown and added as 1200.
            const quint32 dwShown = clList.dwGetComprSize(i) != 0 ? clList.dwGetComprSize(i) : clList.dwGetSize(i);
            ulTotal += dwShown;
            QString clStrName = clList.cStrGetName(i);
            // A packed entry is shown with its packed name, "a.dll" as "a.dll.gz"; a name that
            // already is a gzip name gets no second ending.
            if (clList.dwGetComprSize(i) != 0 && !CFileInfoList::fIsGzipName(clStrName))
                clStrName += QStringLiteral(".gz");
            // The list's marker for a missing version is not meant for the user and becomes a
            // blank.
            const QString clStrVersion = clList.cStrGetVersion(i) == QLatin1String("!unknown!") ? QStringLiteral(" ") : clList.cStrGetVersion(i);
            auto* pclItem = new QTreeWidgetItem(pclFiles, {clStrName, QStringLiteral("%1 Bytes").arg(dwShown), clStrVersion,
                                                           cOleDateTimeFromStamp(clList.cStrGetDate(i)).toString(QStringLiteral("dd.MM. yyyy, HH:mm:ss"))});
            pclItem->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        }
        // This has to follow the loop, since the widths are taken from the rows present.
        for (int iColumn = 0; iColumn < 4; ++iColumn)
            pclFiles->resizeColumnToContents(iColumn);
    }
    auto* pclFilesGroup = new QGroupBox(QStringLiteral("Dateien die beim Update übertragen werden"), this);
    auto* pclFilesLayout = new QGridLayout(pclFilesGroup);
    pclFilesLayout->addWidget(pclFiles, 0, 0, 1, 2);
    pclFilesLayout->addWidget(new QLabel(QStringLiteral("Zu übertragende Dateien :"), this), 1, 0);
    pclFilesLayout->addWidget(pclValue("1008", QString::number(clList.iGetCount()), this), 1, 1);
    pclFilesLayout->addWidget(new QLabel(QStringLiteral("Gesamte zu übertragende Menge :"), this), 2, 0);
    pclFilesLayout->addWidget(pclValue("1009", cStrTotalText(ulTotal), this), 2, 1);
    pclFilesLayout->setColumnStretch(1, 1);

    auto* pclButtons = new QDialogButtonBox(this);
    QPushButton* pclOk = pclButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    // The only button is an OK that carries the object name "2", whereas the settings dialog calls
    // its OK "1"; code that looks buttons up by name must tell them apart.
    pclOk->setObjectName(QStringLiteral("2"));
    connect(pclButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclHistoryGroup);
    pclLayout->addWidget(pclFilesGroup);
    pclLayout->addWidget(pclButtons);
    resize(560, 480);
}
