/*
 * Keeps what the view hands over and supplies the defaults that pages inherit when they do not
 * override an operation. The view constructs a page, calls vInitEigenschaftenDialog once and then
 * passes it record-info arrays, so vPreInit can already use the stored pointers. The pointers are
 * kept, not owned.
 */
#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenDialogBasis.h"

#include "BasicTools/CVarDatum.h"

#include <QLabel>

CEigenschaftenDialogBasis::CEigenschaftenDialogBasis(QWidget* pclParent, const CEigenschaftenFonts& clFonts)
    : QWidget(pclParent), m_clFonts(clFonts)
{
}

void CEigenschaftenDialogBasis::vInitEigenschaftenDialog(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplication,
                                                         CAllPresentationsHandling* pclAll, CKestrumPathHandler* pclPaths,
                                                         const CTreeViewEntry* pclEntry, CEigenschaftenView* pclView,
                                                         bool* pfIgnoreNextNotify)
{
    m_pclDaoDatabase = pclDatabase;
    m_pclApplikationInterface = pclApplication;
    m_pclAllPresentationsHandling = pclAll;
    m_pclPathHandler = pclPaths;
    m_pclAktTreeViewEntry = pclEntry;
    m_pclView = pclView;
    m_pfIgnoreNextNotifyIn = pfIgnoreNextNotify;
    // Comes last because an override may read any of the members set above.
    vPreInit();
}

bool CEigenschaftenDialogBasis::fIsHideAble(bool fStay)
{
    (void)fStay;
    return true;
}

bool CEigenschaftenDialogBasis::fKeyUp(QKeyEvent* pclKey)
{
    (void)pclKey;
    return false;
}

long CEigenschaftenDialogBasis::lInfoKind(CVarDatumArray* pclRecordInfo)
{
    // A null or empty array yields RIT_First, which lies outside the range of kinds the view
    // accepts for a page.
    return pclRecordInfo && pclRecordInfo->GetSize() > 0 ? pclRecordInfo->GetAt(0)->lGetLong() : RIT_First;
}

QLabel* CEigenschaftenDialogBasis::pclMakeCaption()
{
    m_pclCaption = new QLabel(this);
    m_pclCaption->setObjectName(QStringLiteral("1012"));
    m_pclCaption->setAlignment(Qt::AlignCenter);
    m_pclCaption->setTextFormat(Qt::PlainText);
    if (m_clFonts.pclTitle)
        m_pclCaption->setFont(*m_clFonts.pclTitle);
    return m_pclCaption;
}

void CEigenschaftenDialogBasis::vSetCaption(const QString& clStrText)
{
    // The caption exists only after the page has called pclMakeCaption; before that the text is
    // dropped.
    if (m_pclCaption)
        m_pclCaption->setText(clStrText);
}
