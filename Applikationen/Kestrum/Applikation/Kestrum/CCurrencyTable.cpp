/*
 * Builds the table of currencies in three parallel lists, first the fixed ones, then those of the
 * user that do not collide. An index means the same currency in all three lists, so an entry is
 * appended to each of them or to none. Problems with the user's text are shown in a message and
 * not thrown, and the fixed entries remain usable in either case.
 */
#include "Applikationen/Kestrum/Applikation/Kestrum/CCurrencyTable.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CUserCurrencyList.h"
#include "Exception/CKestrumException.h"

namespace {

struct SBaseCurrency {
    const char* pszCode;
    const char* pszName;
    double dPerEuro;
};

// Ordered by name, and the position here becomes the index in the table: BEF is 0, EUR 2, ESP 11.
// An amount divided by its factor gives euros, so 100 DEM are 100 / 1.95583, about 51.13 euros.
const SBaseCurrency s_aclBaseCurrencies[] = {
    {"BEF", "Belgische Franc", 40.3399},
    {"DEM", "Deutsche Mark", 1.95583},
    {"EUR", "Euro", 1.0},
    {"FIM", "Finnische Mark", 5.94573},
    {"FRF", "Französische Franc", 6.55957},
    {"GRD", "Griechische Drachme", 340.75},
    {"IEP", "Irisches Pfund", 0.787564},
    {"ITL", "Italienische Lira", 1936.27},
    {"NLG", "Niederländische Gulden", 2.20371},
    {"ATS", "Österreichische Schilling", 13.7603},
    {"PTE", "Portugisische Escudo", 200.482},
    {"ESP", "Spanische Peseta", 166.386},
};

} // namespace

CCurrencyTable::CCurrencyTable()
{
    for (const SBaseCurrency& clCurrency : s_aclBaseCurrencies) {
        m_clStrAryIsoCode.append(QString::fromUtf8(clCurrency.pszCode));
        m_clStrAryIsoCodeName.append(QString::fromUtf8(clCurrency.pszName));
        m_clDFlAryKurs.append(clCurrency.dPerEuro);
    }
    // Taken before any user currency is added, so it stays at 11; higher indexes belong to the
    // user.
    m_iLastBaseCurrency = static_cast<int>(m_clStrAryIsoCodeName.size()) - 1;
}

void CCurrencyTable::vMergeUserCurrencies(const QString& clStrSetting)
{
    QStringList clNames;
    QStringList clCodes;
    QList<double> clFactors;
    // Parsed into local lists, so a text that fails leaves the table as it was.
    if (!CUserCurrencyList::fParse(clStrSetting, clNames, clCodes, &clFactors)) {
        CKestrumException(QStringLiteral("Der Registerdatenbankeintrag für benutzerspezifische Währungen konnte nicht "
                                         "konvertiert werden.\r\nDer Eintrag wird ignoriert."))
            .ReportError(MB_OK);
        return;
    }
    bool fCollided = false;
    for (qsizetype i = 0; i < clNames.size(); ++i) {
        // Accepted entries are already in these lists, so a repeat within the user's own text is
        // dropped too, as is every entry when the same text is merged twice.
        if (m_clStrAryIsoCodeName.contains(clNames[i], Qt::CaseInsensitive) || m_clStrAryIsoCode.contains(clCodes[i])) {
            fCollided = true;
            continue;
        }
        m_clStrAryIsoCodeName.append(clNames[i]);
        m_clStrAryIsoCode.append(clCodes[i]);
        m_clDFlAryKurs.append(clFactors[i]);
    }
    // Reported once after the loop, however many entries were dropped.
    if (fCollided)
        CKestrumException(QStringLiteral("Der Registerdatenbankeintrag für benutzerspezifische Währungen enthält mindestens "
                                         "einen Eintrag,\r\nwelcher mit den Basiseinträgen kollidiert.\r\nDer oder die "
                                         "Einträge werden ignoriert."))
            .ReportError(MB_OK);
}
