// A property list in a shown, active window, with rows of the tests standing
// in for the parameter rows: a value, flags, legal characters, a value list
// and an optional check of typed values. The list records what it hears.
#pragma once

#include "UiTools/PropertyList/CIPCEdit.h"
#include "UiTools/PropertyList/CPropertyList.h"
#include "UiTools/UiTestPrinters.h"

#include <QApplication>
#include <QVBoxLayout>

#include <functional>

class CRecordingPropertyList : public CPropertyList {
public:
    using CPropertyList::CPropertyList;
    void vOnValueChanged(const QString& clStrGroup, const QString& clStrName, const CIPCValue& clValue) override
    {
        m_clStrAryChanges << clStrGroup + u'/' + clStrName + u'=' + clValue.cStrGetText();
    }
    void vOnRowFocused(int iRow) override { m_aiFocused << iRow; }

    QStringList m_clStrAryChanges;
    QList<int> m_aiFocused;
};

class CTestRow : public CPropertyRow {
public:
    CTestRow(const QString& clStrName, const QString& clStrGroup, int iPosition, CPropertyList* pclList,
             int iFlags = IPC_EDIT, const CIPCValue& clValue = CIPCValue(QString()))
        : CPropertyRow(clStrName, clStrGroup, QStringLiteral("Tipp zu ") + clStrName, clValue, iFlags, iPosition, pclList)
    {
    }
    bool fIsValid(const CIPCValue& clValue) override { return !m_fnValid || m_fnValid(clValue); }
    bool KeyDown(int iKey) override
    {
        m_aiKeysDown << iKey;
        return CPropertyRow::KeyDown(iKey);
    }
    void vSetEntries(const QList<CIPCValue>& aclEntries)
    {
        vClearList();
        for (const CIPCValue& cl : aclEntries)
            clGetValueList().pAdd(cl);
    }

    std::function<bool(const CIPCValue&)> m_fnValid;
    QList<int> m_aiKeysDown;
};

// A reference value with its shown text.
inline CIPCValue clReference(const QString& clStrId, const QString& clStrShown)
{
    CIPCValue cl(clStrId);
    cl.vSetReference(true);
    cl.vSetDisplayText(clStrShown);
    return cl;
}

class CPropertyListWindow : public QWidget {
public:
    CPropertyListWindow()
    {
        auto* pclLayout = new QVBoxLayout(this);
        m_pclList = new CRecordingPropertyList(this);
        m_pclOutside = new QLineEdit(this);
        m_pclOutside->setObjectName(QStringLiteral("outside"));
        pclLayout->addWidget(m_pclList);
        pclLayout->addWidget(m_pclOutside);
        resize(400, 300);
    }
    // Shows the window, active, so that focus changes reach the widgets.
    bool fShow()
    {
        show();
        QApplication::setActiveWindow(this);
        return QTest::qWaitForWindowActive(this);
    }
    CTestRow* pclAdd(const QString& clStrName, const QString& clStrGroup = QString(), int iPosition = 0,
                     int iFlags = CInPlaceControl::IPC_EDIT, const CIPCValue& clValue = CIPCValue(QString()))
    {
        auto pclRow = std::make_unique<CTestRow>(clStrName, clStrGroup, iPosition, m_pclList, iFlags, clValue);
        CTestRow* pclAdded = pclRow.get();
        m_pclList->AddItem(std::move(pclRow));
        return pclAdded;
    }
    // The names as listed, headers as "[group]".
    QStringList clStrAryListed() const
    {
        QStringList clStrAry;
        for (int i = 0; i < m_pclList->iGetRowCount(); ++i)
            clStrAry << (m_pclList->fIsGroupRow(i) ? u'[' + m_pclList->pGetRow(i)->cStrGetGroup() + u']'
                                                   : m_pclList->cStrGetName(i));
        return clStrAry;
    }
    // The row whose editor is open, -1 for none.
    int iActiveRow() const
    {
        for (int i = 0; i < m_pclList->iGetRowCount(); ++i)
            if (m_pclList->pGetRow(i)->fIsActive())
                return i;
        return -1;
    }

    CRecordingPropertyList* m_pclList;
    QLineEdit* m_pclOutside;
};

// The change timer's tick, as the event loop would deliver it; false when none runs.
inline bool fTickChangeTimer(CInPlaceControl& clControl)
{
    const int iTimer = clControl.iGetChangeTimerId();
    if (iTimer == 0)
        return false;
    QTimerEvent clTick(iTimer);
    QApplication::sendEvent(&clControl, &clTick);
    return true;
}

// Runs the typing check's posted values.
inline void vDeliverPosted()
{
    QCoreApplication::sendPostedEvents();
}
