/*
 * Builds small widgets owned by their Qt parent and shows a caught failure to the user; the
 * functions keep no state.
 */
#include "UiTools/Dialoge/Document/DocumentDialogParts.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFrame>
#include <QLabel>

#include <memory>

QLabel* pclDocumentDialogLabel(const char* pszText, QWidget* pclBuddy, QWidget* pclParent)
{
    auto* pclLabel = new QLabel(QString::fromUtf8(pszText), pclParent);
    // The letter after "&" in the text becomes a shortcut that moves the focus to the buddy.
    pclLabel->setBuddy(pclBuddy);
    return pclLabel;
}

QFrame* pclDocumentDialogSeparator(QWidget* pclParent)
{
    auto* pclLine = new QFrame(pclParent);
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    return pclLine;
}

void vReportDocumentDialogFailure(const CException& clFailure, CApplikationInterface* pclApplicationInterface)
{
    // The failure is const, so a clone is completed and the caller's exception stays unchanged.
    std::unique_ptr<CException> pclCompleted = clFailure.pclClone();
    if (pclApplicationInterface)
        pclApplicationInterface->vCompleteDaoException(*pclCompleted);
    CInteraction::instance().iReportException(*pclCompleted, MB_OK, CInteraction::ReportTitle::Kestrum);
}
