// "Neue Ressource" / "Ressource bearbeiten": name, type, the file a resource
// is taken from, its file name in the resource folder, description and
// group. OK copies the file into the resource folder and, when an existing
// resource's file name changes, rewrites the references of templates and
// actions; Cancel copies and stores nothing. OK stays disabled while the
// warning line names a problem of the name, the source or the target.
#pragma once

#include "BasicTools/CInteraction.h"

#include <QDialog>

class CApplikationInterface;
class CDaoDatabase;
class CKestrumNameEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class CEditResourceDlg : public QDialog {
    Q_OBJECT
public:
    // The values of an existing resource (lId not 0), or the type and group
    // proposed for a new one; the resource folder is where files go.
    CEditResourceDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                     const CInteraction::CResourceEdit& clResource, const QString& clStrResourceFolder, QWidget* pclParent = nullptr);
    ~CEditResourceDlg() override;

    int DoModal();
    void accept() override;
    void reject() override;
    // After OK: the row's values, Source being the file name in the resource folder.
    const CInteraction::CResourceEdit& clGetResource() const { return m_clResource; }

    // A file name of at most 50 characters (the width of Source): a longer
    // one keeps its extension after its first dot and loses the end of its stem.
    static QString cStrDefaultTargetName(const QString& clStrFileName);
    // The file dialog with its preview of pictures and pages; the chosen path or empty.
    static QString cStrChooseSourceFile(long lType, QWidget* pclParent);

    // The source evaluation that waits 750 ms after the last keystroke, run now.
    void vRunPendingSourceCheck();

private:
    void vReadOtherResources();
    void vFillGroups();
    void vOnNameChanged();
    void vCheckName();
    void vCheckSource(bool fBeep);
    void vCheckTarget();
    void vTimerStep();
    void vBrowse();
    void vNewGroup();
    void vUpdateOk();
    void vShowWarning(const QString& clStrText, bool fBeep);
    void vShowTarget(bool fShow);
    bool fIsTakenName(const QString& clStrName) const;
    bool fIsTakenSource(const QString& clStrFileName) const;
    QString cStrFirstFreeName(const QString& clStrBase, bool fBaseItself) const;
    QString cStrInFolder(const QString& clStrFileName) const;
    // The OK steps that touch files and references; false keeps the dialog open.
    bool fApply();

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    CInteraction::CResourceEdit m_clResource;
    QString m_clStrResourceFolder;
    bool m_fNewResource;
    QString m_clStrOrgSource;
    QString m_clStrOrgName;
    QStringList m_clStrAryOtherNames;
    QStringList m_clStrAryOtherSources;
    bool m_fNameOk = false;
    bool m_fSourceOk = false;
    bool m_fTargetOk = false;
    bool m_fOwnName = false;
    bool m_fStarting = true;
    QString m_clStrSourceFullPath;
    QString m_clStrTargetFullPath;
    // The source file name the target was last proposed for, and that proposal.
    QString m_clStrProposedFor;
    QString m_clStrProposedTarget;

    CKestrumNameEdit* m_pclName = nullptr;
    QComboBox* m_pclType = nullptr;
    QLabel* m_pclSourceLabel = nullptr;
    QLineEdit* m_pclSource = nullptr;
    QPushButton* m_pclBrowse = nullptr;
    QLabel* m_pclTargetLabel = nullptr;
    QLineEdit* m_pclTarget = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
    QComboBox* m_pclGroup = nullptr;
    QPushButton* m_pclOk = nullptr;
    QLabel* m_pclWarning = nullptr;
    QTimer* m_pclTimer = nullptr;
};
