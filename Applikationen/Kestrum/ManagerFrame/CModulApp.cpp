#include "Applikationen/Kestrum/ManagerFrame/CModulApp.h"

CModulApp::CModulApp(const char* pszModulBezeichnung) : m_pszModulBezeichnung(pszModulBezeichnung) {}

QString CModulApp::cStrGetModulBezeichnung()
{
    m_clStrModulBezeichnung = QString::fromUtf8(m_pszModulBezeichnung);
    if (m_clStrModulBezeichnung.isEmpty())
        m_clStrModulBezeichnung = QStringLiteral("Unbekannte Modulbezeichnung");
    return m_clStrModulBezeichnung;
}
