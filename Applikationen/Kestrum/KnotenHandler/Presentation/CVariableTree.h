// The action labels placed in one document, below the document's entry, in
// the order of their declarations in the template. A label bound to the
// placeholder action "(Keine)" shows its own picture.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

class CVariableTree : public CTableTreeHandler {
public:
    CVariableTree();

protected:
    void vFill() override;
    void vRefresh() override;

private:
    void vInsertLabel(const QString& clStrName, long lCodingId, long lId);
    int iLabelPicture(long lCodingId) const;
};
