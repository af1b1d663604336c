// COMMON: the scripts' entry to what is not tied to one action label:
// data-view cursors, maps, details of records named by parameter values,
// page attributes, and field values rendered as HTML or as script
// expressions, amounts converted into the chosen currency.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace ScriptObjects {

class CScriptObject_Common : public CScriptObject {
public:
    // Makes the data-view cursor for GetDataview (the cursor's own code
    // registers it); the cursor is initialised with the spec and COMMON's
    // four pointers by the maker.
    using FnMakeDataview = std::unique_ptr<CScriptObject> (*)(CScriptObject_Common& clCommon, const QString& clStrSpec);
    // Registers the maker (null removes it) and returns the one it replaces.
    static FnMakeDataview pfnRegisterDataview(FnMakeDataview pfnMake);

    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    QString cStrTypeName() const override { return QStringLiteral("COMMON"); }

    // The base behaviour, then the application's currency table (request 8).
    void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBPresentation* pclPresentation,
               CDBDocument* pclDocument) override;
    // The chain goes; the three currency attributes get their defaults.
    void vReset() override;

    // ---- The members scripts call (the cursor calls AsHtml and AsJavascript too).
    CScriptDispatch* GetDataview(const QString& clStrSpec);
    QString AsJavascript(long lKind, const QString& clStrExpression);
    QString AsHtml(long lKind, const QString& clStrValue);
    QString GetAttribute(const QString& clStrName) const;
    void SetAttribute(const QString& clStrName, const QString& clStrValue);
    QString GetResourceDetail(const QString& clStrResourceValue, const QString& clStrDetail);
    QString GetResourceGroupDetail(const QString& clStrResourceGroupId, const QString& clStrDetail);
    QString GetDocumentDetail(const QString& clStrDocumentValue, const QString& clStrDetail);
    QString GetDataviewDetail(const QString& clStrDataviewId, const QString& clStrDetail);
    CScriptDispatch* GetMap();
    // The texts in name order; the script gets them from index 1 of an array
    // whose element 0 is empty.
    QStringList GetResourcesDetails(long lResourceGroupId, long lResourceType, const QString& clStrDetail);

    // Page attributes, names in capital letters.
    QHash<QString, QString> m_clMapAttributes;
    // The application's currency table (not owned): codes and their rates, same order.
    QStringList* m_pclCurrencyCodes = nullptr;
    QList<double>* m_pclCurrencyRates = nullptr;

private:
    // The BaseCurrency setting ("DEM" without settings).
    QString cStrBaseCurrency() const;
    // The rate of the code (compared case-sensitively); 0 when it is not in the table.
    double dRateOf(const QString& clStrCode) const;
    // A detail of a document or resource value: its id, or "0 " and an address.
    QString cStrObjectValueDetail(const QString& clStrTable, const QString& clStrValue, const QString& clStrDetail);
};

} // namespace ScriptObjects
