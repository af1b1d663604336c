// The links between node handlers and the managers their entries offer.
#pragma once

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBRecordSetFirstBasic.h"

class CDBManagerInKnotenHandler : public CDBRecordSetFirstBasic {
public:
    explicit CDBManagerInKnotenHandler(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override { return QStringLiteral("[ManagerInKnotenHandler]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    long m_lID = 0;
    long m_lKnotenHandlerId = 0;
    long m_lManagerId = 0;
};
