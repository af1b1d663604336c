#include "UiTools/Dialoge/DataView/CDuplicateDataViewDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QLabel>
#include <QVBoxLayout>

CDuplicateDataViewDlg::CDuplicateDataViewDlg(const QString& clStrProposed, std::function<bool(const QString&)> fnIsTaken, QWidget* pclParent)
    : QDialog(pclParent), m_fnIsTaken(std::move(fnIsTaken))
{
    setObjectName(QStringLiteral("DuplicateDataViewDlg"));
    setWindowTitle(QStringLiteral("Datensicht duplizieren"));
    auto* pclLabel = new QLabel(QStringLiteral("&Name:"), this);
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    pclLabel->setBuddy(m_pclName);
    m_pclName->vSetAcceptedText(clStrProposed);
    m_pclName->selectAll();
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclLabel);
    pclLayout->addWidget(m_pclName);
    pclLayout->addLayout(pclOkCancelRow(this));
    setMinimumWidth(340);
    m_pclName->setFocus();
    vSubclassWindow(this);
}

int CDuplicateDataViewDlg::DoModal()
{
    return exec();
}

QString CDuplicateDataViewDlg::cStrGetName() const
{
    return m_pclName->text();
}

void CDuplicateDataViewDlg::accept()
{
    if (m_fnIsTaken && m_fnIsTaken(cStrGetName())) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Datensichtname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen."),
            MB_OK | MB_ICONHAND, QStringLiteral("Neue Datensicht"));
        m_pclName->setFocus();
        return;
    }
    done(IDOK);
}
