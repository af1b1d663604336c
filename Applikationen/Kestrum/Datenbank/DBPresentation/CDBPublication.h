// The record class of publication targets (table PUBLICATION): where the
// publication manager uploads or copies a presentation, an FTP server or a
// folder, with its accepted start-document names. The FTP password is kept
// sealed by the user's secret box (CSecretBox); its users read and write it
// in clear only through cStrGetUserPassword and vSetUserPassword.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <QStringList>

class CDBPublication : public CDB {
public:
    enum : long { Protocol_Default = 0, Protocol_Folder = 1, Protocol_Ftp = 2 };

    explicit CDBPublication(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // A password still in clear (written by an earlier version, or by an
    // import) is sealed before the record is stored; when it cannot be
    // sealed, nothing is stored and the reason is thrown.
    void Update() override;
    // What reads the columns by index or name (the archive being written,
    // a copy) gets the password sealed, never in clear; a password that
    // cannot be sealed throws with the reason.
    void GetFieldValue(int nIndex, COleVariant& clValue) override;
    void GetFieldValue(const QString& clStrName, COleVariant& clValue) override;
    using CDB::GetFieldValue;
    QString toString() override;
    using CDB::toString;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    QString cStrGetConflictCriteria() override;
    // An imported target of a name in use gives way to the default target.
    void vDecideAbout(CDB* pclExisting) override;
    // Imported targets store their clear passwords sealed.
    void vModifyImportedRecords(CQKArchive& clArchive) override;

    // The accepted start-document names, in order.
    static void vGetDefaultDocuments(QStringList& clStrAryNames);
    static bool bIsDefaultDocument(const QString& clStrFileName);
    // The default target's id and name, looked up once per project database.
    void vGetDefaultPublication(long& lId, QString& clStrName);

    // The password in clear. A sealed value that cannot be opened (key file
    // missing or damaged, another user's key) reads as empty, with the
    // reason in the text given, else reported; the stored value stays.
    QString cStrGetUserPassword(QString* pclStrError = nullptr);
    // Seals the password into the bound column (stored by the next Update);
    // throws with the reason when it cannot be sealed.
    void vSetUserPassword(const QString& clStrPassword);

    long m_lID = 0;
    QString m_clStrName;
    long m_lProtocol = Protocol_Default;
    QString m_clStrServerAddress;
    long m_lServerPort = 0;
    QString m_clStrServerLocalPath;
    QString m_clStrUserName;
    // As stored: sealed, or in clear from an earlier version.
    QString m_clStrUserPassword;
    bool m_fUseProxy = false;
    QString m_clStrProxyAddress;
    QString m_clStrHttpBaseUrl;
    QString m_clStrDefaultDocument;
    bool m_fDeleteUnknownFiles = false;
    bool m_fLimitCapacity = false;
    bool m_fFTPPassiveMode = false;
    bool m_fDeleteBeforeCopy = false;
    long m_lCapacity = 0;
};
