// The text-edit sheet's design page ("als Entwurf"): the visual editor,
// hosted through a popup manager of its own, on a "$TE" work file in the
// template folder that a temporary TEMPLATE row (group 1) names. The page
// writes the sheet's text into the work file (UTF-8, as only sheet and editor
// read it) when it becomes active and reads it back when it is left; the row
// and the file go with the page.
#pragma once

#include "Applikationen/Kestrum/PopupManager/CPopupManager.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class CApplikationInterface;
class CDaoDatabase;

class CEditHtmlEntwurfPage : public QWidget {
public:
    // Makes the work file and its row and loads the editor; the host's and
    // the data model's errors pass to the caller.
    CEditHtmlEntwurfPage(CApplikationInterface* pclAppInterface, CDaoDatabase* pclDatabase, QWidget* pclParent);
    ~CEditHtmlEntwurfPage() override;

    // The text goes into the work file and the editor shows it.
    void vEnter(const QString& clStrText);
    // False when the editor refuses to be left; otherwise the editor has
    // written the work file and the text is what it holds, up to a first
    // zero, with its links to resources relative to the resource folder.
    // A text the editor did not change is the one entered, as it was written.
    bool fLeave(QString& clStrText);
    const QString& cStrGetWorkFile() const { return m_strWorkFile; }

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;

private:
    CApplikationInterface* m_pclAppInterface;
    CDaoDatabase* m_pclDatabase;
    CPopupManager m_clPopupManager;
    QWidget* m_pclPlaceholder = nullptr;
    QString m_strWorkFile;
    long m_lTempTemplateId = 0;
    // The text last entered and the bytes the editor was given for it.
    QString m_clStrEntered;
    QByteArray m_baShown;
};
