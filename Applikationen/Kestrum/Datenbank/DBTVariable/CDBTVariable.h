// The record class of the action labels a template declares (table
// TVARIABLE): one row per label name of a template, with the binding the
// label's documents must keep to and its place in the template. The reparse
// writes these rows; every document of the template has one VARIABLE row
// per declared label, which goes with its declaration.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

class CDBTVariable : public CDB {
public:
    explicit CDBTVariable(CDaoDatabase* pclDatabase);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // Names made legal and unique within their template.
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;

    // Gives the current label, and the labels of its documents, the new name.
    void vRename(const QString& clStrNewName);

    long m_lID = 0;
    QString m_clStrName;
    long m_lTemplateId = 0;
    long m_lDefaultCodingId = 0;
    long m_lDefaultCodingGroupId = 0;
    long m_lBindingMode = 0;   // 0 any action, 1 the default action's group, 2 the default action only
    long m_lPosition = 0;
};
