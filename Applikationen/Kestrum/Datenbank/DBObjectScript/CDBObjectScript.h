// The record class of object scripts (table OBJECTSCRIPT): VBScript programs
// kept in the project database that run on documents, resources or
// templates. It selects the scripts whose extensions fit a set of objects,
// puts them into the objects' context menu, runs them in the script host, and
// keeps a small key/value store per script in its column Data.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <QMap>

class CDBObjectScript : public CDB {
public:
    explicit CDBObjectScript(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // DB_PopUpId_Export: the scripts of this set into an archive the user names.
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    // Scripts of the same name and text are the same script.
    QString cStrGetConflictCriteria() override;
    // The imported script gives way to the existing one with the same name and text.
    void vDecideAbout(CDB* pclExisting) override;

    // Opens this set on the scripts whose extensions hold every object's
    // extension, in name order. Only documents, resources and templates have scripts.
    void vSelect(CDB* pclObjects);
    // A separator and one item per fitting script (ids 40194 to 40242 at most).
    void vAddToMenu(CDB* pclObjects, CMenu* pclMenu);
    // Runs one script on every object of the set: a command id selects the
    // fitting scripts first, an index of 0 or less uses this set's current
    // scripts. True when every run succeeded. With fNotify and one object the
    // manager is renotified when the object's file changed.
    bool fExecute(CDB* pclObjects, int iCommandOrIndex, bool fNotify);
    // Runs the current script on the current object; false when it failed
    // (the failure was shown).
    bool fExecuteSingle(CDB* pclObject);

    // The current script's store: keys without case, 0xA0 taken as a blank.
    QString cStrGetValue(const QString& clStrKey);
    void vSetValue(const QString& clStrKey, const QString& clStrValue);

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrScript;
    long m_lObject = 0;
    QString m_clStrExtensions;
    QString m_clStrData;

protected:
    // Parses Data into the key map when the map was built from another record.
    void vBuildKeyMap();

private:
    QMap<QString, QString> m_clKeyMap;
    long m_lKeyMapId = -1;
};
