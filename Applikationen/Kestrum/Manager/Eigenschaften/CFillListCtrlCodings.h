// The action list: name, manufacturer and version of each action; the group
// column only when the actions lie in several groups.
#pragma once

#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlBasic.h"

class CFillListCtrlCodings : public CFillListCtrlBasic {
public:
    CFilledList clMakeList(const CRecordListInfo* pclInfo) override;
};
