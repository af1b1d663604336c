// "Neues Dokument": a new document of a presentation from a template chosen
// by group, with the template's description and, on request, its preview in
// the help window. OK stores the document, creates its action labels and
// writes its page at once. With a fixed template only the name is asked.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"

#include <QDialog>

class CApplikationInterface;
class CDaoDatabase;
class CKestrumNameEdit;
class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CNewDocumentDlg : public QDialog {
    Q_OBJECT
public:
    // The fixed template (may be null) stands on the template to use.
    CNewDocumentDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lPresentationId,
                    CDBTemplate* pclFixedTemplate, QWidget* pclParent = nullptr);
    ~CNewDocumentDlg() override;

    int DoModal();
    // The new document's id after OK.
    long lGetDocumentId() const { return m_lDocumentId; }

    void accept() override;
    void reject() override;
    // The help window may hold the preview: it closes with the dialog.
    void done(int iResult) override;

private:
    void vFillGroups();
    void vOnGroupSelected();
    void vOnTemplateSelected();
    void vOnPreviewToggled();
    void vOnNewTemplate();
    void vSelectTemplate(long lTemplateId);
    void vSelectAllGroups();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    long m_lPresentationId;
    long m_lFixedTemplateId;
    long m_lDocumentId = 0;
    // Stands on the chosen template; closed while none is chosen.
    CDBTemplate m_clTemplate;

    CKestrumNameEdit* m_pclName = nullptr;
    QListWidget* m_pclGroups = nullptr;
    QListWidget* m_pclTemplates = nullptr;
    QCheckBox* m_pclPreview = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
    QPushButton* m_pclNewTemplate = nullptr;
    QPushButton* m_pclOk = nullptr;
};
