// The data views' requests answered with their dialogs: "Datensicht
// bearbeiten" / "Neue Datensicht erstellen", "Datensicht duplizieren" and
// the suppressible "Warnung", each shown on the application's thread.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"

class CWindowDataViewRequests : public CDataViewRequests {
public:
    bool fEditDataView(CDataViewFields& clFields, long lId, QObject* pclParent, CDaoDatabase* pclDatabase,
                       CApplikationInterface* pclApplicationInterface) override;
    bool fChooseDuplicateName(QString& clStrName, const std::function<bool(const QString&)>& fnIsTaken, QObject* pclParent) override;
    void vSuppressibleWarning(const QString& clStrText, bool& fSuppress, QObject* pclParent) override;
};
