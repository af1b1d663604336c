// The pane of a table (dialog 9001): renames it, adds a field, deletes it,
// saves it as a table template file and reorders its fields. A name being
// typed is checked with every key and when the edit is left;
// until it is applied or restored the structure dialog is locked.
#pragma once

#include <QWidget>

struct CNodeInfo;
class CUserDbStructureDlg;
class QLineEdit;
class QPushButton;

class CTableSettingsDlg : public QWidget {
    Q_OBJECT
public:
    CTableSettingsDlg(CUserDbStructureDlg* pclStructureDlg, QWidget* pclParent);

    // Shows the table node; null lets go of the node shown.
    void vInit(const CNodeInfo* pclNode);

    // The data views that may depend on the table or on a name in it, for the questions.
    static QString cStrDependentList(const QStringList& clStrAryViews);

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vStartEditing();
    void vEndEditing();
    void vValidate(bool fWithMessage);
    void vRestore();
    void OnBUTTONUebernehmen();
    void OnBUTTONNewField();
    void OnBUTTONDelete();
    void OnBUTTONSaveTemplate();
    void OnBUTTONFieldOrder();

    CUserDbStructureDlg* m_pclStructureDlg;
    const CNodeInfo* m_pcNIAkt = nullptr;
    QLineEdit* m_pclName = nullptr;
    QPushButton* m_pclApply = nullptr;
    QPushButton* m_pclRestore = nullptr;
    QPushButton* m_pclNewField = nullptr;
    QPushButton* m_pclDelete = nullptr;
    QPushButton* m_pclSaveTemplate = nullptr;
    QPushButton* m_pclFieldOrder = nullptr;
};
