// "Präsentation umbenennen": the name and description of a presentation.
// While the name is typed, the application's info line says why OK is not
// possible (no name, or the name of another presentation).
#pragma once

#include "BasicTools/CInteraction.h"

#include <QDialog>

class CApplikationInterface;
class CKestrumNameEdit;
class QPlainTextEdit;
class QPushButton;

class CRenamePresentationDlg : public QDialog {
    Q_OBJECT
public:
    // The request's interface shows the info line; without one the line is not shown.
    explicit CRenamePresentationDlg(const CInteraction::CPresentationRename& clRename, QWidget* pclParent = nullptr);

    int DoModal();
    void reject() override;
    // After OK: the texts as typed (the caller trims and checks the name),
    // the description's lines ending in "\r\n".
    QString cStrGetName() const;
    QString cStrGetDescription() const;

private:
    void vCheckName();
    void vSetInfoText(const QString& clStrText);
    void vLimitDescription();

    CApplikationInterface* m_pclApplicationInterface;
    QString m_clStrStartName;
    QStringList m_clStrAryOtherNames;
    // The description as it last fitted its column (lines ending in "\n").
    QString m_clStrAcceptedDescription;
    CKestrumNameEdit* m_pclName = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
    QPushButton* m_pclOk = nullptr;
};
