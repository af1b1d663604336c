// fuzz-link: RowsmithCore DB Dao Platform Qt6::Core
// Feeds arbitrary bytes as a table template file (".qtv"): a file is either
// read whole, with exactly the record count of values for every field, or
// refused with the load error and the template left as it was; a template
// read writes out again and reads back the same.
#include "Applikationen/Kestrum/Rowsmith/Core/CTableTemplate.h"

#include "Exception/CPellmoorException.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool fSameDefinition(const CTableTemplate& a, const CTableTemplate& b)
{
    if (a.lRecordCount() != b.lRecordCount() || a.clFields().size() != b.clFields().size() ||
        a.clInfo().m_strName != b.clInfo().m_strName)
        return false;
    for (size_t i = 0; i < a.clFields().size(); ++i) {
        const CDaoFieldInfo& x = a.clFields()[i].m_clInfo;
        const CDaoFieldInfo& y = b.clFields()[i].m_clInfo;
        if (x.m_strName != y.m_strName || x.m_nType != y.m_nType || x.m_lSize != y.m_lSize || x.m_nOrdinalPosition != y.m_nOrdinalPosition ||
            a.clFields()[i].m_clValues.size() != b.clFields()[i].m_clValues.size())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    static QTemporaryDir s_clDir;
    const QString clStrFile = s_clDir.filePath(QStringLiteral("Vorlage.qtv"));
    {
        QFile clFile(clStrFile);
        if (!clFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        clFile.write(reinterpret_cast<const char*>(pucData), static_cast<qint64>(iSize));
    }
    CTableTemplate clTemplate;
    try {
        clTemplate.vLoadFromFile(clStrFile);
    } catch (const CPellmoorException& e) {
        if (!clTemplate.clFields().empty() || !e.cStrGetFullText().startsWith(QStringLiteral("Fehler beim Laden einer Tabellenvorlage")))
            std::abort();
        return 0;
    }
    for (const CTTemplateField& clField : clTemplate.clFields())
        if (clField.m_clValues.size() != static_cast<size_t>(clTemplate.lRecordCount()))
            std::abort();
    // What was read is written again; the copy must read back the same.
    const QString clStrCopy = s_clDir.filePath(QStringLiteral("Kopie.qtv"));
    clTemplate.vSaveToFile(clStrCopy, true, nullptr);
    CTableTemplate clBack;
    clBack.vLoadFromFile(clStrCopy);
    if (!fSameDefinition(clTemplate, clBack))
        std::abort();
    return 0;
}
