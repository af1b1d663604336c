#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgFieldMask.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Exception/CKestrumException.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>

namespace {

constexpr int s_iMostMaskedFields = 32;

} // namespace

CTypeDlgFieldMask::CTypeDlgFieldMask(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 11, QStringLiteral("FieldMask-TypeWindow"))
{
    auto* pclLayout = new QGridLayout(this);
    m_pclDataView = new QComboBox(this);
    vAddLabelledEdit(pclLayout, m_pclDataView, "1230", QStringLiteral("maskier&t"), 0);
    m_pclMinimum = pclAddDigitsEdit(pclLayout, "1227", QStringLiteral("M&in. Feldanzahl"), 1);
    m_pclMaximum = pclAddDigitsEdit(pclLayout, "1228", QStringLiteral("Ma&x. Feldanzahl"), 2);
    pclLayout->setRowStretch(3, 1);
    pclLayout->setColumnStretch(2, 1);
}

bool CTypeDlgFieldMask::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclEvent->type() == QEvent::FocusOut && (pclWatched == m_pclMinimum || pclWatched == m_pclMaximum)) {
        if (m_pclMaximum->text().toInt() < m_pclMinimum->text().toInt()) {
            const QString clStrMinimum = m_pclMinimum->text();
            m_pclMinimum->setText(m_pclMaximum->text());
            m_pclMaximum->setText(clStrMinimum);
        }
        // Both counts, not only the maximum: a minimum above the limit would ask for fields that cannot be chosen.
        for (QLineEdit* pclEdit : {m_pclMinimum, m_pclMaximum})
            if (pclEdit->text().toInt() > s_iMostMaskedFields)
                pclEdit->setText(QString::number(s_iMostMaskedFields));
    }
    return CTypeFormView::eventFilter(pclWatched, pclEvent);
}

void CTypeDlgFieldMask::vFillParameterList(CDBCodingParameter* pclRow)
{
    // A data-view parameter that is being made a field mask cannot mask itself.
    const long lOwnId = pclRow->m_lID;
    const COleVariant clBookmark = pclRow->GetBookmark();
    m_pclDataView->clear();
    for (pclRow->MoveFirst(); !pclRow->IsEOF(); pclRow->MoveNext())
        if (pclRow->m_lType == CPT_Datensicht && pclRow->m_lID != lOwnId)
            m_pclDataView->addItem(pclRow->m_clStrName, qlonglong(pclRow->m_lID));
    pclRow->SetBookmark(clBookmark);
}

void CTypeDlgFieldMask::vSelectParameter(long lId)
{
    m_pclDataView->setCurrentIndex(m_pclDataView->findData(qlonglong(lId)));
}

void CTypeDlgFieldMask::vSetTypeDefaults(CDBCodingParameter* pclRow)
{
    const long lOwnId = pclRow->m_lID;
    const COleVariant clBookmark = pclRow->GetBookmark();
    long lFirst = 0;
    for (pclRow->MoveFirst(); !pclRow->IsEOF() && lFirst == 0; pclRow->MoveNext())
        if (pclRow->m_lType == CPT_Datensicht && pclRow->m_lID != lOwnId)
            lFirst = pclRow->m_lID;
    pclRow->SetBookmark(clBookmark);
    if (lFirst == 0)
        THROW_KESTRUM(QStringLiteral("Es existiert kein SourceTable-Parameter"));
    m_pclMinimum->setText(QStringLiteral("1"));
    m_pclMaximum->setText(QStringLiteral("1"));
    vFillParameterList(pclRow);
    vSelectParameter(lFirst);
}

void CTypeDlgFieldMask::vReadParameter(CDBCodingParameter* pclRow)
{
    m_pclMinimum->setText(pclRow->GetProperty(QStringLiteral("minfields")));
    m_pclMaximum->setText(pclRow->GetProperty(QStringLiteral("maxfields")));
    const long lRelatedTo = pclRow->m_lRelatedTo;
    vFillParameterList(pclRow);
    vSelectParameter(lRelatedTo);
}

bool CTypeDlgFieldMask::fWriteParameter(CDBCodingParameter* pclRow)
{
    const int iMinimum = m_pclMinimum->text().toInt();
    const int iMaximum = m_pclMaximum->text().toInt();
    // Without a listed data-view parameter the stored one stays.
    const long lRelatedTo = m_pclDataView->currentIndex() == -1 ? pclRow->m_lRelatedTo : long(m_pclDataView->currentData().toLongLong());
    if (!m_fTypeChanged && pclRow->GetPropertyAsInt(QStringLiteral("minfields")) == iMinimum &&
        pclRow->GetPropertyAsInt(QStringLiteral("maxfields")) == iMaximum && pclRow->m_lRelatedTo == lRelatedTo)
        return false;
    pclRow->Edit();
    pclRow->m_lRelatedTo = lRelatedTo;
    pclRow->m_clStrDefaultValue = QStringLiteral("1");
    pclRow->m_clStrProperties = QStringLiteral("MinFields=%1;MaxFields=%2").arg(QString::number(iMinimum), QString::number(iMaximum));
    pclRow->Update();
    return true;
}

void CTypeDlgFieldMask::vSetReadOnly(bool fReadOnly)
{
    vEnable({m_pclDataView, m_pclMinimum, m_pclMaximum}, !fReadOnly);
}
