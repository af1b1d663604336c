#include "Applikationen/Kestrum/Applikation/ManagerHandler/CEntryCaption.h"

CEntryCaption::STypeNames CEntryCaption::clGetTypeNames(long lTableId, long lRecordId)
{
    const bool fAll = lRecordId == 0;
    const auto names = [](const char* pszSingular, const char* pszPlural, bool fAllOfKind = false) {
        return STypeNames{QString::fromUtf8(pszSingular), QString::fromUtf8(pszPlural), fAllOfKind};
    };
    switch (lTableId) {
    case 1: return names("Datenbank", "Datenbanken");
    case 2: return names("Präsentation", "Präsentationen");
    case 3: return names("Dokument", "Dokumente");
    case 4: return names("Dokumentengruppe", "Dokumentengruppen");
    case 5: return names("Ressource", "Ressourcen");
    case 6: return names(fAll ? "Ressourcentyp" : "Ressource", "Ressourcen");
    case 7:
    case 8: return names("Aktionsmarke", "Aktionsmarken");
    case 14: return fAll ? names("Alle Datensichten", "Alle Datensichten", true) : names("Datensicht", "Datensichten");
    case 15: return names("Vorlage", "Vorlagen");
    case 16: return fAll ? names("Alle Vorlagen", "Alle Vorlagen", true) : names("Vorlagengruppe", "Vorlagengruppen");
    case 21: return names("Aktionsmarkenparameter", "Aktionsmarkenparameter");
    case 22: return names("Aktion", "Aktionen");
    case 23: return names("Aktionsparameter", "Aktionsparameter");
    case 24: return fAll ? names("Alle Aktionen", "Alle Aktionen", true) : names("Aktionsgruppe", "Aktionsgruppen");
    case 25:
        return fAll ? names("Alle Ressourcen", "Alle Ressourcen", true) : names("Ressourcengruppe", "Ressourcengruppen");
    case 26: return names("Ressourcentyp", "Ressourcen");
    case 27: return names("Publikation", "Publikationen");
    case 28: return names("Dokument", "Dokumente");
    default: return {};
    }
}

QString CEntryCaption::cStrDescribe(unsigned uiFlags, long lTableId, long lRecordId, int iIdCount, bool fSelected,
                                    const QString& clStrItemText, const QString& clStrManagerName)
{
    const STypeNames clNames = clGetTypeNames(lTableId, lRecordId);
    if (iIdCount >= 2 && !fSelected)
        return QStringLiteral("%1 %2").arg(QString::number(iIdCount), clNames.clStrPlural);
    const QString clStrItem = clNames.fAllOfKind ? QString() : clStrItemText;
    QString clStrText;
    if ((uiFlags & ADD_TYPE) && !clNames.clStrSingular.isEmpty())
        clStrText += clNames.clStrSingular;
    if ((uiFlags & ADD_ITEM_TEXT) && !clStrItem.isEmpty()) {
        if (!clStrText.isEmpty())
            clStrText += u' ';
        clStrText += u'\'' + clStrItem + QStringLiteral("' ");
    }
    if ((uiFlags & ADD_MANAGER) && !clStrManagerName.isEmpty()) {
        if (!clStrText.isEmpty())
            clStrText += QStringLiteral(" - ");
        clStrText += clStrManagerName;
    }
    return clStrText;
}
