/*
 * Asks what to do with an imported applet whose file name is already used by a resource in the
 * database. The constructor builds the explanation and three buttons, each of which stores its
 * answer in m_iResult and closes the dialog. DoModal returns that member rather than the code from
 * exec, and eGetAnswer translates the same member for callers that want the enumeration.
 */
#include "UiTools/Dialoge/Resource/CAppletConflictDlg.h"

#include "Controls/Tintkit/TintkitMarks.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CAppletConflictDlg::CAppletConflictDlg(const QString& clStrImportedName, const QString&, const QString& clStrExistingName,
                                       const QString& clStrExistingSource, QWidget* pclParent)
    : QDialog(pclParent)
{
    setObjectName(QStringLiteral("AppletConflictDlg"));
    // Unlike the resource dialogs, this question keeps the platform's look.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setWindowTitle(QStringLiteral("Appletressourcen Konflikt"));
    auto* pclText = new QPlainTextEdit(this);
    pclText->setObjectName(QStringLiteral("1023"));
    pclText->setReadOnly(true);
    // The explanation uses CR LF, and the edit needs only the line feeds, so "a\r\nb" becomes
    // "a\nb".
    pclText->setPlainText(cStrExplanation(clStrImportedName, clStrExistingName, clStrExistingSource).replace(u'\r', QString()));
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    struct SAppletButton {
        const char* pszId;
        QString clStrText;
        int iResult;
    };
    const SAppletButton aclButtons[] = {{"3", QStringLiteral("Applet &überschreiben"), 1},
                                        {"1", QStringLiteral("Applet &nicht importieren"), 0},
                                        {"2", QStringLiteral("Import abbrechen"), -1}};
    for (const SAppletButton& clButton : aclButtons) {
        auto* pclButton = new QPushButton(clButton.clStrText, this);
        pclButton->setObjectName(QString::fromLatin1(clButton.pszId));
        // Enter chooses "nicht importieren", the answer that leaves the database's resource as it
        // is. The other buttons are not auto-default, so Enter does not trigger them even when
        // they have the focus.
        pclButton->setDefault(clButton.iResult == 0);
        pclButton->setAutoDefault(clButton.iResult == 0);
        const int iResult = clButton.iResult;
        connect(pclButton, &QPushButton::clicked, this, [this, iResult] {
            m_iResult = iResult;
            // The answers 1, 0 and -1 become the dialog codes 3, 2 and 1; the answer itself
            // travels in m_iResult.
            done(iResult + 2);
        });
        pclButtons->addWidget(pclButton);
    }
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclText, 1);
    pclLayout->addLayout(pclButtons);
    // 274 × 233 dialog units of the template, wide enough for the explanation's own line breaks.
    resize(600, 420);
}

QString CAppletConflictDlg::cStrExplanation(const QString& clStrImportedName, const QString& clStrExistingName,
                                            const QString& clStrExistingSource)
{
    // Concatenated, not formatted: the names are the user's and may hold "%1".
    return QStringLiteral("Die folgenden Ressourcen bestehen aus einer Datei gleichen Namens :\r\n\r\nZu importierende Ressource \"") +
           clStrImportedName + QStringLiteral("\" und in der Datenbank erfasste Ressource \"") + clStrExistingName +
           QStringLiteral("\"\r\nmit der Datei :\r\n") + clStrExistingSource +
           QStringLiteral("\r\n\r\nDa Applets nicht umbenannt werden können, ist ein normaler Import nicht möglich\r\nBitte wählen sie :"
                          "\r\n\r\n\"Applet überschreiben\"\r\num die bereits in der Datenbank befindliche Ressource durch die zu "
                          "importierende\r\nRessource zu ersetzen\r\n\r\n\"Applet nicht importieren\"\r\num die zu importierende "
                          "Ressource nicht zu importieren und alle Referenzen \r\ninnerhalb des Imports auf die in der Datenbank "
                          "erfassten Ressource zu ändern\r\n\r\n\"Import abbrechen\"\r\num den Import abzubrechen\r\n");
}

int CAppletConflictDlg::DoModal()
{
    // Reset before each run, so that an answer from an earlier run cannot be returned again.
    m_iResult = -1;
    exec();
    return m_iResult;
}

CInteraction::AppletConflict CAppletConflictDlg::eGetAnswer() const
{
    // Anything but 1 and 0 counts as an abort, including a dialog that has not been answered yet.
    switch (m_iResult) {
    case 1: return CInteraction::AppletConflict::Overwrite;
    case 0: return CInteraction::AppletConflict::DoNotImport;
    default: return CInteraction::AppletConflict::Abort;
    }
}

void CAppletConflictDlg::reject()
{
    // Escape and the window's close button end here and count as "Import abbrechen", even if a
    // button had set another value before.
    m_iResult = -1;
    done(1);
}
