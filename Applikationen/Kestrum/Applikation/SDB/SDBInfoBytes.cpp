// Little-endian entries of SDB info files.
#include "Applikationen/Kestrum/Applikation/SDB/SDBInfoBytes.h"

#include "Applikationen/Kestrum/Applikation/SDB/CSDBException.h"
#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"

#include <QtEndian>

// Moves the info file's entries between memory and the file's current position, with words as two
// little-endian bytes; a short read is an error, and writes add up the payload length for the
// header.
void vReadSDBInfoBytes(CSafeFile* pclFile, void* pvBuffer, unsigned uCount)
{
    if (pclFile->Read(pvBuffer, uCount) < uCount)
        THROW_SDB(QStringLiteral("Unerwartetes Ende der Datei"));
}

quint16 wReadSDBInfoWord(CSafeFile* pclFile)
{
    uchar acBytes[2];
    vReadSDBInfoBytes(pclFile, acBytes, sizeof acBytes);
    // Bytes 2C 01 give 300 on any platform.
    return qFromLittleEndian<quint16>(acBytes);
}

void vWriteSDBInfoBytes(CSafeFile* pclFile, const void* pvBuffer, unsigned uCount, unsigned long* pulBytes)
{
    pclFile->Write(pvBuffer, uCount);
    // Null is allowed when no count is wanted.
    if (pulBytes)
        *pulBytes += uCount;
}

void vWriteSDBInfoWord(CSafeFile* pclFile, quint16 wValue, unsigned long* pulBytes)
{
    uchar acBytes[2];
    qToLittleEndian(wValue, acBytes);
    vWriteSDBInfoBytes(pclFile, acBytes, sizeof acBytes, pulBytes);
}
