// Documents together with their presentation: the two tables joined, for
// callers that open the set with their own filter over both. It declares no
// table, so no check runs for it.
#pragma once

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBRecordSetFirstBasic.h"

class CDBGetDocumentInPresentation : public CDBRecordSetFirstBasic {
public:
    explicit CDBGetDocumentInPresentation(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override { return QStringLiteral("[DOCUMENT],[PRESENTATION]"); }
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    QString m_clStrName;
    QString m_clStrSource;
    long m_lID = 0;
};
