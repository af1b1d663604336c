// The base of the properties manager's four pages: what the view hands every
// page (database, application, shared record sets, the node shown, its three
// fonts and its ignore flag), the page operations the view calls, and the
// shared steps: the caption with the title font, the ownership of the
// information block a record-info array carries.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"

#include <QWidget>

#include <memory>

class CAllPresentationsHandling;
class CApplikationInterface;
class CDaoDatabase;
class CEigenschaftenView;
class CKestrumPathHandler;
class CTreeViewEntry;
class QFont;
class QKeyEvent;
class QLabel;

// The control with its id as objectName, as the pages' tests find it.
template <class T>
T* pclNamed(T* pclWidget, const char* pszId)
{
    pclWidget->setObjectName(QString::fromLatin1(pszId));
    return pclWidget;
}

struct CEigenschaftenFonts {
    const QFont* pclTitle = nullptr;
    const QFont* pclFixed = nullptr;
    const QFont* pclText = nullptr;
};

class CEigenschaftenDialogBasis : public QWidget {
public:
    CEigenschaftenDialogBasis(QWidget* pclParent, const CEigenschaftenFonts& clFonts);

    // Stores what the view hands over, then vPreInit.
    void vInitEigenschaftenDialog(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplication,
                                  CAllPresentationsHandling* pclAll, CKestrumPathHandler* pclPaths,
                                  const CTreeViewEntry* pclEntry, CEigenschaftenView* pclView, bool* pfIgnoreNextNotify);

    // Takes the record-info array (the page owns its information block from now on).
    virtual void vSetDialogParameter(CVarDatumArray* pclRecordInfo) = 0;
    // CMD_ISHIDEABLE: fStay when a command on the node is about to run.
    virtual bool fIsHideAble(bool fStay);
    virtual void vShowNoInfo() {}
    virtual void vPreInit() {}
    // A released key while the page is shown; true consumes it.
    virtual bool fKeyUp(QKeyEvent* pclKey);
    virtual void vClickUebernehmen() {}
    virtual void vClickWiederherstellen() {}
    virtual void vRetsetUebernehmenWiederherstellen() {}

protected:
    // The information block of element 1 as the page's kind, or null.
    template <class T>
    static std::unique_ptr<T> pclTakeInfo(CVarDatumArray* pclRecordInfo);
    // Element 0 of the array as a record-info kind.
    static long lInfoKind(CVarDatumArray* pclRecordInfo);

    // The caption 1012 in the title font.
    QLabel* pclMakeCaption();
    void vSetCaption(const QString& clStrText);

    const CTreeViewEntry* m_pclAktTreeViewEntry = nullptr;
    CKestrumPathHandler* m_pclPathHandler = nullptr;
    CApplikationInterface* m_pclApplikationInterface = nullptr;
    CAllPresentationsHandling* m_pclAllPresentationsHandling = nullptr;
    CDaoDatabase* m_pclDaoDatabase = nullptr;
    CEigenschaftenView* m_pclView = nullptr;
    bool* m_pfIgnoreNextNotifyIn = nullptr;
    CEigenschaftenFonts m_clFonts;
    QLabel* m_pclCaption = nullptr;
};

template <class T>
std::unique_ptr<T> CEigenschaftenDialogBasis::pclTakeInfo(CVarDatumArray* pclRecordInfo)
{
    if (!pclRecordInfo || pclRecordInfo->GetSize() < 2)
        return nullptr;
    auto* pclBlock = static_cast<CRecordInfoBlock*>(pclRecordInfo->GetAt(1)->pvGetPointer());
    std::unique_ptr<CRecordInfoBlock> pclOwned(pclBlock);
    if (auto* pclTyped = dynamic_cast<T*>(pclBlock)) {
        pclOwned.release();
        return std::unique_ptr<T>(pclTyped);
    }
    return nullptr;
}
