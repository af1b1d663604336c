// The copier between two local folders.
#pragma once

#include "Controls/Shuttler/CShuttler.h"

class CFileToShuttler : public CShuttler {
public:
    using CShuttler::CShuttler;
    // Entry paths may be in Windows form ("..\SharedDLL\x.so"): they are taken
    // with "/" and found on disk without case. With CO_FromGz and
    // CO_FromGzDelete the source is read unpacked, from "<name>.gz" where one
    // lies beside it.
    std::unique_ptr<CFile> pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource) override;
};
