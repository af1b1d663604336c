// The generated files of data views: per file the field it belongs to, the
// source data type and its file facts; the data-view column only when the
// files come from several data views.
#pragma once

#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlBasic.h"

class CFillListCtrlSourceFiles : public CFillListCtrlBasic {
public:
    CFilledList clMakeList(const CRecordListInfo* pclInfo) override;
};
