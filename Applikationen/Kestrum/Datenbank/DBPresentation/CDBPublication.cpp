// The record class of publication targets, with the sealed FTP password.
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CheckEveryRecord.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"
#include "Platform/System/CSecretBox.h"

// Keeps the publication targets and sees to it that their FTP password is stored and handed out by
// field access in sealed form. Update seals any clear password on its way to the database, and the
// check and the import rely on this by storing old rows again unchanged. GetFieldValue seals on
// reading, while cStrGetUserPassword is the way to the readable text. The default target is the
// fallback for presentations whose own target is invalid or clashes on import.
static const CDBRecordClassRegistration<CDBPublication> s_clCDBPublicationRegistration(DBD_Publication);

namespace {

// Width of the text columns, and also the limit given to CSecretBox, since the sealed password has
// to fit into its column.
constexpr int s_iPublicationTextWidth = 255;

// A new project database holds the default target, which stands for no
// publication: imported start documents take its start-page name.
void vAddDefaultPublication(CDaoDatabase& clDatabase)
{
    CProjectDatabase::vAddShippedRow(clDatabase, QStringLiteral("PUBLICATION"),
                                     {{"Name", COleVariant(QStringLiteral("Kein Publikationsort"))},
                                      {"Protocol", COleVariant(0L)},
                                      {"DefaultDocument", COleVariant(QStringLiteral("default.htm"))}});
}

} // namespace

// Built during static initialisation, which hands over the function for the default row without a
// call from elsewhere in this file.
static const CProjectDatabasePart s_clDefaultPublicationPart(QString(), nullptr, &vAddDefaultPublication);

CDBPublication::CDBPublication(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_Publication;
    m_clStrTableName = QStringLiteral("Publication");
    vAddField(QStringLiteral("Name"), dbText, s_iPublicationTextWidth, 0);
    vAddField(QStringLiteral("Protocol"), dbLong, 4, 0);
    vAddField(QStringLiteral("ServerAddress"), dbText, s_iPublicationTextWidth, 0);
    vAddField(QStringLiteral("ServerPort"), dbLong, 4, 0);
    vAddField(QStringLiteral("ServerLocalPath"), dbText, s_iPublicationTextWidth, 0);
    vAddField(QStringLiteral("UserName"), dbText, s_iPublicationTextWidth, 0);
    vAddField(QStringLiteral("UserPassword"), dbText, s_iPublicationTextWidth, 0);
    vAddField(QStringLiteral("UseProxy"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("ProxyAddress"), dbText, s_iPublicationTextWidth, 0);
    vAddField(QStringLiteral("HttpBaseUrl"), dbText, s_iPublicationTextWidth, 0);
    vAddField(QStringLiteral("DefaultDocument"), dbText, s_iPublicationTextWidth, 0);
    vAddField(QStringLiteral("DeleteUnknownFiles"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("LimitCapacity"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("FTPPassiveMode"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("DeleteBeforeCopy"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("Capacity"), dbLong, 4, 0);
    // The sixteen columns added above and the ID, matching the seventeen exchanged in
    // DoFieldExchange. A new column has to be added in both places and counted here.
    m_nFields = 17;
}

QString CDBPublication::GetDefaultSQL()
{
    return QStringLiteral("[PUBLICATION]");
}

void CDBPublication::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // The field type has to be set before the first DFX call. The calls also tie each member to
    // its column, which is how SetFieldNull finds a column from a member's address.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Long(pFX, "[Protocol]", m_lProtocol);
    DFX_Text(pFX, "[ServerAddress]", m_clStrServerAddress);
    DFX_Long(pFX, "[ServerPort]", m_lServerPort);
    DFX_Text(pFX, "[ServerLocalPath]", m_clStrServerLocalPath);
    DFX_Text(pFX, "[UserName]", m_clStrUserName);
    DFX_Text(pFX, "[UserPassword]", m_clStrUserPassword);
    DFX_Bool(pFX, "[UseProxy]", m_fUseProxy);
    DFX_Text(pFX, "[ProxyAddress]", m_clStrProxyAddress);
    DFX_Text(pFX, "[HttpBaseUrl]", m_clStrHttpBaseUrl);
    DFX_Text(pFX, "[DefaultDocument]", m_clStrDefaultDocument);
    DFX_Bool(pFX, "[DeleteUnknownFiles]", m_fDeleteUnknownFiles);
    DFX_Bool(pFX, "[LimitCapacity]", m_fLimitCapacity);
    DFX_Bool(pFX, "[FTPPassiveMode]", m_fFTPPassiveMode);
    DFX_Bool(pFX, "[DeleteBeforeCopy]", m_fDeleteBeforeCopy);
    DFX_Long(pFX, "[Capacity]", m_lCapacity);
}

// ---- The password

QString CDBPublication::cStrGetUserPassword(QString* pclStrError)
{
    // No password and a password still stored in clear are both returned as they are, so rows not
    // yet sealed remain usable.
    if (m_clStrUserPassword.isEmpty() || !CSecretBox::fIsSealed(m_clStrUserPassword))
        return m_clStrUserPassword;
    QString clStrPassword;
    QString clStrError;
    if (CSecretBox().fOpen(m_clStrUserPassword, clStrPassword, clStrError))
        return clStrPassword;
    const QString clStrMessage =
        QStringLiteral("Das Passwort des Publikationsortes \"%1\" kann nicht gelesen werden.\r\n%2").arg(m_clStrName, clStrError);
    // A caller that passes a string gets the message there and no box appears. An empty result
    // alone can mean no password or an unreadable one. On success the string is not written, so it
    // should be empty before the call.
    if (pclStrError)
        *pclStrError = clStrMessage;
    else
        CKestrumException(clStrMessage).ReportError(MB_OK);
    return QString();
}

// Changes only the member; the caller brackets it with Edit and Update to store it.
void CDBPublication::vSetUserPassword(const QString& clStrPassword)
{
    if (clStrPassword.isEmpty()) {
        m_clStrUserPassword.clear();
        // An empty password is stored as Null. Marking the field is possible only while a record
        // is being edited or added.
        if (GetEditMode() != dbEditNone)
            SetFieldNull(&m_clStrUserPassword);
        return;
    }
    QString clStrSealed;
    QString clStrError;
    // Sealing goes to a local string, so a failure throws with the member unchanged. The longer
    // sealed text must stay within the column width, which limits the length of the password.
    if (!CSecretBox().fSeal(clStrPassword, s_iPublicationTextWidth, clStrSealed, clStrError))
        THROW_KESTRUM(QStringLiteral("Das Passwort des Publikationsortes \"%1\" kann nicht verschlüsselt werden.\r\n%2")
                          .arg(m_clStrName, clStrError));
    m_clStrUserPassword = clStrSealed;
}

// Every store through this class passes here, whoever set the member. The test for a sealed text
// prevents sealing twice, and thanks to it an Edit followed directly by Update is enough to
// convert a clear password.
void CDBPublication::Update()
{
    if (!m_clStrUserPassword.isEmpty() && !CSecretBox::fIsSealed(m_clStrUserPassword)) {
        // Sealed into a copy first: a failure leaves the edit as it was.
        const QString clStrClear = m_clStrUserPassword;
        vSetUserPassword(clStrClear);
    }
    CDB::Update();
}

void CDBPublication::GetFieldValue(int nIndex, COleVariant& clValue)
{
    // The base class reads the value first; only a clear password is then exchanged for its sealed
    // form. The row itself is not changed by reading.
    CDB::GetFieldValue(nIndex, clValue);
    // Other columns and a Null password go out just as the base class read them.
    if (nIndex != iGetFieldIndexFromName(QStringLiteral("UserPassword")) || clValue.IsNull())
        return;
    const QString clStrStored = clValue.cStrGetText();
    if (clStrStored.isEmpty() || CSecretBox::fIsSealed(clStrStored))
        return;
    QString clStrSealed;
    QString clStrError;
    if (!CSecretBox().fSeal(clStrStored, s_iPublicationTextWidth, clStrSealed, clStrError))
        THROW_KESTRUM(QStringLiteral("Das Passwort des Publikationsortes \"%1\" kann nicht verschlüsselt werden.\r\n%2")
                          .arg(m_clStrName, clStrError));
    clValue = COleVariant(clStrSealed);
}

void CDBPublication::GetFieldValue(const QString& clStrName, COleVariant& clValue)
{
    // Access by name is led to the version by index, so the password is sealed there too. Names
    // without an index are left to the base class.
    const int iIndex = iGetFieldIndexFromName(clStrName);
    if (iIndex >= 0)
        GetFieldValue(iIndex, clValue);
    else
        CDB::GetFieldValue(clStrName, clValue);
}

// ---- Start documents and the default target

void CDBPublication::vGetDefaultDocuments(QStringList& clStrAryNames)
{
    // The names are appended, so entries already in the caller's list stay.
    clStrAryNames << QStringLiteral("home.htm") << QStringLiteral("home.html") << QStringLiteral("default.htm")
                  << QStringLiteral("default.html") << QStringLiteral("default.asp") << QStringLiteral("default.php")
                  << QStringLiteral("index.htm") << QStringLiteral("index.html") << QStringLiteral("index.asp")
                  << QStringLiteral("index.php") << QStringLiteral("welcome.htm") << QStringLiteral("welcome.html")
                  << QStringLiteral("Autorun.inf");
}

bool CDBPublication::bIsDefaultDocument(const QString& clStrFileName)
{
    QStringList clStrAryNames;
    vGetDefaultDocuments(clStrAryNames);
    // Case does not matter: "Index.HTM" is accepted. An empty name is not in the list, so the
    // table check replaces it with "default.htm".
    return clStrAryNames.contains(clStrFileName, Qt::CaseInsensitive);
}

void CDBPublication::vGetDefaultPublication(long& lId, QString& clStrName)
{
    // The one cache of the data model, kept per project database.
    CDB::vGetDefaultPublication(lId, clStrName);
}

// ---- Texts, check and import

QString CDBPublication::toString()
{
    if (!IsRecord())
        return QStringLiteral("Publikationsort \"???\" (ungültig)\r\n");
    // All texts go into one arg call, so a "%2" inside a name is not taken for a placeholder. A
    // target "Web" with ID 3 on port 21 reads: Publikationsort "Web" (ID 3 / server:21/www).
    return QStringLiteral("Publikationsort \"%1\" (ID %2 / %3:%4%5)\r\n")
        .arg(m_clStrName, QString::number(m_lID), m_clStrServerAddress, QString::number(m_lServerPort), m_clStrServerLocalPath);
}

// Goes through the records, writes each finding to the protocol and repairs it at once unless
// fSimulate is set. Findings are noted in both modes, so a simulated run returns the same kind of
// verdict without these repairs.
bool CDBPublication::CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate)
{
    long lDefaultId = 0;
    QString clStrDefaultName;
    vGetDefaultPublication(lDefaultId, clStrDefaultName);
    // Puts the target's description before the problem and works without a protocol, when only the
    // verdict counts.
    auto vFinding = [&](bool& fConsistent, const QString& clStrProblem) {
        fConsistent = false;
        if (pclProtocol)
            pclProtocol->vAddText(toString() + clStrProblem);
    };
    // Wraps one repair in Edit and Update. The bookmark keeps the record set on the repaired row,
    // so the remaining checks see the same target.
    auto vStore = [&](auto fnChange) {
        Edit();
        fnChange();
        Update();
        SetBookmark(GetLastModifiedBookmark());
    };
    return fCheckEveryRecord(*this, m_lID, pclSkip, [&](bool& fConsistent) {
        EnsureNameIsLegal(pclProtocol, fSimulate, fConsistent, m_clStrName);
        // The repair is made in the presentations: those that refer to this target are set to the
        // default one.
        if (m_lProtocol < Protocol_Default || m_lProtocol > Protocol_Ftp) {
            vFinding(fConsistent, QStringLiteral("Das Protokoll enthält einen ungültigen Wert. Alle Präsentationen, die diesen "
                                                 "Publikationsort referenzieren werden auf keinen Publikationsort gesetzt.\r\n\r\n"));
            if (!fSimulate) {
                // All the target's presentations or none.
                CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
                std::unique_ptr<CDB> pclPresentations = GetInstanceFromId(DBD_Presentation);
                pclPresentations->vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE (PublicationId = %1)").arg(m_lID));
                for (; !pclPresentations->IsEOF(); pclPresentations->MoveNext()) {
                    pclPresentations->Edit();
                    pclPresentations->SetFieldValue(QStringLiteral("PublicationId"), COleVariant(lDefaultId));
                    pclPresentations->Update();
                }
                pclPresentations->Close();
                clTransaction.vCommit();
            }
        }
        // Server, login and proxy matter only for FTP, so other targets skip these checks.
        if (m_lProtocol == Protocol_Ftp) {
            EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrServerAddress, "Die ServerAdresse");
            // Both limits are valid: 0 and 65535 stay, while -1 or 70000 becomes 21.
            if (m_lServerPort < 0 || m_lServerPort > 65535) {
                vFinding(fConsistent, QStringLiteral("Der Serverport enthält einen ungültigen Wert. Er wird auf 21 gesetzt.\r\n\r\n"));
                if (!fSimulate)
                    vStore([&] { m_lServerPort = 21; });
            }
            EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrServerLocalPath, "Die lokale Pfad");
            EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrUserName, "Der Username");
            EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrUserPassword, "Das Userpasswort");
            EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrProxyAddress, "Die Proxyadresse");
            // The port is what follows the last colon: "proxy:8080" gives 8080 and passes,
            // "proxy:70000" is over the limit. An address without a colon has no port to check,
            // and text that is no number converts to 0.
            const qsizetype iColon = m_clStrProxyAddress.lastIndexOf(u':');
            if (m_fUseProxy && iColon >= 0 && m_clStrProxyAddress.mid(iColon + 1).toLongLong() > 65535) {
                vFinding(fConsistent, QStringLiteral("Der Proxyport enthält einen ungültigen Wert. Die ProxyAngaben werden gelöscht.\r\n\r\n"));
                if (!fSimulate)
                    vStore([&] {
                        m_fUseProxy = false;
                        // The column takes no empty text: no proxy is Null.
                        m_clStrProxyAddress.clear();
                        SetFieldNull(&m_clStrProxyAddress);
                    });
            }
        }
        EnsureNotBinary(pclProtocol, fSimulate, fConsistent, m_clStrHttpBaseUrl, "Die BasisURL");
        if (!bIsDefaultDocument(m_clStrDefaultDocument)) {
            vFinding(fConsistent, QStringLiteral("Das Basisdokument entspricht keiner der Vorgaben. Das Basisdokument wird auf "
                                                 "\"default.htm\" gesetzt.\r\n\r\n"));
            if (!fSimulate)
                vStore([&] { m_clStrDefaultDocument = QStringLiteral("default.htm"); });
        }
        if (!m_clStrUserPassword.isEmpty() && !CSecretBox::fIsSealed(m_clStrUserPassword)) {
            vFinding(fConsistent, QStringLiteral("Das Userpasswort ist unverschlüsselt gespeichert. Es wird verschlüsselt.\r\n\r\n"));
            if (!fSimulate)
                vStore([] {});
        }
    });
}

QString CDBPublication::cStrGetConflictCriteria()
{
    // Targets are matched by name alone; server, port and the other settings play no part.
    return QStringLiteral("Name = [Name]");
}

// The existing target is not looked at. References to the imported one are led to the default
// target, not to the target of the same name. Without an import id map nothing happens.
void CDBPublication::vDecideAbout(CDB*)
{
    long lDefaultId = 0;
    QString clStrDefaultName;
    vGetDefaultPublication(lDefaultId, clStrDefaultName);
    if (CImportIdMap* pclIds = pcGetImportIdMap())
        pclIds->vSetReplacement(m_lID, lDefaultId);
}

void CDBPublication::vModifyImportedRecords(CQKArchive&)
{
    // Limits the search to the rows of this import, from the first imported id upwards, so older
    // targets are not touched.
    const QString clStrImported = QStringLiteral("ID >= %1").arg(m_lFirstImportedId);
    for (bool fFound = FindFirst(clStrImported); fFound; fFound = FindNext(clStrImported)) {
        if (m_clStrUserPassword.isEmpty() || CSecretBox::fIsSealed(m_clStrUserPassword))
            continue;
        // No field is set between the two calls, since Update does the sealing.
        Edit();
        Update();
        // FindNext goes on from the current record, so the position has to be the row just stored.
        SetBookmark(GetLastModifiedBookmark());
    }
}
