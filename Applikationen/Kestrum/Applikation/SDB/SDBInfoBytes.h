// Reading and writing the little-endian entries of an SDB info file.
#pragma once

#include <QtGlobal>

class CSafeFile;

// Reads exactly uCount bytes; fewer raise CSDBException "Unerwartetes Ende der Datei".
void vReadSDBInfoBytes(CSafeFile* pclFile, void* pvBuffer, unsigned uCount);
quint16 wReadSDBInfoWord(CSafeFile* pclFile);
// Writes the bytes and adds their number to *pulBytes.
void vWriteSDBInfoBytes(CSafeFile* pclFile, const void* pvBuffer, unsigned uCount, unsigned long* pulBytes);
void vWriteSDBInfoWord(CSafeFile* pclFile, quint16 wValue, unsigned long* pulBytes);
