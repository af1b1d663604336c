// A fresh project database with the record classes of actions, their
// parameters, action labels and their values in place of the stand-ins, and
// helpers that add actions, parameters, labels and values and read them back.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCResource.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoRecordset.h"

#include "../support/ProjectFixture.h"

// Builds the data of an action step by step, each helper returning the id that the next one needs:
// an action first, then its parameters and labels, then values that join a label to a parameter.
// All of them write through lInsert, which goes through the record class registered for the table.
// The reading helpers turn rows into text lists in id order, so a test can compare them with one
// equality.
class ActionFixture : public ProjectFixture {
protected:
    // Adds a row; empty texts stay NULL, as the record classes store them.
    long lInsert(En_DbDataType eTableId, CValues aclValues)
    {
        std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTableId, &m_clDatabase, nullptr);
        pclTable->Open(dbOpenDynaset);
        pclTable->AddNew();
        for (const auto& [pszColumn, clCell] : aclValues)
            if (clCell.m_clValue.vt != VT_BSTR || !clCell.m_clValue.cStrGetText().isEmpty())
                pclTable->SetFieldValue(QString::fromUtf8(pszColumn), clCell.m_clValue);
        pclTable->Update();
        // After Update, DAO does not stand on the added row, so the bookmark moves there before
        // the id is read.
        pclTable->SetBookmark(pclTable->GetLastModifiedBookmark());
        return pclTable->GetID();
    }
    template <class T>
    std::unique_ptr<T> pclOpened(const QString& clStrSql = QString())
    {
        // T must be constructible from a database and offer vInit and vOpen. The interface is set
        // before opening, and the caller owns the opened set.
        auto pcl = std::make_unique<T>(&m_clDatabase);
        pcl->vInit(&m_clDatabase, &m_clInterface);
        pcl->vOpen(clStrSql);
        return pcl;
    }
    long lNewAction(const char* pszName, const QString& clStrBody = QString(), long lGroup = 0, const char* pszProducer = "Hersteller")
    {
        // The marker is stored as two percent signs, as this is no format string. The context
        // keeps a space on both sides of each name.
        return lInsert(DBD_Coding, {{"Name", pszName}, {"BodyFormat", clStrBody}, {"ParameterMarker", "%%"}, {"CodingGroupId", lGroup},
                                 {"Producer", pszProducer}, {"LegalContext", " HTM HTML "}});
    }
    long lParameter(long lCoding, const char* pszName, long lType, const char* pszProperties, const char* pszDefault = "",
                    long lIndexedBy = 0)
    {
        // lCoding is the id from lNewAction; lIndexedBy is the id of another parameter, which
        // therefore has to be added first, or 0 for none.
        return lInsert(DBD_CodingParameter, {{"Name", pszName}, {"CodingId", lCoding}, {"Type", lType}, {"Properties", pszProperties},
                                          {"DefaultValue", pszDefault}, {"IndexedBy", lIndexedBy}, {"Group", "Allgemein"}});
    }
    long lLabel(long lCoding, long lDocument = 1, const char* pszName = "Marke")
    {
        // No document is added for lDocument; a test that needs the row itself must create it.
        return lInsert(DBD_Variable, {{"Name", pszName}, {"CodingId", lCoding}, {"DocumentId", lDocument}});
    }
    long lValue(long lLabel, long lParameter, long lType, const char* pszValue, long lSystem = 0)
    {
        return lInsert(DBD_VariableParameter,
                    {{"VariableId", lLabel}, {"CodingParameterId", lParameter}, {"Type", lType}, {"Value", pszValue}, {"SystemId", lSystem}});
    }
    // The values of the label for the parameter, in id order.
    QStringList clValues(long lLabel, long lParameter)
    {
        CDaoRecordset clSet(&m_clDatabase);
        // Reads the table directly, without the record class. No rows give an empty list, and
        // several values for the same label and parameter come in the order they were added.
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Value FROM VARIABLEPARAMETER WHERE VariableId = %1 AND CodingParameterId = %2 "
                                                  "ORDER BY ID")
                                       .arg(QString::number(lLabel), QString::number(lParameter)));
        QStringList clStrAry;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clStrAry << clSet.GetFieldValue(0).cStrGetText();
        return clStrAry;
    }
    // "Name:Type:Properties:Default:IndexedBy" of every parameter of the action, in id order.
    QStringList clParameterRows(long lCoding)
    {
        auto pcl = pclOpened<CDBCodingParameter>(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE CodingId = %1 ORDER BY ID").arg(lCoding));
        QStringList clStrAry;
        // An index is shown only as "idx" or "-", so expected texts need no ids: a parameter
        // "Breite" of type 1 with properties "P", default "5" and no index reads "Breite:1:P:5:-".
        for (; !pcl->IsEOF(); pcl->MoveNext())
            clStrAry << QStringLiteral("%1:%2:%3:%4:%5")
                            .arg(pcl->m_clStrName, QString::number(pcl->m_lType), pcl->m_clStrProperties, pcl->m_clStrDefaultValue,
                                 pcl->m_lIndexedBy ? QStringLiteral("idx") : QStringLiteral("-"));
        return clStrAry;
    }

    // Registered as members, so these classes are in place before SetUp and before the first
    // lInsert.
    CDBRecordClassRegistration<CDBCoding> m_clActionClass{DBD_Coding};
    CDBRecordClassRegistration<CDBVariable> m_clLabelClass{DBD_Variable};
    CDBRecordClassRegistration<CDBVariableParameter> m_clValueClass{DBD_VariableParameter};
    CScriptedInteraction m_clDialogs;
};
