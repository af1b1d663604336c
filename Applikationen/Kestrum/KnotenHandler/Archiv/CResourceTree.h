// The resources of one group and one type, below the group's entry or below
// the type's entry, with their pictures by type and file extension and their
// addresses on the local resource server. A resource that changes its type
// leaves this level; one that leaves the group is taken out by the group's
// type level.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

class CResourceTree : public CTableTreeHandler {
public:
    CResourceTree();

    // The type's default picture, replaced by the picture of the file's
    // extension where it has one; a type outside 1 to 6 is a failed check.
    static int iResourcePicture(long lType, const QString& clStrFileName);
    long lGetType() const { return m_lSecondId; }
    // The id leaves the level's list (its entry is deleted by the caller).
    void vForgetId(long lId) { m_clDWAryIds.removeAll(lId); }

protected:
    void vFill() override;
    void vRefresh() override;

private:
    void vInsertResource(const QString& clStrName, const QString& clStrFirstName, long lId);
    void vResourceChanged(long lId);

    QString m_clStrPreviewBase;
};
