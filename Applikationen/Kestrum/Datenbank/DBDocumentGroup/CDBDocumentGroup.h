// The record class of document groups (table DOCUMENTGROUP): the groups into
// which a presentation's documents are sorted, with a name and a description
// that the group-name dialog creates and changes.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBDocumentGroup : public CDB {
public:
    explicit CDBDocumentGroup(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // The group-name dialog; the new group's id on OK, 0 on cancel.
    long lNew(QObject* pclParent) override;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    // A group of the same name is the same group.
    QString cStrGetConflictCriteria() override;
    // The imported group gives way to the existing one of the same name, silently.
    void vDecideAbout(CDB* pclExisting) override;

    // Creates a group through a set of its own and delivers the change; its id.
    long lNew(const QString& clStrName, const QString& clStrDescription);
    // Opens the group with that id and changes it; an unknown id is reported.
    void vChange(long lId);
    // The current group's name and description in the group-name dialog;
    // on OK it and its dependents are marked for regeneration.
    void vChange();

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDescription;
};
