// The application's registry values, kept in memory.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"

#include <QHash>
#include <QString>

// Holds one text per id for as long as the object lives; an id that was never set reads back as a
// null QString.
class CMemoryRegistry : public CKestrumRegistryAccess {
public:
    void vSetString(int iId, const QString& clStrText) override { m_clValues[iId] = clStrText; }
    QString cStrGetString(int iId) override { return m_clValues.value(iId); }
    QHash<int, QString> m_clValues;
};
