// "Ressourcenauswahl": one or several resources of the project, of one type
// or of all, chosen from a list that leaves out what the caller asks; new
// resources can be captured on the way, one at a time or as a batch. The
// ticked "Vorschau" shows the selected resource in the help window beside
// the dialog.
#pragma once

#include <QDialog>

#include <memory>

class CApplikationInterface;
class CDBResource;
class CDaoDatabase;
class CListCtrlManager;
class QCheckBox;
class QTreeWidgetItem;

class CSelectResourceDlg : public QDialog {
    Q_OBJECT
public:
    CSelectResourceDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, bool fMultiSelect, long lTypeFilter,
                       const QList<long>& alExcludeIds, QWidget* pclParent = nullptr);
    ~CSelectResourceDlg() override;

    int DoModal();
    void accept() override;
    void reject() override;
    // After "Auswählen": the chosen ids in row order.
    const QList<long>& alGetChosenIds() const { return m_alChosenIds; }

    // The address of the preview of a resource file: the resource's own for
    // pictures, pages and texts (the extension compared exactly), else the
    // help server's page that says there is none.
    static bool fHasPreview(const QString& clStrSource);
    // Where the preview goes: beside the dialog on the side with more room.
    static QRect clPreviewRect(const QRect& clDialog, int iScreenWidth);

private:
    void vFillList(const QList<long>& alSelect);
    void vSingleCapture();
    void vBatchCapture();
    void vPreviewRow(long lId);
    void vOnPreviewToggled(bool fOn);
    void vClosePreview();
    // The type and group of the first selected row, else of the first row.
    void vGetDefaults(long& lType, long& lGroupId);

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    bool m_fMultiSelect;
    long m_lTypeFilter;
    QList<long> m_alExcludeIds;
    QList<long> m_alChosenIds;
    std::unique_ptr<CDBResource> m_pclResource;
    bool m_fPreviewOpen = false;
    CListCtrlManager* m_pclList = nullptr;
    QCheckBox* m_pclPreview = nullptr;
};
