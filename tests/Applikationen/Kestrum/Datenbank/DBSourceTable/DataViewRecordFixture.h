// A project database with the real record classes of data views, field
// bindings and their link tables, data-view rows over the project database
// or over a small user database made in the temporary folder, and the
// readers the tests of these classes share.
#pragma once

#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSResource.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include <QStringList>

#include <memory>

class DataViewRecordFixture : public ProjectFixture {
protected:
    // A data view; its id.
    long lAddView(const QString& clStrName, const QString& clStrPath, const QString& clStrSql, const QString& clStrConnect = QString());
    std::unique_ptr<CDBSourceTable> pclView(long lId);
    std::unique_ptr<CDBSourceTable> pclViews(const QString& clStrSql = QString());
    // A user database in the temporary folder made by the statements; its file name.
    QString cStrUserDatabase(const QString& clStrName, const QStringList& clStrAryStatements);
    // A binding row; its id.
    long lAddBinding(long lView, const char* pszName, long lPosition, long lType = 1, long lBlockSize = 64, const char* pszFieldName = nullptr);
    // "FieldName@Position:Type" of the view's bindings in Position order.
    QStringList clBindings(long lView);
    // Changes a column of a data view's row.
    void vSetSql(long lView, const QString& clStrSql);

    const CDBRecordClassRegistration<CDBSourceTable> m_clViewClass{DBD_SourceTable};
    const CDBRecordClassRegistration<CDBFieldBinding> m_clBindingClass{DBD_FieldBinding};
    const CDBRecordClassRegistration<CDBSResource> m_clResourceLinkClass{DBD_SResource};
    const CDBRecordClassRegistration<CDBSDocument> m_clDocumentLinkClass{DBD_SDocument};
};
