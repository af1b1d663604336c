// What a value of an action parameter may be: the characters an editor lets
// the user type, the checks of a value against its type and Properties, and
// a value that is always valid for a type.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/LeadingNumber.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CSelectionRules.h"
#include "Platform/System/CCodePage.h"

#include <QByteArray>

#include <algorithm>
#include <bit>

namespace {

// The characters of the code page from the first to the last code, in order.
QString cStrCodeRange(int iFirst, int iLast)
{
    QByteArray baCodes;
    // The counter is an int so that a last code of 255 ends the loop; a byte counter would wrap to
    // 0 and run on.
    for (int i = iFirst; i <= iLast; ++i)
        baCodes.append(static_cast<char>(i));
    return CCodePage::clStrFromAnsi(baCodes);
}

// The number of set bits among bits 0 to 31 of the number the text starts with.
int iCountMaskBits(const QString& clStrValue)
{
    // The cast keeps the bit pattern of negative numbers: "5" counts 2 bits, "-1" counts 32.
    return std::popcount(static_cast<quint32>(lLeadingLong(clStrValue)));
}

// The length of the decimal number the text starts with, as atof reads it
// (blanks, sign, digits, a point, digits, an exponent); 0 when there is none.
qsizetype iLeadingDecimalLength(const QString& clStrText)
{
    qsizetype i = 0;
    // The length is tested first, so the index may stand right behind the last character.
    const auto fDigit = [&](qsizetype j) { return j < clStrText.size() && clStrText[j] >= u'0' && clStrText[j] <= u'9'; };
    while (i < clStrText.size() && clStrText[i] == u' ')
        ++i;
    if (i < clStrText.size() && (clStrText[i] == u'-' || clStrText[i] == u'+'))
        ++i;
    bool fAnyDigit = false;
    for (; fDigit(i); ++i)
        fAnyDigit = true;
    // Digits on one side of the point are enough: "5." and ".5" both have length 2, while a lone
    // "." has no digit and ends in 0 below.
    if (i < clStrText.size() && clStrText[i] == u'.')
        for (++i; fDigit(i); ++i)
            fAnyDigit = true;
    if (!fAnyDigit)
        return 0;
    if (i < clStrText.size() && (clStrText[i] == u'e' || clStrText[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < clStrText.size() && (clStrText[j] == u'-' || clStrText[j] == u'+'))
            ++j;
        if (fDigit(j)) {
            for (; fDigit(j); ++j) {
            }
            i = j;
        }
    }
    return i;
}

// A value with a percent sign: the sign last, not first, once, and a
// number from 0 to 100 that ends right at it.
bool fIsValidPercentage(const QString& clStrValue, const QString& clStrProperties)
{
    const qsizetype iPercent = clStrValue.indexOf(u'%');
    // Besides its position, the sign needs a "percent" property other than 0; a missing one reads
    // as 0 and refuses the value.
    if (CDBCodingParameter::GetPropertyAsInt(clStrProperties, QStringLiteral("percent")) == 0 || iPercent != clStrValue.size() - 1
        || iPercent == 0 || clStrValue.count(u'%') != 1)
        return false;
    qsizetype iEnd = 0;
    const long lValue = lLeadingLong(clStrValue, &iEnd);
    // Comparing the two positions refuses text between number and sign: in "12a%" the number ends
    // at 2 but the sign stands at 3. "100%" ends at 3 and passes, "101%" fails the range.
    return iEnd == iPercent && lValue >= 0 && lValue <= 100;
}

} // namespace

double CDBCodingParameter::GetDoubleFromString(const QString& clStrText)
{
    QString clStrNumber = clStrText;
    if (const qsizetype iComma = clStrNumber.indexOf(u','); iComma >= 0)
        clStrNumber[iComma] = u'.';
    // Read in the C form whatever the process's locale: "1.5" is one and a half.
    return clStrNumber.left(iLeadingDecimalLength(clStrNumber)).trimmed().toDouble();
}

bool CDBCodingParameter::fIsValidName(const QString& clStrName)
{
    static const QString s_clStrValid =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzäöüÄÖÜß 0123456789_()");
    // An empty name passes, as it has no character to refuse.
    for (const QChar c : clStrName)
        if (!s_clStrValid.contains(c))
            return false;
    return true;
}

void CDBCodingParameter::vGetLegalChars(QString* pclStrOut, const QString& clStrProperties, long lType)
{
    // Types without a case here, such as CPT_Auswahl, leave the output text as the caller passed
    // it, whereas CPT_Datensicht empties it.
    switch (lType) {
    case CPT_Text: {
        QString clStrLegal = cStrCodeRange(32, 255);
        const int iCase = GetPropertyAsInt(clStrProperties, QStringLiteral("case"));
        if (iCase == -1)
            clStrLegal = clStrLegal.toLower();
        else if (iCase == 1)
            clStrLegal = clStrLegal.toUpper();
        // The exclusion is applied after the change of case and compares exactly: with case=1,
        // excluding "a" has no effect because only "A" is left. Line breaks and the tab are added
        // later, so an exclusion does not remove them.
        for (const QChar c : GetProperty(clStrProperties, QStringLiteral("exclusion")))
            clStrLegal.remove(c);
        if (GetPropertyAsInt(clStrProperties, QStringLiteral("multiline")) != 0)
            clStrLegal += QStringLiteral("\r\n");
        *pclStrOut = clStrLegal + u'\t';
        break;
    }
    case CPT_Zahl:
        *pclStrOut = GetPropertyAsInt(clStrProperties, QStringLiteral("percent")) != 0 ? QStringLiteral("1234567890-%")
                                                                                      : QStringLiteral("1234567890-");
        break;
    case CPT_Farbe:
        *pclStrOut = QStringLiteral("1234567890ABCDEFabcdef#");
        break;
    case CPT_Ressource:
    case CPT_Dokument:
        *pclStrOut = cStrCodeRange(32, 127);
        break;
    case CPT_Datensicht:
        pclStrOut->clear();
        break;
    // The separator comes from the properties; without "decimaldivider" the list holds none.
    case CPT_Fliesskomma:
        *pclStrOut = QStringLiteral("1234567890-") + GetProperty(clStrProperties, QStringLiteral("decimaldivider"));
        break;
    case CPT_Index:
    case CPT_Feldmaske:
    case CPT_Mehrfachauswahl:
        *pclStrOut = QStringLiteral("1234567890");
        break;
    default:
        break;
    }
}

QString CDBCodingParameter::GetValidValue(long lType, const QString& clStrProperties)
{
    switch (lType) {
    case CPT_Zahl:
    case CPT_Fliesskomma:
        // The lower bound is handed back as stored. If it is missing the text is empty, which
        // fIsValid reads as 0, the same number it then takes as the bound.
        return GetProperty(clStrProperties, QStringLiteral("minvalue"));
    case CPT_Farbe:
        return QStringLiteral("#000000");
    case CPT_Index:
        return GetProperty(clStrProperties, QStringLiteral("minamount"));
    case CPT_Feldmaske: {
        // Sets the lowest bits, one for each required field: 3 fields give (1 << 3) - 1 = 7. The
        // clamp keeps a negative or huge property from becoming an undefined shift.
        const int iFields = std::clamp(GetPropertyAsInt(clStrProperties, QStringLiteral("minfields")), 0, 32);
        return QString::number((1ULL << iFields) - 1);
    }
    default:
        return QString();
    }
}

// Collects the result in fValid; the message is written only on failure and may be null. fTyping
// leaves out checks that a half-entered value cannot meet yet: with a minimum of 10, the "1" on
// the way to "12" must not be refused. fPicked skips the checks of typed characters and is itself
// the condition for CPT_Datensicht and CPT_Ressourcengruppe.
bool CDBCodingParameter::fIsValid(const QString& clStrValue, const QString& clStrProperties, long lType, QString* pclStrMessage,
                                  bool fTyping, bool fPicked)
{
    bool fValid = true;
    // A later failure overwrites the message of an earlier one, so the caller sees the last one
    // found.
    const auto vFail = [&](const QString& clStrMessage) {
        fValid = false;
        if (pclStrMessage)
            *pclStrMessage = clStrMessage;
    };
    const auto iProperty = [&](const char* pszKey) { return GetPropertyAsInt(clStrProperties, QLatin1String(pszKey)); };
    // The marker does not end the method: the checks of the type still run, and for types without
    // a case this is the sole check.
    if (clStrValue == s_clStrInvalidValueMarker)
        vFail(QStringLiteral("Der Wert ist ungültig"));

    switch (lType) {
    case CPT_Text: {
        if (fPicked)
            break;
        // A missing "maxlen" reads as 0 and so refuses a text that is not empty.
        if (clStrValue.size() > iProperty("maxlen"))
            vFail(QStringLiteral("Der Text ist zu lang"));
        QString clStrLegal;
        vGetLegalChars(&clStrLegal, clStrProperties, lType);
        for (const QChar c : clStrValue)
            if (!clStrLegal.contains(c)) {
                vFail(QStringLiteral("Der Text enthält ungültige Zeichen"));
                // This leaves the character loop; one illegal character is enough for the message.
                break;
            }
        break;
    }
    case CPT_Zahl: {
        if (fPicked)
            break;
        if (clStrValue.contains(u'%') && !fIsValidPercentage(clStrValue, clStrProperties))
            vFail(QStringLiteral("Ungültiges Prozentzeichen"));
        // The last minus may stand at index 0 at most, so both "5-" and "--5" fail. The test of
        // fValid keeps the percent message from being overwritten.
        if (fValid && clStrValue.lastIndexOf(u'-') > 0)
            vFail(QStringLiteral("Ungültiges Minuszeichen"));
        if (fTyping || !fValid)
            break;
        // A percentage is compared by its number: "50%" must lie within the bounds as 50.
        const long lValue = lLeadingLong(clStrValue);
        if (lValue < iProperty("minvalue"))
            vFail(QStringLiteral("Der Wert ist kleiner als der minimal gültige Wert"));
        if (lValue > iProperty("maxvalue"))
            vFail(QStringLiteral("Der Wert ist grösser als der maximal gültige Wert"));
        break;
    }
    case CPT_Farbe:
        if (!fPicked && clStrValue.lastIndexOf(u'#') > 0)
            vFail(QStringLiteral("Üngültiges \"#\"-Zeichen"));
        break;
    case CPT_Auswahl:
        // Without a rules object the choice is not checked and the value passes.
        if (CSelectionRules* pclSelections = CSelectionRules::pclGet()) {
            QString clStrReason;
            if (!pclSelections->fIsSelectionValueValid(clStrProperties, clStrValue, clStrReason))
                vFail(clStrReason);
        }
        break;
    case CPT_Datensicht:
        if (!fPicked)
            vFail(QStringLiteral("Datensicht nicht ausgewählt."));
        break;
    case CPT_Fliesskomma: {
        if (clStrValue.lastIndexOf(u'-') > 0)
            vFail(QStringLiteral("Ungültiges Minuszeichen"));
        const QString clStrDivider = GetProperty(clStrProperties, QStringLiteral("decimaldivider"));
        // Only the first character of the property counts as separator; the test for empty must
        // come first, since index 0 needs a character.
        if (!clStrDivider.isEmpty() && clStrValue.count(clStrDivider[0]) > 1)
            vFail(QStringLiteral("Maximal ein Dezimaltrennzeichen erlaubt"));
        if (fTyping || !fValid)
            break;
        // Value and bounds are read by the same method, so the bounds may be stored with a comma
        // or a point. A missing bound reads 0.
        const double dValue = GetDoubleFromString(clStrValue);
        if (dValue < GetDoubleFromString(GetProperty(clStrProperties, QStringLiteral("minvalue"))))
            vFail(QStringLiteral("Der Wert ist kleiner als der minimal gültige Wert"));
        if (dValue > GetDoubleFromString(GetProperty(clStrProperties, QStringLiteral("maxvalue"))))
            vFail(QStringLiteral("Der Wert ist grösser als der maximal gültige Wert"));
        // GetDoubleFromString takes both separators, so "1.5" with the separator "," passes the
        // range and is refused only here.
        if ((clStrDivider == QStringLiteral(".") && clStrValue.contains(u','))
            || (clStrDivider == QStringLiteral(",") && clStrValue.contains(u'.')))
            vFail(QStringLiteral("Ungültiger Dezimaltrenner"));
        break;
    }
    case CPT_Index: {
        if (fTyping)
            break;
        const long lValue = lLeadingLong(clStrValue);
        if (lValue < iProperty("minamount"))
            vFail(QStringLiteral("Die Anzahl ist kleiner als die minimal gültige Anzahl"));
        if (lValue > iProperty("maxamount"))
            vFail(QStringLiteral("Der Anzahl ist grösser als die maximal gültige Anzahl"));
        break;
    }
    case CPT_Feldmaske: {
        if (fTyping)
            break;
        // The bounds apply to the number of chosen fields, not to the stored number: a value of 7
        // stands for 3 fields.
        const int iFields = iCountMaskBits(clStrValue);
        if (iFields < iProperty("minfields"))
            vFail(QStringLiteral("Die Anzahl der Felder ist kleiner als die minimal gültige Feldanzahl"));
        if (iFields > iProperty("maxfields"))
            vFail(QStringLiteral("Die Anzahl der Felder ist grösser als die maximal gültige Feldanzahl"));
        break;
    }
    case CPT_Ressourcengruppe:
        if (!fPicked)
            vFail(QStringLiteral("Ressourcengruppe nicht ausgewählt."));
        break;
    case CPT_Mehrfachauswahl: {
        if (fTyping)
            break;
        // "min;max;option;…"; a text without its two bounds (repaired by the
        // consistency check) sets no bound.
        QStringList clStrAryItems;
        // The properties of this type are positional and not "key=value", so they are split here
        // instead of asking GetProperty. With "1;2;A;B;C" a value of 7 has 3 choices and exceeds
        // the maximum of 2.
        ParseString(clStrProperties, &clStrAryItems, ';');
        const int iChosen = iCountMaskBits(clStrValue);
        if (clStrAryItems.size() >= 1 && iChosen < lLeadingLong(clStrAryItems[0]))
            vFail(QStringLiteral("Die Anzahl der gewählten Auswahlmöglichkeiten ist zu klein."));
        if (clStrAryItems.size() >= 2 && iChosen > lLeadingLong(clStrAryItems[1]))
            vFail(QStringLiteral("Die Anzahl der gewählten Auswahlmöglichkeiten ist zu gross."));
        break;
    }
    default:
        break;
    }
    return fValid;
}
