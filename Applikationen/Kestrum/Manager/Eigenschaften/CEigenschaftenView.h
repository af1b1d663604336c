// The properties manager's view: for each notified navigation node it asks
// the record behind the node for its record information and shows the page
// of that kind (made on first use, one per kind). When the data model
// reports changes it decides whether the node shown is affected and asks
// the application to notify it again, never inside the command.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QWidget>

class CAllPresentationsHandling;
class CEigenschaftenDialogBasis;
class CVarDatumArray;
class QStackedLayout;

class CEigenschaftenView : public QWidget, public CManagerInterface {
public:
    explicit CEigenschaftenView(QWidget* pclParent);
    ~CEigenschaftenView() override;

    int HR_GetHelpTopic(QString* pclStrTopic) override;
    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

    // Fills the record-info array for the record (or the listed records when
    // the id is 0); false when the record gives no information.
    bool fGetRecordInfo(long lTableId, long lRecordId, const QList<long>* palIds, CVarDatumArray& clInfo);

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vRunCommand(CManagerCommand& clCommand);
    void vNotify(const CTreeViewEntry& clEntry);
    // Shows the page of the array's kind; false when no page took the array.
    bool fShowPage(CVarDatumArray& clInfo);
    CEigenschaftenDialogBasis* pclCreatePage(long lKind);
    void vResetButtons();
    bool fIsShownEntryChanged();
    // Message 1124: the application notifies the current node again, after the command.
    void vPostRenotify();
    // The resource-type node: the caption, help topic and description of its group.
    void vDescribeResourceType(const QList<long>& alIds, CVarDatumArray& clInfo, QString& clStrText, QString& clStrLabel);

    CAllPresentationsHandling* m_pclAllPresentationsHandling = nullptr;
    CTreeViewEntry m_clAktTreeViewEntry;
    // The record ids of the rows of the list last shown.
    QList<long> m_alIds;
    QString m_clStrHelpTopic = QStringLiteral("meigenschaft.chm");
    CEigenschaftenDialogBasis* m_pclAktPage = nullptr;
    QMap<long, CEigenschaftenDialogBasis*> m_clPageMap;
    QStackedLayout* m_pclPages = nullptr;
    QFont m_clTitleFont;
    QFont m_clFixedFont;
    QFont m_clTextFont;
    bool m_fIgnoreNextNotifyIn = false;
};
