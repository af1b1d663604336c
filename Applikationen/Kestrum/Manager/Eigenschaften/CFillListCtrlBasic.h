// The base of the record list fillers: turns a record list into the columns
// and rows of a report list and counts on the way how many rows belong to
// each group and each type, so that a page can summarise the list and show
// the group and type columns only when they tell something.
#pragma once

#include "Applikationen/Kestrum/Manager/Eigenschaften/CFilledList.h"

#include <QMap>
#include <QString>

class CListCtrlManager;
class CRecordListInfo;

class CFillListCtrlBasic {
public:
    virtual ~CFillListCtrlBasic() = default;

    // The columns and rows of the record list; nothing (no columns) when the
    // list lacks what the filler's rows come from.
    virtual CFilledList clMakeList(const CRecordListInfo* pclInfo) = 0;
    // Fills the list control with them.
    void vFillList(CListCtrlManager& clList, const CRecordListInfo* pclInfo);

    // Some row's group (type) name differs from the first row's.
    bool m_fSeveralGroups = false;
    bool m_fSeveralTypes = false;
    // Decimal digits of the largest count per type (group); 1 after reset.
    int m_iTypeCountWidth = 1;
    int m_iGroupCountWidth = 1;
    QMap<QString, int> m_clMapTypeNameToEntrys;
    QMap<QString, int> m_clMapGruppeNameToEntrys;

protected:
    // Both flags false, both maps empty, both widths 1, the record list remembered.
    void vReset(const CRecordListInfo* pclInfo);
    void vCountGroup(int iRow);
    void vCountType(int iRow);
    // The file facts of every path, as the file lists show them.
    struct CFileFacts {
        QStringList clStrAryErrors, clStrAryAttributes, clStrArySizes, clStrAryCreated, clStrAryModified;
    };
    static CFileFacts clGetFileFacts(const QStringList& clStrAryPaths);
    // The file names of the paths.
    static QStringList clFileNames(const QStringList& clStrAryPaths);

    const CRecordListInfo* m_pclAktRecordFileInfo = nullptr;
};
