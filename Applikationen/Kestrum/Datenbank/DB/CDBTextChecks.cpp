#include "Applikationen/Kestrum/Datenbank/DB/CDBTextChecks.h"

#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"

namespace {

// Control characters are binary: C0 except tab, line feed and carriage return,
// and C1 (where the bytes Windows-1252 leaves undefined land). The printable
// characters Windows-1252 keeps at 128 to 159 (€, „, …, –) are text.
bool fIsTextCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 32)
        return u == 9 || u == 10 || u == 13;
    return u < 0x80 || u > 0x9F;
}

} // namespace

bool CDBTextChecks::IsNotBinary(QString& clStrText)
{
    QString clStrFiltered;
    clStrFiltered.reserve(clStrText.size());
    for (const QChar c : clStrText)
        if (fIsTextCharacter(c))
            clStrFiltered += c;
    if (clStrFiltered.size() == clStrText.size())
        return true;
    clStrText = clStrFiltered;
    return false;
}

bool CDBTextChecks::IsValidFileName(QString& clStrName)
{
    if (clStrName.isEmpty())
        return false;
    QString clStrMapped = clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrMapped);
    if (clStrMapped == clStrName)
        return true;
    clStrName = clStrMapped;
    return false;
}
