#include "Syntaxpane/CHtmlCodeDoc.h"

#include "BasicTools/CInteraction.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QTextDocument>

namespace {

enum class EN_OverwriteAnswer { Write, Ignore, Fail };

// Asks before a write-protected file is overwritten and lifts the protection
// on OK; Cancel ignores the changes.
EN_OverwriteAnswer eAllowOverwrite(const QString& clStrPath)
{
    // Write protection is the owner's missing write permission (the file's
    // read-only attribute), whoever the user is.
    if (!QFileInfo::exists(clStrPath) || (QFile::permissions(clStrPath) & QFileDevice::WriteOwner))
        return EN_OverwriteAnswer::Write;
    const QString clStrText =
        QStringLiteral("Die Datei <%1> ist schreibgeschützt.\r\nWählen Sie <OK> um den Schreibschutz aufzuheben und "
                       "die bestehende Datei zu überschreiben,\r\noder wählen Sie <Abbrechen> um die vorgenommenen "
                       "Änderungen zu ignorieren ( die Änderungen gehen dabei verloren)!")
            .arg(clStrPath);
    if (CInteraction::instance().iMessageBox(clStrText, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return EN_OverwriteAnswer::Ignore;
    if (!QFile::setPermissions(clStrPath, QFile::permissions(clStrPath) | QFile::WriteOwner)) {
        CInteraction::instance().iReportException(CFileException(CFileException::accessDenied, -1, clStrPath),
                                                  MB_OK | MB_ICONHAND, CInteraction::ReportTitle::Kestrum);
        return EN_OverwriteAnswer::Fail;
    }
    return EN_OverwriteAnswer::Write;
}

// The characters of the text that Windows-1252 has no byte for, each once.
// Only such a character is copied: a copy of every one made a save of a large
// page take several times its write.
QString clStrWithoutAnsiByte(const QString& clStrText)
{
    QString clStrMissing;
    for (qsizetype i = 0; i < clStrText.size(); ++i) {
        const QChar c = clStrText[i];
        if (c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF))
            continue;
        const bool fPair = c.isHighSurrogate() && i + 1 < clStrText.size() && clStrText[i + 1].isLowSurrogate();
        if (!fPair && CCodePage::cToAnsi(c) != '?')
            continue;
        const QStringView clChar = QStringView(clStrText).mid(i, fPair ? 2 : 1);
        if (!clStrMissing.contains(clChar))
            clStrMissing += clChar;
        i += fPair ? 1 : 0;
    }
    return clStrMissing;
}

} // namespace

CHtmlCodeDoc::CHtmlCodeDoc() : m_pclDocument(std::make_unique<QTextDocument>())
{
    m_pclDocument->setDocumentLayout(new QPlainTextDocumentLayout(m_pclDocument.get()));
    m_pclUndoLog = std::make_unique<CUndoActionLog>(*m_pclDocument);
}

CHtmlCodeDoc::~CHtmlCodeDoc() = default;

void CHtmlCodeDoc::OnNewDocument()
{
    m_clEncoding = CSourceEncoding();
    vReplaceText(QString());
}

void CHtmlCodeDoc::OnOpenDocument(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        throw CFileException(clFile.exists() ? CFileException::accessDenied : CFileException::fileNotFound, -1,
                             clStrPath);
    const QByteArray baBytes = clFile.readAll();
    if (clFile.error() != QFileDevice::NoError)
        throw CFileException(CFileException::hardIO, -1, clStrPath);
    m_clEncoding = CSourceEncoding::clDetect(baBytes);
    vReplaceText(m_clEncoding.clStrDecode(baBytes));
}

void CHtmlCodeDoc::vSetText(const QString& clStrText)
{
    m_clEncoding = CSourceEncoding::clDetect(clStrText);
    vReplaceText(clStrText);
}

void CHtmlCodeDoc::vReplaceText(const QString& clStrText)
{
    m_pclDocument->setPlainText(clStrText);
    m_pclDocument->clearUndoRedoStacks();
    m_pclUndoLog->vClear();
    m_pclDocument->setModified(false);
}

QString CHtmlCodeDoc::clStrGetText() const
{
    // The raw text holds the blocks' own characters with one paragraph
    // separator between two blocks (a separator typed or read becomes a block
    // break, never a character of a block): each becomes the line end, in one
    // pass. Block by block, or with QString::replace, which moves the rest of
    // the text for every few lines, a large page took several times as long.
    const QString clStrRaw = m_pclDocument->toRawText();
    const QLatin1String clLineEnd(m_clEncoding.pszLineEnd());
    QString clStr;
    clStr.reserve(clStrRaw.size() + (clLineEnd.size() - 1) * clStrRaw.count(QChar::ParagraphSeparator));
    qsizetype iFrom = 0;
    for (qsizetype iBreak; (iBreak = clStrRaw.indexOf(QChar::ParagraphSeparator, iFrom)) >= 0; iFrom = iBreak + 1) {
        clStr += QStringView(clStrRaw).mid(iFrom, iBreak - iFrom);
        clStr += clLineEnd;
    }
    clStr += QStringView(clStrRaw).mid(iFrom);
    return clStr;
}

bool CHtmlCodeDoc::OnSaveDocument(const QString& clStrPath)
{
    switch (eAllowOverwrite(clStrPath)) {
    case EN_OverwriteAnswer::Fail: return false;
    case EN_OverwriteAnswer::Ignore: SetModified(false); return true;
    case EN_OverwriteAnswer::Write: break;
    }
    const QString clStrText = clStrGetText();
    const CSourceEncoding clSaving = m_clEncoding.clForSaving(clStrText);
    // A character the file's code page cannot hold would be written as '?':
    // the file stays as it was and the text keeps its changes.
    const QString clStrMissing = clSaving.m_eEncoding == CSourceEncoding::Windows1252 ? clStrWithoutAnsiByte(clStrText) : QString();
    if (!clStrMissing.isEmpty()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Die Datei \"%1\" ist im Zeichensatz Windows-1252 gespeichert, der die Zeichen \"%2\" nicht "
                           "enthält.\r\nErsetzen Sie diese Zeichen (zum Beispiel durch HTML-Entities) oder deklarieren Sie "
                           "UTF-8 als Zeichensatz der Seite.\r\nDie Datei wurde nicht gespeichert.")
                .arg(clStrPath, clStrMissing),
            MB_OK | MB_ICONHAND);
        return false;
    }
    const QByteArray baBytes = clSaving.baEncode(clStrText);
    try {
        CAtomicFile::vWriteFile(clStrPath, baBytes);
    } catch (const CFileException& e) {
        CInteraction::instance().iReportException(e, MB_OK | MB_ICONHAND, CInteraction::ReportTitle::Kestrum);
        return false;
    }
    m_clEncoding = clSaving;
    SetModified(false);
    return true;
}

bool CHtmlCodeDoc::IsModified() const
{
    return m_pclDocument->isModified();
}

void CHtmlCodeDoc::SetModified(bool fModified)
{
    m_pclDocument->setModified(fModified);
}
