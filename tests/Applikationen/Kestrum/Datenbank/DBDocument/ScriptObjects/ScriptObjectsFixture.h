// The page's script objects (COMMON, PRESENTATION, DOCUMENT, ACTION) over a
// real project database with a document, an action and a label, registered
// with a real script host as the page generator registers them, and a run
// that hands VBScript to the host and returns what the script wrote to the
// ACTION object's INPLACE buffer.
#pragma once

#include "Applikationen/Kestrum/Applikation/Script/CScript.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Action.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Common.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Document.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Presentation.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"

#include "../DocumentFixture.h"

#include <QHash>

// The settings store of the application with the defaults the tests need.
class CScriptObjectsSettings : public CDefaultSettingsAccess {
public:
    void vSetString(int iSettingId, const QString& clStrText) override { m_clValues[iSettingId] = clStrText; }
    void vSetDWord(int iSettingId, std::uint32_t dwValue) override { m_clValues[iSettingId] = QString::number(dwValue); }
    QString cStrGetString(int iSettingId) override { return m_clValues.value(iSettingId, iSettingId == 7 ? QStringLiteral("DEM") : QString()); }
    std::uint32_t dwGetDWord(int iSettingId) override { return m_clValues.value(iSettingId).toUInt(); }
    QHash<int, QString> m_clValues;
};

// The application's answer to the currency request: the fixed euro rates.
class CCurrencyInterface : public CRecordingInterface {
public:
    int iRequest(CVarDatumArray* pclRequest) override;

    QStringList m_clStrAryCodes{"BEF", "DEM", "EUR", "FIM", "FRF", "GRD", "IEP", "ITL", "NLG", "ATS", "PTE", "ESP"};
    QList<double> m_clDFlAryRates{40.3399, 1.95583, 1.0, 5.94573, 6.55957, 340.750, 0.787564, 1936.27, 2.20371, 13.7603, 200.482, 166.386};
};

class ScriptObjectsFixture : public DocumentFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the code as one page's action script; the INPLACE output comes back.
    QString cStrRun(const QString& clStrCode);
    // The action's parameter with its value rows at the label, in row order.
    long lParameterWithValues(const char* pszName, long lType, const QStringList& clStrAryValues);

    CScriptObjectsSettings m_clSettings;
    CCurrencyInterface m_clApplication;
    CDBRecordClassRegistration<CDBResource> m_clResourceClass{DBD_Resource};
    long m_lDocument = 0;
    long m_lAction = 0;
    long m_lLabel = 0;
    std::unique_ptr<CDBDocument> m_pclDocument;
    std::unique_ptr<CDBPresentation> m_pclPresentation;
    std::unique_ptr<CDBCodingParameter> m_pclParameters;
    std::unique_ptr<CDBVariableParameter> m_pclValues;
    std::unique_ptr<CScript> m_pclHost;
    ScriptObjects::CScriptObject_Common m_clCommon;
    ScriptObjects::CScriptObject_Presentation m_clPresentationObject;
    ScriptObjects::CScriptObject_Document m_clDocumentObject;
    ScriptObjects::CScriptObject_Action m_clAction;
};
