// A file-name pattern as the Windows file finders read it: "*" stands for any
// run of characters, "?" for one, without regard to case; "*.*" and "*" are
// every name, also one without a dot.
#pragma once

#include <QString>

class CWildcardPattern {
public:
    explicit CWildcardPattern(const QString& clStrPattern);
    bool fMatches(const QString& clStrName) const;

private:
    QString m_clStrPattern;
};
