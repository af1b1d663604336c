// The data a cursor test reads: a small SQLite user database of customers
// in the test's folder (German text, numbers, truth values, NULLs, image and
// link values), a data view over it with the field bindings its
// synchronisation makes, and the record classes of data views, bindings and
// their resource links. Mixed into a fixture with a project database.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSResource.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Platform/Dao/CDaoDatabase.h"

#include <gtest/gtest.h>

template <class Base>
class CursorDataFixture : public Base {
protected:
    // The bits of the customers view's bindings (bit i: position i).
    enum ECustomerBit { BitId = 1, BitName = 2, BitOrt = 4, BitPreis = 8, BitAktiv = 16, BitBild = 32, BitSeite = 64 };

    void SetUp() override
    {
        Base::SetUp();
        const QString clStrUser = this->path(QStringLiteral("kunden.db"));
        CDaoDatabase clUser(&this->m_clWorkspace);
        clUser.Create(clStrUser);
        clUser.Execute(QStringLiteral("CREATE TABLE Kunden (ID INTEGER PRIMARY KEY, Name VARCHAR(80), Ort VARCHAR(80), Preis DOUBLE,"
                                      " Aktiv BOOLEAN, Bild VARCHAR(80), Seite VARCHAR(80))"));
        clUser.Execute(QStringLiteral("INSERT INTO Kunden VALUES (1, 'Hans Müller', 'Berlin', 150, 1, 'logo', 'Shop.Kontakt'),"
                                      " (2, 'Eva Meier', 'Hamburg', 80, 0, 'fehlt.gif', 'Kontakt'),"
                                      " (3, 'Otto Schmidt', 'Berlin', 220, 1, 'bilder/logo.gif', 'Archiv.Alt'),"
                                      " (4, 'Anna Müller', 'München', 120.5, 0, NULL, 'Shop.Fehlt'),"
                                      " (5, 'Karl \"Kalle\" Weiß', NULL, 99, 1, NULL, NULL)"));
        clUser.Close();

        CDBSourceTable clViews(&this->m_clDatabase);
        clViews.vInit(&this->m_clDatabase, nullptr);
        clViews.vOpen(QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE ID = 0"));
        clViews.AddNew();
        clViews.m_clStrName = QStringLiteral("Kunden");
        clViews.m_clStrDatabasePath = clStrUser;
        clViews.m_clStrQueryTable = QStringLiteral("Kunden");
        clViews.m_clStrSqlCommand = QStringLiteral("SELECT * FROM Kunden");
        clViews.Update();
        clViews.SetBookmark(clViews.GetLastModifiedBookmark());
        m_lView = clViews.m_lID;
        clViews.vInit(&this->m_clDatabase, &this->m_clInterface);
        clViews.UpdateFieldBindings();
        clViews.Close();
        vSetBindingType(QStringLiteral("Bild"), FVT_Image);
        vSetBindingType(QStringLiteral("Seite"), FVT_Link);
    }

    void vSetBindingType(const QString& clStrField, long lType)
    {
        this->m_clDatabase.Execute(QStringLiteral("UPDATE FIELDBINDING SET Type = %1 WHERE SourceTableId = %2 AND FieldName = '%3'")
                                       .arg(QString::number(lType), QString::number(m_lView), clStrField));
    }

    const CDBRecordClassRegistration<CDBSourceTable> m_clViewClass{DBD_SourceTable};
    const CDBRecordClassRegistration<CDBFieldBinding> m_clBindingClass{DBD_FieldBinding};
    const CDBRecordClassRegistration<CDBSResource> m_clResourceLinkClass{DBD_SResource};
    long m_lView = 0;
};
