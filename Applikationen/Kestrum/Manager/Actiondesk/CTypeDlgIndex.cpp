#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgIndex.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>

CTypeDlgIndex::CTypeDlgIndex(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 10, QStringLiteral("Index-Typewindow"))
{
    auto* pclLayout = new QGridLayout(this);
    m_pclMinimum = pclAddDigitsEdit(pclLayout, "1080", QStringLiteral("M&inimale Anzahl"), 0);
    m_pclMaximum = pclAddDigitsEdit(pclLayout, "1079", QStringLiteral("Ma&ximale Anzahl"), 1);
    pclLayout->setRowStretch(2, 1);
    pclLayout->setColumnStretch(2, 1);
}

bool CTypeDlgIndex::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclEvent->type() == QEvent::FocusOut && m_pclMaximum->text().toInt() < m_pclMinimum->text().toInt()) {
        const QString clStrMinimum = m_pclMinimum->text();
        m_pclMinimum->setText(m_pclMaximum->text());
        m_pclMaximum->setText(clStrMinimum);
    }
    return CTypeFormView::eventFilter(pclWatched, pclEvent);
}

void CTypeDlgIndex::vSetTypeDefaults(CDBCodingParameter*)
{
    m_pclMinimum->setText(QStringLiteral("1"));
    m_pclMaximum->setText(QStringLiteral("1"));
}

void CTypeDlgIndex::vReadParameter(CDBCodingParameter* pclRow)
{
    m_pclMinimum->setText(pclRow->GetProperty(QStringLiteral("minamount")));
    m_pclMaximum->setText(pclRow->GetProperty(QStringLiteral("maxamount")));
}

bool CTypeDlgIndex::fWriteParameter(CDBCodingParameter* pclRow)
{
    if (!m_fTypeChanged && pclRow->GetProperty(QStringLiteral("minamount")) == m_pclMinimum->text() &&
        pclRow->GetProperty(QStringLiteral("maxamount")) == m_pclMaximum->text())
        return false;
    pclRow->Edit();
    pclRow->m_clStrDefaultValue.clear();
    pclRow->m_clStrProperties =
        QStringLiteral("MinAmount=%1;MaxAmount=%2").arg(QString::number(m_pclMinimum->text().toInt()), QString::number(m_pclMaximum->text().toInt()));
    pclRow->Update();
    return true;
}

void CTypeDlgIndex::vSetReadOnly(bool fReadOnly)
{
    vEnable({m_pclMinimum, m_pclMaximum}, !fReadOnly);
}
