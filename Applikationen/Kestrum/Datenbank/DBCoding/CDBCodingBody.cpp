// The body of an action and its parameters: the scan for the parameter names
// between the markers, the synchronisation of the parameter rows with the
// names, storing a new body with its parameters in one transaction, and
// creating and removing actions.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

namespace {

// Keeps the body of an action and its CODINGPARAMETER rows in step. GetParamNamesFromCode reads
// the names out of the body, UpdateCParams compares them with the rows and deletes, converts or
// adds rows, and vSetCode runs both steps in one transaction after storing the body. The scan
// works on m_clStrBodyFormat and m_clStrParameterMarker of the current record, so both must be set
// before it is called. Creating an action and deleting unused ones work through separate CDBCoding
// objects and leave the current record alone.
constexpr qsizetype s_iMaxParameterNameLength = 50;

// The body around the scan position with a caret line under it.
QString cStrScanExcerpt(const QString& clStrBody, qsizetype iPosition)
{
    // Shows up to ten characters before the position and 20 in all. Position 25 gives the
    // characters from 15 to 34 with the caret indented by ten; position 4 starts at 0 and indents
    // by four.
    const qsizetype iStart = iPosition < 10 ? 0 : iPosition - 10;
    if (iStart > clStrBody.size())
        return QStringLiteral("<Ungültig>\r\n") + QString(std::min<qsizetype>(iPosition - iStart, 10), u' ');
    QString clStrExcerpt = clStrBody.mid(iStart, 20);
    // Each line break character becomes one dot, so the caret below still points at the right
    // column.
    clStrExcerpt.replace(u'\r', u'.').replace(u'\n', u'.');
    return clStrExcerpt + QStringLiteral("\r\n") + QString(std::min<qsizetype>(iPosition - iStart, 10), u' ');
}

[[noreturn]] void vThrowScanError(const QString& clStrBody, qsizetype iPosition, const QString& clStrError)
{
    const CKestrumException clCause(clStrError);
    THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Holen der Aktionsparameternamen aus der Formatvorlage :\r\n") +
                              cStrScanExcerpt(clStrBody, iPosition) + u'^',
                          clCause);
}

// A second parameter object of the same action, for changes beside the walk.
std::unique_ptr<CDBCodingParameter> pclParameters(CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface, const QString& clStrSql)
{
    // The caller owns the object, which is already open on the rows of the query.
    auto pcl = std::make_unique<CDBCodingParameter>(pclDatabase);
    pcl->vInit(pclDatabase, pclInterface);
    pcl->vOpen(clStrSql);
    return pcl;
}

} // namespace

// Walks through the body once and lets each marker switch between outside and inside. In
// "a%%Titel%%b" the marker at 1 opens, the name starts at 3, and the marker at 8 closes it, giving
// "Titel". Errors in the body are thrown with an excerpt; names found before the error remain in
// the array.
void CDBCoding::GetParamNamesFromCode(QStringList* pclStrAryNames, bool fFull)
{
    const QString& clStrBody = m_clStrBodyFormat;
    const qsizetype n = clStrBody.size();
    // A marker with fewer than two characters leaves a null character here, which no ordinary text
    // matches.
    const QChar m0 = m_clStrParameterMarker.size() > 0 ? m_clStrParameterMarker[0] : QChar();
    const QChar m1 = m_clStrParameterMarker.size() > 1 ? m_clStrParameterMarker[1] : QChar();
    bool fInside = false;
    qsizetype iNameStart = 0;
    qsizetype i = 0;
    while (i < n) {
        if (!(clStrBody[i] == m0 && i + 1 < n && clStrBody[i + 1] == m1)) {
            ++i;
            continue;
        }
        if (!fInside) {
            fInside = true;
            iNameStart = i + 2;
            i += 2;
            continue;
        }
        fInside = false;
        const QString clStrReference = clStrBody.mid(iNameStart, i - iNameStart);
        qsizetype iQualifier = 0;
        // The base name ends at the first dot or question mark: "Titel.x" yields "Titel", or the
        // whole reference with fFull.
        while (iQualifier < clStrReference.size() && clStrReference[iQualifier] != u'.' && clStrReference[iQualifier] != u'?')
            ++iQualifier;
        const QString clStrBaseName = clStrReference.left(iQualifier);
        const QString clStrTaken = fFull ? clStrReference : clStrBaseName;
        // Reached by two markers in direct succession, and without fFull also by a reference that
        // starts with its qualifier.
        if (clStrTaken.isEmpty())
            vThrowScanError(clStrBody, i, QStringLiteral("Leerer Aktionsparameter"));
        // The first spelling wins: after "Titel" a later "TITEL" adds nothing.
        const bool fDuplicate = pclStrAryNames->contains(clStrTaken, Qt::CaseInsensitive);
        // Names such as _ACTIONLABELNAME_ are filled in by the generator and must not get a
        // parameter row.
        const bool fConstant = !fFull && clStrTaken.startsWith(u'_') && clStrTaken.endsWith(u'_');
        // With fFull the qualifier counts towards the length. The test comes before the filter
        // below, so a constant or a repeated name can fail here too.
        if (clStrTaken.size() > s_iMaxParameterNameLength)
            vThrowScanError(clStrBody, i, QStringLiteral("Länge des Aktionsparameter ist grösser als 50"));
        // A name that is not valid is passed over without an error. The test looks at the base
        // name even if the whole reference is taken.
        if (!fDuplicate && !fConstant && CDBCodingParameter::fIsValidName(clStrBaseName))
            pclStrAryNames->append(clStrTaken);
        i += 2;
    }
    // An odd number of markers leaves the last reference open.
    if (fInside)
        vThrowScanError(clStrBody, i, QStringLiteral("Nicht abgeschlossener Aktionsparameter"));
}

// Works in three passes over freshly opened rows: remove what the body no longer names, set up
// indexed parameters with their index, then add the remaining names. The order matters, because a
// row deleted in the first pass can be created anew later, and the last pass would give an indexed
// parameter no index. In test mode nothing is written, but errors in the body are still thrown.
bool CDBCoding::UpdateCParams(CTextOutEdit* pclProtocol, QList<qint64>* pclToDelete, bool fTestOnly)
{
    bool fInLine = true;
    // Without a protocol a finding is dropped and the result stays true.
    const auto vFinding = [&](const QString& clStrText) {
        if (!pclProtocol)
            return;
        pclProtocol->vAddText(clStrText);
        fInLine = false;
    };
    const QString clStrOwnRows = QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (CodingId = %1)").arg(m_lID);
    try {
        QStringList clStrAryNames;
        GetParamNamesFromCode(&clStrAryNames, false);
        std::unique_ptr<CDBCodingParameter> pclRows = pclParameters(m_pDatabase, m_pclApplicationInterface, clStrOwnRows);

        // Rows the body no longer names (the letter case counts here).
        for (; !pclRows->IsEOF(); pclRows->MoveNext()) {
            // A row "titel" is stale if the body says "Titel"; once it is deleted, a later pass
            // creates the row in the body's spelling.
            if (clStrAryNames.contains(pclRows->m_clStrName, Qt::CaseSensitive))
                continue;
            vFinding(toString()
                     + QStringLiteral("Der Aktionsparametereintrag \"%1\" existiert nicht in den Formatvorlagen.\r\nDieser Aktionsparameter "
                                      "und der entsprechende Aktionsmarkenparameter werden gelöscht")
                           .arg(pclRows->m_clStrName));
            if (fTestOnly)
                continue;
            const long lStale = pclRows->m_lID;
            // Rows that refer to the stale one are fetched in a second set, so the walk in pclRows
            // keeps its place.
            std::unique_ptr<CDBCodingParameter> pclDependents =
                pclParameters(m_pDatabase, m_pclApplicationInterface, clStrOwnRows + QStringLiteral(" AND (DependsOn = %1 OR (RelatedTo = %1 AND Type = %2))").arg(QString::number(lStale), QString::number(long(CPT_Feldmaske))));
            for (; !pclDependents->IsEOF(); pclDependents->MoveNext()) {
                pclDependents->Edit();
                // A row can match both conditions of the query, so each reference is tested on its
                // own.
                if (pclDependents->m_lDependsOn == lStale) {
                    pclDependents->m_lDependsOn = 0;
                    pclDependents->m_lDependsIndex = 0;
                }
                if (pclDependents->m_lRelatedTo == lStale && pclDependents->m_lType == CPT_Feldmaske)
                    pclDependents->SetDefault();
                pclDependents->Update();
            }
            // With a list the caller does the deleting and only gets the key here; otherwise the
            // row goes at once.
            if (pclToDelete)
                pclToDelete->append(Int64Key(DBD_CodingParameter, lStale));
            else
                pclRows->vDeleteWithDependents();
        }
        pclRows->Close();

        const auto fFindRow = [&](CDBCodingParameter& clRows, const QString& clStrName) {
            // The emptiness test comes first, so there is no search in a set without rows. The
            // name is made into an SQL literal before it enters the condition.
            return !clRows.IsEmpty() && clRows.FindFirst(QStringLiteral("Name = ") + cStrSqlTextLiteral(clStrName));
        };
        const auto vAddRow = [&](CDBCodingParameter& clRows, const QString& clStrName, long lIndexedBy, long lPosition,
                                 const auto& fnSettings) {
            clRows.AddNew();
            clRows.m_clStrName = clStrName;
            // The defaults come before the links, position and special settings, which must
            // override them.
            clRows.SetDefault();
            clRows.m_lCodingId = m_lID;
            clRows.m_lIndexedBy = lIndexedBy;
            clRows.m_lPosition = lPosition;
            clRows.m_lRelatedTo = 0;
            clRows.m_lDependsOn = 0;
            clRows.m_lDependsIndex = 0;
            fnSettings();
            clRows.Update();
            // Makes the new row the current one, so that the id returned below is that of the new
            // row.
            clRows.SetBookmark(clRows.GetLastModifiedBookmark());
            clRows.vInvalidateWithDependents();
            return clRows.m_lID;
        };
        const auto vMakeIndex = [](CDBCodingParameter& clRow) {
            clRow.m_lType = CPT_Index;
            clRow.m_clStrDefaultValue = QStringLiteral("0");
            clRow.m_clStrProperties = QStringLiteral("minamount=1;maxamount=5");
        };

        // Indexed parameters "Name(Index)" and their index parameters.
        pclRows = pclParameters(m_pDatabase, m_pclApplicationInterface, clStrOwnRows);
        // For "Zeile(Nr)" iOpen is 5 and iClose is 8, the last character, so the index name is
        // "Nr". The first closing bracket must end the name; a missing bracket, text after it or
        // nested brackets are errors.
        for (qsizetype p = 0; p < clStrAryNames.size(); ++p) {
            const QString& clStrName = clStrAryNames[p];
            const qsizetype iOpen = clStrName.indexOf(u'(');
            if (iOpen < 0)
                continue;
            const qsizetype iClose = clStrName.indexOf(u')');
            if (iClose != clStrName.size() - 1 || iClose < iOpen)
                THROW_KESTRUM(QStringLiteral("Ungültige oder fehlende, schliessende Klammer in Parameterausdruck \"%1\"").arg(clStrName));
            const QString clStrIndexName = clStrName.mid(iOpen + 1, iClose - iOpen - 1);
            // The index must also stand in the body as a parameter of its own, though its letter
            // case may differ.
            if (!clStrAryNames.contains(clStrIndexName, Qt::CaseInsensitive))
                THROW_KESTRUM(QStringLiteral("Der im Parameter \"%1\" referenzierte IndexParameter \"%2\" ist nicht vorhanden")
                                  .arg(clStrName, clStrIndexName));
            if (fTestOnly)
                continue;
            long lIndexId = 0;
            if (fFindRow(*pclRows, clStrIndexName)) {
                lIndexId = pclRows->m_lID;
                // A parameter that was of another type until now becomes an index; SetDefault
                // first clears the settings of the old type.
                if (pclRows->m_lType != CPT_Index) {
                    pclRows->Edit();
                    pclRows->SetDefault();
                    vMakeIndex(*pclRows);
                    pclRows->Update();
                }
            } else {
                lIndexId = vAddRow(*pclRows, clStrIndexName, 0, 0, [&] { vMakeIndex(*pclRows); });
            }
            // A row that already exists stays as it is, including its index and position; only a
            // new one is tied to lIndexId.
            if (!fFindRow(*pclRows, clStrName))
                vAddRow(*pclRows, clStrName, lIndexId, static_cast<long>(p), [] {});
        }
        pclRows->Close();

        // Names without a row.
        pclRows = pclParameters(m_pDatabase, m_pclApplicationInterface, clStrOwnRows);
        // In a real run the indexed names already have their rows by now, so plain names are left.
        // In test mode the pass above wrote nothing, and indexed names without a row are reported
        // here as well. The position is the place of the name in the body's order of first
        // mention.
        for (qsizetype p = 0; p < clStrAryNames.size(); ++p) {
            if (fFindRow(*pclRows, clStrAryNames[p]))
                continue;
            vFinding(toString() + QStringLiteral("Ein Aktionsparameter existiert nicht. Er wird angelegt"));
            if (!fTestOnly)
                vAddRow(*pclRows, clStrAryNames[p], 0, static_cast<long>(p), [] {});
        }
        pclRows->Close();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren der aktuellen Aktion"), e);
    }
    return fInLine;
}

void CDBCoding::vStoreBody(const QString& clStrBody)
{
    // If the caller has already begun an edit or a new row, only the members are set, and Update
    // stays with the caller.
    const bool fStartEdit = GetEditMode() == dbEditNone;
    if (fStartEdit)
        Edit();
    m_clStrBodyFormat = clStrBody;
    m_fDependsOnActionLabelAttributes = false;
    // The flag is worked out anew from each body, so it falls back to false once the last of these
    // constants is gone. The marker must stand directly on both sides, as in
    // "%%_ACTIONLABELWIDTH_%%".
    for (const char* pszConstant : {"_ACTIONLABELWIDTH_", "_ACTIONLABELHEIGHT_", "_ACTIONLABELNAME_"})
        if (clStrBody.contains(m_clStrParameterMarker + QLatin1String(pszConstant) + m_clStrParameterMarker, Qt::CaseSensitive))
            m_fDependsOnActionLabelAttributes = true;
    if (fStartEdit)
        Update();
    vInvalidateWithDependents();
}

void CDBCoding::vSetCode(const QString& clStrBody, bool fUpdateParameters)
{
    // Copied before anything is stored, as the handler below needs it to put the record back.
    const QString clStrOldBody = m_clStrBodyFormat;
    const auto vStoreReported = [&](const QString& clStrText, const char* pszFailure) {
        // A failure to store is shown to the user and ends here, without an exception to the
        // caller.
        try {
            vStoreBody(clStrText);
        } catch (const CException& e) {
            CInteraction::instance().iReportException(CKestrumException(QString::fromUtf8(pszFailure), e), MB_OK,
                                                      CInteraction::ReportTitle::Kestrum);
        }
    };
    if (!fUpdateParameters) {
        vStoreReported(clStrBody, "Fehler beim Speichern des Codes einer Aktion");
        return;
    }
    try {
        // The body and the parameter rows that follow it: all or nothing.
        CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
        vStoreReported(clStrBody, "Fehler beim Speichern des Codes einer Aktion");
        // Without a protocol and a list, stale parameter rows are deleted directly, within the
        // transaction.
        UpdateCParams(nullptr, nullptr, false);
        clTransaction.vCommit();
    } catch (const CException&) {
        // The rollback took the stored body back; the record follows it.
        vStoreReported(clStrOldBody, "Beim Wiederherstellen des Codes einer Aktion wegen eines beim Übernehmen aufgetretenen "
                                     "Fehlers trat ein weiterer Fehler auf");
        // The caller learns that the new body was not accepted, for example because of an unclosed
        // marker.
        throw;
    }
}

long CDBCoding::lNew(const QString& clStrName, long lGroupId)
{
    CDBCoding clAction(m_pDatabase);
    clAction.vInit(m_pDatabase, m_pclApplicationInterface);
    try {
        // The set is opened only to add a row to it, not to read existing actions.
        clAction.vOpen(QStringLiteral("SELECT * FROM CODING WHERE ID = 0"));
        clAction.AddNew();
        clAction.m_clStrName = clStrName;
        clAction.m_lCodingGroupId = lGroupId;
        clAction.m_clStrDescription.clear();
        clAction.m_clStrBodyFormat.clear();
        clAction.m_clStrParameterMarker = QStringLiteral("%%");
        clAction.m_fIsReadOnly = false;
        // LOGNAME is the second choice; if both variables are missing, the producer stays empty.
        QString clStrUser = qEnvironmentVariable("USER");
        if (clStrUser.isEmpty())
            clStrUser = qEnvironmentVariable("LOGNAME");
        clAction.m_clStrProducer = clStrUser.left(511);
        clAction.m_clVersion = COleDateTime::GetCurrentTime();
        clAction.m_clStrLegalContext = QStringLiteral(" HTM HTML ");
        clAction.Update();
        // The id is read from the stored row, so the record has to be moved onto it first.
        clAction.SetBookmark(clAction.GetLastModifiedBookmark());
        const long lId = clAction.m_lID;
        clAction.Close();
        // Inside a transaction no message about changes is sent from here.
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        return lId;
    } catch (const CException& e) {
        // Closed before the message appears, so no open set is held while the user reads it.
        if (clAction.IsOpen())
            clAction.Close();
        CInteraction::instance().iReportException(CKestrumException(QStringLiteral("Fehler beim Anlegen einer neuen Aktion"), e), MB_OK,
                                                  CInteraction::ReportTitle::Kestrum);
        return 0;
    }
}

long CDBCoding::lNew(QObject* pclParent, long lGroupId)
{
    return CInteraction::instance().lNewAction(lGroupId, pclParent, m_pDatabase, m_pclApplicationInterface);
}

bool CDBCoding::fDeleteUnused(bool fSimulate)
{
    if (IsEmpty())
        return false;
    CDBCoding clUnused(m_pDatabase);
    clUnused.vInit(m_pDatabase, m_pclApplicationInterface);
    // Unused means that neither a label in VARIABLE nor a default in TVARIABLE refers to the
    // action. The default action is exempt, and only ids from this object's own set are
    // considered.
    clUnused.vOpen(QStringLiteral("SELECT * FROM CODING WHERE (ID <> %1) AND (NOT ID=ANY (SELECT CodingId FROM [VARIABLE])) AND "
                                  "(NOT ID=ANY (SELECT DefaultCodingId FROM [TVARIABLE])) AND ID IN (%2)")
                       .arg(QString::number(lGetDefaultCodingId()), cStrEnumerateIds()));
    // In a simulation the result says whether there is anything to delete. In a real run it is
    // false when the user declines and true even when nothing was unused.
    if (fSimulate)
        return !clUnused.IsEmpty();
    if (!clUnused.IsEmpty()) {
        if (!clUnused.fAskUserBeforeDeleteAllWithDependents())
            return false;
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    }
    return true;
}
