#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgDocument.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CFilteredEdit.h"

#include <QGridLayout>

CTypeDlgDocument::CTypeDlgDocument(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 8, QStringLiteral("Document-Typewindow"))
{
    auto* pclLayout = new QGridLayout(this);
    m_pclUrl = new CURLEdit(this);
    vAddLabelledEdit(pclLayout, m_pclUrl, "1078", QStringLiteral("&Default-URL"), 0);
    pclLayout->setRowStretch(1, 1);
}

void CTypeDlgDocument::vSetTypeDefaults(CDBCodingParameter*)
{
    m_pclUrl->setText(QStringLiteral("qkDefault.html"));
}

void CTypeDlgDocument::vReadParameter(CDBCodingParameter* pclRow)
{
    m_pclUrl->setText(pclRow->m_clStrDefaultValue);
}

bool CTypeDlgDocument::fWriteParameter(CDBCodingParameter* pclRow)
{
    if (!m_fTypeChanged && m_pclUrl->text().compare(pclRow->m_clStrDefaultValue, Qt::CaseInsensitive) == 0)
        return false;
    pclRow->Edit();
    pclRow->m_clStrDefaultValue = cStrStored(m_pclUrl->text());
    pclRow->m_clStrProperties.clear();
    pclRow->Update();
    return true;
}

void CTypeDlgDocument::vSetReadOnly(bool fReadOnly)
{
    m_pclUrl->setEnabled(!fReadOnly);
}
