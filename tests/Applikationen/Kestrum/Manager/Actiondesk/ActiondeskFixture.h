// Actiondesk bound by the real manager host in the manager pane on the
// offscreen platform, on a project database with three actions: "Anmeldung"
// with a help folder and the body "%%x%%%%y%%", "Abmeldung" and the
// read-only "(Keine)"; and two groups. The application records the status
// fields and the rows written; the user's answers come from the script.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskApplication.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/RegistryDirFixture.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

class QPlainTextEdit;

// The user: answers from the queue, names a new group and chooses resources as told.
class CActiondeskUser : public CScriptedInteraction {
public:
    bool fEditGroupName(int iKind, QString& clStrName, QString& clStrDescription, QObject* pclParent,
                        CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface) override;
    bool fSelectResources(CResourceSelection& clSelection, QObject* pclParent, CDaoDatabase* pclDatabase,
                          CApplikationInterface* pclApplicationInterface) override;
    // Notes "<topic>?<keyword>".
    bool fShowHelp(const CHelpRequest& clRequest) override;
    // The text editor answers with the edited text; null: cancelled.
    bool fEditTextModal(QString& clStrText, QObject*, int, unsigned, CDaoDatabase*, CApplikationInterface*) override
    {
        if (m_clStrEditedText.isNull())
            return false;
        clStrText = m_clStrEditedText;
        return true;
    }

    // Empty: the dialog is cancelled.
    QString m_clStrNewGroup;
    QList<long> m_alChoose;
    // Runs while the selection dialog is open (it may throw).
    std::function<void()> m_fnWhileSelecting;
    QStringList m_clStrAryHelp;
    QString m_clStrEditedText;
};

class ActiondeskFixture : public RegistryDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Selects the action's entry; the view, null when it was not made.
    QWidget* pclShowAction(long lActionId);
    QWidget* pclView() const;
    // The control with the id; among controls of the same id (the type
    // windows share theirs) the one shown.
    template <class T>
    T* pclControl(const char* pszId) const
    {
        if (!pclView())
            return nullptr;
        const QList<T*> aclFound = pclView()->findChildren<T*>(QString::fromLatin1(pszId));
        for (T* pclFound : aclFound)
            if (pclFound->isVisibleTo(pclView()))
                return pclFound;
        return aclFound.isEmpty() ? nullptr : aclFound.first();
    }
    QPlainTextEdit* pclCodeEditor() const;
    QString cStrColumn(long lActionId, const char* pszColumn);
    // Moves the focus into the control and out again to another one.
    void vLeave(QWidget* pclControl);
    void vTypeInto(QWidget* pclControl, const QString& clStrText);
    void vSelectTab(int iTab);
    int iCurrentTab() const;
    QString cStrActionHelpFolder() const;
    QStringList clReportTexts() const;

    CActiondeskUser m_clUser;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CAllPresentationsHandling m_clAll;
    CActiondeskTestApplication m_clApplication;
    std::unique_ptr<CManagerContainer> m_pclHost;
    std::unique_ptr<CManagerFormView> m_pclPane;
    long m_lManager = 0;
    long m_lGroupAllgemein = 0;
    long m_lGroupFormulare = 0;
    long m_lAnmeldung = 0;
    long m_lAbmeldung = 0;
    long m_lKeine = 0;
};
