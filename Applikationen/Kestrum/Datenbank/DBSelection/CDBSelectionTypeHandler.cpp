// Selection settings: reading and writing the settings string, the option
// texts of text selections, validation and repair of the settings, and the
// ids inside composite values. The data-view side is in
// CDBSelectionTypeHandlerDataView.cpp.
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/SelectionNumbers.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CheckReport.h"

#include <bit>

namespace {

// Indexed by key id, so the order must match EN_SelectionParameter. Reading relies on the leading
// number of an item, while the text after it is only written. SPP_IndexValue (17) has no entry and
// must not be passed to cStrKey.
const char* const s_apszSelectionKeyFormats[] = {"",         "%d_AQ",       "%d_MultiSel", "%d_StId",     "%d_ResGrpId",
                                                 "%d_ResTyId", "%d_ResId",  "%d_PresId",   "%d_DocGrpId", "%d_DocId",
                                                 "%d_AusWaFldId", "%d_WertFeld", "%d_IdxFldId", "%d_AusWaTy", "%d_MinSel",
                                                 "%d_MaxSel", "%d_1.Txt"};

} // namespace

CDBSelectionTypeHandler::CDBSelectionTypeHandler()
{
    // Needed besides the member initialisers, which leave m_alUnusedIds at 0 where the reset state
    // is -1.
    vReset();
}

// Defined here because the header only forward-declares CDBSourceTable, and the unique_ptr needs
// the complete type to delete it.
CDBSelectionTypeHandler::~CDBSelectionTypeHandler() = default;

const QList<int>& CDBSelectionTypeHandler::clLoAryAllVrParaDsTags()
{
    // The position in this list is the position of the part in a composite value.
    // lGetSourceTableIdFromVariablePara and the id-changing methods use fixed positions (1 source
    // kind, 2 index field, 4 source table), so a new order here would have to be carried over
    // there.
    static const QList<int> s_aiParts{SPP_Version, SPP_AuswahlQuelle, SPP_IndexFeldId, SPP_IndexValue, SPP_SourceTableId};
    return s_aiParts;
}

QString CDBSelectionTypeHandler::cStrVersionMarker()
{
    return QStringLiteral("-:#") + QStringLiteral("3") + QStringLiteral("#:-");
}

QString CDBSelectionTypeHandler::cStrKey(int iKeyId) const
{
    // Puts the id into its own format: 1 gives "1_AQ", 16 gives "16_1.Txt".
    QString clStrFormat = QString::fromLatin1(s_apszSelectionKeyFormats[iKeyId]);
    return clStrFormat.replace(QStringLiteral("%d"), QString::number(iKeyId));
}

void CDBSelectionTypeHandler::vReset()
{
    m_lSourceKind = AQ_Textliste;
    m_fMultiSel = false;
    m_lSourceTableId = -1;
    for (long& lId : m_alUnusedIds)
        lId = -1;
    m_lDisplayFieldId = -1;
    m_lValueFieldId = -1;
    m_lIndexFieldId = -1;
    m_lSelectionType = 2;
    m_iMinSel = 0;
    m_iMaxSel = 0;
    m_cVersion = '0';
    m_iFirstText = 0;
    m_clStrReason.clear();
    m_fTyping = false;
    m_iCounter = 0;
    m_fDiscard = false;
}

void CDBSelectionTypeHandler::vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
{
    // Both members are overwritten first, even with null, and the other overload then fills only
    // what is still null.
    m_pclDatabase = pclDatabase;
    m_pclApplicationInterface = pclApplicationInterface;
    if (!m_pclDatabase || !m_pclApplicationInterface)
        vInit(pclApplicationInterface);
}

void CDBSelectionTypeHandler::vInit(CApplikationInterface* pclApplicationInterface)
{
    // An interface that is already set is kept, even if another one is passed. The interface comes
    // before the database because the database is requested through it.
    if (!m_pclApplicationInterface)
        m_pclApplicationInterface = pclApplicationInterface ? pclApplicationInterface : CDB::pcGetApplicationInterface();
    if (!m_pclDatabase && m_pclApplicationInterface) {
        CVarDatumArray clRequest;
        clRequest.iAddLong(4);
        clRequest.iAddPointer(nullptr);
        m_pclApplicationInterface->iRequest(&clRequest);
        // The request's second entry (index 1) was added as a null pointer and is read back here
        // as the answer. Without an interface this step is not reached and the database stays
        // null.
        m_pclDatabase = static_cast<CDaoDatabase*>(clRequest.GetAt(1)->pvGetPointer());
    }
}

// ---- Versions and splitting

char CDBSelectionTypeHandler::cGetSelectionVersion(const QString& clStrText)
{
    // In "-:#3#:-" the opening is found at 0 and the closing at 4, so one character from position
    // 3 is read and the answer is '3'. A missing or reversed pair gives '0'.
    const qsizetype iOpen = clStrText.indexOf(QStringLiteral("-:#"));
    const qsizetype iClose = clStrText.indexOf(QStringLiteral("#:-"));
    int iVersion = 0;
    if (iOpen >= 0 && iClose > iOpen)
        iVersion = static_cast<int>(lSelectionAtol(clStrText.mid(iOpen + 3, iClose - iOpen - 3)));
    // The version is returned as a single character, so only 0 to 9 can be expressed.
    KESTRUM_CHECK(iVersion < 10);
    return static_cast<char>('0' + iVersion);
}

QStringList CDBSelectionTypeHandler::clStrArySplitSettings(const QString& clStrText)
{
    const QChar cSeparator = cGetSelectionVersion(clStrText) >= '3' ? QChar(s_cSeparator) : QChar(u';');
    QStringList clStrAryItems = clStrText.split(cSeparator);
    // Every item is followed by the separator: the last piece is no item.
    if (!clStrAryItems.isEmpty() && clStrAryItems.last().isEmpty())
        clStrAryItems.removeLast();
    return clStrAryItems;
}

QStringList CDBSelectionTypeHandler::clStrArySplitValue(const QString& clStrValue)
{
    // A plain value without a marker is no composite value, even if it contains a ';', and must
    // not be taken apart.
    if (cGetSelectionVersion(clStrValue) == '0')
        return QStringList();
    return clStrArySplitSettings(clStrValue);
}

QString CDBSelectionTypeHandler::clStrGetVariableParaValue(const QStringList& clStrAryParts)
{
    // The separator follows the version in the first part, so a value that was split, changed and
    // joined again keeps the form clStrArySplitSettings expects. Each part, the last included, is
    // followed by the separator.
    const QChar cSeparator =
        !clStrAryParts.isEmpty() && cGetSelectionVersion(clStrAryParts.first()) > '2' ? QChar(s_cSeparator) : QChar(u';');
    QString clStrValue;
    for (const QString& clStrPart : clStrAryParts)
        clStrValue += clStrPart + cSeparator;
    return clStrValue;
}

// ---- Reading and writing the settings

void CDBSelectionTypeHandler::vSetCodingPara(const QString* pclStrSettings)
{
    m_clStrAryItems.clear();
    // A null text counts as an empty one: the item list ends up empty and vReadItems returns
    // without touching the other settings.
    QStringList clStrAryItems = pclStrSettings ? clStrArySplitSettings(*pclStrSettings) : QStringList();
    vSetCodingPara(&clStrAryItems);
}

void CDBSelectionTypeHandler::vSetCodingPara(const QStringList* pclStrAryItems)
{
    // With null the item list already held is interpreted again.
    if (pclStrAryItems)
        m_clStrAryItems = *pclStrAryItems;
    vReadItems();
}

void CDBSelectionTypeHandler::vReadItems()
{
    // Settings that have no item keep their former value, except the multiple-selection flag and
    // the start of the texts, which are set anew for marked versions. Defaults therefore have to
    // come from vReset beforehand.
    if (m_clStrAryItems.isEmpty())
        return;
    m_cVersion = cGetSelectionVersion(m_clStrAryItems.first());
    if (m_cVersion == '0') {
        m_iFirstText = 0;
        // The 'min;max;text...' form of multiple selections.
        if (m_fMultiSel) {
            m_iMinSel = static_cast<int>(lSelectionAtol(m_clStrAryItems.first()));
            m_iMaxSel = m_clStrAryItems.size() > 1 ? static_cast<int>(lSelectionAtol(m_clStrAryItems[1])) : m_iMinSel;
            m_clStrAryItems.remove(0, std::min<qsizetype>(2, m_clStrAryItems.size()));
        }
        return;
    }
    // The flag is written only when it is set, so its absence means single selection.
    m_fMultiSel = false;
    // Without the text mark every item is a setting and no option text follows.
    m_iFirstText = static_cast<int>(m_clStrAryItems.size());
    for (qsizetype i = 0; i < m_clStrAryItems.size(); ++i) {
        const QString& clStrItem = m_clStrAryItems[i];
        // The key is the number at the start of the item: "14_MinSel=2" is key 14 with the value
        // "2".
        const long lKeyId = lSelectionAtol(clStrItem);
        const qsizetype iEquals = clStrItem.indexOf(u'=');
        const QString clStrValue = iEquals >= 0 ? clStrItem.mid(iEquals + 1) : QString();
        switch (lKeyId) {
        case SPP_AuswahlQuelle: m_lSourceKind = lSelectionAtol(clStrValue); break;
        case SPP_MultiSel: m_fMultiSel = lSelectionAtol(clStrValue) != 0; break;
        case SPP_SourceTableId: m_lSourceTableId = lSelectionAtol(clStrValue); break;
        case SPP_AuswahlFeldId: m_lDisplayFieldId = lSelectionAtol(clStrValue); break;
        case SPP_WertFeldId: m_lValueFieldId = lSelectionAtol(clStrValue); break;
        case SPP_IndexFeldId: m_lIndexFieldId = lSelectionAtol(clStrValue); break;
        case SPP_AuswahlTyp: m_lSelectionType = lSelectionAtol(clStrValue); break;
        case SPP_MinSel: m_iMinSel = static_cast<int>(lSelectionAtol(clStrValue)); break;
        case SPP_MaxSel: m_iMaxSel = static_cast<int>(lSelectionAtol(clStrValue)); break;
        // Reading must stop here, because what follows is free text that could look like a
        // setting. With the marker, "1_AQ=4" and "16_1.Txt" as items 0 to 2, the texts start at 3.
        case SPP_FirstText: m_iFirstText = static_cast<int>(i + 1); return;
        default:
            // Keys 4 to 9 fill slots 0 to 5. The range check keeps other keys, such as those of
            // unknown items, out of the array.
            if (lKeyId >= SPP_ResGrpId && lKeyId <= SPP_DocId)
                m_alUnusedIds[lKeyId - SPP_ResGrpId] = lSelectionAtol(clStrValue);
            break;
        }
    }
}

QString CDBSelectionTypeHandler::clStrGetCodingPara()
{
    // vReset also clears m_fDiscard and makes this a single-selection text list, so the default
    // texts appended afterwards are the pairs Ja/true and Nein/false.
    if (m_fDiscard) {
        vReset();
        m_clStrAryItems.clear();
        vSetDefaultText();
    }
    const QChar cSeparator(s_cSeparator);
    const auto cStrItem = [&](int iKeyId, long lValue) { return cStrKey(iKeyId) + u'=' + QString::number(lValue) + cSeparator; };
    // Output is in the version 3 form whatever version was read; older settings are converted by
    // reading and writing them back.
    QString clStrSettings = cStrVersionMarker() + cSeparator;
    clStrSettings += cStrItem(SPP_AuswahlQuelle, m_lSourceKind);
    if (m_fMultiSel)
        clStrSettings += cStrItem(SPP_MultiSel, 1) + cStrItem(SPP_MinSel, m_iMinSel) + cStrItem(SPP_MaxSel, m_iMaxSel);
    if (m_lSourceKind == AQ_Datensicht) {
        clStrSettings += cStrItem(SPP_SourceTableId, m_lSourceTableId) + cStrItem(SPP_AuswahlFeldId, m_lDisplayFieldId)
                         + cStrItem(SPP_IndexFeldId, m_lIndexFieldId) + cStrItem(SPP_WertFeldId, m_lValueFieldId)
                         + cStrItem(SPP_AuswahlTyp, m_lSelectionType);
    } else if (m_lSourceKind == AQ_Textliste) {
        // The text mark has to be the last setting, since vReadItems takes everything after it as
        // texts. The default settings give marker, "1_AQ=4", "16_1.Txt", "Ja", "true", "Nein",
        // "false", each followed by the separator.
        clStrSettings += cStrKey(SPP_FirstText) + cSeparator;
        for (qsizetype i = m_iFirstText; i < m_clStrAryItems.size(); ++i)
            clStrSettings += m_clStrAryItems[i] + cSeparator;
    }
    return clStrSettings;
}

void CDBSelectionTypeHandler::vSetDefaultText()
{
    // Multiple selections store one text per option, single selections a pair of display text and
    // stored value. Both defaults give two options, the least that fCheckTableConsistency accepts
    // for a single selection.
    if (m_fMultiSel)
        m_clStrAryItems << QStringLiteral("1. Mehrfachauswahl") << QStringLiteral("2. Mehrfachauswahl");
    else
        m_clStrAryItems << QStringLiteral("Ja") << QStringLiteral("true") << QStringLiteral("Nein") << QStringLiteral("false");
}

void CDBSelectionTypeHandler::vAddReason(const QString& clStrReason)
{
    if (!m_clStrReason.isEmpty())
        m_clStrReason += QStringLiteral("\r\n");
    m_clStrReason += clStrReason;
}

// ---- Options

QString CDBSelectionTypeHandler::clStrGetNextValue(CDataView* pclDbDataViewIn, QString* pclStrValue)
{
    // The counter is the number of the option being fetched, starting at 1. Set it to 0 before a
    // new walk, as clStrGetDefaultParaValue does; it is not reset when the options end.
    ++m_iCounter;
    if (m_fMultiSel) {
        // Each option of a multiple selection is one bit of the stored number, and the walk stops
        // after 31 options. Option 3 has the value 1 << 2 = 4.
        if (m_iCounter >= 32) {
            m_iCounter = -1;
            return QString();
        }
        if (pclStrValue)
            *pclStrValue = QString::number(1UL << (m_iCounter - 1));
    }
    if (m_lSourceKind == AQ_Datensicht)
        return clStrGetNextRecordOption(pclDbDataViewIn, pclStrValue);
    if (m_lSourceKind != AQ_Textliste)
        return QString();
    // Multiple selections advance by one text, single ones by a pair: option 2 is at m_iFirstText
    // + 1 or m_iFirstText + 2.
    const qsizetype iPosition = m_fMultiSel ? m_iFirstText + m_iCounter - 1 : m_iFirstText + 2 * m_iCounter - 2;
    // A single option needs both texts of its pair, so a display text left without a value ends
    // the list. Callers should recognise the end by the counter: for multiple selections the value
    // argument has already been filled.
    const bool fExists = m_fMultiSel ? iPosition < m_clStrAryItems.size() : iPosition + 1 < m_clStrAryItems.size();
    if (!fExists) {
        m_iCounter = -1;
        return QString();
    }
    if (!m_fMultiSel && pclStrValue)
        *pclStrValue = m_clStrAryItems[iPosition + 1];
    return m_clStrAryItems[iPosition];
}

QString CDBSelectionTypeHandler::clStrGetDefaultParaValue(QString* pclStrDisplayText)
{
    // Preselects as many options as the minimum demands, starting with the first: a minimum of 2
    // gives (1 << 2) - 1 = 3, bits 0 and 1. The clamp matches the 31 options clStrGetNextValue can
    // deliver. If a display text is wanted, the first option is used instead.
    if (m_fMultiSel && m_cVersion >= '1' && !pclStrDisplayText) {
        const int iBits = std::clamp(m_iMinSel, 0, 31);
        return QString::number((1UL << iBits) - 1);
    }
    m_iCounter = 0;
    QString clStrValue;
    QString clStrDisplay;
    if (m_lSourceKind == AQ_Datensicht) {
        CDataView clView(true);
        clStrDisplay = clStrGetNextValue(&clView, &clStrValue);
    } else {
        clStrDisplay = clStrGetNextValue(nullptr, &clStrValue);
    }
    if (pclStrDisplayText)
        *pclStrDisplayText = clStrDisplay;
    return clStrValue;
}

// ---- Validation

bool CDBSelectionTypeHandler::fIsVarParaValid(const QString& clStrValue)
{
    // The value of a multiple selection is a bit mask written as a decimal number, whichever
    // source the options come from.
    if (m_fMultiSel && !fIsDecimalText(clStrValue)) {
        vAddReason(QStringLiteral("Ungültiger Auswahlwert."));
        return false;
    }
    if (m_lSourceKind == AQ_Textliste) {
        // No texts after the mark means that the settings themselves are faulty, so no value can
        // be valid.
        if (m_cVersion != '0' && m_iFirstText >= m_clStrAryItems.size()) {
            vAddReason(QStringLiteral("Der Eintrag für die Aktion ist fehlerhaft."));
            return false;
        }
        // The set bits are the chosen options: "5" has bits 0 and 2 and counts as two. With
        // m_fTyping set the limits are not applied.
        if (m_fMultiSel)
            return m_fTyping || fIsChoiceCountValid(std::popcount(uSelectionMask(clStrValue)));
        // Starts at the second text and goes in steps of two, so the value is compared with the
        // stored values and not with the display texts.
        for (qsizetype i = m_iFirstText + 1; i < m_clStrAryItems.size(); i += 2)
            if (m_clStrAryItems[i].compare(clStrValue, Qt::CaseInsensitive) == 0)
                return true;
        vAddReason(QStringLiteral("Ungültiger Auswahlwert."));
        return false;
    }
    if (m_lSourceKind == AQ_Datensicht)
        return fIsRecordValueValid(clStrValue);
    return true;
}

bool CDBSelectionTypeHandler::fIsChoiceCountValid(int iChosen)
{
    if (iChosen < m_iMinSel) {
        vAddReason(QStringLiteral("Die Anzahl der gewählten Auswahlmöglichkeiten ist zu klein."));
        return false;
    }
    if (m_iMaxSel >= 1 && iChosen > m_iMaxSel) {
        vAddReason(QStringLiteral("Die Anzahl der gewählten Auswahlmöglichkeiten ist zu gross."));
        return false;
    }
    return true;
}

// ---- Checking the settings

bool CDBSelectionTypeHandler::fCheckTableConsistency()
{
    bool fConsistent = true;
    long lOptions = 0;
    if (m_lSourceKind == AQ_Datensicht) {
        CDataView clView(true);
        // Without a usable data view there is no option count to hold against the limits, so the
        // check ends here.
        if (!fInitDataview(&clView) || !fCheckDataview(&clView))
            return false;
        lOptions = clView.GetRecordCount();
    } else if (m_lSourceKind == AQ_Textliste) {
        if (m_cVersion == '0') {
            // The test for 0 must come first, because the item before the start of the texts is
            // read next.
            m_iFirstText = 0;
        } else if (m_iFirstText == 0 || lSelectionAtol(m_clStrAryItems[m_iFirstText - 1]) != SPP_FirstText) {
            // No text mark was read: the texts start after a new one.
            m_clStrAryItems.append(cStrKey(SPP_FirstText));
            m_iFirstText = static_cast<int>(m_clStrAryItems.size());
        }
        qsizetype iTexts = m_clStrAryItems.size() - m_iFirstText;
        // A single selection needs whole pairs. Of "Ja", "true", "Nein" the last is dropped, and
        // the pair that is left is extended to two further down.
        if (iTexts > 0 && !m_fMultiSel && iTexts % 2 != 0) {
            m_clStrAryItems.removeLast();
            --iTexts;
            vAddReason(QStringLiteral("Die Aktion Auswahl enthält eine ungleiche Anzahl von anzuzeigenden und einzusetzenden Texten. "
                                      "Die Anzahl wird angepasst."));
            fConsistent = false;
        }
        if (iTexts == 0) {
            vAddReason(QStringLiteral("Die Aktion Auswahl enthält keine Auswahltexte."));
            vSetDefaultText();
            fConsistent = false;
        }
        // Counted from the list again, since iTexts does not include default texts just appended.
        // A lone pair "Ja"/"true" gets "Ja_1"/"true_1" as its second option.
        if (!m_fMultiSel && m_clStrAryItems.size() - m_iFirstText < 4) {
            const QString clStrDisplay = m_clStrAryItems[m_iFirstText];
            const QString clStrValue = m_clStrAryItems[m_iFirstText + 1];
            m_clStrAryItems << clStrDisplay + QStringLiteral("_1") << clStrValue + QStringLiteral("_1");
            vAddReason(QStringLiteral("Auswahl enthält weniger als 2 Werte. Die Auswahl wird mit Defaultwerten auf 2 Werte erweitert."));
            fConsistent = false;
        }
        // For single selections this counts texts and not options, which does not matter because
        // the limits below are checked for multiple selections only.
        lOptions = m_clStrAryItems.size() - m_iFirstText;
    }
    if (m_fMultiSel) {
        // A limit that cannot be met is set to 0, which lifts it, instead of being lowered to the
        // number of options.
        if (lOptions < m_iMinSel) {
            m_iMinSel = 0;
            vAddReason(QStringLiteral("Die vorgegebene Mindestanzahl ist größer als die Anzahl aller Datensätze."));
            fConsistent = false;
        }
        if (m_iMaxSel > 0 && lOptions < m_iMaxSel) {
            m_iMaxSel = 0;
            vAddReason(QStringLiteral("Die vorgegebene Maximalanzahl ist größer als die Anzahl aller Datensätze."));
            fConsistent = false;
        }
    }
    return fConsistent;
}

// ---- Ids inside composite values

long CDBSelectionTypeHandler::lGetSourceTableIdFromVariablePara(const QString& clStrValue)
{
    const QStringList clStrAryParts = clStrArySplitValue(clStrValue);
    // The size is tested first because parts 1 and 4 are accessed. Plain values split into no
    // parts and so give -1 too.
    if (clStrAryParts.size() < 5 || lSelectionAtol(clStrAryParts[1]) != AQ_Datensicht)
        return -1;
    return lSelectionAtol(clStrAryParts[4]);
}

bool CDBSelectionTypeHandler::fChangeValuePart(QString& clStrValue, int iPart, const QHash<long, long>& clIdMap)
{
    QStringList clStrAryParts = clStrArySplitValue(clStrValue);
    // All five parts must be there before iPart is used as an index. Whenever the answer is false,
    // the value is left as it was.
    if (clStrAryParts.size() < 5)
        return false;
    const auto it = clIdMap.constFind(lSelectionAtol(clStrAryParts[iPart]));
    if (it == clIdMap.constEnd())
        return false;
    clStrAryParts[iPart] = QString::number(*it);
    clStrValue = clStrGetVariableParaValue(clStrAryParts);
    return true;
}

bool CDBSelectionTypeHandler::fChangeSourceTableIdInVariablePara(QString& clStrValue, long lOldId, long lNewId)
{
    // Part 4 is the source table id, by the order in clLoAryAllVrParaDsTags.
    return fChangeValuePart(clStrValue, 4, {{lOldId, lNewId}});
}

bool CDBSelectionTypeHandler::fChangeFieldTableIdInVariablePara(QString& clStrValue, long lOldId, long lNewId)
{
    // Part 2 is the index field's binding id, the only field binding inside a composite value.
    return fChangeValuePart(clStrValue, 2, {{lOldId, lNewId}});
}

bool CDBSelectionTypeHandler::fRemapFieldTableIdsInVariablePara(QString& clStrValue, const QHash<long, long>& clIdMap)
{
    return fChangeValuePart(clStrValue, 2, clIdMap);
}

bool CDBSelectionTypeHandler::fRemapFieldBindingIds(const QHash<long, long>& clIdMap)
{
    bool fChanged = false;
    // Each reference is looked up once with its old id, so chained mappings do not run on: with 5
    // to 6 and 6 to 7 in the map, a 5 becomes 6 and not 7. An id mapped to itself does not count
    // as a change.
    for (long* plId : {&m_lDisplayFieldId, &m_lValueFieldId, &m_lIndexFieldId}) {
        if (const auto it = clIdMap.constFind(*plId); it != clIdMap.constEnd() && *it != *plId) {
            *plId = *it;
            fChanged = true;
        }
    }
    return fChanged;
}
