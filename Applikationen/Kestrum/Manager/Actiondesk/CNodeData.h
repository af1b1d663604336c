// The data behind one item of the Parameter tab's tree: a category or a
// parameter row, its order value and the type window that shows it. It
// positions the shared parameter record set on its row and runs the type
// window's reading and writing there; what fails in reading, writing or
// resetting is shown to the user at once and the tab goes on.
#pragma once

class CDBCodingParameter;
class CTypeFormView;
class QTreeWidgetItem;

class CNodeData {
public:
    CNodeData(QTreeWidgetItem* pclTreeItem, CDBCodingParameter* pclRecordset, CTypeFormView* pclTypeWindow, bool fIsCategory,
              long lOrder);
    virtual ~CNodeData() = default;

    // Throws "Fehler beim Positionieren des Aktionsparameter-Recordsets" around
    // "Aktionsparameter #%d nicht gefunden"; nothing for a category.
    void vPosition();

    // Each of these does nothing through a null node (fWrite answers false).
    // False when the defaults could not be set (the failure was shown).
    static bool fResetForType(CNodeData* pclNode);
    static void vRead(CNodeData* pclNode);
    static bool fWrite(CNodeData* pclNode);
    // Exceptions pass to the caller.
    static void vFillList(CNodeData* pclNode);

    bool m_fIsCategory;
    long m_lParameterId = 0;
    CTypeFormView* m_pclTypeWindow;
    long m_lOrder;
    QTreeWidgetItem* m_hTreeItem;
    CDBCodingParameter* m_pclRecordset;
};
