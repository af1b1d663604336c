// The group-name dialog's checks of a name, without the dialog.
#include "Applikationen/Kestrum/Datenbank/DB/CGroupNameRules.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

QString CGroupNameRules::cStrDisplayWord(En_DbDataType eKind)
{
    switch (eKind) {
    case DBD_DocumentGroup: return QStringLiteral("Dokumentengruppe");
    case DBD_Template: return QStringLiteral("Vorlage");
    case DBD_TemplateGroup: return QStringLiteral("Vorlagengruppe");
    case DBD_CodingGroup: return QStringLiteral("Aktionsgruppe");
    case DBD_ResourceGroup: return QStringLiteral("Ressourcengruppe");
    default: return QString();
    }
}

QString CGroupNameRules::cStrCaption(En_DbDataType eKind, bool fNew)
{
    return (fNew ? QStringLiteral("Neue %1") : QStringLiteral("%1 bearbeiten")).arg(cStrDisplayWord(eKind));
}

// The tests run from cheap to costly: empty, too long, unchanged, and only then the database
// query. The first one that fails supplies the message.
QString CGroupNameRules::cStrCheckName(CDB& clRecords, const QString& clStrName, bool fNew, const QString& clStrOldName)
{
    if (clStrName.isEmpty())
        return fNew ? QStringLiteral("Geben Sie einen Namen für eine neue Gruppe ein.") : QStringLiteral("Der Name benötigt mindestens ein Zeichen.");
    const int iMax = CKestrumNameAlphabet::s_iMaxNameLength;
    // The length is taken before trimming, so blanks at the ends count here. A name of exactly
    // iMax characters still passes.
    if (clStrName.size() > iMax)
        return QStringLiteral("Bitte für den Namen nicht mehr als %1 Zeichen verwenden (akt. %2).")
            .arg(QString::number(iMax), QString::number(clStrName.size()));
    const QString clStrTrimmed = clStrName.trimmed();
    // On a rename the record's own row would be found as a clash. With the old name "Berichte",
    // the entry " berichte " is accepted here without a query.
    if (!fNew && clStrTrimmed.compare(clStrOldName, Qt::CaseInsensitive) == 0)
        return QString();
    // The name goes into the query as a value, never into its text.
    if (!clRecords.IsEmptyResult(QStringLiteral("Name=?"), clRecords.eGetTableId(), {COleVariant(clStrTrimmed)}))
        return QStringLiteral("Der angegebene Name ist schon vergeben.");
    return QString();
}

QString CGroupNameRules::cStrCheckAnswer(CDB& clRecords, QString& clStrName, bool fNew, const QString& clStrOldName)
{
    // Trimming and CheckName both change the caller's text, so what is checked is exactly what
    // would be stored. CheckName's result is not needed, because only the corrected text counts.
    clStrName = cStrAcceptedName(clStrName);
    CKestrumNameAlphabet::CheckName(clStrName);
    return cStrCheckName(clRecords, clStrName, fNew, clStrOldName);
}

// clStrName comes back trimmed and corrected even when the answer is false, so a caller that needs
// the text as typed has to keep its own copy.
bool CGroupNameRules::fAcceptAnswer(CDB& clRecords, QString& clStrName, bool fNew, const QString& clStrOldName)
{
    const QString clStrMessage = cStrCheckAnswer(clRecords, clStrName, fNew, clStrOldName);
    if (clStrMessage.isEmpty())
        return true;
    CInteraction::instance().iMessageBox(clStrMessage, MB_OK | MB_ICONEXCLAMATION);
    return false;
}
