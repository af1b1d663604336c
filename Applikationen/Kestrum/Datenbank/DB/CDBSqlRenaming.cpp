#include "Applikationen/Kestrum/Datenbank/DB/CDBSqlRenaming.h"

namespace {

// Whether the character before (iIndex - 1) or at iIndex is one of the
// delimiters; the start and the end of the text count as delimiters.
bool fDelimitedBefore(const QString& clStrText, qsizetype iIndex, QStringView clDelimiters)
{
    return iIndex == 0 || clDelimiters.contains(clStrText[iIndex - 1]);
}

bool fDelimitedAt(const QString& clStrText, qsizetype iIndex, QStringView clDelimiters)
{
    return iIndex >= clStrText.size() || clDelimiters.contains(clStrText[iIndex]);
}

qsizetype iFindFirstOf(const QString& clStrText, qsizetype iFrom, QStringView clCharacters)
{
    for (qsizetype i = iFrom; i < clStrText.size(); ++i)
        if (clCharacters.contains(clStrText[i]))
            return i;
    return -1;
}

qsizetype iFindLastOfBefore(const QString& clStrText, qsizetype iBefore, QStringView clCharacters)
{
    for (qsizetype i = iBefore - 1; i >= 0; --i)
        if (clCharacters.contains(clStrText[i]))
            return i;
    return -1;
}

// Replaces, in a copy of the statement, every occurrence of the old name
// that has one of the "before" delimiters before it and one of the "after"
// delimiters after it. fnReplace changes the copy at an occurrence and
// answers where the search goes on. The copy becomes the statement when
// anything was replaced.
template <class FnReplace>
bool fReplaceDelimited(QString& clStrStatement, const QString& clStrOldName, QStringView clBefore, QStringView clAfter,
                       FnReplace fnReplace)
{
    if (clStrOldName.isEmpty())
        return false;
    QString clStrCopy = clStrStatement;
    bool fChanged = false;
    qsizetype iFrom = 0;
    for (qsizetype iAt = clStrCopy.indexOf(clStrOldName, iFrom); iAt >= 0; iAt = clStrCopy.indexOf(clStrOldName, iFrom)) {
        if (fDelimitedBefore(clStrCopy, iAt, clBefore) && fDelimitedAt(clStrCopy, iAt + clStrOldName.size(), clAfter)) {
            iFrom = fnReplace(clStrCopy, iAt);
            fChanged = true;
        } else {
            iFrom = iAt + clStrOldName.size();
        }
    }
    if (fChanged)
        clStrStatement = clStrCopy;
    return fChanged;
}

} // namespace

bool CDBSqlRenaming::fChangeTableNameAndSetBracketsInSQL_Command(QString& clStrStatement, const QString& clStrOldName,
                                                                 const QString& clStrNewName, bool fSetBrackets)
{
    static const QString s_clStrSelect = QStringLiteral("Select");
    // The count is taken from the statement as it was: each run may change it.
    int iSelects = 0;
    for (qsizetype iAt = clStrStatement.indexOf(s_clStrSelect); iAt >= 0;
         iAt = clStrStatement.indexOf(s_clStrSelect, iAt + 1)) {
        if (fDelimitedBefore(clStrStatement, iAt, u" ") && fDelimitedAt(clStrStatement, iAt + s_clStrSelect.size(), u" "))
            ++iSelects;
    }
    bool fChanged = false;
    for (int i = 0; i < iSelects; ++i)
        fChanged |= fChangeTableNameAndSetBracketsInFieldSection(clStrStatement, clStrOldName, clStrNewName, fSetBrackets);
    return fChanged;
}

bool CDBSqlRenaming::fChangeTableNameAndSetBracketsInFieldSection(QString& clStrStatement, const QString& clStrOldName,
                                                                  const QString& clStrNewName, bool fSetBrackets)
{
    return fReplaceDelimited(clStrStatement, clStrOldName, u" ,[", u" ,.]", [&](QString& clStrCopy, qsizetype iAt) {
        const bool fOpenBefore = iAt > 0 && clStrCopy[iAt - 1] == u'[';
        clStrCopy.replace(iAt, clStrOldName.size(), clStrNewName);
        qsizetype iNameEnd = iAt + clStrNewName.size();
        if (fSetBrackets && !fOpenBefore) {
            clStrCopy.insert(iAt, u'[');
            ++iNameEnd;
            const qsizetype iClose = iFindFirstOf(clStrCopy, iNameEnd, u", ");
            clStrCopy.insert(iClose < 0 ? clStrCopy.size() : iClose, u']');
        }
        if (iNameEnd < clStrCopy.size() && clStrCopy[iNameEnd] == u']')
            ++iNameEnd;
        return iNameEnd;
    });
}

bool CDBSqlRenaming::fChangeTableNameAndSetBracketsInTableSection(QString&, const QString&, const QString&, bool)
{
    return false;
}

bool CDBSqlRenaming::fChangeFieldNameAndSetBracketsInSQL_Command(QString& clStrStatement, const QString& clStrOldName,
                                                                 const QString& clStrNewName, bool fSetBrackets)
{
    return fReplaceDelimited(clStrStatement, clStrOldName, u" [,.(", u" ],=)", [&](QString& clStrCopy, qsizetype iAt) {
        const qsizetype iAfter = iAt + clStrOldName.size();
        const bool fCloseAfter = iAfter < clStrCopy.size() && clStrCopy[iAfter] == u']';
        clStrCopy.replace(iAt, clStrOldName.size(), clStrNewName);
        qsizetype iFrom = iAt + clStrNewName.size();
        if (fSetBrackets && !fCloseAfter) {
            // A name qualified with its table is enclosed as a whole.
            clStrCopy.insert(iFrom, u']');
            const qsizetype iOpen = iFindLastOfBefore(clStrCopy, iAt, u", ");
            clStrCopy.insert(iOpen + 1, u'[');
            iFrom += 2;
        }
        return iFrom;
    });
}

bool CDBSqlRenaming::fChangeFieldNameAndSetBracketsInFieldSection(QString&, const QString&, const QString&, bool)
{
    return false;
}
