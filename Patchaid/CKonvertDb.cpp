#include "Patchaid/CKonvertDb.h"

#include "BasicTools/CFileInfoList.h"
#include "BasicTools/CFileVersionInfo.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/VersionCompare.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Exception/EngineMessages.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/SharedLibraryByName.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>

namespace {

const QString s_clStrTitle = QStringLiteral("BORVANE Telluvo! OnlineUpdate");

// The data-model versions: text and, where two builds share a text, the file size.
constexpr std::array<const char*, 5> s_apszVersions = {"1.0.0.1", "1.0.0.1", "1.0.1.0", "1.0.2.0", "2.0.0.0"};
constexpr std::array<quint32, 6> s_adwSizes = {0x125000, 0x135000, 0, 0, 0, 0};

// The widened descriptions and the length each is cut back to.
struct SDescription {
    const char* pszTable;
    int iMaxLength;
};
constexpr SDescription s_aclDescriptions[] = {{"Codinggroup", 192}, {"Document", 255}, {"Documentgroup", 192},
                                             {"Resource", 255},    {"ResourceGroup", 192}, {"TemplateGroup", 192}};

CDaoFieldInfo clField(const char* pszName, short nType, long lSize, const char* pszDefault = "", bool fRequired = false,
                      bool fZeroLength = false, long lAttributes = dbUpdatableField)
{
    CDaoFieldInfo clInfo;
    clInfo.m_strName = QLatin1String(pszName);
    clInfo.m_nType = nType;
    clInfo.m_lSize = lSize;
    clInfo.m_lAttributes = lAttributes;
    clInfo.m_nOrdinalPosition = -1;
    clInfo.m_bRequired = fRequired;
    clInfo.m_bAllowZeroLength = fZeroLength;
    clInfo.m_strDefaultValue = QLatin1String(pszDefault);
    return clInfo;
}

QString cStrQuoted(const QString& clStrName)
{
    return u'[' + clStrName + u']';
}

// The index of a field, without case; -1 when the table has none of the name.
int iFindField(CDaoTableDef& clTableDef, const QString& clStrField)
{
    for (int i = 0; i < clTableDef.GetFieldCount(); ++i) {
        CDaoFieldInfo clInfo;
        clTableDef.GetFieldInfo(i, clInfo);
        if (clInfo.m_strName.compare(clStrField, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A failed internal check ends the conversion like any other error of a step.
[[noreturn]] void vFailedCheck(const char* pszCondition)
{
    throw CKestrumException(QStringLiteral("Unerwartetes Ereignis:\r\n%1 ").arg(QLatin1String(pszCondition)));
}

// The complete definition of a field the conversion expects; its absence is a failed internal check.
CDaoFieldInfo clExistingField(CDaoTableDef& clTableDef, const QString& clStrField)
{
    const int iField = iFindField(clTableDef, clStrField);
    if (iField < 0)
        vFailedCheck("iiAktField < clTableDef.GetFieldCount()");
    CDaoFieldInfo clField;
    clTableDef.GetFieldInfo(iField, clField, AFX_DAO_ALL_INFO);
    return clField;
}

// A name nobody uses: the field's name, the time and the tick count, its last 64 characters.
QString cStrTemporaryName(const QString& clStrField)
{
    static QElapsedTimer s_clTicks;
    if (!s_clTicks.isValid())
        s_clTicks.start();
    const QString clStrName = clStrField + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_HHmmss_"))
                              + QString::number(s_clTicks.nsecsElapsed());
    return clStrName.right(64);
}

bool fHasRecords(CDaoDatabase& clDatabase, const QString& clStrTable)
{
    return clDatabase.fHasRows(QStringLiteral("SELECT * FROM %1").arg(cStrQuoted(clStrTable)), {});
}

// Moves the field aside under a temporary name and puts a field of the new
// form in its place, filled with the old values as the expression makes them.
void vReplaceField(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrField, CDaoFieldInfo clNew,
                   const QString& clStrValueFormat)
{
    CDaoTableDef clTableDef(&clDatabase);
    clTableDef.Open(clStrTable);
    const CDaoFieldInfo clOld = clExistingField(clTableDef, clStrField);
    const QString clStrTemporary = cStrTemporaryName(clOld.m_strName);
    clTableDef.RenameField(clOld.m_strName, clStrTemporary);
    clTableDef.Close();
    clNew.m_strName = clOld.m_strName;
    clNew.m_nOrdinalPosition = short(clOld.m_nOrdinalPosition + 1);
    CKonvertDb::vAddField(clDatabase, clStrTable, clNew);
    if (fHasRecords(clDatabase, clStrTable))
        clDatabase.Execute(QStringLiteral("UPDATE %1 SET %2 = %3;")
                               .arg(cStrQuoted(clStrTable), cStrQuoted(clNew.m_strName), clStrValueFormat.arg(cStrQuoted(clStrTemporary))));
    clTableDef.Open(clStrTable);
    clTableDef.DeleteField(clStrTemporary);
}

// The DB.DLL entry of an update list, named as Windows or as this system names it.
bool fListEntry(const QString& clStrList, QString& clStrVersion, quint32& dwSize)
{
    CFileInfoList clList;
    QString clStrError;
    if (!QFileInfo::exists(clStrList) || !clList.fReadInf(clStrList, clStrError))
        return false;
    for (const char* pszName : {"DB.DLL", "DB.so", "libDB.so"}) {
        const int i = clList.iFindName(QLatin1String(pszName));
        if (i >= 0) {
            clStrVersion = clList.cStrGetVersion(i);
            dwSize = clList.dwGetSize(i);
            return true;
        }
    }
    return false;
}

void vDeleteFieldIgnoringErrors(CDaoDatabase& clDatabase, const char* pszTable, const char* pszField)
{
    try {
        CDaoTableDef clTableDef(&clDatabase);
        clTableDef.Open(QLatin1String(pszTable));
        clTableDef.DeleteField(QLatin1String(pszField));
    } catch (const CException&) {
        // A field that is not there any more is as good as deleted.
    }
}

// Runs the conversion in one transaction; a failure is reported and undoes all of it.
template <typename Steps>
bool fInTransaction(CDaoDatabase& clDatabase, Steps fnSteps)
{
    CDaoWorkspace* pclWorkspace = clDatabase.m_pWorkspace;
    pclWorkspace->BeginTrans();
    try {
        const bool fDone = fnSteps();
        if (fDone)
            pclWorkspace->CommitTrans();
        else
            pclWorkspace->Rollback();
        return fDone;
    } catch (CException& e) {
        pclWorkspace->Rollback();
        vCompleteDaoErrorText(e);
        vLeaveOutEngineMessages(e);
        CInteraction::instance().iReportException(e, MB_OK, CInteraction::ReportTitle::Kestrum);
        return false;
    }
}

} // namespace

int CKonvertDb::iGetVersionIndex(const QString& clStrVersion, quint32 dwSize)
{
    for (int i = 0; i < int(s_apszVersions.size()); ++i)
        if (clStrVersion.compare(QLatin1String(s_apszVersions[i]), Qt::CaseInsensitive) == 0
            && (s_adwSizes[i] == 0 || s_adwSizes[i] == dwSize))
            return i;
    int iIndex = -1;
    for (int i = 0; i < int(s_apszVersions.size()); ++i) {
        if (iCompareVersions(QLatin1String(s_apszVersions[i]), clStrVersion) >= 0)
            break;
        iIndex = i;
    }
    return iIndex;
}

bool CKonvertDb::fGetUpdateDbDllVersion(QString& clStrVersion, quint32& dwSize) const
{
    return fListEntry(cStrGetTempDirectory() + QStringLiteral("/Update/_update.inf"), clStrVersion, dwSize);
}

bool CKonvertDb::fGetRollbackDbDllVersion(QString& clStrVersion, quint32& dwSize) const
{
    return fListEntry(cStrGetTempDirectory() + QStringLiteral("/Update/Rollback/_rollback.inf"), clStrVersion, dwSize);
}

bool CKonvertDb::fGetLocalDbDllVersion(QString& clStrVersion, quint32& dwSize) const
{
    clStrVersion.clear();
    dwSize = 0;
    const QString clStrLibrary = cStrFindSharedLibrary(cStrGetSharedDllDirectory(), QStringLiteral("DB"));
    CFileVersionInfo clInfo;
    if (clStrLibrary.isEmpty() || !clInfo.fRead(clStrLibrary)) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Die Datei DB.DLL wurde nicht gefunden.\r\nDie Datei wird für das Update der Datenbankdatei benötigt.\r\n"
                           "Wenn Sie noch kein OnlineUpdate ausgeführt haben führen Sie einen erneute Installieren von BORVANE Telluvo! "
                           "über die vorhandene Version aus um die Datei zu ersetzen.\r\nWenn Sie bereits ein OnlineUpdate durchgeführt "
                           "haben setzten Sie sich bitte mit unserer Servicehotline in Verbindung."),
            MB_OK | MB_ICONHAND, s_clStrTitle);
        return false;
    }
    clStrVersion = clInfo.cStrGetValue(QStringLiteral("FileVersion")).replace(u',', u'.').remove(u' ');
    dwSize = quint32(QFileInfo(clStrLibrary).size());
    return true;
}

bool CKonvertDb::fTableExists(CDaoDatabase& clDatabase, const QString& clStrTable)
{
    try {
        CDaoTableDefInfo clInfo;
        clDatabase.GetTableDefInfo(clStrTable, clInfo);
        return true;
    } catch (const CDaoException& e) {
        if (e.lGetErrorCode() == CDaoException::eItemNotFound)
            return false;
        throw;
    }
}

bool CKonvertDb::fCreateNewTableDef(CDaoDatabase& clDatabase, const QString& clStrTable, const CDaoFieldInfo& clKeyField)
{
    QString clStrMessage = QStringLiteral("Die Tabelle [%1] konnte nicht erstellt werden").arg(clStrTable);
    try {
        if (fTableExists(clDatabase, clStrTable))
            return true;
        CDaoTableDef clNew(&clDatabase);
        clNew.Create(clStrTable);
        clNew.CreateField(clKeyField);
        clNew.Append();
        return true;
    } catch (CDaoException& e) {
        vCompleteDaoErrorText(e);
        // A DAO error says what went wrong; anything else only that it went wrong.
        clStrMessage += e.m_pErrorInfo ? QStringLiteral(":\r\n") + e.m_pErrorInfo->m_strDescription : QStringLiteral(".");
    } catch (const CException&) {
        clStrMessage += u'.';
    }
    CInteraction::instance().iMessageBox(clStrMessage, MB_OK | MB_ICONHAND, s_clStrTitle);
    return false;
}

void CKonvertDb::vAddField(CDaoDatabase& clDatabase, const QString& clStrTable, CDaoFieldInfo clField)
{
    CDaoTableDef clTableDef(&clDatabase);
    clTableDef.Open(clStrTable);
    if (iFindField(clTableDef, clField.m_strName) >= 0)
        return;
    if ((clField.m_nType == dbText || clField.m_nType == dbMemo) && !clField.m_strDefaultValue.isEmpty())
        clField.m_strDefaultValue = u'"' + clField.m_strDefaultValue + u'"';
    if (clField.m_nOrdinalPosition < 0)
        clField.m_nOrdinalPosition = short(clTableDef.GetFieldCount());
    clTableDef.CreateField(clField);
    clTableDef.Close();
    if (!clField.m_strDefaultValue.isEmpty() && fHasRecords(clDatabase, clStrTable))
        clDatabase.Execute(QStringLiteral("UPDATE %1 SET %2 = %3;")
                               .arg(cStrQuoted(clStrTable), cStrQuoted(clField.m_strName), clField.m_strDefaultValue));
}

void CKonvertDb::vConvertFieldToMemo(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrField)
{
    {
        CDaoTableDef clTableDef(&clDatabase);
        clTableDef.Open(clStrTable);
        if (clExistingField(clTableDef, clStrField).m_nType != dbText)
            return;
    }
    vReplaceField(clDatabase, clStrTable, clStrField, clField("", dbMemo, 0, "", false, true), QStringLiteral("%1"));
}

bool CKonvertDb::fConvertMemoToText(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrKeyField,
                                    const QString& clStrField, int iMaxLength)
{
    for (;;) {
        CDaoRecordset clRows(&clDatabase);
        clRows.Open(dbOpenDynaset, QStringLiteral("Select %1, %2 FROM %3 WHERE LEN ( %2 ) > %4")
                                       .arg(cStrQuoted(clStrKeyField), cStrQuoted(clStrField), cStrQuoted(clStrTable), QString::number(iMaxLength)));
        if (clRows.IsEOF())
            break;
        QString clStrQuestion = QStringLiteral("In der Tabelle <%1> ist in folgenden Datensätzen der Inhalt des Feldes <%2> (max %3 Zeichen) "
                                               "für ein Rückgängigmachen des Updates zu gross:")
                                    .arg(clStrTable, clStrField, QString::number(iMaxLength));
        QList<QPair<QString, QString>> aclValues;
        for (; !clRows.IsEOF(); clRows.MoveNext())
            aclValues.append({clRows.GetFieldValue(0).cStrGetText(), clRows.GetFieldValue(1).cStrGetText()});
        for (const auto& clValue : aclValues)
            clStrQuestion += QStringLiteral("\r\n<") + clValue.first + u'>';
        clStrQuestion += QStringLiteral("\r\n\r\nWählen Sie <OK> um die vollständigen Daten in einer Textdatei zu sichern und die Tabelleneinträge zu kürzen.\r\n"
                                        "Wählen Sie <Abbrechen> um das Rückgängigmachen des Updates zu unterbinden.");
        if (CInteraction::instance().iMessageBox(clStrQuestion, MB_OKCANCEL | MB_ICONQUESTION, s_clStrTitle) != IDOK)
            return false;
        CInteraction::CFileChoice clChoice;
        clChoice.fSave = true;
        clChoice.clStrTitle = QStringLiteral("Sicherheitskopie für zu grosse Felddaten");
        clChoice.clStrDefaultExtension = QStringLiteral(".txt");
        clChoice.clStrFilter = QStringLiteral("Text-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||");
        if (!CInteraction::instance().fChooseFile(clChoice, nullptr))
            continue;
        QString clStrBackup = QStringLiteral("\r\nSicherheitskopie zu grosser Felddaten des Feldes <%1> aus der Tabelle <%2> beim "
                                             "Rückgängigmachen eines Updates in dem Format:\r\nFeldbezeichnung (Name):\r\nDaten\r\n\r\n"
                                             "Feldbezeichnung (Name):...usw.")
                                  .arg(clStrField, clStrTable);
        for (const auto& clValue : aclValues)
            clStrBackup += QStringLiteral("\r\n\r\n") + clValue.first + QStringLiteral(":\r\n") + clValue.second;
        QFile clFile(clChoice.clStrChosen);
        const QByteArray baBackup = CCodePage::baToAnsi(clStrBackup);
        if (!clFile.open(QIODevice::WriteOnly | QIODevice::Append) || clFile.write(baBackup) != baBackup.size() || !clFile.flush())
            throw CGetLastErrorException(clChoice.clStrChosen, nullptr, 0);
        break;
    }
    // The values were saved: they are cut to the new size explicitly, not left to the database.
    vReplaceField(clDatabase, clStrTable, clStrField, clField("", dbText, iMaxLength, "", false, true),
                  QStringLiteral("Mid(%1, 1, ") + QString::number(iMaxLength) + u')');
    return true;
}

void CKonvertDb::vRunForwardStep(CDaoDatabase& clDatabase, int iStep)
{
    switch (iStep) {
    case 0: {
        vAddField(clDatabase, QStringLiteral("TVariable"), clField("Position", dbLong, 4, "0"));
        // A new table is stored with its key; an existing one gets the key when it lacks it.
        const CDaoFieldInfo clKey = clField("ID", dbLong, 4, "", false, false, dbAutoIncrField);
        if (!fCreateNewTableDef(clDatabase, QStringLiteral("OBJECTSCRIPT"), clKey))
            vFailedCheck("fCreateNewTableDef( pcDDIn, \"OBJECTSCRIPT\", &pDaoTableDef )");
        vAddField(clDatabase, QStringLiteral("OBJECTSCRIPT"), clKey);
        vAddField(clDatabase, QStringLiteral("OBJECTSCRIPT"), clField("Name", dbText, 50, "", true));
        vAddField(clDatabase, QStringLiteral("OBJECTSCRIPT"), clField("Script", dbMemo, 0));
        vAddField(clDatabase, QStringLiteral("OBJECTSCRIPT"), clField("Object", dbLong, 4, "0"));
        vAddField(clDatabase, QStringLiteral("OBJECTSCRIPT"), clField("Extensions", dbText, 255));
        vAddField(clDatabase, QStringLiteral("OBJECTSCRIPT"), clField("Data", dbMemo, 0, "", false, true));
        break;
    }
    case 1:
        vAddField(clDatabase, QStringLiteral("Coding"), clField("Language", dbText, 25, "VBScript"));
        break;
    case 2:
        for (const SDescription& clDescription : s_aclDescriptions)
            vConvertFieldToMemo(clDatabase, QLatin1String(clDescription.pszTable), QStringLiteral("Description"));
        break;
    case 3:
        vAddField(clDatabase, QStringLiteral("VARIABLEPARAMETER"), clField("ResourceGroupId", dbLong, 4, "0"));
        break;
    default:
        break;
    }
}

bool CKonvertDb::fUndoStep(CDaoDatabase& clDatabase, int iIndex)
{
    switch (iIndex) {
    case 3:
        for (const SDescription& clDescription : s_aclDescriptions)
            if (!fConvertMemoToText(clDatabase, QLatin1String(clDescription.pszTable), QStringLiteral("Name"),
                                    QStringLiteral("Description"), clDescription.iMaxLength))
                return false;
        return true;
    case 2:
        vDeleteFieldIgnoringErrors(clDatabase, "Coding", "Language");
        return true;
    case 1:
        vDeleteFieldIgnoringErrors(clDatabase, "TVariable", "Position");
        return true;
    default:
        // ResourceGroupId and OBJECTSCRIPT stay.
        return true;
    }
}

std::optional<int> CKonvertDb::oiVersionIndex(VersionSource pfnSource) const
{
    QString clStrVersion;
    quint32 dwSize = 0;
    if (!(this->*pfnSource)(clStrVersion, dwSize))
        return std::nullopt;
    return iGetVersionIndex(clStrVersion, dwSize);
}

bool CKonvertDb::fUpdateDatabase(CDaoDatabase& clDatabase)
{
    const std::optional<int> oiTarget = oiVersionIndex(&CKonvertDb::fGetUpdateDbDllVersion);
    if (!oiTarget)
        return true;
    const std::optional<int> oiSource = oiVersionIndex(&CKonvertDb::fGetLocalDbDllVersion);
    if (!oiSource)
        return false;
    return fInTransaction(clDatabase, [&] {
        for (int i = std::max(*oiSource, 0); i < *oiTarget; ++i)
            vRunForwardStep(clDatabase, i);
        return true;
    });
}

bool CKonvertDb::fRollbackDatabase(CDaoDatabase& clDatabase)
{
    const std::optional<int> oiTarget = oiVersionIndex(&CKonvertDb::fGetRollbackDbDllVersion);
    if (!oiTarget)
        return true;
    std::optional<int> oiCurrent = oiVersionIndex(&CKonvertDb::fGetUpdateDbDllVersion);
    if (!oiCurrent)
        oiCurrent = oiVersionIndex(&CKonvertDb::fGetLocalDbDllVersion);
    if (!oiCurrent)
        return false;
    return fInTransaction(clDatabase, [&] {
        for (int d = *oiCurrent; d > *oiTarget; --d)
            if (!fUndoStep(clDatabase, d))
                return false;
        return true;
    });
}
