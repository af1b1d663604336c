// One file of the publication manager: a file of the presentation as the
// view lists it, or a location's state record (what was published when).
// The display texts always follow from the values through the setters. A
// collected record also keeps the local file it came from, so that the
// transfer sends exactly that file.
#pragma once

#include <QString>

#include <cstdint>

class CPubFile {
public:
    void vSetName(const QString& clStrName, bool fDataView = false);
    void vSetSize(std::int32_t lSize);
    // Seconds since 1970-01-01 00:00 UTC.
    void vSetModified(std::uint32_t ulTime);
    // 0 means never published.
    void vSetPublished(std::uint32_t ulTime);
    void vSetLocalPath(const QString& clStrPath) { m_clStrLocalPath = clStrPath; }

    const QString& cStrName() const { return m_clStrName; }
    const QString& cStrSize() const { return m_clStrSize; }
    const QString& cStrModified() const { return m_clStrModified; }
    const QString& cStrPublished() const { return m_clStrPublished; }
    const QString& cStrTypeDescription() const { return m_clStrTypeDescription; }
    std::uint32_t ulModified() const { return m_ulModified; }
    std::uint32_t ulPublished() const { return m_ulPublished; }
    std::int32_t lSize() const { return m_lSize; }
    bool fIsDataView() const { return m_fDataView; }
    const QString& cStrLocalPath() const { return m_clStrLocalPath; }

    // The German description of the file kind by the name's extension.
    static QString cStrDescribe(const QString& clStrName, bool fDataView);

private:
    QString m_clStrName;
    QString m_clStrSize;
    QString m_clStrModified;
    QString m_clStrPublished;
    QString m_clStrTypeDescription;
    std::uint32_t m_ulModified = 0;
    std::uint32_t m_ulPublished = 0;
    std::int32_t m_lSize = 0;
    bool m_fDataView = false;
    QString m_clStrLocalPath;
};
