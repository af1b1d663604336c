// The Properties string of action parameters: items "key=value" split at
// ";", keys without case, the first of equal keys counting, and a ";" inside
// a value kept as 0xFE ",".
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/LeadingNumber.h"

namespace {

// Finds, reads and rewrites single items of a properties text, which is split afresh for each
// lookup, so no parsed state can go stale. The int and existence queries build on GetProperty and
// inherit its answer for a missing key, an empty text. Values are escaped before they are joined
// into the text and unescaped after it has been split; the other way round, a ";" inside a value
// would end its item.
const QString s_clStrEscapedSemicolon = QStringLiteral("\u00FE,");

// The key of an item: the text before its first "=" (all of it without one).
QString cStrItemKey(const QString& clStrItem)
{
    const qsizetype iEquals = clStrItem.indexOf(u'=');
    return iEquals < 0 ? clStrItem : clStrItem.left(iEquals);
}

QStringList clStrAryItems(const QString& clStrProperties)
{
    QStringList clStrAryItems;
    CDB::ParseString(clStrProperties, &clStrAryItems, ';');
    return clStrAryItems;
}

} // namespace

QString CDBCodingParameter::cStrEscapeValue(const QString& clStrValue)
{
    QString clStrEscaped = clStrValue;
    return clStrEscaped.replace(u';', s_clStrEscapedSemicolon);
}

QString CDBCodingParameter::cStrUnescapeValue(const QString& clStrValue)
{
    QString clStrPlain = clStrValue;
    return clStrPlain.replace(s_clStrEscapedSemicolon, QStringLiteral(";"));
}

void CDBCodingParameter::ParseProperties(QStringList* pclStrAryOut)
{
    ParseString(m_clStrProperties, pclStrAryOut, ';');
}

QString CDBCodingParameter::GetProperty(const QString& clStrProperties, const QString& clStrKey)
{
    for (const QString& clStrItem : clStrAryItems(clStrProperties)) {
        const QString clStrItemKeyText = cStrItemKey(clStrItem);
        // The item "a=b=c" has the key "a" and the value "b=c". An item without "=" gives an empty
        // value, as the start then lies behind its end.
        if (clStrItemKeyText.compare(clStrKey, Qt::CaseInsensitive) == 0)
            return cStrUnescapeValue(clStrItem.mid(clStrItemKeyText.size() + 1));
    }
    return QString();
}

QString CDBCodingParameter::GetProperty(const QString& clStrKey)
{
    return GetProperty(m_clStrProperties, clStrKey);
}

int CDBCodingParameter::GetPropertyAsInt(const QString& clStrProperties, const QString& clStrKey)
{
    // A missing key reads as 0 and "12abc" as 12. The cast loses nothing, since lLeadingLong
    // limits its result to 32 bits.
    return static_cast<int>(lLeadingLong(GetProperty(clStrProperties, clStrKey)));
}

int CDBCodingParameter::GetPropertyAsInt(const QString& clStrKey)
{
    return GetPropertyAsInt(m_clStrProperties, clStrKey);
}

bool CDBCodingParameter::bPropertyExist(const QString& clStrProperties, const QString& clStrKey)
{
    // "key=" counts as missing, just like a key that does not occur.
    return !GetProperty(clStrProperties, clStrKey).isEmpty();
}

QString CDBCodingParameter::cStrWithProperty(const QString& clStrProperties, const QString& clStrKey, const QString& clStrValue)
{
    // Only the value is escaped, so the key must hold neither ";" nor "=".
    const QString clStrNewItem = clStrKey + u'=' + cStrEscapeValue(clStrValue) + u';';
    QString clStrNew;
    bool fFound = false;
    for (const QString& clStrItem : clStrAryItems(clStrProperties)) {
        // Equal keys are all replaced: setting "a" to 5 in "a=1;b=2;A=3" gives "a=5;b=2;a=5;".
        if (cStrItemKey(clStrItem).compare(clStrKey, Qt::CaseInsensitive) == 0) {
            clStrNew += clStrNewItem;
            fFound = true;
        } else {
            // Other items are copied in their stored form, still escaped, so they need no second
            // escaping.
            clStrNew += clStrItem + u';';
        }
    }
    if (!fFound)
        clStrNew += clStrNewItem;
    return clStrNew;
}

void CDBCodingParameter::GetRemainingProperties(const QString& clStrAllowed, const QString& clStrProperties, QStringList* pclStrAryOut)
{
    // The allowed text is a list of bare keys such as "case;maxlen"; an entry with "=" would match
    // no item key.
    const QStringList clStrAryAllowed = clStrAryItems(clStrAllowed);
    // Refused items are appended whole and still escaped; what the output list already holds
    // stays.
    for (const QString& clStrItem : clStrAryItems(clStrProperties))
        if (!clStrAryAllowed.contains(cStrItemKey(clStrItem), Qt::CaseInsensitive))
            pclStrAryOut->append(clStrItem);
}
