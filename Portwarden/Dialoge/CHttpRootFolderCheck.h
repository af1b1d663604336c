// The check of the document's root folder when the server starts with a
// desktop: a folder that does not exist is asked for again, and created on
// OK; a path that is no folder is asked for again; Cancel ends the check. An
// existing folder other than the stored one becomes the root folder.
#pragma once

#include <QDialog>

#include <functional>

class CHttpSvrDoc;
class QLineEdit;

// The two questions: "HTTP Root Folder" for a missing folder, and the one for a path that is no folder.
class CHttpRootFolderDlg : public QDialog {
    Q_OBJECT
public:
    enum EKind { MissingFolder, NotAFolder };

    CHttpRootFolderDlg(EKind eKind, const QString& clStrFolder, QWidget* pclParent = nullptr);
    QString cStrGetFolder() const;

private:
    QLineEdit* m_pclFolder = nullptr;
};

class CHttpRootFolderCheck {
public:
    // Asks about the folder of the kind; false for Cancel, else the folder entered.
    using FnAsk = std::function<bool(CHttpRootFolderDlg::EKind eKind, QString& clStrFolder)>;

    // With the dialogs over the parent when no question is given.
    static void vRun(CHttpSvrDoc& clDoc, QWidget* pclParent, const FnAsk& fnAsk = FnAsk());
};
