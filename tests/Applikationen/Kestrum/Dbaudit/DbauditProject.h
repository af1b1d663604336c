// A small project for the consistency check, built through the data model in
// a temporary folder: a presentation with two documents on template "Haupt",
// a second template "Neben", action labels bound to template labels, and
// label parameters. Every reference is sound until a test plants a fault by SQL.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <initializer_list>
#include <utility>

class CDbauditProject : public TempDirFixture {
protected:
    using CValues = std::initializer_list<std::pair<const char*, COleVariant>>;

    // A row added through its record class: its id.

    void SetUp() override;
    void TearDown() override;

    long lAdd(En_DbDataType eTableId, CValues aclValues);
    long lScalar(const QString& clStrSql);
    long lRows(const char* pszTable);
    void vExecute(const QString& clStrSql) { m_clDatabase.Execute(clStrSql); }

    CApplikationInterface m_clInterface;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};

    long m_lPresentation = 0;
    long m_lHaupt = 0;
    long m_lNeben = 0;
    long m_lHauptTitel = 0;
    long m_lNebenTitel = 0;
    long m_lNebenFuss = 0;
    long m_lStart = 0;
    long m_lImpressum = 0;
    long m_lStartTitel = 0;
    long m_lImpressumTitel = 0;
    long m_lNoAction = 0;
    long m_lAction = 0;
    long m_lCodingParameter = 0;
};
