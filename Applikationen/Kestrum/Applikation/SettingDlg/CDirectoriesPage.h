// Tab "Verzeichnisse" of the settings sheet: the resource, template and
// document folders. A changed folder gets the old one's whole content before
// it is put in force; then the user may have the old folders deleted.
#pragma once

#include "Applikationen/Kestrum/Applikation/SettingDlg/CFolderMove.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingPage.h"
#include "BasicTools/CPathTools.h"

#include <QStringList>

class CKestrumPathHandler;
class QLineEdit;

class CDirectoriesPage : public CSettingPage, public CPathTools {
public:
    explicit CDirectoriesPage(CSettingSheet& clSheet);

    void vInitPage() override;
    void vApply() override;

private:
    // The folder kinds in the order they are applied.
    enum EKind { s_iResources, s_iTemplates, s_iDocuments, s_iKinds };
    struct CKind {
        QLineEdit* pclEdit = nullptr;
        QString clStrTitle;
    };

    QString cStrInForce(EKind eKind) const;
    void vPutInForce(EKind eKind, const QString& clStrFolder) const;
    void vChoose(EKind eKind);
    // The folders to spare when the kind's old folder goes.
    QStringList aclStrKept(EKind eKind, const QString& clStrOld) const;
    void vOfferDeletion(const QList<EKind>& aclChanged, const QStringList& aclStrOld);
    // What the kind's move takes from its old folder.
    CFolderMove::CSelection clSelection(EKind eMoved, const QString& clStrOld) const;
    // The other kind whose folder in force the old folder is; s_iKinds for none.
    EKind eStillUsedBy(EKind eMoved, const QString& clStrOld) const;
    // The kind's files and folders as its records name them, relative to its folder.
    QStringList aclStrOwnEntries(EKind eKind) const;
    // From a folder another kind still uses, only the moved kind's own entries go.
    bool fRemoveOwnEntries(EKind eMoved, EKind eUser, const QString& clStrOld) const;

    CKestrumPathHandler& clPaths() const;

    CKind m_aclKinds[s_iKinds];
};
