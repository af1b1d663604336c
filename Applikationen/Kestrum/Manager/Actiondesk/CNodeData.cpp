/*
 * Links an item of the parameter tree to its database row and to the type window that edits it.
 * All nodes given the same record set share its current row, so reading, writing and list filling
 * first move it to the node's own row. Reading, writing and resetting run their steps through one
 * helper that shows failures instead of passing them on; positioning and list filling throw.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CNodeData.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"
#include "Exception/CKestrumException.h"

#include <exception>

namespace {

// Hands the failure to the application's error report, then shows it
// wrapped in the context and drops it.
void vReportShown(const QString& clStrContext, CException& clError, CApplikationInterface* pclInterface)
{
    // Without an interface the failure is still shown, only the application's completion of it is
    // left out.
    if (pclInterface)
        pclInterface->vCompleteDaoException(clError);
    CKestrumException(clStrContext, clError).ReportError();
}

// Answers true only if the step ran to its end. Exceptions of other types than the two caught here
// pass to the caller.
template <class Fn>
bool fRunShown(const QString& clStrContext, const CNodeData& clNode, Fn fnStep)
{
    // Fetched outside the try block: the handlers need it, and a failure here is not shown but
    // passed on.
    CApplikationInterface* pclInterface = clNode.m_pclRecordset->pcGetApplicationInterfaceOfRecord();
    try {
        fnStep();
        return true;
    } catch (CException& e) {
        vReportShown(clStrContext, e, pclInterface);
    } catch (const std::exception& e) {
        // The report takes a CException, so a standard exception is packed into one first.
        CStdException clError(e);
        vReportShown(clStrContext, clError, pclInterface);
    }
    return false;
}

} // namespace

CNodeData::CNodeData(QTreeWidgetItem* pclTreeItem, CDBCodingParameter* pclRecordset, CTypeFormView* pclTypeWindow,
                     bool fIsCategory, long lOrder)
    : m_fIsCategory(fIsCategory), m_pclTypeWindow(pclTypeWindow), m_lOrder(lOrder), m_hTreeItem(pclTreeItem),
      m_pclRecordset(pclRecordset)
{
    // The record set must stand on the new node's row at this moment, since the ID is taken from
    // it. A category keeps 0, which vPosition takes as "no row".
    if (!fIsCategory)
        m_lParameterId = pclRecordset->m_lID;
}

void CNodeData::vPosition()
{
    // For a category the record set stays on whatever row it had, and the type window then works
    // with that row.
    if (m_lParameterId == 0)
        return;
    // The "nicht gefunden" error is thrown inside the try block on purpose of one form: a missing
    // row and a failed search both reach the caller under the same outer text.
    try {
        if (!m_pclRecordset->FindFirstValue(QStringLiteral("ID"), m_lParameterId))
            THROW_KESTRUM(QStringLiteral("Aktionsparameter #%1 nicht gefunden").arg(m_lParameterId));
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Positionieren des Aktionsparameter-Recordsets"), e);
    }
}

// Works on the current row without calling vPosition, so the caller has to have the record set on
// the right one.
bool CNodeData::fResetForType(CNodeData* pclNode)
{
    if (!pclNode)
        return false;
    return fRunShown(QStringLiteral("Fehler beim Zurücksetzen der typabhängigen Daten"), *pclNode, [pclNode] {
        // Set before the defaults, so the window already counts as changed while they are filled
        // in, and stays so if that fails.
        pclNode->m_pclTypeWindow->vSetTypeChanged(true);
        pclNode->m_pclTypeWindow->vSetTypeDefaults(pclNode->m_pclRecordset);
    });
}

void CNodeData::vRead(CNodeData* pclNode)
{
    if (!pclNode)
        return;
    // Taken before the step because the context must be complete before anything can fail. The row
    // is asked for its text only while there is one; otherwise the message ends after the line
    // break.
    const QString clStrRow = pclNode->m_pclRecordset->IsRecord() ? pclNode->m_pclRecordset->toString() : QString();
    fRunShown(QStringLiteral("Fehler beim Lesen und/oder Darstellen der typabhängigen Daten aus\n%1").arg(clStrRow), *pclNode, [pclNode] {
        pclNode->vPosition();
        // The change mark is cleared before the window reads the row, the opposite of
        // fResetForType.
        pclNode->m_pclTypeWindow->vSetTypeChanged(false);
        pclNode->m_pclTypeWindow->vReadParameter(pclNode->m_pclRecordset);
    });
}

bool CNodeData::fWrite(CNodeData* pclNode)
{
    if (!pclNode)
        return false;
    const QString clStrRow = pclNode->m_pclRecordset->IsRecord() ? pclNode->m_pclRecordset->toString() : QString();
    // The result of fRunShown only says that nothing was thrown. The window's own answer is kept
    // apart, so false covers both a refused write and a failed one. The capture by reference holds
    // because the step runs before fRunShown returns.
    bool fWritten = false;
    fRunShown(QStringLiteral("Fehler beim Schreiben der typabhängigen Daten nach\n%1").arg(clStrRow), *pclNode, [pclNode, &fWritten] {
        pclNode->vPosition();
        fWritten = pclNode->m_pclTypeWindow->fWriteParameter(pclNode->m_pclRecordset);
    });
    return fWritten;
}

void CNodeData::vFillList(CNodeData* pclNode)
{
    if (!pclNode)
        return;
    pclNode->vPosition();
    pclNode->m_pclTypeWindow->vFillParameterList(pclNode->m_pclRecordset);
}
