// How many records of a field go into one SDB block file. Block offsets are
// 16-bit, so no block may hold more than 65535 bytes; a block should hold
// about the block size (in bytes). Every length is at most 65535 and at most
// the block size, so one record per block always fits.
#pragma once

#include <QList>

#include <cstdint>

struct SSDBBlockSizing {
    QList<quint32> clAryLengths; // stored length of each record, in bytes
    quint32 ulTotalLength = 0;   // their sum
    quint16 wBlockSize = 0;      // target size of a block in bytes, at least the longest length
    quint16 wStartEstimate = 0;  // first candidate
};

// The records per block, searched from the start estimate (at least 1) in
// passes; 0 when not even one record per block fits.
quint16 wSDBRecordsPerBlock(const SSDBBlockSizing& clSizing);
