// The row of a Ressource parameter: the project's resources of its resource
// type (0: every type) with the icon of their type, and the resource
// selection dialog behind the first entry.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

#include <QHash>

class CDBResource;

class CResourceRow : public CParameterRow {
    Q_OBJECT
public:
    CResourceRow(const SParameterRowArgs& clArgs, int iResourceType);

    void vSetResources(CDBResource* pclResources) { m_pclResources = pclResources; }
    void vInit() override;
    void vFillList() override;
    CIPCValue* pChooseValue(CIPCValue* pclEntry) override;
    void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState) override;

    static const QString s_clStrSelectEntry;

private:
    CDBResource* m_pclResources = nullptr;
    int m_iResourceType;
    bool m_fListFilled = false;
    bool m_fImagesAdded = false;
    QHash<long, long> m_clTypeById;
    int m_iFirstReferenceImage = -1;
    int m_iFirstOtherImage = -1;
};
