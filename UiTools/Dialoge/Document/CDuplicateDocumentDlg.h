// "Dokument duplizieren": a copy of a document with its action labels and
// their values, in the same or another presentation, under a name that is
// free there.
#pragma once

#include <QDialog>

class CApplikationInterface;
class CDaoDatabase;
class CDBDocument;
class CKestrumNameEdit;
class QComboBox;

class CDuplicateDocumentDlg : public QDialog {
    Q_OBJECT
public:
    // The source set stands on the document to copy.
    CDuplicateDocumentDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, CDBDocument* pclSource,
                          QWidget* pclParent = nullptr);

    int DoModal();
    // The copy's id after OK.
    long lGetCopyId() const { return m_lCopyId; }

    void accept() override;
    void reject() override;

private:
    void vOnTargetChanged();
    long lTargetId() const;
    bool fNameTaken(const QString& clStrName) const;

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CDBDocument* m_pclSource;
    long m_lCopyId = 0;
    CKestrumNameEdit* m_pclName = nullptr;
    QComboBox* m_pclTargets = nullptr;
};
