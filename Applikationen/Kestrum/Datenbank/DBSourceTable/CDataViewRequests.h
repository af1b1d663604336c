// What the data views ask the user through their dialogs: the data-view
// dialog ("Datensicht bearbeiten" / "Neue Datensicht erstellen"), the name
// of a copy ("Datensicht duplizieren") and the warnings of a data-file
// generation pass ("Warnung"). The user-interface library installs the
// implementation with the real dialogs; without one every request is
// cancelled, which changes nothing, and a warning goes to the message box
// of the interaction.
#pragma once

#include <QString>

#include <functional>

class CApplikationInterface;
class CDaoDatabase;
class QObject;

class CDataViewRequests {
public:
    // The values the data-view dialog edits. A connect string comes with
    // its passwords masked as "***"; one still masked on OK keeps its value.
    struct CDataViewFields {
        QString clStrName;
        QString clStrDatabasePath;
        QString clStrConnect;
        bool fExclusive = false;
        bool fReadOnly = false;
    };

    virtual ~CDataViewRequests() = default;

    // The dialog for the data view with the id (0: a new one, its name
    // preset); true and the values on OK.
    virtual bool fEditDataView(CDataViewFields& clFields, long lId, QObject* pclParent, CDaoDatabase* pclDatabase,
                               CApplikationInterface* pclApplicationInterface);
    // The name of the copy, proposed in clStrName; fnIsTaken tells whether a
    // data view has a name (the dialog refuses such a name and stays open).
    // True and the name on OK.
    virtual bool fChooseDuplicateName(QString& clStrName, const std::function<bool(const QString&)>& fnIsTaken, QObject* pclParent);
    // One warning of a pass with the box "&Warnung nicht mehr anzeigen":
    // nothing shows while fSuppress is true; ticking the box sets it, so the
    // pass that owns the flag shows no more warnings. May be called from any thread.
    virtual void vSuppressibleWarning(const QString& clStrText, bool& fSuppress, QObject* pclParent);

    // The installed implementation (one that cancels everything when none is).
    static CDataViewRequests& instance();
    // Installs an implementation; null restores the cancelling one. The previous one.
    static CDataViewRequests* pclInstall(CDataViewRequests* pclRequests);
};
