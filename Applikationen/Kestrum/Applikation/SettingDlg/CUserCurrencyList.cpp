#include "Applikationen/Kestrum/Applikation/SettingDlg/CUserCurrencyList.h"

#include <charconv>

bool CUserCurrencyList::fSplitEntries(const QString& clStrText, QStringList& clNames, QStringList& clCodes,
                                      QStringList& clFactors)
{
    QStringList* const apclFields[] = {&clNames, &clCodes, &clFactors};
    int iField = 0;
    qsizetype iFieldStart = 0;
    for (qsizetype i = 1; i < clStrText.size(); ++i) {
        if (clStrText[i] != u'\r')
            continue;
        const QString clStrField = clStrText.mid(iFieldStart, i - iFieldStart);
        iFieldStart = i + 1;
        if (clStrField.isEmpty())
            continue;
        apclFields[iField]->append(clStrField);
        iField = (iField + 1) % 3;
    }
    return clNames.size() == clCodes.size() && clCodes.size() == clFactors.size();
}

bool CUserCurrencyList::fParse(const QString& clStrText, QStringList& clNames, QStringList& clCodes,
                               QList<double>* pclFactors)
{
    QStringList clFactorTexts;
    if (!fSplitEntries(clStrText, clNames, clCodes, clFactorTexts))
        return false;
    if (!pclFactors)
        return true;
    pclFactors->clear();
    for (QString clStrFactor : clFactorTexts) {
        clStrFactor.replace(u',', u'.');
        // The longest leading number, else 0; never the locale's decimal sign.
        const QByteArray baFactor = clStrFactor.trimmed().toLatin1();
        double dFactor = 0.0;
        std::from_chars(baFactor.constData(), baFactor.constData() + baFactor.size(), dFactor);
        pclFactors->append(dFactor);
    }
    return true;
}
