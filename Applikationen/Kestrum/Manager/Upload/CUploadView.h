// The publication manager's view: the locations a presentation may be
// published to, the presentation's files with their sizes, times and the
// time each was last published to the chosen location, the mark buttons and
// the publication of the marked files through the transfer dialog. Per
// location the view keeps the state records of its state file. Marked files
// offer the menu of the documents or resources behind them.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Manager/Upload/CPubFileList.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class CUploadView : public QWidget, public CManagerInterface {
public:
    explicit CUploadView(QWidget* pclParent);
    ~CUploadView() override;

    int HR_GetHelpTopic(QString* pclStrTopic) override;
    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

private:
    void vBuildForm();
    QPushButton* pclButton(int iId, const QString& clStrText);
    void vRunCommand(CManagerCommand& clCommand);
    void vInit();
    void vShowRefresh();
    void vDatabaseChanged();

    void vLoadPresentation(long lPresentationId);
    void vFillLocationList();
    void OnSelchangeLocation();
    void vCheckDefaultDocument(const QString& clStrUploadFolder);
    void vApplyUploadInfo();
    void vFillFileList();
    QString cStrUploadInfoFile();
    void vReadStateRecords();
    void vWriteStateRecords();
    void vCollect(const QString& clStrUploadFolder);
    bool fNameTaken(const QString& clStrName);
    void vStorePublicationId(long lPublicationId);
    bool fIsDefaultLocation() const;
    // Whether files published to the location have left the presentation since.
    bool fDeletionsPending() const;

    void OnMarkNew();
    void OnMarkAll();
    void OnUnmarkAll();
    void OnPublish();
    void OnLocationSettings();
    // "Provider.txt" beside the project database: the FTP wizard's providers.
    QString cStrProviderFile() const;
    void OnNewLocation();
    void OnDeleteLocation();
    void OnItemchangedFileList();
    void OnTimer();
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;
    void OnContextMenu(const QPoint& clGlobalPoint, bool fFromKeyboard);
    void OnContextCommand(int iCommand);
    // Runs a handler of a button or list; its failure is reported.
    void vGuarded(const std::function<void()>& fnWork);

    QComboBox* m_pclLocationList = nullptr;
    QPushButton* m_pclSettings = nullptr;
    QPushButton* m_pclNew = nullptr;
    QPushButton* m_pclDelete = nullptr;
    QTreeWidget* m_pclFileList = nullptr;
    QLabel* m_pclStatus = nullptr;
    QPushButton* m_pclPublish = nullptr;

    CDBPresentation m_clPresentation{nullptr};
    CDBPublication m_clLocations{nullptr};
    // The presentation file collection, and the selected location's state records.
    CPubFileList m_clCollection;
    CPubFileList m_clStateRecords;
    QString m_clStrLastDefaultDocument;
    int m_iMarkedCount = 0;
    qint64 m_lMarkedBytes = 0;
    bool m_fChanged = false;
    bool m_fDefaultLocation = false;
    QString m_clStrDefaultLocationName;
    long m_lDefaultLocationId = 0;
    long m_lShownPresentationId = 0;
    bool m_fRefilling = false;
    // A command of the context menu runs; a reload was asked for meanwhile.
    bool m_fBusy = false;
    bool m_fReloadPending = false;
    QTimer m_clTimer;
};
