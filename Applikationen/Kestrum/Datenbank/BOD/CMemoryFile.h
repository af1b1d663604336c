// A framework file over bytes in memory: the archive stream encodes a small
// status file into bytes, which are then written to disk in one piece, and
// decodes bytes that were read whole.
#pragma once

#include "Platform/System/CFile.h"

#include <QByteArray>

class CMemoryFile : public CFile {
public:
    // The name only appears in the messages of file exceptions.
    explicit CMemoryFile(const QString& clStrName, QByteArray baBytes = QByteArray());

    const QByteArray& baGetBytes() const { return m_baBytes; }

    quint64 GetLength() const override { return static_cast<quint64>(m_baBytes.size()); }
    unsigned Read(void* pvBuffer, unsigned uCount) override;
    // Appends.
    void Write(const void* pvBuffer, unsigned uCount) override;
    void Close() override {}

private:
    QByteArray m_baBytes;
    qsizetype m_iReadPos = 0;
};
