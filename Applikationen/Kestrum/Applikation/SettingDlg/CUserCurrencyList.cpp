/*
 * Converts the currency table between three forms: the application's arrays, the parallel text
 * lists edited on the page, and the carriage-return text of the setting. Parsing splits the text
 * into fields first and turns the factors into numbers afterwards. Entries up to
 * m_iLastBaseCurrency are left out of the setting text and keep their factors on the way back, so
 * that index must be set before either conversion.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CUserCurrencyList.h"

#include <charconv>

bool CUserCurrencyList::fSplitEntries(const QString& clStrText, QStringList& clNames, QStringList& clCodes,
                                      QStringList& clFactors)
{
    QStringList* const apclFields[] = {&clNames, &clCodes, &clFactors};
    int iField = 0;
    qsizetype iFieldStart = 0;
    // The scan starts at 1, so a carriage return in first place ends no field. A text of just "\r"
    // therefore gives three empty lists and counts as complete.
    for (qsizetype i = 1; i < clStrText.size(); ++i) {
        if (clStrText[i] != u'\r')
            continue;
        const QString clStrField = clStrText.mid(iFieldStart, i - iFieldStart);
        iFieldStart = i + 1;
        // An empty field is not stored, but it takes its place in the cycle.
        if (!clStrField.isEmpty())
            apclFields[iField]->append(clStrField);
        // The cycle is name, code, factor: "Franken\rCHF\r0,95\r" puts one field in each list.
        // With the factor left empty the counts are 1, 1 and 0, and the text is refused.
        iField = (iField + 1) % 3;
    }
    return clNames.size() == clCodes.size() && clCodes.size() == clFactors.size();
}

double CUserCurrencyList::dFactorFromText(QString clStrFactor)
{
    clStrFactor.replace(u',', u'.');
    // The longest leading number, else 0; never the locale's decimal sign.
    const QByteArray baFactor = clStrFactor.trimmed().toLatin1();
    double dFactor = 0.0;
    // Reading stops at the first character that does not fit: "1,5x" gives 1.5 and "1.234,5" gives
    // 1.234. On failure dFactor keeps its 0.
    std::from_chars(baFactor.constData(), baFactor.constData() + baFactor.size(), dFactor);
    return dFactor;
}

bool CUserCurrencyList::fParse(const QString& clStrText, QStringList& clNames, QStringList& clCodes,
                               QList<double>* pclFactors)
{
    // This list starts empty, so the caller's name and code lists must be empty too, or the counts
    // cannot match.
    QStringList clFactorTexts;
    if (!fSplitEntries(clStrText, clNames, clCodes, clFactorTexts))
        return false;
    if (!pclFactors)
        return true;
    pclFactors->clear();
    for (const QString& clStrFactor : std::as_const(clFactorTexts))
        pclFactors->append(dFactorFromText(clStrFactor));
    return true;
}

bool CUserCurrencyList::fKonvertApplicationArrays2LocalArrays(const QStringList& clNames, const QStringList& clCodes,
                                                              const QList<double>& clFactors)
{
    m_clStrAryIsoCode = clCodes;
    m_clStrAryKurs.clear();
    for (const double dFactor : clFactors) {
        // "%f" in the C locale: six decimals after a point, which becomes the comma.
        QString clStrFactor = QString::fromLatin1(QByteArray::number(dFactor, 'f', 6));
        if (clStrFactor.isEmpty())
            return false;
        m_clStrAryKurs.append(clStrFactor.replace(u'.', u','));
    }
    m_clStrAryIsoCodeName = clNames;
    return true;
}

bool CUserCurrencyList::fKonvertLocalArrays2ApplicationArrays(QStringList& clNames, QStringList& clCodes,
                                                              QList<double>& clFactors) const
{
    clCodes = m_clStrAryIsoCode;
    clNames = m_clStrAryIsoCodeName;
    // Resizing fits the array to the edited table; the loop then overwrites only the factors after
    // the last base index.
    clFactors.resize(clNames.size(), 0.0);
    for (qsizetype i = m_iLastBaseCurrency + 1; i < clNames.size() && i < m_clStrAryKurs.size(); ++i)
        clFactors[i] = dFactorFromText(m_clStrAryKurs[i]);
    return true;
}

QString CUserCurrencyList::cStrGetUserEntries() const
{
    QString clStrEntries;
    for (qsizetype i = m_iLastBaseCurrency + 1; i < m_clStrAryIsoCodeName.size(); ++i)
        clStrEntries += m_clStrAryIsoCodeName[i] + u'\r' + m_clStrAryIsoCode.value(i) + u'\r' + m_clStrAryKurs.value(i) + u'\r';
    return clStrEntries;
}
