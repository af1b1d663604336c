/*
 * Keeps an exception as the head of a chain in which each member owns its cause. Source positions
 * are members of the same chain, and the help context value from GetErrorMessage tells messages,
 * positions and foreign exceptions apart. The text functions walk from the head through the causes
 * and stop after the first foreign exception, which has no cause to follow.
 */
#include "Exception/CPellmoorException.h"

#include "BasicTools/CInteraction.h"

CPellmoorException::CPellmoorException(const CException& clCause)
    : m_pclCause(clCause.pclClone())
{
}

CPellmoorException::CPellmoorException(const QString& clStrMessage)
    : m_clStrMessage(clStrMessage)
{
}

CPellmoorException::CPellmoorException(const QString& clStrMessage, const CException& clCause)
    : m_clStrMessage(clStrMessage), m_pclCause(clCause.pclClone())
{
}

CPellmoorException::CPellmoorException(const QString& clStrMessage, std::unique_ptr<CException> pclCause)
    : m_clStrMessage(clStrMessage), m_pclCause(std::move(pclCause))
{
}

// The cause is cloned, so original and copy own separate chains and can be destroyed
// independently.
CPellmoorException::CPellmoorException(const CPellmoorException& other)
    : CException(other),
      m_clStrMessage(other.m_clStrMessage),
      m_pclCause(other.m_pclCause ? other.m_pclCause->pclClone() : nullptr)
{
}

CPellmoorException& CPellmoorException::operator=(const CPellmoorException& other)
{
    if (this != &other) {
        m_clStrMessage = other.m_clStrMessage;
        m_pclCause = other.m_pclCause ? other.m_pclCause->pclClone() : nullptr;
    }
    return *this;
}

// Adds a position unless the chain already has one. The search passes over message members and
// ends at a position, a foreign exception or the end of the chain. An exception wrapped around a
// cause that has its position therefore keeps the inner one, nearer to the origin.
void CPellmoorException::vAddPosition(const QString& clStrFile, int iLine)
{
    for (const CException* pcl = m_pclCause.get(); pcl;) {
        const unsigned uiMarker = iGetMarker(pcl);
        if (uiMarker == s_uiPositionMarker)
            return;
        if (uiMarker != s_uiMessageMarker)
            break;
        pcl = static_cast<const CPellmoorException*>(pcl)->pclGetCause();
    }
    // The new position goes between this message and its former cause: message, cause becomes
    // message, position, cause.
    m_pclCause = std::make_unique<CExceptionPosition>(std::move(m_pclCause), clStrFile, iLine);
}

void CPellmoorException::vSetMessageAndPosition(const QString& clStrMessage, const QString& clStrFile, int iLine)
{
    vAddPosition(clStrFile, iLine);
    vSetMessage(clStrMessage);
}

// The help context carries the marker by which iGetMarker recognises this class; an override must
// set a family marker too, or the chain walks stop at it.
bool CPellmoorException::GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext) const
{
    vCopyMessage(clStrOut, m_clStrMessage, iCapacity);
    if (puiHelpContext)
        *puiHelpContext = s_uiMessageMarker;
    return true;
}

int CPellmoorException::ReportError(unsigned uiType, unsigned) const
{
    return CInteraction::instance().iReportException(*this, uiType, CInteraction::ReportTitle::Pellmoor);
}

// Joins the texts of all members reached, messages and positions mixed. A member with an empty
// text still adds a line break, whereas vSplitChainText leaves it out.
QString CPellmoorException::cStrGetFullText() const
{
    QString clStrText;
    for (const CException* pcl = this; pcl;) {
        QString clStrMember;
        pcl->GetErrorMessage(clStrMember, 1024);
        clStrText += clStrMember + QStringLiteral("\r\n");
        // The static cast below is valid only for members of the family, so this test has to come
        // first. The foreign exception's own text has already been added.
        if (!fIsFamilyException(pcl))
            break;
        pcl = static_cast<const CPellmoorException*>(pcl)->pclGetCause();
    }
    return clStrText;
}

namespace {

// Walks the chain as cStrGetFullText does; each member's text goes to the
// positions or the messages.
void vSplitChainText(const CException* pclFirst, QString* pclStrMessages, QString* pclStrPositions)
{
    for (const CException* pcl = pclFirst; pcl;) {
        QString clStrMember;
        unsigned uiMarker = 0;
        pcl->GetErrorMessage(clStrMember, 1024, &uiMarker);
        // Foreign exceptions count as messages. A null target drops that kind of text, which lets
        // the two callers each pick one half.
        QString* pclStrTarget = uiMarker == CPellmoorException::s_uiPositionMarker ? pclStrPositions : pclStrMessages;
        if (pclStrTarget && !clStrMember.isEmpty())
            *pclStrTarget += clStrMember + QStringLiteral("\r\n");
        if (!fIsFamilyException(pcl))
            break;
        pcl = static_cast<const CPellmoorException*>(pcl)->pclGetCause();
    }
}

} // namespace

QString CPellmoorException::cStrGetMessageText() const
{
    QString clStrText;
    vSplitChainText(this, &clStrText, nullptr);
    return clStrText;
}

QString CPellmoorException::cStrGetSourceDetails() const
{
    QString clStrText;
    vSplitChainText(this, nullptr, &clStrText);
    return clStrText;
}

// Asks through the virtual GetErrorMessage and ignores the text. The value starts at 0, so an
// exception that sets no help context is taken as foreign, as is null.
unsigned CPellmoorException::iGetMarker(const CException* pclException)
{
    if (!pclException)
        return 0;
    QString clStrIgnored;
    unsigned uiHelpContext = 0;
    pclException->GetErrorMessage(clStrIgnored, 1, &uiHelpContext);
    return uiHelpContext;
}

// Callers cast to CPellmoorException on the strength of this answer, so no class outside the
// family may return either marker.
bool fIsFamilyException(const CException* pclException)
{
    const unsigned uiMarker = CPellmoorException::iGetMarker(pclException);
    return uiMarker == CPellmoorException::s_uiMessageMarker || uiMarker == CPellmoorException::s_uiPositionMarker;
}

CExceptionPosition::CExceptionPosition(const QString& clStrFile, int iLine)
    : m_clStrSourceFile(clStrFile), m_iSourceLine(iLine)
{
}

CExceptionPosition::CExceptionPosition(std::unique_ptr<CException> pclNext, const QString& clStrFile, int iLine)
    : CPellmoorException(QString(), std::move(pclNext)), m_clStrSourceFile(clStrFile), m_iSourceLine(iLine)
{
}

bool CExceptionPosition::GetErrorMessage(QString& clStrOut, int iCapacity, unsigned* puiHelpContext) const
{
    const qsizetype iCut = qMax(m_clStrSourceFile.lastIndexOf(QLatin1Char('\\')),
                                m_clStrSourceFile.lastIndexOf(QLatin1Char('/')));
    if (iCut >= 0)
        m_clStrSourceFile = m_clStrSourceFile.mid(iCut + 1);
    vCopyMessage(clStrOut, QStringLiteral("[ %1#%2 ]").arg(m_clStrSourceFile, QString::number(m_iSourceLine)), iCapacity);
    if (puiHelpContext)
        *puiHelpContext = s_uiPositionMarker;
    return true;
}
