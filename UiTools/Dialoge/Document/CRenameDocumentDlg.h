// "Dokument umbenennen": a new name for a document; OK renames it, and its
// page file with it, once the new name differs from the old one.
#pragma once

#include <QDialog>

class CApplikationInterface;
class CDaoDatabase;
class CDBDocument;
class CKestrumNameEdit;
class QPushButton;

class CRenameDocumentDlg : public QDialog {
    Q_OBJECT
public:
    // The set stands on the document to rename.
    CRenameDocumentDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBDocument* pclDocument,
                       QWidget* pclParent = nullptr);

    int DoModal();
    void accept() override;
    void reject() override;

private:
    void vOnNameChanged();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CDBDocument* m_pclDocument;
    QString m_clStrOldName;
    CKestrumNameEdit* m_pclName = nullptr;
    QPushButton* m_pclOk = nullptr;
};
