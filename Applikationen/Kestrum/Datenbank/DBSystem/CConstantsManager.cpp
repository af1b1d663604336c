// The constants manager's steps on the record set of constants.
#include "Applikationen/Kestrum/Datenbank/DBSystem/CConstantsManager.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

namespace {

// Lists, selects and edits constants through one shared record set, whose current record is the
// constant being worked on. fSelect positions it and caches the contexts and information; storing,
// renaming, picking a colour and deleting then act on that record. Successful edits set
// m_fChanged, and vFinish uses it at the end to decide whether the managers are notified.
const QString s_clStrNameTaken =
    QStringLiteral("Der von Ihnen gewählte Konstantenname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen.");

} // namespace

CConstantsManager::CConstantsManager(CDBSystem& clConstants) : m_clConstants(clConstants) {}

QList<CConstantsManager::CRow> CConstantsManager::aclRows()
{
    QList<CRow> aclRows;
    if (m_clConstants.IsEmpty())
        return aclRows;
    // The walk leaves the record set at its end, so a constant must be selected again before it is
    // edited. Colour values get a leading character 0x01 in the row, which is not part of the
    // stored value.
    for (m_clConstants.MoveFirst(); !m_clConstants.IsEOF(); m_clConstants.MoveNext())
        aclRows.append({m_clConstants.m_clStrName, CDBSystem::cStrTypeWord(m_clConstants.m_lType),
                        m_clConstants.m_lType == CDBSystem::TypeColor ? QChar(0x01) + m_clConstants.m_clStrValue : m_clConstants.m_clStrValue});
    return aclRows;
}

bool CConstantsManager::fSelect(const QString& clStrName)
{
    // Cleared first, so that a failed search does not leave the details of the previous constant
    // behind.
    m_clStrAryContexts.clear();
    m_clStrInformation.clear();
    if (m_clConstants.IsEmpty() || !m_clConstants.FindFirst(QStringLiteral("Name = ") + cStrSqlTextLiteral(clStrName)))
        return false;
    m_clStrAryContexts = m_clConstants.clStrAryGetContexts();
    m_clStrInformation = m_clConstants.cStrGetInformation();
    return true;
}

void CConstantsManager::vStoreValue(const QString& clStrValue)
{
    // An unchanged value is not written and does not set m_fChanged.
    if (clStrValue == m_clConstants.m_clStrValue)
        return;
    m_clConstants.vChangeValue(clStrValue);
    m_fChanged = true;
}

bool CConstantsManager::fStoreName(const QString& clStrName)
{
    // Keeping the name counts as success; without this test it would go through the renaming and
    // be marked as a change.
    if (clStrName == m_clConstants.m_clStrName)
        return true;
    if (!m_clConstants.fRenameConstant(clStrName)) {
        CInteraction::instance().iMessageBox(s_clStrNameTaken, MB_OK | MB_ICONHAND, QStringLiteral("Umbenennen"));
        return false;
    }
    m_fChanged = true;
    return true;
}

bool CConstantsManager::fPickColor()
{
    QString clStrColor = m_clConstants.m_clStrValue;
    if (!CDBSystem::bChooseColor(clStrColor, QStringLiteral("Farbwert für Konstante \"%1\"").arg(m_clConstants.m_clStrName)))
        return false;
    // True means that a colour was chosen, even the same one again; vStoreValue then writes
    // nothing.
    vStoreValue(clStrColor);
    return true;
}

bool CConstantsManager::fEditValue(QObject* pclParent)
{
    QString clStrValue = m_clConstants.m_clStrValue;
    // Unlike fPickColor, an accepted but unchanged text also returns false.
    if (!CDBSystem::fEditTextModal(clStrValue, pclParent, 1, 7, m_clConstants.m_pDatabase) || clStrValue == m_clConstants.m_clStrValue)
        return false;
    vStoreValue(clStrValue);
    return true;
}

QString CConstantsManager::cStrNewName()
{
    return m_clConstants.cStrGenerateUniqueName(QStringLiteral("Neue Konstante"), QString());
}

bool CConstantsManager::fAcceptNewName(const QString& clStrName)
{
    if (m_clConstants.fIsNameFree(clStrName, 0))
        return true;
    CInteraction::instance().iMessageBox(s_clStrNameTaken, MB_OK | MB_ICONHAND, QStringLiteral("Namenskonflikt"));
    return false;
}

long CConstantsManager::lNew(const QString& clStrName, long lType)
{
    const long lId = m_clConstants.lNewConstant(clStrName, lType);
    // Makes the new constant the current record, so that the following steps act on it, and loads
    // its contexts and information.
    fSelect(clStrName);
    return lId;
}

bool CConstantsManager::fDelete()
{
    if (CInteraction::instance().iMessageBox(QStringLiteral("Wollen Sie die Konstante wirklich löschen?"), MB_YESNO,
                                             QStringLiteral("Konstante löschen")) != IDYES)
        return false;
    m_fChanged = true;
    m_clConstants.vDeleteConstant();
    // The cached details belong to the deleted constant and must not remain on show.
    m_clStrAryContexts.clear();
    m_clStrInformation.clear();
    return true;
}

void CConstantsManager::vFinish()
{
    // Runs even without a change and before the notification, so the managers are told only after
    // the invalid records have been dealt with.
    m_clConstants.vUpdateInvalideRecords();
    if (m_fChanged && m_clConstants.pcGetApplicationInterfaceOfRecord())
        m_clConstants.pcGetApplicationInterfaceOfRecord()->vRenotifyManager();
}

