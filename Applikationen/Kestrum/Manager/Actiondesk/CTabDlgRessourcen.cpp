#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgRessourcen.h"

#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ReportedCommand.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CResourceLinkListCtrl.h"

#include <QGridLayout>
#include <QPushButton>

CTabDlgRessourcen::CTabDlgRessourcen(CActiondeskView* pclView, QWidget* pclParent) : QWidget(pclParent), m_pclView(pclView)
{
    setObjectName(QStringLiteral("Ressourcen-Tab"));
    m_pclResourceList = new CResourceLinkListCtrl(this);
    m_pclResourceList->setObjectName(QStringLiteral("1044"));
    m_pclAdd = new QPushButton(QStringLiteral("Hin&zufügen"), this);
    m_pclAdd->setObjectName(QStringLiteral("1045"));
    m_pclDelete = new QPushButton(QStringLiteral("&Löschen"), this);
    m_pclDelete->setObjectName(QStringLiteral("1046"));
    auto* pclLayout = new QGridLayout(this);
    pclLayout->addWidget(m_pclResourceList, 0, 0, 1, 3);
    pclLayout->setColumnStretch(0, 1);
    pclLayout->addWidget(m_pclAdd, 1, 1);
    pclLayout->addWidget(m_pclDelete, 1, 2);
    m_pclDelete->setEnabled(false);
    connect(m_pclAdd, &QPushButton::clicked, this, [this] { vRunReported([this] { vOnAdd(); }); });
    connect(m_pclDelete, &QPushButton::clicked, this, [this] { vRunReported([this] { vOnDelete(); }); });
    vSubclassWindow(this);
}

void CTabDlgRessourcen::vEnableButtons(bool fEnable)
{
    m_fEnabled = fEnable;
    m_pclAdd->setEnabled(fEnable);
    m_pclResourceList->setEnabled(fEnable);
    m_pclDelete->setEnabled(fEnable && m_pclResourceList->topLevelItemCount() > 0);
}

void CTabDlgRessourcen::vRunLinkCommand(void (CTabDlgRessourcen::*pfnCommand)())
{
    m_pclView->m_fIgnoreNextNotify = true;
    try {
        (this->*pfnCommand)();
    } catch (...) {
        m_pclView->m_fIgnoreNextNotify = false;
        throw;
    }
    m_pclView->m_fIgnoreNextNotify = false;
}

void CTabDlgRessourcen::vOnAdd()
{
    vRunLinkCommand(&CTabDlgRessourcen::vAdd);
}

void CTabDlgRessourcen::vOnDelete()
{
    vRunLinkCommand(&CTabDlgRessourcen::vDelete);
}

void CTabDlgRessourcen::vAdd()
{
    m_pclResourceList->vAddResourcesFromDlg(this);
    m_pclDelete->setEnabled(m_fEnabled && m_pclResourceList->topLevelItemCount() > 0);
    m_pclView->vStampVersion();
    m_pclAdd->setFocus();
}

void CTabDlgRessourcen::vDelete()
{
    m_pclResourceList->vDeleteAllSelected();
    m_pclView->vStampVersion();
    if (m_pclResourceList->topLevelItemCount() == 0) {
        m_pclDelete->setEnabled(false);
        m_pclAdd->setFocus();
    } else {
        m_pclDelete->setFocus();
    }
}
