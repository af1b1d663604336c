// The head of a table block in an object archive: table id, column
// descriptors (name and DAO type), record count and files flag. The records
// follow it, each as one value per column and, with the files flag, a file block.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class CArchiveStream;

struct CArchiveColumn {
    QString clStrName;
    std::uint16_t wDaoType = 0;
};

class CArchiveTableHead {
public:
    // The DAO column types an archive carries: Boolean, Long, Date/Time, Text, Memo.
    static bool fIsArchivedType(int iDaoType);

    // Writes the whole head, the table id first.
    void vWrite(CArchiveStream& clArchive) const;
    // Reads the rest of a head whose table id was read already.
    static CArchiveTableHead clRead(CArchiveStream& clArchive, std::uint16_t wTableId);

    // The index of the key column "ID" (any case); a block without one raises.
    int iGetKeyColumn() const;

    std::uint16_t wTableId = 0;
    QList<CArchiveColumn> aclColumns;
    std::uint32_t dwRecordCount = 0;
    // Every record of the block is followed by a file block.
    bool fFiles = false;
};
