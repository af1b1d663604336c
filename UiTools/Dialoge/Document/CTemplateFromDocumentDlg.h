// "Vorlage aus Dokument generieren": a new template made from a document's
// generated page, in a group of choice, keeping or dropping the unbound
// action labels; the document may stay, go, or be made anew on the new
// template.
#pragma once

#include <QDialog>

class CApplikationInterface;
class CDaoDatabase;
class CDBDocument;
class CKestrumNameEdit;
class QComboBox;
class QRadioButton;

class CTemplateFromDocumentDlg : public QDialog {
    Q_OBJECT
public:
    // The set stands on the document.
    CTemplateFromDocumentDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBDocument* pclDocument,
                             QWidget* pclParent = nullptr);

    int DoModal();
    // The new template's id after OK.
    long lGetTemplateId() const { return m_lTemplateId; }

    void accept() override;
    void reject() override;

private:
    void vFillGroups(long lSelectId);
    void vOnNewGroup();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CDBDocument* m_pclDocument;
    long m_lTemplateId = 0;

    CKestrumNameEdit* m_pclName = nullptr;
    QComboBox* m_pclGroups = nullptr;
    QRadioButton* m_pclKeepUnbound = nullptr;
    QRadioButton* m_pclKeepDocument = nullptr;
    QRadioButton* m_pclDeleteDocument = nullptr;
    QRadioButton* m_pclRebuildDocument = nullptr;
};
