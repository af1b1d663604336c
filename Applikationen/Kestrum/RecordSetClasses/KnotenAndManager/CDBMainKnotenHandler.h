// One row per node-handler plug-in of the navigation tree: display name,
// library file and load order (0: not loaded).
#pragma once

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBRecordSetFirstBasic.h"

class CDBMainKnotenHandler : public CDBRecordSetFirstBasic {
public:
    explicit CDBMainKnotenHandler(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override { return QStringLiteral("[MainKnotenHandler]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_lID = 0;
    QString m_clStrBezeichnung;
    QString m_clStrFileName;
    long m_lReihenfolge = 0;
};
