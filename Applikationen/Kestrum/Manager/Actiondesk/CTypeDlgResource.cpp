#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgResource.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CFilteredEdit.h"
#include "BasicTools/CSortStruktur.h"

#include <QComboBox>
#include <QGridLayout>

CTypeDlgResource::CTypeDlgResource(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 5, QStringLiteral("Resource-Typewindow"))
{
    auto* pclLayout = new QGridLayout(this);
    m_pclUrl = new CURLEdit(this);
    m_pclKind = new QComboBox(this);
    vAddLabelledEdit(pclLayout, m_pclUrl, "1077", QStringLiteral("&Default-URL"), 0);
    vAddLabelledEdit(pclLayout, m_pclKind, "1055", QStringLiteral("&Ressourcetyp"), 1);
    pclLayout->setRowStretch(2, 1);
    // The kinds by their number (the stored ResourceType).
    const QStringList clStrAryKinds = {QStringLiteral("Alle Ressourcen"),          QStringLiteral("Bild (Image)"),
                                       QStringLiteral("Javaprogramm (Applet)"),    QStringLiteral("Sonstiges"),
                                       QStringLiteral("Audio-/Video (Sound/Movie)"), QStringLiteral("Bibliothek (JS, VB, CSS)"),
                                       QStringLiteral("Textbasierte Ressource")};
    CSortStruktur clSorted;
    m_aiKindAt = clSorted.clSortStrings(&clStrAryKinds);
    for (int iKind : m_aiKindAt)
        m_pclKind->addItem(clStrAryKinds[iKind]);
}

void CTypeDlgResource::vSelectKind(int iKind)
{
    m_pclKind->setCurrentIndex(int(m_aiKindAt.indexOf(iKind)));
}

void CTypeDlgResource::vSetTypeDefaults(CDBCodingParameter*)
{
    vSelectKind(1);
    m_pclUrl->setText(QStringLiteral("qkDefault.gif"));
}

void CTypeDlgResource::vReadParameter(CDBCodingParameter* pclRow)
{
    vSelectKind(pclRow->GetPropertyAsInt(QStringLiteral("resourcetype")));
    m_pclUrl->setText(pclRow->m_clStrDefaultValue);
}

bool CTypeDlgResource::fWriteParameter(CDBCodingParameter* pclRow)
{
    const int iKind = m_pclKind->currentIndex() == -1 ? 1 : m_aiKindAt[m_pclKind->currentIndex()];
    if (!m_fTypeChanged && m_pclUrl->text().compare(pclRow->m_clStrDefaultValue, Qt::CaseInsensitive) == 0 &&
        pclRow->GetPropertyAsInt(QStringLiteral("resourcetype")) == iKind)
        return false;
    pclRow->Edit();
    pclRow->m_clStrDefaultValue = cStrStored(m_pclUrl->text());
    pclRow->m_clStrProperties = QStringLiteral("ResourceType=%1").arg(iKind);
    pclRow->Update();
    return true;
}

void CTypeDlgResource::vSetReadOnly(bool fReadOnly)
{
    vEnable({m_pclUrl, m_pclKind}, !fReadOnly);
}
