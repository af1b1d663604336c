// The query set of the joined manager reads: managers with their columns in
// the order the queries select them. It has no table of its own and is bound
// without an application interface, so it reports nothing.
#pragma once

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBRecordSetFirstBasic.h"

class CDBGetManagerInKnotenHandler : public CDBRecordSetFirstBasic {
public:
    explicit CDBGetManagerInKnotenHandler(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override { return QStringLiteral("[Manager],[ManagerInKnotenHandler]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    QString m_clStrBezeichnung;
    QString m_clStrFileName;
    long m_lID = 0;
    long m_lType = 0;
    long m_lReihenfolge = 0;
};
