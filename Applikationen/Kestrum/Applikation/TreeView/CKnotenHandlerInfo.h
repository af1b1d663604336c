// One loaded node handler of the navigation pane: the library, its row of
// MainKnotenHandler and the interface it handed out (the plug-in's object).
#pragma once

#include "Platform/System/CSharedLibrary.h"

#include <QString>

#include <memory>

class CKnotenHandlerInterface;

class CKnotenHandlerInfo {
public:
    std::unique_ptr<CSharedLibrary> m_hInstance;
    long m_lId = 0;
    QString m_clStrFileName;
    QString m_clStrBezeichnung;
    CKnotenHandlerInterface* m_pcI_Interface = nullptr;
};
