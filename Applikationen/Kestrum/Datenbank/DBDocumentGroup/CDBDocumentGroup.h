// The record class of document groups (table DOCUMENTGROUP): the groups into
// which a presentation's documents are sorted, with a name and a description
// that the group-name dialog creates and changes.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBGroup/CDBNamedGroup.h"

class CDBDocumentGroup : public CDBNamedGroup {
public:
    explicit CDBDocumentGroup(CDaoDatabase* pclDatabase);

    // The imported group gives way to the existing one of the same name, silently.
    void vDecideAbout(CDB* pclExisting) override;

    // Creates a group through a set of its own and delivers the change; its id.
    long lNew(const QString& clStrName, const QString& clStrDescription) override;
    using CDBNamedGroup::lNew;
    // Opens the group with that id and changes it; an unknown id is reported.
    void vChange(long lId);
    using CDBNamedGroup::vChange;

protected:
    bool fNameMustBeUnique() const override { return true; }
    bool fCheckNewName() const override { return true; }
};
