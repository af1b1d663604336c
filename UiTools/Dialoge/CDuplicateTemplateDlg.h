// "Vorlage duplizieren": the name of a copy of a template, proposed free;
// OK makes the copy (row, file, labels and resource links) unless another
// template has the name.
#pragma once

#include <QDialog>

class CDBTemplate;
class CKestrumNameEdit;

class CDuplicateTemplateDlg : public QDialog {
    Q_OBJECT
public:
    // The set stands on the template to copy.
    explicit CDuplicateTemplateDlg(CDBTemplate& clTemplate, QWidget* pclParent = nullptr);

    int DoModal();
    void accept() override;
    void reject() override;

private:
    CDBTemplate& m_clTemplate;
    CKestrumNameEdit* m_pclName = nullptr;
};
