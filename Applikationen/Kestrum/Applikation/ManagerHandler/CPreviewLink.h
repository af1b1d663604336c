// The preview links of navigation entries: a link names the local web server
// as "localhost" followed by a server-kind letter (P presentations, H help,
// R resources, T templates, a blank for any other kind), which is replaced by
// the port that server has open now.
#pragma once

#include <QString>

class CApplikationInterface;

class CPreviewLink {
public:
    // The kind letters in the order the web-server link keeps them.
    static constexpr char s_szKinds[] = "PHRT ";

    // Rewrites the link in place and returns its server-kind letter. A link
    // whose text behind "localhost" is no kind letter stays as it is and
    // gives the kind open on port 80, or 0; a link without "localhost" gives 0.
    static char cRewriteLink(QString& clStrLink, CApplikationInterface& clApplication);
    static bool fIsKindLetter(char c);
};
