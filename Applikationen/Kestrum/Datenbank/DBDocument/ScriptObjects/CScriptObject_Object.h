// OBJECT: the record an object script runs on (a document, a resource, a
// template ...) with its name, table and the file behind it, which the
// script may read and rewrite.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

#include <memory>

class CDB;
class CException;

namespace ScriptObjects {

class CScriptObject_Object : public CScriptObject {
public:
    CScriptObject_Object();
    ~CScriptObject_Object() override;

    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    int iGetDefaultMemberId() override;
    QString cStrTypeName() const override { return QStringLiteral("OBJECT"); }

    // Opens the record of the table with that id; CKestrumException when it is not there.
    void vInit(En_DbDataType eTableId, long lRecordId, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    using CScriptObject::vInit;

    QString Name();
    long Type();
    // Address and path of the record's file, between double quotes when they hold a blank.
    QString FileURL();
    QString FilePath();
    QString FileName();
    QString FileExtension();
    QString Read();
    void Write(const QString& clStrText);

    std::unique_ptr<CDB> m_pclRecord;

private:
    // The record's file as a local path (never quoted).
    QString cStrLocalPath();
    [[noreturn]] void vThrowFileError(long lCode, const QString& clStrFormat, const CException& clCause);
};

} // namespace ScriptObjects
