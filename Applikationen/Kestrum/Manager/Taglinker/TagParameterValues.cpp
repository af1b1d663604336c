#include "Applikationen/Kestrum/Manager/Taglinker/TagParameterValues.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"

namespace {

// The decimal number the text starts with, and where it ends.
long lLeadingNumber(const QString& clStrText, qsizetype* piEnd = nullptr)
{
    qsizetype i = 0;
    if (i < clStrText.size() && (clStrText[i] == u'-' || clStrText[i] == u'+'))
        ++i;
    while (i < clStrText.size() && clStrText[i].isDigit())
        ++i;
    if (piEnd)
        *piEnd = i;
    return clStrText.left(i).toLong();
}

// A value whose shown text the row's list supplies; an id of another record
// stays a reference even when its record is gone, so it is never stored as text.
CIPCValue clWithEmptyDisplay(const QString& clStrValue, bool fReference = true)
{
    CIPCValue clValue(clStrValue);
    clValue.vSetDisplayText(QString());
    clValue.vSetReference(fReference);
    return clValue;
}

} // namespace

namespace TagParameterValues {

std::uint32_t ulLowBits(int iBits)
{
    if (iBits <= 0)
        return 0;
    if (iBits >= 32)
        return 0xFFFFFFFFu;
    return (std::uint32_t{1} << iBits) - 1;
}

QString cStrMasked(const QString& clStrMask, int iBits)
{
    const auto ulMask = static_cast<std::uint32_t>(lLeadingNumber(clStrMask.trimmed()));
    return QString::number(static_cast<std::int32_t>(ulMask & ulLowBits(iBits)));
}

QString cStrStoredColor(const QString& clStrColor)
{
    if (clStrColor.isEmpty())
        return clStrColor;
    QString clStr = clStrColor.startsWith(u'#') ? clStrColor.mid(1) : clStrColor;
    if (clStr.size() != 6)
        clStr = (QStringLiteral("000000") + clStr).right(6);
    return clStr;
}

bool fIsColorText(const QString& clStrText)
{
    const QString clStrDigits = clStrText.startsWith(u'#') ? clStrText.mid(1) : clStrText;
    if (clStrDigits.size() > 6)
        return false;
    for (QChar c : clStrDigits)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return false;
    return true;
}

CIPCValue clRead(long lType, const CDBVariableParameter& clRecord, const QString& clStrProperties)
{
    switch (lType) {
    case CPT_Text:
    case CPT_Zahl:
    case CPT_Farbe:
        if (clRecord.m_lSystemId != 0)
            return clWithEmptyDisplay(QString::number(clRecord.m_lSystemId));
        return CIPCValue(clRecord.m_clStrValue);
    case CPT_Ressource:
        if (clRecord.m_lResourceId != 0)
            return clWithEmptyDisplay(QString::number(clRecord.m_lResourceId));
        return CIPCValue(clRecord.m_clStrValue);
    case CPT_Datensicht:
        if (clRecord.m_clStrValue == QLatin1String("Java") || clRecord.m_clStrValue == QLatin1String("Js"))
            return clWithEmptyDisplay(QStringLiteral("%1%%2").arg(QString::number(clRecord.m_lSourceTableId), clRecord.m_clStrValue));
        return clWithEmptyDisplay(QString::number(clRecord.m_lSourceTableId));
    case CPT_Dokument:
        if (clRecord.m_lDocumentId != 0)
            return clWithEmptyDisplay(QString::number(clRecord.m_lDocumentId) + clRecord.m_clStrValue);
        return CIPCValue(clRecord.m_clStrValue);
    case CPT_Ressourcengruppe:
        return clWithEmptyDisplay(QString::number(clRecord.m_lResourceGroupId));
    case CPT_Auswahl: {
        CDBSelectionTypeHandler clHandler;
        clHandler.vInit(clRecord.m_pDatabase, clRecord.pcGetApplicationInterfaceOfRecord());
        clHandler.vSetCodingPara(&clStrProperties);
        CIPCValue clValue = clWithEmptyDisplay(clRecord.m_clStrValue, false);
        if (!clHandler.fIsVarParaValid(clRecord.m_clStrValue))
            clValue.vSetDisplayText(clHandler.m_clStrReason);
        return clValue;
    }
    case CPT_Mehrfachauswahl:
        return clWithEmptyDisplay(clRecord.m_clStrValue, false);
    default:
        return CIPCValue(clRecord.m_clStrValue);
    }
}

void vWrite(long lType, const CIPCValue& clValue, int iNameCount, CDBVariableParameter& clRecord)
{
    const QString& clStrValue = clValue.pcGetValue();
    switch (lType) {
    case CPT_Text:
    case CPT_Zahl:
    case CPT_Farbe:
        if (clValue.fIsReference()) {
            clRecord.m_clStrValue.clear();
            clRecord.m_lSystemId = lLeadingNumber(clStrValue);
        } else {
            clRecord.m_lSystemId = 0;
            clRecord.m_clStrValue = lType == CPT_Farbe ? cStrStoredColor(clStrValue) : clStrValue;
        }
        break;
    case CPT_Auswahl:
        clRecord.m_clStrValue = iNameCount > 0 ? cStrMasked(clStrValue, iNameCount) : clStrValue;
        if (CDBSelectionTypeHandler::cGetSelectionVersion(clRecord.m_clStrValue) > '0')
            clRecord.m_lSourceTableId = CDBSelectionTypeHandler::lGetSourceTableIdFromVariablePara(clRecord.m_clStrValue);
        break;
    case CPT_Ressource:
        if (clValue.fIsReference()) {
            clRecord.m_clStrValue.clear();
            clRecord.m_lResourceId = static_cast<long>(clStrValue.toULong());
        } else {
            clRecord.m_clStrValue = clStrValue;
            clRecord.m_lResourceId = 0;
        }
        break;
    case CPT_Datensicht: {
        qsizetype iEnd = 0;
        clRecord.m_lSourceTableId = lLeadingNumber(clStrValue, &iEnd);
        if (iEnd < clStrValue.size() && clStrValue[iEnd] == u'%')
            clRecord.m_clStrValue = clStrValue.mid(iEnd + 1);
        break;
    }
    case CPT_Dokument:
        if (clValue.fIsReference()) {
            const qsizetype iHash = clStrValue.indexOf(u'#');
            clRecord.m_clStrValue = iHash < 0 ? QString() : clStrValue.mid(iHash);
            clRecord.m_lDocumentId = lLeadingNumber(clStrValue);
        } else {
            clRecord.m_clStrValue = clStrValue;
            clRecord.m_lDocumentId = 0;
        }
        break;
    case CPT_Fliesskomma:
    case CPT_Index:
        clRecord.m_clStrValue = clStrValue;
        break;
    case CPT_Feldmaske:
    case CPT_Mehrfachauswahl:
        clRecord.m_clStrValue = cStrMasked(clStrValue, iNameCount);
        break;
    case CPT_Ressourcengruppe:
        clRecord.m_clStrValue.clear();
        clRecord.m_lResourceGroupId = lLeadingNumber(clStrValue);
        break;
    default:
        break;
    }
}

} // namespace TagParameterValues
