// The object archive stream that export and import share: the header and end
// mark of the file, the table ids of the body, and the replacement report the
// import writes. Table blocks and file blocks are written and read on its
// archive stream by the record classes and their file collections.
#pragma once

#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"

#include <QString>

#include <cstdint>

class CFile;

class CQKArchive {
public:
    static constexpr std::uint32_t s_dwMagic = 0xDA7ABA5E;
    static constexpr std::uint16_t s_wVersion = 1;
    // Table ids a body may hold.
    static constexpr std::uint16_t s_wFirstTableId = 1;
    static constexpr std::uint16_t s_wLastTableId = 29;

    // Store mode writes the header; load mode reads and checks it. The file
    // stays the caller's; the caller closes the stream before deleting this.
    CQKArchive(CFile* pclFile, bool fLoad);
    virtual ~CQKArchive();
    CQKArchive(const CQKArchive&) = delete;
    CQKArchive& operator=(const CQKArchive&) = delete;

    CArchiveStream& clGetArchive() { return m_clArchive; }
    bool fIsLoading() const { return m_clArchive.IsLoading(); }

    // Ends the body: WORD 0 and the magic again.
    void vWriteEndMark();
    // The id of the next table block, or 0 after the end mark was read and
    // checked. An id no table has raises: the length of its block is unknown.
    std::uint16_t wReadNextTableId();

    // Load mode: the report of the replacements the import made.
    QString& cStrGetReplacementReport() { return m_clStrReplacementReport; }

private:
    void vReadHeader();

    CArchiveStream m_clArchive;
    QString m_clStrReplacementReport;
};
