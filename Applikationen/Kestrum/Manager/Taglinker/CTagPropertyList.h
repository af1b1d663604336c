// The property list of the tag link view: a value change marks the view's
// values modified and checks them (rebuilding indexed rows when an Index
// value changed); the focused row's tool tip becomes the description.
#pragma once

#include "UiTools/PropertyList/CPropertyList.h"

#include <QSet>

class CTagListOwner;

class CTagPropertyList : public CPropertyList {
    Q_OBJECT
public:
    using CPropertyList::CPropertyList;

    void vSetOwner(CTagListOwner* pclOwner) { m_pclOwner = pclOwner; }
    CTagListOwner* pclGetOwner() const { return m_pclOwner; }

    void vOnValueChanged(const QString& clStrGroup, const QString& clStrName, const CIPCValue& clValue) override;
    void vOnRowFocused(int iRow) override;

    // One wave of dependents updates visits each parameter once, so that
    // selections that depend on each other in a ring come to rest. False
    // when the parameter was visited in the running wave.
    bool fEnterDependentsUpdate(long lParameterId);
    void vLeaveDependentsUpdate();

private:
    CTagListOwner* m_pclOwner = nullptr;
    QSet<long> m_setUpdating;
    int m_iUpdateDepth = 0;
};
