// The manager record's out-of-line parts: its library handle is complete here.
#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"

#include "Platform/System/CSharedLibrary.h"

CManagerInfo::CManagerInfo() = default;
CManagerInfo::~CManagerInfo() = default;
