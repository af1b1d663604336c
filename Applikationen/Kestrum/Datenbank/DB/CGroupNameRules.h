// The rules of the group-name dialog for the name of a new or an existing
// document group, template, template group, action group or resource group:
// the message it shows while the user types (none: OK may be pressed) and
// its caption. The record classes check what a dialog hands back with the
// same rules, so that no answer stores a name the dialog would refuse.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QString>

class CDB;

class CGroupNameRules {
public:
    // "Dokumentengruppe", "Vorlage", "Vorlagengruppe", "Aktionsgruppe",
    // "Ressourcengruppe" for the kinds 4, 15, 16, 24, 25; "" for the others.
    static QString cStrDisplayWord(En_DbDataType eKind);
    // "Neue …" for a new object, "… bearbeiten" for a rename.
    static QString cStrCaption(En_DbDataType eKind, bool fNew);
    // The message for the name, "" when it may be taken. The uniqueness is
    // asked of the table of clRecords (a record object of the kind), on the
    // name without its blanks at both ends; a rename to its old name in any
    // case of letters is no clash.
    static QString cStrCheckName(CDB& clRecords, const QString& clStrName, bool fNew, const QString& clStrOldName);
    // What OK hands back of a name: without the blanks at both ends.
    static QString cStrAcceptedName(const QString& clStrName) { return clStrName.trimmed(); }
    // The message for a name a dialog handed back, "" when it may be stored;
    // characters outside the name alphabet are replaced first, as the
    // consistency check would.
    static QString cStrCheckAnswer(CDB& clRecords, QString& clStrName, bool fNew, const QString& clStrOldName);
    // The same check; a name the dialog would refuse is reported with its
    // message, and the answer is false (store nothing).
    static bool fAcceptAnswer(CDB& clRecords, QString& clStrName, bool fNew, const QString& clStrOldName);
};
