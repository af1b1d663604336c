#include "Applikationen/Kestrum/ManagerFrame/CManagerModulApp.h"

#include "Applikationen/Kestrum/ManagerFrame/ManagerGuard.h"

#include <QWidget>

namespace {

constexpr int s_iDefaultTabPictureId = 130;

} // namespace

CManagerModulApp::CManagerModulApp(const CManagerModulDescription& clDescription)
    : CModulApp(clDescription.pszModulBezeichnung), m_clDescription(clDescription)
{
}

CManagerModulApp& CManagerModulApp::clGet()
{
    static CManagerModulApp s_clTheApp(g_clManagerModulDescription);
    return s_clTheApp;
}

void CManagerModulApp::vGetManagerTypen(CManagerTypeList& clTypes) const
{
    clTypes.clear();
    for (const std::uint32_t dwType : m_clDescription.clTypes)
        clTypes.append(dwType);
}

const QImage* CManagerModulApp::pclBmpGetTabCtrlBitmap(int iType, QImage& clOut)
{
    const int iId = m_clDescription.pfnTabPictureId ? m_clDescription.pfnTabPictureId(iType) : s_iDefaultTabPictureId;
    auto it = m_clBmpTabCtrl.find(iId);
    if (it == m_clBmpTabCtrl.end()) {
        QImage clPicture(QStringLiteral(":/%1/%2.png").arg(QString::fromUtf8(m_clDescription.pszResourceFolder), QString::number(iId)));
        if (clPicture.isNull())
            return nullptr;
        it = m_clBmpTabCtrl.insert(iId, clPicture);
    }
    clOut = it.value().copy();
    return &it.value();
}

QWidget* CManagerModulApp::pclCreateView(QWidget* pclParent)
{
    QWidget* pclView = nullptr;
    vRunManagerGuarded(*this, [&] {
        CManagerInterface* pclInterface = m_clDescription.pfnMakeView(pclParent, &pclView);
        // A second view takes the interface over, as the host binds one view per library.
        if (pclView && pclInterface)
            m_pclManagerInterface = pclInterface;
    });
    return pclView;
}
