// The pane that creates a table (dialog 9003): a free name proposed from
// "Neue Tabelle", and the fields (with the rows when asked) taken from an
// empty template, a table template file of the template folder, or a table
// of the user database. The name is checked 250 ms after the last key.
#pragma once

#include <QStringList>
#include <QWidget>

class CUserDbStructureDlg;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class CNewTableSettingsDlg : public QWidget {
    Q_OBJECT
public:
    CNewTableSettingsDlg(CUserDbStructureDlg* pclStructureDlg, QWidget* pclParent);

    // Fills the sources and proposes a name; each time the pane is shown.
    void vReset();

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vCollectTemplateTitles();
    bool fNameIsTaken() const;
    void vCheckName();
    void vCreateTable();

    CUserDbStructureDlg* m_pclStructureDlg;
    const QString m_clStrBaseName = QStringLiteral("Neue Tabelle");
    QStringList m_clStrAryTemplateTitles;
    QStringList m_clStrAryListedTables;
    QStringList m_clStrAryAllTables;
    QLineEdit* m_pclName = nullptr;
    QPushButton* m_pclCreate = nullptr;
    QListWidget* m_pclSources = nullptr;
    QCheckBox* m_pclWithData = nullptr;
    QTimer* m_pclTimer = nullptr;
};
