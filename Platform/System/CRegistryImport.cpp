/*
 * Reads a whole REGEDIT4 script into a list of keys with their values, and carries it out against
 * the registry stores only when every line could be read, so a syntax error anywhere changes
 * nothing. Keys and values are applied in script order, so a later entry for the same value is set
 * after the earlier one. The first error in either stage ends the import with false and an error
 * text.
 */
#include "Platform/System/CRegistryImport.h"

#include "Platform/System/CCodePage.h"
#include "Platform/System/CRegistryStore.h"
#include "Platform/System/CRegistrySyntax.h"

#include <QList>
#include <QStringList>

namespace {

struct CImportValue {
    QString clStrName;
    CRegistryValue clValue;
};

struct CImportKey {
    HKEY hRoot = 0;
    QString clStrPath;
    QList<CImportValue> aclValues;
};

// The root a header names: its text up to the first backslash.
QString cStrHeaderRoot(const QString& clStrLine)
{
    const qsizetype iEnd = clStrLine.indexOf(u'\\');
    // Without a backslash the closing bracket ends the name: "[ROOT\A]" has iEnd 5, "[ROOT]" gives
    // 6 - 1 = 5, and both take the 4 characters of ROOT.
    return clStrLine.mid(1, (iEnd < 0 ? clStrLine.size() - 1 : iEnd) - 1);
}

QString cStrDamaged(int iLine)
{
    return QStringLiteral("Die Zeile %1 der Registrierungsdatei kann nicht gelesen werden.").arg(iLine);
}

bool fParse(const QByteArray& baScript, QList<CImportKey>& aclKeys, QString& clStrError)
{
    QStringList clStrAryLines = CCodePage::clStrFromAnsi(baScript).split(u'\n');
    for (QString& clStrLine : clStrAryLines) {
        if (clStrLine.endsWith(u'\r'))
            clStrLine.chop(1);
    }
    if (clStrAryLines.isEmpty() || clStrAryLines.first() != QLatin1String("REGEDIT4")) {
        clStrError = QStringLiteral("Die Datei ist keine Registrierungsdatei: ihre erste Zeile ist nicht \"REGEDIT4\".");
        return false;
    }
    for (int i = 1; i < clStrAryLines.size(); ++i) {
        const QString& clStrLine = clStrAryLines[i];
        switch (CRegistrySyntax::eClassify(clStrLine)) {
        case CRegistrySyntax::LineKind::Blank:
        case CRegistrySyntax::LineKind::Comment:
            break;
        case CRegistrySyntax::LineKind::Header: {
            CImportKey clKey;
            const QString clStrRoot = cStrHeaderRoot(clStrLine);
            QStringList aclPath;
            clKey.hRoot = CRegistryStore::hRootNamed(clStrRoot);
            if (clKey.hRoot == 0 || !CRegistrySyntax::fParseHeader(clStrLine, clStrRoot, aclPath)) {
                clStrError = cStrDamaged(i + 1);
                return false;
            }
            clKey.clStrPath = aclPath.join(u'\\');
            aclKeys.append(clKey);
            break;
        }
        case CRegistrySyntax::LineKind::Value: {
            CImportValue clValue;
            bool fNameRead = false;
            // A value belongs to the last header above it, so one before the first header is
            // refused.
            if (aclKeys.isEmpty() || !CRegistrySyntax::fParseValueLine(clStrLine, clValue.clStrName, fNameRead, clValue.clValue)) {
                clStrError = cStrDamaged(i + 1);
                return false;
            }
            aclKeys.last().aclValues.append(clValue);
            break;
        }
        case CRegistrySyntax::LineKind::Damaged:
            clStrError = cStrDamaged(i + 1);
            return false;
        }
    }
    return true;
}

} // namespace

bool CRegistryImport::fImportScript(const QByteArray& baScript, QString& clStrError)
{
    QList<CImportKey> aclKeys;
    if (!fParse(baScript, aclKeys, clStrError))
        return false;
    for (const CImportKey& clKey : std::as_const(aclKeys)) {
        CRegistryStore clStore(clKey.hRoot);
        long lResult = clStore.lCreateKey(clKey.clStrPath);
        // Does not start when the key could not be created, and stops at the first value that
        // cannot be set.
        for (qsizetype i = 0; lResult == ERROR_SUCCESS && i < clKey.aclValues.size(); ++i)
            lResult = clStore.lSetValue(clKey.clStrPath, clKey.aclValues[i].clStrName, clKey.aclValues[i].clValue);
        if (lResult != ERROR_SUCCESS) {
            // The text has to come from the store object that failed, which lives only for this
            // key.
            clStrError = clStore.cStrGetErrorText();
            return false;
        }
    }
    return true;
}
