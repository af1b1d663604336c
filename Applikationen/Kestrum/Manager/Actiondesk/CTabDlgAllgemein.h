// The "Allgemein" page of the action editor: name, description, group,
// producer, version date, parameter marker and the template extensions the
// action may be used in. Each field is written to the action as soon as its
// control loses the focus (the group and the version date when chosen); a
// rename keeps names unique and moves the action's help folder, a new marker
// rewrites the markers of the body.
#pragma once

#include <QString>
#include <QWidget>

class CActiondeskView;
class CDBCoding;
class CAutoScrollEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CTabDlgAllgemein : public QWidget {
    Q_OBJECT
public:
    CTabDlgAllgemein(CActiondeskView* pclView, QWidget* pclParent);

    // Texts to the controls (false) or back (true).
    void vUpdateData(bool fSaveAndValidate);
    void vSelectGroupById(long lGroupId);
    void vClearGroups();
    // Adds a group name, keeping the list sorted.
    void vAddGroupName(const QString& clStrName);
    void vEnableControls(bool fEnable);

    // ---- The handlers (focus loss, choices, buttons).
    void vOnKillFocusName();
    void vOnKillFocusDescription();
    void vOnKillFocusProducer();
    void vOnKillFocusLegalContext();
    void vOnKillFocusParameterMarker();
    void vSelectGroupByName(const QString& clStrName);
    void vOnNewGroup();
    void vOnVersionDate();

    QString m_clStrName;
    QString m_clStrDescription;
    QString m_clStrProducer;
    QString m_clStrVersion;
    QString m_clStrParameterMarker;
    QString m_clStrLegalContext;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vBuildControls();
    void vApplyGroup();
    // Edit, one column's value, Update; a failure raised with the text.
    void vWriteField(QString CDBCoding::*pclStrColumn, const QString& clStrValue, const QString& clStrError);
    // Stores the new name; moves the help folder after the row is stored.
    void vRename(const QString& clStrNewName);

    CActiondeskView* m_pclView;
    QLineEdit* m_pclEditName = nullptr;
    CAutoScrollEdit* m_pclEditDescription = nullptr;
    QComboBox* m_pclCmbGroup = nullptr;
    QPushButton* m_pclNewGroup = nullptr;
    QLineEdit* m_pclEditProducer = nullptr;
    QLineEdit* m_pclEditVersion = nullptr;
    QPushButton* m_pclVersionDate = nullptr;
    QLabel* m_pclMarkerText = nullptr;
    QLineEdit* m_pclEditMarker = nullptr;
    QLineEdit* m_pclEditLegalContext = nullptr;
};
