// German and C number texts.
#include "Platform/Dao/DaoNumberText.h"

#include <QLocale>

namespace DaoNumberText {

bool fParseDouble(const QString& clStrText, double& dOut)
{
    static const QLocale s_clGerman(QLocale::German, QLocale::Germany);
    const QString clStr = clStrText.trimmed();
    if (clStr.isEmpty())
        return false;
    bool fOk = false;
    double dValue = s_clGerman.toDouble(clStr, &fOk);
    if (!fOk)
        dValue = QLocale::c().toDouble(clStr, &fOk);
    if (fOk)
        dOut = dValue;
    return fOk;
}

QString cStrFromDouble(double dValue)
{
    QString clStr = QString::number(dValue, 'g', 15);
    clStr.replace(QLatin1Char('.'), QLatin1Char(','));
    clStr.replace(QLatin1Char('e'), QLatin1Char('E'));
    return clStr;
}

} // namespace DaoNumberText
