// Storing and restoring the tree's expansion and selection in setting 10
// ("NavigationStatus"). A stored value that cannot be read back completely is
// reported and ignored: the tree then shows as the node handlers built it.
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"

#include "Applikationen/Kestrum/Applikation/Registry/CSettingsInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CBinData.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Exception/CKestrumException.h"

// The counterpart of vRestoreTreeState: walks the tree from the top level, turns the collected
// entries into one binary value and writes it compressed. Without settings nothing is stored.
void CKestromNav::vSaveTreeState()
{
    if (!m_clServices.pclSettings)
        return;
    TreeStateList clState;
    m_clTree.vCollectTreeState(clState.m_clEntries, nullptr, 0);
    CBinData clBinData;
    NavigationTreeState::vSerializeTreeState(clState.m_clEntries, clBinData);
    // Cuts the buffer to the bytes in use, so that no unused rest is stored with the state.
    clBinData.pvBinData.truncate(clBinData.dwAktUsedSize);
    const QByteArray baValue = NavigationTreeState::baCompress(clBinData.pvBinData);
    m_clServices.pclSettings->vWriteBinary(RNI_NavigationStatus, baValue.constData(), static_cast<int>(baValue.size()));
}

void CKestromNav::vRestoreTreeState()
{
    // The node handlers come first: hApplyTreeState works on the items they insert, so these must
    // exist before it runs.
    vLoadNodeHandlers();
    if (!m_clServices.fSwitchT && m_clServices.pclSettings) {
        // A first call without a buffer asks for the length; 0 or less means there is no stored
        // value.
        const int iLength = m_clServices.pclSettings->iReadBinary(RNI_NavigationStatus, nullptr, 0);
        if (iLength > 0) {
            if (m_clServices.pclApplikationInterface)
                m_clServices.pclApplikationInterface->vSetSplashText(QStringLiteral("Rekonstruiere Navigationsfenster"));
            QByteArray baValue(iLength, '\0');
            // Keeps just the bytes that the second read delivered.
            baValue.truncate(m_clServices.pclSettings->iReadBinary(RNI_NavigationStatus, baValue.data(), iLength));
            CBinData clBinData;
            if (!NavigationTreeState::fUncompress(baValue, clBinData.pvBinData)) {
                CKestrumException clReport(QStringLiteral(
                    "Der gespeicherte Zustand des Navigationsbaumes ist beschädigt und wird nicht verwendet."));
                clReport.vAddPosition(QStringLiteral(__FILE__), __LINE__);
                clReport.ReportError(MB_OK);
            } else {
                TreeStateList clState;
                NavigationTreeState::vParseTreeState(clBinData, clState.m_clEntries);
                // Null means that there is no item to select; the selection then stays as it is.
                if (HTREEITEM hSelect = m_clTree.hApplyTreeState(clState.m_clEntries, nullptr)) {
                    m_clTree.scrollToItem(hSelect);
                    m_clTree.fSelectItem(hSelect);
                }
            }
        }
    }
    // Posted on each way through, also without a stored value or after a damaged one.
    vPost(WM_NAV_STARTFOCUS);
}
