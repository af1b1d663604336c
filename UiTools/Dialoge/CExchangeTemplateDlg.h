// "Vorlage austauschen": the user picks a replacement template of the same
// file kind from the filtered candidates and maps each action label of the
// old template to one of the new one, or to nothing ("***ignorieren***");
// the automatic mapping proposes one. OK exchanges the template of the
// documents. The filters are remembered in setting 30, written as OK is
// pressed.
#pragma once

#include "UiTools/Dialoge/CExchangeTemplateData.h"

#include <QDialog>

class CDBTemplate;
class CListCtrlManager;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CExchangeTemplateDlg : public QDialog {
    Q_OBJECT
public:
    CExchangeTemplateDlg(CDBTemplate& clTemplate, long lDocumentId, long lPresentationId, QWidget* pclParent = nullptr);

    int DoModal();
    void accept() override;
    void reject() override;

    bool fIsEditing() const { return m_iEditRow >= 0; }
    const QList<int>& aiGetMapping() const { return m_aiMapping; }

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    // The filters of setting 30, applied before the dialog shows.
    void vSetFilters(const QString& clStrSetting);
    QString cStrGetFilters() const;
    void vFillCandidates();
    void vOnCandidateChanged();
    void vShowMapping();
    void vStartEdit();
    void vEndEdit(bool fApply);
    void vUpdatePreview();
    const CExchangeTemplateData::SCandidate* pclCurrentCandidate() const;

    CExchangeTemplateData m_clData;
    QList<CExchangeTemplateData::SGroup> m_aclGroups;
    QList<CExchangeTemplateData::SCandidate> m_aclCandidates;
    CExchangeTemplateData::SLabels m_clNewLabels;
    QList<int> m_aiMapping;
    int m_iEditRow = -1;
    bool m_fPreviewShown = false;

    QListWidget* m_pclCandidates = nullptr;
    QCheckBox* m_pclPreview = nullptr;
    QCheckBox* m_pclGroupFilter = nullptr;
    QComboBox* m_pclGroups = nullptr;
    QCheckBox* m_pclCountFilter = nullptr;
    QCheckBox* m_pclNameFilter = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
    CListCtrlManager* m_pclMapping = nullptr;
    QPushButton* m_pclChange = nullptr;
    QListWidget* m_pclChoice = nullptr;
    QPushButton* m_pclOk = nullptr;
};
