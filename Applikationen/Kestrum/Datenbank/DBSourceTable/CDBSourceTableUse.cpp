// Where data views are used, as text for the properties pane, and the
// record information the pane shows for data views.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ColumnValues.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Applikation/SDB/CSDBTable.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CVarDatumArray.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The kind of use that an action-label value of the data view stands for.
QString cStrDataViewUseKind(const QString& clStrValue)
{
    // The order of the tests matters: an empty value and the two script names each have a fixed
    // meaning, so they are settled before the rest is taken as a selection text.
    if (clStrValue.isEmpty())
        return QStringLiteral("Quelldatentyp '%1'").arg(QStringLiteral("Html"));
    if (clStrValue == QLatin1String("Java"))
        return QStringLiteral("Quelldatentyp '%1'").arg(QStringLiteral("Java"));
    if (clStrValue == QLatin1String("Js"))
        return QStringLiteral("Quelldatentyp '%1'").arg(QStringLiteral("Java Script"));
    // The version comes back as a character, so the comparison is with '1' and not with the number
    // 1. Anything that sorts below it is described as a bit mask over the first 32 records,
    // anything else as the direct use of a field's content.
    return CDBSelectionTypeHandler::cGetSelectionVersion(clStrValue) < '1'
               ? QStringLiteral("die Verwendung einer Bitmaskenauswahl der ersten 32 Datensätze")
               : QStringLiteral("die direkte Verwendung eines Feldinhaltes");
}

// Keys in the order they first came, each with its values.
template <class T>
struct SUseGroups {
    // The hash has no dependable order, so the keys are also kept here; callers walk this list and
    // look each group up.
    QStringList clStrAryKeys;
    QHash<QString, T> clGroups;
    T& operator[](const QString& clStrKey)
    {
        // A key is noted only at its first use, before the hash creates its group, so a repeated
        // key never appears twice in the list.
        if (!clGroups.contains(clStrKey))
            clStrAryKeys << clStrKey;
        // The reference holds only until the next new key is added, because QHash may move its
        // values when it grows.
        return clGroups[clStrKey];
    }
};

} // namespace

// Fills the text with two parts, first the action labels grouped by use and document, then the
// parameters of actions that name the view as a fixed source. The result is true exactly when one
// of the two queries found a row. The text is cleared first, so an unused view leaves it empty.
bool CDBSourceTable::fIsUsed(long lId, QString& clStrText)
{
    clStrText.clear();
    CDaoRecordset clLabels(m_pDatabase);
    clLabels.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT VR.Name, DC.Name, PR.Name, Value FROM VARIABLE VR, DOCUMENT DC, PRESENTATION PR, "
                                 "VARIABLEPARAMETER VP                         WHERE VP.SourceTableId = %1 AND VP.VariableId = VR.ID "
                                 "AND VR.DocumentId = DC.ID AND DC.PresentationId = PR.ID")
                      .arg(lId),
                  dbReadOnly);
    // Rows arrive in no set order, so they are collected by heading, then by document, before text
    // is written. Label rows of the same heading and document thus end up together even when
    // others lie between them.
    SUseGroups<SUseGroups<QStringList>> clUses;
    for (; !clLabels.IsEOF(); clLabels.MoveNext()) {
        // Both texts go into one arg call, so a percent sign with a digit in a presentation name
        // is not taken for a further placeholder.
        const QString clStrHeading = QStringLiteral("Für %1\r\nin der Präsentation '%2'")
                                         .arg(cStrDataViewUseKind(cStrColumnText(clLabels.GetFieldValue(3))),
                                              cStrColumnText(clLabels.GetFieldValue(2)));
        clUses[clStrHeading][cStrColumnText(clLabels.GetFieldValue(1))] << cStrColumnText(clLabels.GetFieldValue(0));
    }
    clLabels.Close();
    for (const QString& clStrHeading : clUses.clStrAryKeys) {
        if (!clStrText.isEmpty())
            clStrText += QStringLiteral("\r\n");
        clStrText += clStrHeading + QStringLiteral("\r\n");
        SUseGroups<QStringList>& clDocuments = clUses.clGroups[clStrHeading];
        for (const QString& clStrDocument : clDocuments.clStrAryKeys) {
            clStrText += QStringLiteral("\tin dem Dokument '") + clStrDocument + QStringLiteral("'\r\n\t\tin den Aktionsmarken");
            for (const QString& clStrLabel : clDocuments.clGroups[clStrDocument])
                clStrText += QStringLiteral("\r\n\t\t'") + clStrLabel + u'\'';
            clStrText += QStringLiteral("\r\n");
        }
    }
    CDaoRecordset clParameters(m_pDatabase);
    clParameters.Open(dbOpenSnapshot,
                      QStringLiteral("SELECT Cd.Name, CdPa.Name FROM CODING Cd, CodingParameter CdPa WHERE CdPa.CodingId = Cd.ID AND "
                                     "CdPa.FixedSourceTableId = %1 AND ( CdPa.Type = %2 OR CdPa.Type = %3 ) ORDER BY Cd.ID")
                          .arg(QString::number(lId), QString::number(CPT_Auswahl), QString::number(CPT_Datensicht)),
                      dbReadOnly);
    QString clStrLastAction;
    // The flag is needed besides the last name: an action with an empty name in the first row
    // would equal the empty start value and get no heading.
    bool fFirstAction = true;
    for (; !clParameters.IsEOF(); clParameters.MoveNext()) {
        const QString clStrAction = cStrColumnText(clParameters.GetFieldValue(0));
        // Sorting by Cd.ID keeps the parameters of one action next to each other, so a change of
        // name is enough to start a new heading.
        if (fFirstAction || clStrAction != clStrLastAction) {
            if (!clStrText.isEmpty())
                clStrText += QStringLiteral("\r\n");
            clStrText += QStringLiteral("in der Aktion '") + clStrAction + QStringLiteral("'\r\n");
            clStrLastAction = clStrAction;
            fFirstAction = false;
        }
        clStrText += QStringLiteral("\tin dem Parameter '") + cStrColumnText(clParameters.GetFieldValue(1)) + QStringLiteral("'\r\n");
    }
    clParameters.Close();
    return !clStrText.isEmpty();
}

void CDBSourceTable::vGetRecordInfo(CVarDatumArray* pclInfo)
{
    // A leading Bool entry asks for no blocks here: an empty text is added and the recordset is
    // not touched.
    if (!pclInfo->IsEmpty() && pclInfo->GetAt(0)->eGetType() == Dt_Bool) {
        pclInfo->iAddText(QString());
        return;
    }
    const auto vAddListBlock = [pclInfo] {
        pclInfo->iAddLong(RIT_SourceTableList);
        return pclAddInfoBlock(*pclInfo, std::make_unique<CRecordListInfo>());
    };
    // The node of all data views names them all, however many there are.
    const auto vNameAll = [](CRecordListInfo& clFiles) {
        clFiles.clStrCaption = QStringLiteral("Alle Datensichten");
        clFiles.clStrListLabel = QStringLiteral("&Liste aller erstellten Dateien mit den Quelldaten der ausgewählten Datensichten:");
        clFiles.clStrUsageLabel = QStringLiteral("&Übersicht aller Datensichten");
        clFiles.clStrHelpTopic = QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/datensicht/eigen_datensicht_5.htm");
    };
    CRecordListInfo* pclFiles = vAddListBlock();
    if (IsEmpty()) {
        if (m_fOpenedOnIdList)
            vNameAll(*pclFiles);
        return;
    }
    QStringList clStrAryConditions;
    // Each condition brings its leading space and the join adds only " OR", so views 5 and 7 give
    // "WHERE SourceTableId = 5 OR SourceTableId = 7". The IsEmpty test above ensures at least one
    // condition.
    for (MoveFirst(); !IsEOF(); MoveNext())
        clStrAryConditions << QStringLiteral(" SourceTableId = %1").arg(m_lID);
    CDBFieldBinding clBindings(m_pDatabase);
    clBindings.vInit(m_pDatabase, m_pclApplicationInterface);
    clBindings.Open(dbOpenSnapshot,
                    QStringLiteral("Select * From %1 WHERE").arg(clBindings.GetDefaultSQL()) + clStrAryConditions.join(QStringLiteral(" OR")),
                    dbReadOnly);
    clBindings.vGetRecordInfo(pclInfo);
    clBindings.Close();
    // If the array is empty after the field bindings had their turn, the block added earlier is no
    // longer in it, so a new one is added and pclFiles is set to that.
    if (pclInfo->IsEmpty())
        pclFiles = vAddListBlock();
    const QDir clFolder(pcGetKPH()->cStrGetSdbDirectory());
    int iViews = 0;
    // The continue below still runs the increment, so iViews counts the data views and not the
    // info files found.
    for (MoveFirst(); !IsEOF(); MoveNext(), ++iViews) {
        const QString clStrInfoFile = clFolder.filePath(CSDBTable::cStrInfoFileName(m_lID));
        if (!QFileInfo::exists(clStrInfoFile))
            continue;
        // The lists run in parallel: each file adds one value to every list here, so that one
        // index describes one file throughout.
        pclFiles->aclStrNames << QStringLiteral("Alle Felder");
        pclFiles->aclStrSpare1 << m_clStrQueryTable;
        pclFiles->alIds << m_lID;
        pclFiles->aeTableIds << DBD_SourceTable;
        pclFiles->aclStrPaths << clStrInfoFile;
        pclFiles->aclStrTypes << QStringLiteral("Java");
        pclFiles->aclStrGroups << m_clStrName;
    }
    // The loop ended behind the last record; the caption and the usage text need m_lID and
    // m_clStrName of a current one.
    MoveFirst();
    // A list of ids that holds just one data view still gets the texts for all views; only a
    // single view opened in another way shows its own name and usage.
    if (iViews == 1 && !m_fOpenedOnIdList) {
        pclFiles->clStrCaption = QStringLiteral("Datensicht '%1'").arg(m_clStrName);
        pclFiles->clStrListLabel = QStringLiteral("&Liste aller erstellten Dateien mit den Quelldaten der ausgewählten Datensicht:");
        QString clStrUsage;
        pclFiles->clStrUsage = fIsUsed(m_lID, clStrUsage) ? clStrUsage : QStringLiteral("Die Datensicht wird nicht verwendet");
        pclFiles->clStrUsageLabel = QStringLiteral("&Verwendung der Datensicht '%1'").arg(m_clStrName);
        pclFiles->clStrHelpTopic =
            QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/datensicht/eigen_datensicht_10.htm");
    } else {
        vNameAll(*pclFiles);
    }
}
