/*
 * Asks for one replacement type for a resource: the constructor fills a combo box, DoModal runs
 * the dialog, and the caller then reads lGetType.
 */
#include "UiTools/Dialoge/Resource/CFixResourceTypeDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CFixResourceTypeDlg::CFixResourceTypeDlg(const QString& clStrResource, QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("FixResourceTypeDlg"));
    setWindowTitle(QStringLiteral("Ungültigen Ressourcentyp korrigieren"));
    auto* pclResource = new QLabel(clStrResource.trimmed(), this);
    pclResource->setWordWrap(true);
    m_pclTypes = new QComboBox(this);
    m_pclTypes->setObjectName(QStringLiteral("1000"));
    for (long lType = RST_First + 1; lType < RST_Last; ++lType)
        m_pclTypes->addItem(QStringLiteral("%1 - %2").arg(QString::number(lType), CDBResource::cStrTypeName(lType)));
    m_pclTypes->setCurrentIndex(0);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclResource);
    pclLayout->addWidget(m_pclTypes);
    pclLayout->addLayout(pclOkCancelRow(this));
    setMinimumWidth(320);
    m_pclTypes->setFocus();
    vSubclassWindow(this);
}

int CFixResourceTypeDlg::DoModal()
{
    return exec();
}

void CFixResourceTypeDlg::reject()
{
    // The selection survives a cancel, so lGetType still returns a type; the caller must check the
    // result of DoModal first.
    done(IDCANCEL);
}

long CFixResourceTypeDlg::lGetType() const
{
    // Index 0 stands for type 1. This holds only while the constructor adds the types in ascending
    // order without gaps and the box stays unsorted.
    return m_pclTypes->currentIndex() + 1;
}
