/*
 * Offers the kinds of publication location as a column of buttons with an explanation beside each.
 * A click on a choice stores its kind and accepts the dialog, so the caller runs it and then reads
 * iKind(). As long as no choice was clicked, for instance after cancelling, the kind stays 0.
 */
#include "Applikationen/Kestrum/Manager/Upload/CNewLocationDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CNewLocationDlg::CNewLocationDlg(bool fActionHelp, QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("167"));
    setWindowTitle(QStringLiteral("Neuer Publikationsort"));
    // The grid installs itself as the dialog's layout. It has to exist before the first
    // vAddChoice, which fetches it back through layout().
    new QGridLayout(this);
    vAddChoice(1203, QStringLiteral("&Lokal"),
               QStringLiteral("Wählen Sie Lokal, wenn Sie Ihre Präsentation in ein Verzeichnis publizieren wollen, das sich im direkten (Netzwerk-)Zugriff Ihres Rechners befindet."),
               1, true);
    vAddChoice(1202, QStringLiteral("&FTP"),
               QStringLiteral("Wählen Sie FTP, wenn Sie Ihre Präsentation per File-Transfer-Protokoll publizieren wollen (gängiges Verfahren bei Internet-Providern)."),
               2, true);
    vAddChoice(1204, QStringLiteral("Aktions&hilfe"),
               QStringLiteral("Wählen Sie Aktionshilfe, wenn Sie Ihre Präsentation als Hilfe zu einer selbstgeschriebenen Aktion benutzen wollen."),
               3, fActionHelp);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* pclGrid = static_cast<QGridLayout*>(layout());
    // rowCount() is read after the choices went in, so the button lands in the row beneath them.
    pclGrid->addWidget(pclCancel, pclGrid->rowCount(), 0);
    resize(420, 300);
    vSubclassWindow(this);
}

void CNewLocationDlg::vAddChoice(int iId, const QString& clStrButton, const QString& clStrExplanation, int iKind, bool fEnabled)
{
    auto* pclGrid = static_cast<QGridLayout*>(layout());
    // A new grid already counts one row, so the three choices take rows 1 to 3 and row 0 stays
    // empty.
    const int iRow = pclGrid->rowCount();
    auto* pclButton = new QPushButton(clStrButton, this);
    pclButton->setObjectName(QString::number(iId));
    pclButton->setEnabled(fEnabled);
    auto* pclText = new QLabel(clStrExplanation, this);
    pclText->setWordWrap(true);
    pclGrid->addWidget(pclButton, iRow, 0, Qt::AlignTop);
    pclGrid->addWidget(pclText, iRow, 1);
    // iKind is captured by value because the click comes long after this call has returned. It is
    // stored before accept(), which ends the modal loop.
    connect(pclButton, &QPushButton::clicked, this, [this, iKind] {
        m_iKind = iKind;
        accept();
    });
}
