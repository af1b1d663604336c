// The record class of the parameter values of document labels (table
// VARIABLEPARAMETER): per label and parameter of its action one value, typed
// like the parameter, held as text or as a link to a resource, document,
// constant, data view or resource group. New values start with the
// parameter's default; the consistency check puts back the default where a
// value no longer fits its parameter.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBVariableParameter : public CDB {
public:
    explicit CDBVariableParameter(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;

    // Fills the current record (being added or edited) with the default of
    // the action parameter for the label; the caller updates.
    void vSetDefault(long lVariableId, long lCodingParameterId);
    // Appends a value with the default in a record object of its own; its id.
    long lCreateDefault(long lVariableId, long lCodingParameterId);
    // Moves to the label's first value row of the parameter, reading row by
    // row; false, and on the first row, when there is none.
    virtual bool fFindValueRow(long lVariableId, long lCodingParameterId);

    long m_lID = 0;
    QString m_clStrValue;
    long m_lCodingParameterId = 0;
    long m_lVariableId = 0;
    long m_lType = 0;
    long m_lResourceId = 0;
    long m_lDocumentId = 0;
    long m_lSystemId = 0;
    long m_lSourceTableId = 0;
    long m_lResourceGroupId = 0;

protected:
    // A selection that reads a data view names the view inside its value too.
    void vChangeIdRef(long lOldId, long lNewId, int iColumnIndex, QString* pclStrReport) override;
};
