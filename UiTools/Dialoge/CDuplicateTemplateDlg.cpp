#include "UiTools/Dialoge/CDuplicateTemplateDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CDuplicateTemplateDlg::CDuplicateTemplateDlg(CDBTemplate& clTemplate, QWidget* pclParent)
    : QDialog(pclParent), m_clTemplate(clTemplate)
{
    setObjectName(QStringLiteral("DuplicateTemplateDlg"));
    setWindowTitle(QStringLiteral("Vorlage duplizieren"));
    auto* pclLabel = new QLabel(QStringLiteral("&Name:"), this);
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    pclLabel->setBuddy(m_pclName);
    m_pclName->vSetAcceptedText(m_clTemplate.cStrGenerateUniqueName(m_clTemplate.m_clStrName, QString()));
    m_pclName->selectAll();
    auto* pclButtons = pclOkCancelRow(this);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclLabel);
    pclLayout->addWidget(m_pclName);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(340);
    m_pclName->setFocus();
    vSubclassWindow(this);
}

int CDuplicateTemplateDlg::DoModal()
{
    return exec();
}

void CDuplicateTemplateDlg::accept()
{
    const QString clStrName = m_pclName->text();
    // The name goes into the query as a value.
    if (!m_clTemplate.IsEmptyResult(QStringLiteral("Name=?"), DBD_Template, {COleVariant(clStrName)})) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Vorlagenname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen."),
            MB_OK | MB_ICONHAND, QStringLiteral("Neue Vorlage"));
        m_pclName->setFocus();
        return;
    }
    m_clTemplate.vDuplicate(clStrName, nullptr);
    done(IDOK);
}

void CDuplicateTemplateDlg::reject()
{
    done(IDCANCEL);
}
