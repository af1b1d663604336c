// The list of the resources linked to one object (presentation, data view,
// action or template): name, type and group, with the file as tooltip. Its
// owner's buttons add links to chosen resources and delete the links of the
// selected rows; the resources themselves stay.
#pragma once

#include "UiTools/CListCtrlManager.h"

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CResourceLinkList.h"

class CResourceLinkListCtrl : public CListCtrlManager {
    Q_OBJECT
public:
    explicit CResourceLinkListCtrl(QWidget* pclParent = nullptr);

    // The link type (5, 18, 19, 20) and the source id are taken only when not 0.
    void vInit(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
               CAllPresentationsHandling* pclAllPresentations, En_DbDataType eLinkType, long lSourceId);
    void vSetLinkType(En_DbDataType eLinkType) { m_clLinks.vSetLinkType(eLinkType); }
    void vSetSourceId(long lSourceId) { m_clLinks.vSetSourceId(lSourceId); }

    void vLoadListEntrys();
    void vDeleteAllSelected();
    void vAddResourcesFromDlg(QWidget* pclParent);

private:
    void vShowRows();

    CResourceLinkList m_clLinks;
};
