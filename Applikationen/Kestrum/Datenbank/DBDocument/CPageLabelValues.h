// The parameter values of every label of one page, read in one query when
// the first label without a valid cache needs them: a record set per label
// would cost a query of its own each time. Each label reads only its own
// rows (by VariableId), in the order a set of its own would have them; the
// first row of each label and parameter is known from the one pass after
// opening, so finding it costs no reading of the rows before it. A page that
// writes nothing (one of a worker thread) reads them as a snapshot, held in
// memory, which costs no reading of a row again when a label moves to it.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Platform/Dao/COleVariant.h"

#include <QString>

#include <map>
#include <utility>

class CPageLabelValues : public CDBVariableParameter {
public:
    CPageLabelValues(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, bool fReadOnly);

    // A label of the page, before the first use.
    void vAddLabel(long lVariableId);
    // The set, opened on first use.
    CDBVariableParameter& clOpened();

    bool fFindValueRow(long lVariableId, long lCodingParameterId) override;

private:
    // The labels' ids as a list for the statement: one of this length is prepared once.
    QString m_clStrLabelIds;
    bool m_fReadOnly;
    // The bookmark of the first row per label and parameter.
    std::map<std::pair<long, long>, COleVariant> m_clFirstRows;
};
