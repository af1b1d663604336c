// Starting a configured external program on the current record's file or
// address, with its output in the output window.
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgProcess.h"
#include "Exception/CKestrumException.h"

#include <QProcess>

namespace {

// "[FILE]" and "[URL]" replaced in one pass, so inserted text is never searched again.
QString cStrReplacePlaceholders(const QString& clStrArgument, const QString& clStrFile, const QString& clStrUrl)
{
    static const QString s_clStrFile = QStringLiteral("[FILE]");
    static const QString s_clStrUrl = QStringLiteral("[URL]");
    QString clStrResult;
    for (qsizetype i = 0; i < clStrArgument.size();) {
        if (clStrArgument.mid(i, s_clStrFile.size()) == s_clStrFile) {
            clStrResult += clStrFile;
            i += s_clStrFile.size();
        } else if (clStrArgument.mid(i, s_clStrUrl.size()) == s_clStrUrl) {
            clStrResult += clStrUrl;
            i += s_clStrUrl.size();
        } else {
            clStrResult += clStrArgument[i++];
        }
    }
    return clStrResult;
}

} // namespace

void CDBRecordServices::vExecuteExternalProgram(const QString& clStrProgram, const QString& clStrArguments)
{
    const QString clStrFile = clStrArguments.contains(QStringLiteral("[FILE]")) ? clRecord().cStrSourcePath() : QString();
    const QString clStrUrl = clStrArguments.contains(QStringLiteral("[URL]")) ? clRecord().cStrSourceUrl() : QString();
    // The configured arguments are split first, so that a file name with
    // blanks or quotes stays one argument and can never add another.
    QStringList clStrAryArguments = QProcess::splitCommand(clStrArguments);
    for (QString& clStrArgument : clStrAryArguments)
        clStrArgument = cStrReplacePlaceholders(clStrArgument, clStrFile, clStrUrl);
    // What the program writes goes to the output window.
    if (!CExtPrgProcess::fStart(clStrProgram, clStrAryArguments))
        THROW_KESTRUM(QStringLiteral("Fehler beim Aufruf eines externen Programms (\"%1\")\r\nÜberprüfen Sie bitte die "
                                     "Einstellungen im Menü Extras-Externe Programme.")
                          .arg(clStrProgram + u' ' + cStrReplacePlaceholders(clStrArguments, clStrFile, clStrUrl)));
}
