// The pane of a field (dialog 9002): its name, type, default value, maximum
// length, "required" and "allow zero length", checked with every
// change and when an entry is left; applying rebuilds the table with its
// rows, ids and indexes. The field can also be deleted. Until a change is
// applied or restored the structure dialog is locked.
#pragma once

#include <QWidget>

struct CNodeInfo;
class CUserDbStructureDlg;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CFieldSettingsDlg : public QWidget {
    Q_OBJECT
public:
    CFieldSettingsDlg(CUserDbStructureDlg* pclStructureDlg, QWidget* pclParent);

    // Shows the field node; "Der Typ eines Feldes wird nicht unterstützt" for
    // a type the list does not offer.
    void vInit(const CNodeInfo* pclNode);
    // Lets go of the node shown.
    void vForgetNode();

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vEnableForType();
    void vProposeMaxLength();
    void vStartEditing();
    // iControl: the control whose message is wanted, 0 for none.
    void vValidateSettings(int iControl);
    bool fNameIsUnique(const QString& clStrName);
    void vRestore();
    void OnBUTTONUebernehmen();
    void OnBUTTONDelete();
    short nSelectedType() const;
    QString cStrShownDefault(const CNodeInfo& clNode) const;
    // The literal to keep for the typed default under the type; false when
    // the text is no value of it.
    bool fDefaultLiteral(short nType, QString& clStrLiteral) const;

    CUserDbStructureDlg* m_pclStructureDlg;
    const CNodeInfo* m_pcNIAkt = nullptr;
    QLineEdit* m_pclName = nullptr;
    QComboBox* m_pclType = nullptr;
    QLineEdit* m_pclDefault = nullptr;
    QLabel* m_pclMaxLengthLabel = nullptr;
    QLineEdit* m_pclMaxLength = nullptr;
    QCheckBox* m_pclRequired = nullptr;
    QCheckBox* m_pclAllowZeroLength = nullptr;
    QPushButton* m_pclApply = nullptr;
    QPushButton* m_pclRestore = nullptr;
    QPushButton* m_pclDelete = nullptr;
};
