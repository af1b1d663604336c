// What the source manager can show: a generated document, a text resource or
// a template, each a record with one file. The object knows its table's
// query and texts and opens its record read-only.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"

#include <QString>

#include <memory>

class CApplikationInterface;
class CDB;
class CDaoDatabase;

class CMarkupdeskObject {
public:
    // The tables shown: DBD_Document, DBD_Resource, DBD_Template.
    static bool fIsShown(long lTableId);

    CMarkupdeskObject() = default;
    CMarkupdeskObject(long lTableId, long lRecordId) : m_lTableId(lTableId), m_lRecordId(lRecordId) {}

    long lGetTableId() const { return m_lTableId; }
    long lGetRecordId() const { return m_lRecordId; }
    bool fIsDocument() const { return m_lTableId == DBD_Document; }
    bool fIsTemplate() const { return m_lTableId == DBD_Template; }

    // The record opened read-only on the object; null for a table that is not
    // shown. Throws the table's "does not exist" text for a missing resource
    // or template.
    std::unique_ptr<CDB> pclOpenRecord(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplication) const;
    // "Fehler beim Lesen der …datei \"<path>\"".
    QString cStrReadFailure(const QString& clStrPath) const;
    // "diesem Dokument" or "dieser Vorlage", as the questions name the object.
    QString cStrObjectWords() const;

private:
    long m_lTableId = 0;
    long m_lRecordId = 0;
};
