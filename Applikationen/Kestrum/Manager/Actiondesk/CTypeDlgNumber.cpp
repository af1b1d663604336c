#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgNumber.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CFilteredEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>

CTypeDlgNumber::CTypeDlgNumber(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 2, QStringLiteral("Number-Typewindow"))
{
    auto* pclLayout = new QGridLayout(this);
    vAddRangeEdits(pclLayout, m_pclMinimum, m_pclDefault, m_pclMaximum);
    m_pclPercent = new QCheckBox(QStringLiteral("Prozentangaben &möglich"), this);
    m_pclPercent->setObjectName(QStringLiteral("1226"));
    pclLayout->addWidget(m_pclPercent, 3, 1);
    pclLayout->setRowStretch(4, 1);
    pclLayout->setColumnStretch(2, 1);
    connect(m_pclPercent, &QCheckBox::clicked, this, &CTypeDlgNumber::vSetPercent);
}

void CTypeDlgNumber::vSetPercent(bool fOn)
{
    m_pclPercent->setChecked(fOn);
    m_pclDefault->vSetPercent(fOn);
}

bool CTypeDlgNumber::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclEvent->type() == QEvent::FocusOut)
        vReorderAround(static_cast<CIntEdit*>(pclWatched));
    return CTypeFormView::eventFilter(pclWatched, pclEvent);
}

void CTypeDlgNumber::vReorderAround(CIntEdit* pclLeft)
{
    // A '%' of the default is set aside while the numbers are compared.
    QString clStrDefault = m_pclDefault->text();
    const bool fPercent = clStrDefault.contains(u'%');
    clStrDefault.remove(u'%');
    QString clStrMinimum = m_pclMinimum->text();
    QString clStrMaximum = m_pclMaximum->text();
    const auto lValue = [](const QString& clStrText) { return CIntEdit::lLeadingNumber(clStrText); };
    if (pclLeft == m_pclDefault) {
        if (lValue(clStrDefault) < lValue(clStrMinimum))
            clStrMinimum = clStrDefault;
        if (lValue(clStrMaximum) < lValue(clStrDefault))
            clStrMaximum = clStrDefault;
        if (clStrDefault.isEmpty())
            clStrDefault = clStrMinimum;
    } else if (pclLeft == m_pclMaximum) {
        if (lValue(clStrMaximum) < lValue(clStrDefault))
            clStrDefault = clStrMaximum;
        if (lValue(clStrMaximum) < lValue(clStrMinimum))
            clStrMinimum = clStrMaximum;
        if (clStrMaximum.isEmpty())
            clStrMaximum = clStrDefault;
    } else {
        if (lValue(clStrDefault) < lValue(clStrMinimum))
            clStrDefault = clStrMinimum;
        if (lValue(clStrMaximum) < lValue(clStrMinimum))
            clStrMaximum = clStrMinimum;
        if (clStrMinimum.isEmpty())
            clStrMinimum = clStrDefault;
    }
    m_pclMinimum->setText(clStrMinimum);
    m_pclMaximum->setText(clStrMaximum);
    m_pclDefault->setText(fPercent && !clStrDefault.isEmpty() ? clStrDefault + u'%' : clStrDefault);
}

void CTypeDlgNumber::vSetTypeDefaults(CDBCodingParameter*)
{
    vSetPercent(false);
    m_pclMinimum->setText(QStringLiteral("0"));
    m_pclDefault->setText(QStringLiteral("0"));
    m_pclMaximum->setText(QStringLiteral("100"));
}

void CTypeDlgNumber::vReadParameter(CDBCodingParameter* pclRow)
{
    vSetPercent(pclRow->GetPropertyAsInt(QStringLiteral("percent")) != 0);
    m_pclMinimum->setText(pclRow->GetProperty(QStringLiteral("minvalue")));
    m_pclDefault->setText(pclRow->m_clStrDefaultValue);
    m_pclMaximum->setText(pclRow->GetProperty(QStringLiteral("maxvalue")));
}

bool CTypeDlgNumber::fWriteParameter(CDBCodingParameter* pclRow)
{
    const QString clStrDefault = QStringLiteral("%1%2").arg(QString::number(CIntEdit::lLeadingNumber(m_pclDefault->text())), m_pclDefault->text().contains(u'%') ? QStringLiteral("%") : QString());
    const long lMinimum = CIntEdit::lLeadingNumber(m_pclMinimum->text());
    const long lMaximum = CIntEdit::lLeadingNumber(m_pclMaximum->text());
    const int iPercent = m_pclPercent->isChecked() ? 1 : 0;
    if (!m_fTypeChanged && pclRow->GetPropertyAsInt(QStringLiteral("minvalue")) == lMinimum &&
        pclRow->GetPropertyAsInt(QStringLiteral("maxvalue")) == lMaximum && pclRow->m_clStrDefaultValue == clStrDefault &&
        pclRow->GetPropertyAsInt(QStringLiteral("percent")) == iPercent)
        return false;
    pclRow->Edit();
    pclRow->m_clStrDefaultValue = clStrDefault;
    pclRow->m_clStrProperties = QStringLiteral("MinValue=%1;MaxValue=%2;Percent=%3").arg(QString::number(lMinimum), QString::number(lMaximum), QString::number(iPercent));
    pclRow->Update();
    return true;
}

void CTypeDlgNumber::vSetReadOnly(bool fReadOnly)
{
    vEnable({m_pclMinimum, m_pclDefault, m_pclMaximum, m_pclPercent}, !fReadOnly);
}
