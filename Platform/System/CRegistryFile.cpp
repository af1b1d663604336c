// The contents of one registry file. Reading never fails: what cannot be read
// is kept verbatim in its place (a damaged value line under its name, so that
// asking for it can say so; a damaged header with the lines up to the next
// readable header as one block), and written back unchanged.
#include "Platform/System/CRegistryFile.h"

#include "Platform/System/CRegistrySyntax.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

// "Run" and "RUN" are one name, for keys and values alike.
bool fSameKeyName(const QString& clStrA, const QString& clStrB)
{
    return clStrA.compare(clStrB, Qt::CaseInsensitive) == 0;
}

} // namespace

CRegistryFile::CRegistryFile(const QString& clStrRootName)
    : m_clStrRootName(clStrRootName)
{
}

// Drops the earlier contents first, so pointers to subkeys and lines handed out before the call
// are dead afterwards. Each line that is neither blank nor a readable header then goes to one of
// three places: the preamble, the block of a damaged header, or the lines of the current key.
void CRegistryFile::vRead(const QByteArray& baText)
{
    m_abaPreamble.clear();
    m_clRoot = Key();
    QByteArrayView clText(baText);
    if (clText.startsWith("\xEF\xBB\xBF"))
        clText = clText.sliced(3);

    // Stays null until a readable header appears. It can be held across clCreateKey calls because
    // each subkey is its own heap object, which growth of apclSubKeys does not move.
    Key* pclCurrent = nullptr;
    // While set, the lines belong to the block of an unreadable header.
    QList<QByteArray>* pabaDamagedBlock = nullptr;
    int iLineNumber = 0;
    const QList<QByteArray> abaLines = clText.toByteArray().split('\n');
    for (QByteArray baRaw : abaLines) {
        ++iLineNumber;
        if (baRaw.endsWith('\r'))
            baRaw.chop(1);
        // A new decoder per line keeps the error flag of one bad line from spoiling the next; the
        // flag may be read only after the conversion below has run.
        QStringDecoder clDecoder(QStringDecoder::Utf8);
        const QString clStrLine = clDecoder(baRaw);
        const bool fValidText = !clDecoder.hasError();
        const CRegistrySyntax::LineKind eKind = CRegistrySyntax::eClassify(clStrLine);
        if (eKind == CRegistrySyntax::LineKind::Blank)
            continue;

        if (eKind == CRegistrySyntax::LineKind::Header) {
            QStringList aclPath;
            if (fValidText && CRegistrySyntax::fParseHeader(clStrLine, m_clStrRootName, aclPath)) {
                bool fCreated = false;
                // A header repeated later in the text leads back to the same key, so its lines
                // join those already there.
                pclCurrent = &clCreateKey(aclPath, fCreated);
                pabaDamagedBlock = nullptr;
                continue;
            }
            // Comments and values after the bad header go into this block too, since the key they
            // belong to is unknown.
            pabaDamagedBlock = pclCurrent ? &pclCurrent->abaTrailer : &m_abaPreamble;
        }
        if (pabaDamagedBlock || !pclCurrent) {
            (pabaDamagedBlock ? *pabaDamagedBlock : m_abaPreamble).append(baRaw);
            continue;
        }

        Line clLine;
        clLine.baRaw = baRaw;
        clLine.iLineNumber = iLineNumber;
        if (eKind == CRegistrySyntax::LineKind::Comment) {
            clLine.eKind = Line::Kind::Comment;
        } else {
            bool fNameRead = false;
            const bool fParsed = eKind == CRegistrySyntax::LineKind::Value
                && CRegistrySyntax::fParseValueLine(clStrLine, clLine.clStrName, fNameRead, clLine.clValue);
            clLine.fNamed = fNameRead;
            // A line that parses but holds invalid UTF-8 counts as damaged: it keeps its name for
            // lookups and its raw bytes for writing.
            clLine.eKind = fParsed && fValidText ? Line::Kind::Value : Line::Kind::Damaged;
            if (clLine.eKind == Line::Kind::Value)
                clLine.baRaw.clear();
        }
        // A name given twice: the later line wins, in the place of the earlier.
        Line* pclEarlier = clLine.fNamed ? pclFindValue(*pclCurrent, clLine.clStrName) : nullptr;
        if (pclEarlier)
            *pclEarlier = std::move(clLine);
        else
            pclCurrent->aclLines.push_back(std::move(clLine));
    }
}

QByteArray CRegistryFile::baWrite() const
{
    QByteArray baOut;
    for (const QByteArray& baLine : m_abaPreamble)
        baOut += baLine + '\n';
    // The root's header only when it has values: its damaged block alone
    // reads back in the same place without one.
    if (!m_clRoot.aclLines.empty())
        baOut += CRegistrySyntax::baFormatHeader(m_clStrRootName, {}) + '\n';
    vWriteBody(m_clRoot, baOut);
    // vRead skips blank lines, so these separators do not pile up over repeated reading and
    // writing.
    if (!baOut.isEmpty())
        baOut += '\n';
    QStringList aclPath;
    for (const auto& pclSubKey : m_clRoot.apclSubKeys)
        vWriteKey(*pclSubKey, aclPath, baOut);
    return baOut;
}

void CRegistryFile::vWriteBody(const Key& clKey, QByteArray& baOut)
{
    for (const Line& clLine : clKey.aclLines) {
        baOut += clLine.eKind == Line::Kind::Value ? CRegistrySyntax::baFormatValueLine(clLine.clStrName, clLine.clValue)
                                                   : clLine.baRaw;
        baOut += '\n';
    }
    // The block has to come last: values written after its unreadable header would be taken into
    // the block at the next vRead.
    for (const QByteArray& baLine : clKey.abaTrailer)
        baOut += baLine + '\n';
}

// Writes the key, then its subkeys depth first. All levels share aclPath, each adding its name on
// entry and removing it on exit: A with subkeys B and C gives the paths A, A\B and A\C. A key
// without values still gets its header, which keeps it in the file.
void CRegistryFile::vWriteKey(const Key& clKey, QStringList& aclPath, QByteArray& baOut) const
{
    aclPath.append(clKey.clStrName);
    baOut += CRegistrySyntax::baFormatHeader(m_clStrRootName, aclPath) + '\n';
    vWriteBody(clKey, baOut);
    baOut += '\n';
    for (const auto& pclSubKey : clKey.apclSubKeys)
        vWriteKey(*pclSubKey, aclPath, baOut);
    aclPath.removeLast();
}

CRegistryFile::Key* CRegistryFile::pclFindSubKey(Key& clKey, const QString& clStrName)
{
    for (const auto& pclSubKey : clKey.apclSubKeys) {
        if (fSameKeyName(pclSubKey->clStrName, clStrName))
            return pclSubKey.get();
    }
    return nullptr;
}

CRegistryFile::Key* CRegistryFile::pclFindKey(const QStringList& aclPath)
{
    Key* pclKey = &m_clRoot;
    for (const QString& clStrName : aclPath) {
        pclKey = pclFindSubKey(*pclKey, clStrName);
        if (!pclKey)
            return nullptr;
    }
    return pclKey;
}

// Walks down from the root: with only A present, the path A, B, C adds B and C and sets fCreated.
// An empty path gives the root itself.
CRegistryFile::Key& CRegistryFile::clCreateKey(const QStringList& aclPath, bool& fCreated)
{
    fCreated = false;
    Key* pclKey = &m_clRoot;
    for (const QString& clStrName : aclPath) {
        Key* pclSubKey = pclFindSubKey(*pclKey, clStrName);
        if (!pclSubKey) {
            pclKey->apclSubKeys.push_back(std::make_unique<Key>());
            pclSubKey = pclKey->apclSubKeys.back().get();
            pclSubKey->clStrName = clStrName;
            fCreated = true;
        }
        pclKey = pclSubKey;
    }
    return *pclKey;
}

void CRegistryFile::vCollectTrailers(const Key& clKey, QList<QByteArray>& abaOut)
{
    abaOut += clKey.abaTrailer;
    for (const auto& pclSubKey : clKey.apclSubKeys)
        vCollectTrailers(*pclSubKey, abaOut);
}

bool CRegistryFile::fDeleteSubKey(Key& clParent, const QString& clStrName)
{
    auto& apclSubKeys = clParent.apclSubKeys;
    const auto itKey = std::find_if(apclSubKeys.begin(), apclSubKeys.end(),
                                    [&](const auto& pclKey) { return fSameKeyName(pclKey->clStrName, clStrName); });
    if (itKey == apclSubKeys.end())
        return false;
    // Must run before the erase, which destroys the whole subtree along with its trailers.
    vCollectTrailers(**itKey, clParent.abaTrailer);
    apclSubKeys.erase(itKey);
    return true;
}

// The result points into the vector aclLines, so adding or erasing a line of that key can
// invalidate it. Comments and damaged lines without a readable name are never found.
CRegistryFile::Line* CRegistryFile::pclFindValue(Key& clKey, const QString& clStrName)
{
    for (Line& clLine : clKey.aclLines) {
        if (clLine.fNamed && fSameKeyName(clLine.clStrName, clStrName))
            return &clLine;
    }
    return nullptr;
}

bool CRegistryFile::fSetValue(Key& clKey, const QString& clStrName, const CRegistryValue& clValue)
{
    Line* pclLine = pclFindValue(clKey, clStrName);
    if (!pclLine) {
        Line clLine;
        clLine.clStrName = clStrName;
        clLine.fNamed = true;
        clLine.clValue = clValue;
        clKey.aclLines.push_back(std::move(clLine));
        return true;
    }
    // Only a readable line with an equal value counts as unchanged; a damaged one is always
    // replaced, in its place and under its stored spelling.
    if (pclLine->eKind == Line::Kind::Value && pclLine->clValue == clValue)
        return false;
    pclLine->eKind = Line::Kind::Value;
    pclLine->clValue = clValue;
    pclLine->baRaw.clear();
    return true;
}

bool CRegistryFile::fDeleteValue(Key& clKey, const QString& clStrName)
{
    Line* pclLine = pclFindValue(clKey, clStrName);
    if (!pclLine)
        return false;
    // The lines lie contiguously, so the pointer difference is the index: 2 for the third line.
    clKey.aclLines.erase(clKey.aclLines.begin() + (pclLine - clKey.aclLines.data()));
    return true;
}
