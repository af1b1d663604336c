// "Sammelerfassung von Ressourcen": many files captured as resources in one
// go. Each file chosen gets a name (a prefix and the file's title) and a file
// name in the resource folder, both unique among the project's resources and
// the rows still listed; "Erfassen" copies the selected rows' files into the
// resource folder and stores them as resources of one type in one group
// (made when the typed group does not exist). Rows not captured stay listed.
#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>

class CApplikationInterface;
class CDaoDatabase;
class CKestrumNameEdit;
class CListCtrlManager;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class CResourceBatchCaptureDlg : public QDialog {
    Q_OBJECT
public:
    CResourceBatchCaptureDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                             const QString& clStrResourceFolder, long lGroupId, long lType, QWidget* pclParent = nullptr);
    ~CResourceBatchCaptureDlg() override;

    int DoModal();
    void reject() override;
    // The resources captured while the dialog ran, by every "Erfassen".
    const QList<long>& alGetNewIds() const { return m_alNewIds; }

    // The rows for the files, as "Dateien hinzufügen" adds them after the file dialog.
    void vAddFiles(const QStringList& clStrAryPaths);
    // "Erfassen" for the selected rows.
    void vCapture();
    // The renaming that waits 750 ms after the prefix's last keystroke, run now.
    void vRunPendingRename();

    // A file name of at most 50 characters that no taken one equals (without case).
    static QString cStrUniqueFileName(const QString& clStrFileName, const QStringList& clStrAryTaken);
    // A name of at most 50 characters that no taken one equals (without case).
    static QString cStrUniqueName(const QString& clStrText, const QStringList& clStrAryTaken);

private:
    struct SCaptureItem {
        QString clStrPath;
        QString clStrTitle;
    };
    void vFillGroups();
    void vNewGroup();
    void vChooseFiles();
    void vRemoveSelected();
    void vRename();
    void vUpdateButtons();
    long lGroupIdForCapture();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    QString m_clStrResourceFolder;
    long m_lResourceGroupId;
    long m_lResourceType;
    QList<long> m_alNewIds;
    QStringList m_clStrAryKnownFiles;
    QStringList m_clStrAryKnownNames;
    QMap<qint64, SCaptureItem> m_mapItems;
    qint64 m_lNextItem = 1;

    CKestrumNameEdit* m_pclPrefix = nullptr;
    QComboBox* m_pclType = nullptr;
    QComboBox* m_pclGroup = nullptr;
    QLabel* m_pclListCaption = nullptr;
    CListCtrlManager* m_pclList = nullptr;
    QPushButton* m_pclRemove = nullptr;
    QPushButton* m_pclCapture = nullptr;
    QTimer* m_pclTimer = nullptr;
};
