// The copier between two local folders.
#pragma once

#include "Controls/Shuttler/CShuttler.h"

class CFileToShuttler : public CShuttler {
public:
    using CShuttler::CShuttler;
    // A plain file. Entry paths may be in Windows form ("..\SharedDLL\x.so"):
    // they are taken with "/" and found on disk without case.
    std::unique_ptr<CFile> pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource) override;
};
