// The file list of resources, templates and documents: one row per path with
// its file facts; the group and type columns only when the rows differ.
#pragma once

#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlBasic.h"

class CFillListCtrlFiles : public CFillListCtrlBasic {
public:
    CFilledList clMakeList(const CRecordListInfo* pclInfo) override;
};
