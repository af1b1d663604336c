/*
 * Reads command line tokens by eating them from the front: a matched prefix is removed, then the
 * parser of the class consumes the rest in place. The QK processor collects switches and offers
 * what it does not know to its sub-processors, which work on the same string, so whatever they
 * leave unread comes back to its loop. Both parsing loops end when the string is empty or a pass
 * has consumed nothing.
 */
#include "Applikationen/Kestrum/Applikation/Kestrum/CCommandLineProcessor.h"

CCommandLineProcessor::CCommandLineProcessor(QString clStrPrefix, CDaoDatabase* pclDatabase,
                                             CApplikationInterface* pclApplikationInterface)
    : m_clStrPrefix(std::move(clStrPrefix))
{
    // Called from a constructor, so this runs the base version even if a derived class overrides
    // it.
    vSetIds(pclDatabase, pclApplikationInterface);
}

void CCommandLineProcessor::vSetIds(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface)
{
    m_pclDatabase = pclDatabase;
    m_pclApplikationInterface = pclApplikationInterface;
}

bool CCommandLineProcessor::fProcess(QString& clStrToken)
{
    if (!fMatchPrefix(clStrToken))
        return false;
    // The result is not used: once the prefix has matched, the token counts as handled, however
    // much of it could be read.
    fParse(clStrToken);
    return true;
}

bool CCommandLineProcessor::fParse(QString&)
{
    return false;
}

bool CCommandLineProcessor::fMatchPrefix(QString& clStrToken)
{
    // Case-sensitive: tokens are upper-cased before they arrive.
    if (!clStrToken.startsWith(m_clStrPrefix))
        return false;
    iConsume(clStrToken, static_cast<int>(m_clStrPrefix.size()));
    return true;
}

void CCommandLineProcessor::iConsume(QString& clStrToken, int n)
{
    clStrToken.remove(0, n);
    // A separator at the very end stays, since nothing follows it: consuming 3 of "ABC:RXY" leaves
    // "RXY", but consuming 3 of "ABC:" leaves ":".
    if (clStrToken.size() >= 2 && clStrToken.front() == m_cSeparator)
        clStrToken.remove(0, 1);
}

CDsCommandLineProcessor::CDsCommandLineProcessor(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface,
                                                 FnUpdateDataViews fnUpdateDataViews)
    : CCommandLineProcessor(QStringLiteral("DS"), pclDatabase, pclApplikationInterface),
      m_fnUpdateDataViews(std::move(fnUpdateDataViews))
{
}

// "RABC:RXY" updates ABC and then XY. Each name needs its own R, because the mode falls back to
// None after a request; with "RABC:XY" the XY is left unread for the caller.
bool CDsCommandLineProcessor::fParse(QString& clStrRest)
{
    enum class Mode { None, Refresh };
    Mode eMode = Mode::None;
    // No size equals -1, so the first pass is always allowed.
    qsizetype iBefore = -1;
    while (!clStrRest.isEmpty() && clStrRest.size() != iBefore) {
        iBefore = clStrRest.size();
        const QChar c = clStrRest.front();
        if (c == u'*') {
            iConsume(clStrRest, 1);
            if (eMode == Mode::Refresh && m_fnUpdateDataViews)
                m_fnUpdateDataViews(m_pclDatabase, m_pclApplikationInterface, nullptr);
            eMode = Mode::None;
        } else if (c == u'R') {
            eMode = Mode::Refresh;
            iConsume(clStrRest, 1);
        } else if (eMode == Mode::Refresh) {
            const qsizetype iSeparator = clStrRest.indexOf(m_cSeparator);
            // The name is copied out before iConsume changes the string it comes from.
            const QString clStrName = iSeparator < 0 ? clStrRest : clStrRest.left(iSeparator);
            iConsume(clStrRest, static_cast<int>(clStrName.size()));
            // The callback gets a pointer to a local string, which is valid only during the call.
            if (m_fnUpdateDataViews)
                m_fnUpdateDataViews(m_pclDatabase, m_pclApplikationInterface, &clStrName);
            eMode = Mode::None;
        }
    }
    return true;
}

CQkCommandLineProcessor::CQkCommandLineProcessor(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface,
                                                 FnUpdateDataViews fnUpdateDataViews)
    : CCommandLineProcessor(QStringLiteral("QK"), pclDatabase, pclApplikationInterface)
{
    m_clPtrArySubProcessors.push_back(
        std::make_unique<CDsCommandLineProcessor>(pclDatabase, pclApplikationInterface, std::move(fnUpdateDataViews)));
}

bool CQkCommandLineProcessor::fProcess(QString& clStrToken)
{
    // The base version removes the prefix and calls fParse of this class. A token without the
    // prefix is unchanged here, so its length can still be tested.
    if (CCommandLineProcessor::fProcess(clStrToken))
        return true;
    if (clStrToken.size() != 1)
        return false;
    m_clStrArySwitches.append(clStrToken);
    return true;
}

// From "QKKDSR*" the rest is "KDSR*": K is stored as a switch, then the DS processor takes "DSR*"
// and asks for an update of all views.
bool CQkCommandLineProcessor::fParse(QString& clStrRest)
{
    qsizetype iBefore = -1;
    while (!clStrRest.isEmpty() && clStrRest.size() != iBefore) {
        iBefore = clStrRest.size();
        const QChar c = clStrRest.front();
        if (c == u'K' || c == u'Q' || c == u'T') {
            m_clStrArySwitches.append(QString(c));
            iConsume(clStrRest, 1);
            continue;
        }
        // The answers can be ignored, as the size comparison of the loop shows whether a
        // sub-processor has consumed anything.
        for (const auto& pclSubProcessor : m_clPtrArySubProcessors)
            pclSubProcessor->fProcess(clStrRest);
    }
    return true;
}
