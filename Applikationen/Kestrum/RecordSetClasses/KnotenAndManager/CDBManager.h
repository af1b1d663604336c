// One row per manager plug-in and type code: display name, library file,
// the type it serves for the node handler that registered it, and order.
#pragma once

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBRecordSetFirstBasic.h"

class CDBManager : public CDBRecordSetFirstBasic {
public:
    explicit CDBManager(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override { return QStringLiteral("[Manager]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_lID = 0;
    QString m_clStrBezeichnung;
    QString m_clStrFileName;
    long m_lType = 0;
    long m_lReihenfolge = 0;
};
