// The application's path handler: on top of the installation layout it
// supplies the folders of a project (the database with Kestrum.mdb, the
// resources, templates, documents and generated data files), the address of
// the web server, the definitions of external programs and the help links.
// All of them are settings of the section "Kestrum" of Applikationen.ini; a
// missing file, section or key gives the default. Folders are asked once,
// created when missing, and kept until a setter changes them.
#pragma once

#include "BasicTools/CDatabasePathHandler.h"

class CKestrumPathHandler : public CDatabasePathHandler {
public:
    CKestrumPathHandler();
    ~CKestrumPathHandler() override = default;

    QString cStrGetDatabaseFile() const override;
    QString cStrGetDatabaseDirectory() const override;
    QString cStrGetDatabaseDirectoryDebug(const QString& clStrModulePath) const override;
    QString cStrGetDatabaseDirectoryRelease(const QString& clStrModulePath) const override;

    // Kept as two hexadecimal digits per byte; an empty address is stored as "00".
    virtual void vSetWebServerAddress(const QString& clStrAddress);
    virtual QString cStrGetWebServerAddress() const;

    virtual QString cStrGetSdbDirectory() const;
    virtual QString cStrGetSdbDirectoryDebug(const QString& clStrModulePath) const;
    virtual QString cStrGetSdbDirectoryRelease(const QString& clStrModulePath) const;
    virtual QString cStrGetResourceDirectory() const;
    virtual QString cStrGetResourceDirectoryDebug(const QString& clStrModulePath) const;
    virtual QString cStrGetResourceDirectoryRelease(const QString& clStrModulePath) const;
    virtual QString cStrGetTemplateDirectory() const;
    virtual QString cStrGetTemplateDirectoryDebug(const QString& clStrModulePath) const;
    virtual QString cStrGetTemplateDirectoryRelease(const QString& clStrModulePath) const;
    virtual QString cStrGetDocumentDirectory() const;
    virtual QString cStrGetDocumentDirectoryDebug(const QString& clStrModulePath) const;
    virtual QString cStrGetDocumentDirectoryRelease(const QString& clStrModulePath) const;

    // The definition of an external program, key "EXTPROGDEF_" + name.
    virtual QString cStrGetExtProgDef(const QString& clStrProgram) const;
    virtual void vSetExtProgDef(const QString& clStrProgram, const QString& clStrDefinition);

    // Write the setting and the cache; the folder is not created. Throws
    // CProfileException when the settings file cannot be written.
    void vSetResourceDirectory(const QString& clStrFolder);
    void vSetTemplateDirectory(const QString& clStrFolder);
    void vSetDocumentDirectory(const QString& clStrFolder);

    // The help link of index 1 to 10; empty (and an empty key name) outside.
    QString cStrGetHelpUrl(int iIndex) const;
    QString cStrGetHelpUrlFromIni(int iIndex, const QString& clStrIniFile, QString* pclStrKey = nullptr) const;
    // Copies the ten links, defaults included, from one settings file into another.
    void vWriteHelpUrls(const QString& clStrSourceIni, const QString& clStrTargetIni) const;

    QString cStrGetDocumentWord() const { return m_clStrDocumentWord; }
    QString cStrGetTemplateWord() const { return m_clStrTemplateWord; }
    // "Ressource(" + kind + ")".
    QString cStrGetResourceKind(const QString& clStrKind) const;

    // Lists of triples: "|" followed by fields that each end in "|", so "|"
    // is an empty list and "|||" three empty fields. Field n lies between the
    // (n+1)-th and the (n+2)-th "|"; triple i is made of the fields 3i to 3i+2.
    static bool fFindListField(const QString& clStrList, int iField, qsizetype& iStart, qsizetype& iLength);
    // False when a field is missing; the texts read before it stay filled.
    static bool fGetListTriple(const QString& clStrList, int iTriple, QString& clStrFirst, QString& clStrSecond, QString& clStrThird);
    // Appends empty triples up to triple i as needed, then replaces triple i.
    static void vSetListTriple(QString& clStrList, int iTriple, const QString& clStrFirst, const QString& clStrSecond,
                               const QString& clStrThird);

private:
    using FolderForm = QString (CKestrumPathHandler::*)(const QString&) const;

    QString cStrCachedFolder(QString& clStrCache, FolderForm pfnDebug, FolderForm pfnRelease) const;
    QString cStrFolderSetting(const QString& clStrKey, const QString& clStrDefault) const;
    QString cStrBesideDatabase(const QString& clStrName) const;
    QString cStrInDemoPresentation(const QString& clStrModulePath, const QString& clStrName) const;
    void vWriteFolderSetting(const QString& clStrKey, const QString& clStrFolder, QString& clStrCache);

    mutable QString m_clStrResourceDirectory;
    mutable QString m_clStrTemplateDirectory;
    mutable QString m_clStrDocumentDirectory;
    mutable QString m_clStrSdbDirectory;
    const QString m_clStrSection;
    const QString m_clStrDocumentWord;
    const QString m_clStrTemplateWord;
    const QString m_clStrResourceWord;
};
