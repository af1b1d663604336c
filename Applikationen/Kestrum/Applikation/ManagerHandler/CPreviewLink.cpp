/*
 * Swaps the character behind the first "localhost" in a link for the port suffix of the server it
 * names, and tells the caller which kind that was.
 */
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CPreviewLink.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Exception/CheckReport.h"

#include <cstring>
#include <string_view>

bool CPreviewLink::fIsKindLetter(char c)
{
    // strchr also finds the terminating zero, so without the first test 0 would pass as a kind
    // letter.
    return c != 0 && std::strchr(s_szKinds, c) != nullptr;
}

char CPreviewLink::cRewriteLink(QString& clStrLink, CApplikationInterface& clApplication)
{
    static const QString s_clStrHost = QStringLiteral("localhost");
    const qsizetype iFound = clStrLink.indexOf(s_clStrHost);
    if (iFound < 0)
        return 0;
    const qsizetype iReplacePos = iFound + s_clStrHost.size();
    if (iReplacePos >= clStrLink.size()) {
        vReportFailedCondition("pclStrAktLinkInOut->GetLength() > iReplacePos", __FILE__, __LINE__, true);
        return 0;
    }
    const QChar clLetter = clStrLink.at(iReplacePos);
    // A character beyond ASCII becomes 0, which is no kind, instead of being cut down to some
    // other letter.
    const char c = clLetter.unicode() < 128 ? char(clLetter.unicode()) : 0;
    if (fIsKindLetter(c)) {
        clStrLink.replace(iReplacePos, 1, clApplication.cStrGetPortSuffix(c));
        return c;
    }
    // With several servers on port 80, the first in the order of s_szKinds wins.
    for (const char cKind : std::string_view(s_szKinds)) {
        if (clApplication.lGetPort(cKind) == 80)
            return cKind;
    }
    return 0;
}
