#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgFloat.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CFilteredEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>

CTypeDlgFloat::CTypeDlgFloat(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 9, QStringLiteral("Float-Typewindow"))
{
    auto* pclLayout = new QGridLayout(this);
    vAddRangeEdits(pclLayout, m_pclMinimum, m_pclDefault, m_pclMaximum);
    m_pclDivider = new QComboBox(this);
    m_pclDivider->setObjectName(QStringLiteral("1075"));
    m_pclDivider->addItems({QStringLiteral("1 - Komma (',')"), QStringLiteral("2 - Punkt ('.')")});
    auto* pclLabel = new QLabel(QStringLiteral("Dezimal&trenner"), this);
    pclLabel->setBuddy(m_pclDivider);
    pclLayout->addWidget(pclLabel, 3, 0);
    pclLayout->addWidget(m_pclDivider, 3, 1);
    pclLayout->setRowStretch(4, 1);
    pclLayout->setColumnStretch(2, 1);
    connect(m_pclDivider, &QComboBox::activated, this, &CTypeDlgFloat::vSetDivider);
}

char CTypeDlgFloat::cDivider() const
{
    return m_pclDivider->currentIndex() == 0 ? ',' : '.';
}

void CTypeDlgFloat::vSetDivider(int iItem)
{
    m_pclDivider->setCurrentIndex(iItem);
    for (CNumberEdit* pclEdit : {m_pclMinimum, m_pclDefault, m_pclMaximum})
        pclEdit->vSetDecimalDivider(cDivider());
}

bool CTypeDlgFloat::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclEvent->type() == QEvent::FocusOut)
        vReorderAround(static_cast<CNumberEdit*>(pclWatched));
    return CTypeFormView::eventFilter(pclWatched, pclEvent);
}

void CTypeDlgFloat::vReorderAround(CNumberEdit* pclLeft)
{
    QString clStrMinimum = m_pclMinimum->text();
    QString clStrDefault = m_pclDefault->text();
    QString clStrMaximum = m_pclMaximum->text();
    // Either divider counts as the decimal point.
    const auto dValue = [](const QString& clStrText) { return CDBCodingParameter::GetDoubleFromString(clStrText); };
    if (pclLeft == m_pclDefault) {
        if (clStrDefault.isEmpty())
            clStrDefault = clStrMinimum;
        if (dValue(clStrMinimum) > dValue(clStrDefault))
            clStrMinimum = clStrDefault;
        if (dValue(clStrDefault) > dValue(clStrMaximum))
            clStrMaximum = clStrDefault;
    } else if (pclLeft == m_pclMaximum) {
        if (clStrMaximum.isEmpty())
            clStrMaximum = clStrDefault;
        if (dValue(clStrMaximum) < dValue(clStrDefault))
            clStrDefault = clStrMaximum;
        if (dValue(clStrMaximum) < dValue(clStrMinimum))
            clStrMinimum = clStrMaximum;
    } else {
        if (clStrMinimum.isEmpty())
            clStrMinimum = clStrDefault;
        if (dValue(clStrMinimum) > dValue(clStrDefault))
            clStrDefault = clStrMinimum;
        if (dValue(clStrMinimum) > dValue(clStrMaximum))
            clStrMaximum = clStrMinimum;
    }
    m_pclMinimum->setText(clStrMinimum);
    m_pclDefault->setText(clStrDefault);
    m_pclMaximum->setText(clStrMaximum);
}

void CTypeDlgFloat::vSetTypeDefaults(CDBCodingParameter*)
{
    vSetDivider(1);
    m_pclMinimum->setText(QStringLiteral("-1.0"));
    m_pclDefault->setText(QStringLiteral("0.0"));
    m_pclMaximum->setText(QStringLiteral("1.0"));
}

void CTypeDlgFloat::vReadParameter(CDBCodingParameter* pclRow)
{
    vSetDivider(pclRow->GetProperty(QStringLiteral("decimaldivider")).compare(QStringLiteral(","), Qt::CaseInsensitive) == 0 ? 0 : 1);
    m_pclMinimum->setText(pclRow->GetProperty(QStringLiteral("minvalue")));
    m_pclDefault->setText(pclRow->m_clStrDefaultValue);
    m_pclMaximum->setText(pclRow->GetProperty(QStringLiteral("maxvalue")));
}

bool CTypeDlgFloat::fWriteParameter(CDBCodingParameter* pclRow)
{
    const auto fSame = [](const QString& clStrA, const QString& clStrB) { return clStrA.compare(clStrB, Qt::CaseInsensitive) == 0; };
    // The divider is not compared: a new one is stored with a changed text.
    if (!m_fTypeChanged && fSame(pclRow->GetProperty(QStringLiteral("minvalue")), m_pclMinimum->text()) &&
        fSame(pclRow->GetProperty(QStringLiteral("maxvalue")), m_pclMaximum->text()) &&
        fSame(pclRow->m_clStrDefaultValue, m_pclDefault->text()))
        return false;
    pclRow->Edit();
    pclRow->m_clStrDefaultValue = cStrStored(m_pclDefault->text());
    pclRow->m_clStrProperties = QStringLiteral("MinValue=%1;MaxValue=%2;DecimalDivider=%3")
                                    .arg(m_pclMinimum->text(), m_pclMaximum->text(), QString(QLatin1Char(cDivider())));
    pclRow->Update();
    return true;
}

void CTypeDlgFloat::vSetReadOnly(bool fReadOnly)
{
    vEnable({m_pclMinimum, m_pclDefault, m_pclMaximum, m_pclDivider}, !fReadOnly);
}
