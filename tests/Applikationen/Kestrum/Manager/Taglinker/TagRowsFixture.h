// A tag property list in a shown window over a project database, its owner
// recording what the list and the rows ask of the view.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagListOwner.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

// Gives tests of parameter rows a real property list in a window, with an owner that notes the
// calls it receives instead of acting on them. A test builds arguments with clArgs, constructs a
// row from them and passes it to pclAdd, then inspects the row, the list or the owner's records.
// The window is created anew for each test but stays hidden until fShow is called.
class CRecordingOwner : public CTagListOwner {
public:
    void vSetModified(bool fModified) override { m_aclStrCalls << QStringLiteral("modified=%1").arg(fModified); }
    bool ValidateData(QString*, bool fRebuild) override
    {
        // The flag is written as a digit, for example "validate rebuild=1". The answer is always
        // true and the message pointer stays untouched, so no test sees a refusal from here.
        m_aclStrCalls << QStringLiteral("validate rebuild=%1").arg(fRebuild);
        return true;
    }
    void vSetDescription(const QString& clStrText) override { m_clStrDescription = clStrText; }
    void vGetDefaultValue(CDBCodingParameter* pclParameter, CIPCValue* pclValue) override
    {
        // Requests for defaults are only counted, so m_aclStrCalls holds just the modified and
        // validate calls, in the order they came.
        ++m_iDefaults;
        *pclValue = CIPCValue(pclParameter->m_clStrDefaultValue);
    }
    QStringList m_aclStrCalls;
    QString m_clStrDescription;
    int m_iDefaults = 0;
};

class TagRowsFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_pclWindow = std::make_unique<QWidget>();
        auto* pclLayout = new QVBoxLayout(m_pclWindow.get());
        m_pclList = new CTagPropertyList(m_pclWindow.get());
        // The list gets the address of a fixture member, which outlives the window because
        // TearDown destroys the window first.
        m_pclList->vSetOwner(&m_clOwner);
        m_pclList->vSetImageSize(20);
        pclLayout->addWidget(m_pclList);
        m_pclWindow->resize(400, 300);
    }
    void TearDown() override
    {
        // Destroying the window also deletes the list, its Qt child. This comes before the base
        // tears down the database that clArgs hands to the rows.
        m_pclWindow.reset();
        ProjectFixture::TearDown();
    }
    // Returns false if the window does not become active in time; a test that depends on keyboard
    // focus should check the result.
    bool fShow()
    {
        m_pclWindow->show();
        QApplication::setActiveWindow(m_pclWindow.get());
        return QTest::qWaitForWindowActive(m_pclWindow.get());
    }
    SParameterRowArgs clArgs(const QString& clStrName, const CIPCValue& clValue, const QString& clStrProperties = QString(),
                             const QString& clStrIndexName = QString(), int iIndex = 0)
    {
        SParameterRowArgs cl;
        cl.pclDatabase = &m_clDatabase;
        cl.clStrName = clStrName;
        cl.clStrGroup = QStringLiteral("Allgemein");
        cl.clStrToolTip = QStringLiteral("Tipp zu ") + clStrName;
        cl.clValue = clValue;
        cl.clStrProperties = clStrProperties;
        cl.pclList = m_pclList;
        cl.clStrIndexName = clStrIndexName;
        cl.iIndex = iIndex;
        return cl;
    }
    // Adds the row to the list (which initialises it); the row.
    template <class TRow>
    TRow* pclAdd(std::unique_ptr<TRow> pclRow, long lParameterId = 0)
    {
        // The plain pointer is taken before the move, because pclRow is empty afterwards and the
        // list owns the row.
        TRow* pclAdded = pclRow.get();
        // The id has to be set before AddItem, which already initialises the row.
        pclAdded->vSetParameterId(lParameterId);
        m_pclList->AddItem(std::move(pclRow));
        return pclAdded;
    }
    // Builds a reference by id with an empty display text, so the value itself brings no readable
    // name along.
    static CIPCValue clStoredReference(const QString& clStrId)
    {
        CIPCValue cl(clStrId);
        cl.vSetDisplayText(QString());
        cl.vSetReference(true);
        return cl;
    }
    QStringList clShownEntries(CInPlaceControl& clRow)
    {
        QStringList clStrAry;
        for (int i = 0; i < clRow.clGetValueList().iGetSize(); ++i)
            clStrAry << clRow.clGetValueList().pGetAt(i)->cStrGetText();
        return clStrAry;
    }

    CRecordingOwner m_clOwner;
    std::unique_ptr<QWidget> m_pclWindow;
    // Owned by the window through Qt's parent relation, so it must not be deleted here or used
    // after TearDown has reset the window.
    CTagPropertyList* m_pclList = nullptr;
};
