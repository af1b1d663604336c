// Pictures of the user-interface tools: the message dialog in its states,
// the message box, the protocol window, the list manager, the file dialog
// with its preview and the auto-scroll edit.
#include "tools/screens/ScreenRegistry.h"

#include "UiTools/CAutoScrollEdit.h"
#include "UiTools/CFileDialogWithPreview.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/CPellmoorExceptionDlg.h"
#include "UiTools/CTextOutEditWnd.h"
#include "UiTools/CWindowInteraction.h"

#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

// The dialog reads its exception while it lives: the picture's dialog holds a copy, made before the dialog.
struct SUiToolsHeldException {
    // Sits in a base class of its own because a member of the screen class would be constructed
    // only after the dialog that needs it.
    std::unique_ptr<CException> m_pclHeld;
};

// Bases are constructed in the order they are listed and destroyed in reverse. The held exception
// must therefore stay first: it exists before TDialog reads it and goes after TDialog is gone.
template<typename TDialog>
class CUiToolsExceptionScreen : private SUiToolsHeldException, public TDialog {
public:
    // Clones clError, so callers may pass a temporary or a local that ends as soon as the screen
    // is built. The dialog is given the clone, not the argument.
    CUiToolsExceptionScreen(const CException& clError, unsigned uiType, bool fDetails, const QString& clStrName)
        : SUiToolsHeldException{clError.pclClone()}, TDialog(*m_pclHeld, uiType)
    {
        // TDialog is a template parameter, so its members are found only through this.
        this->setObjectName(clStrName);
        // Opens the details by clicking the button as a user would. It is found by its object
        // name, so fDetails may be set only for a dialog that has a push button named 7001.
        if (fDetails)
            this->template findChild<QPushButton*>(QStringLiteral("7001"))->click();
    }
};

// Two exceptions in a chain: the inner one names the locked table and carries a source position,
// the outer one says what failed because of it and is given no position of its own.
CKestrumException clUiToolsImportError()
{
    CKestrumException clLocked(QStringLiteral("Die Tabelle \"Dokumente\" ist von einem anderen Benutzer gesperrt.\r\n"
                                              "Bitte versuchen Sie es später noch einmal."),
                               std::make_unique<CExceptionPosition>(QStringLiteral("Datenbank/CDBImport.cpp"), 28));
    return CKestrumException(QStringLiteral("Das Archiv \"Firma.qkm\" konnte nicht importiert werden."), clLocked);
}

const Screens::CScreenRegistration s_clUiToolsExceptionDlgScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CUiToolsExceptionScreen<CKestrumExceptionDlg>>(clUiToolsImportError(), MB_OK | MB_ICONHAND, false,
                                                     QStringLiteral("KestrumExceptionDlg"));
});

// Same exception and buttons as the screen before; only the details flag and the object name
// differ.
const Screens::CScreenRegistration s_clUiToolsExceptionDetailsScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CUiToolsExceptionScreen<CKestrumExceptionDlg>>(clUiToolsImportError(), MB_OK | MB_ICONHAND, true,
                                                     QStringLiteral("KestrumExceptionDlgDetails"));
});

const Screens::CScreenRegistration s_clUiToolsCheckReportScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // A local that ends with this lambda while the dialog lives on, which works because the screen
    // class holds a clone.
    const CPellmoorException clCheck(QStringLiteral("Unerwartetes Ereignis:\r\nlstrlen(pszQuelle) <= (int) iZielLen "),
                                     std::make_unique<CExceptionPosition>(QStringLiteral("BasicTools/GuardedCopy.cpp"), 41));
    return std::make_unique<CUiToolsExceptionScreen<CPellmoorExceptionDlg>>(clCheck, MB_ABORTRETRYIGNORE, false,
                                                     QStringLiteral("PellmoorExceptionDlgAbortRetryIgnore"));
});

const Screens::CScreenRegistration s_clUiToolsYesNoCancelScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // Neither a position nor an inner exception, so this dialog has the bare question to show.
    const CKestrumException clQuestion(QStringLiteral("Die Vorlage wurde geändert.\r\nSollen die Änderungen gespeichert werden?"));
    return std::make_unique<CUiToolsExceptionScreen<CKestrumExceptionDlg>>(clQuestion, MB_YESNOCANCEL | MB_ICONQUESTION, false,
                                                     QStringLiteral("KestrumExceptionDlgYesNoCancel"));
});

const Screens::CScreenRegistration s_clUiToolsMessageBoxScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    // The box comes from the same function the tools use, but it is only created here and not run,
    // so nothing waits for an answer. With no parent, the unique_ptr is its sole owner.
    std::unique_ptr<QMessageBox> pclBox = CWindowInteraction::pclCreateMessageBox(
        QStringLiteral("Der Name muss mindestens 3 Zeichen lang sein."), MB_OK | MB_ICONEXCLAMATION,
        QStringLiteral("Präsentation"), nullptr);
    return pclBox;
});

// The protocol window with its protocol, made before the window and gone after it.
struct SUiToolsHeldProtocol {
    CTextOutEdit m_clProtocol;
};

// Keeps the base order of CUiToolsExceptionScreen for the same reason: the window receives the
// address of the protocol and must neither start before it nor outlive it.
class CUiToolsProtocolScreen : private SUiToolsHeldProtocol, public CTextOutEditWnd {
public:
    CUiToolsProtocolScreen() : CTextOutEditWnd(&m_clProtocol)
    {
        resize(520, 260);
        // Plain char strings rather than QString, because they are passed to the %s of a formatted
        // text.
        const char* apszTables[] = {"Präsentationen", "Vorlagen", "Dokumente", "Ressourcen", "Variablen", "Gruppen"};
        for (const char* pszTable : apszTables)
            m_clProtocol.vAddFormattedText("Prüfe Tabelle %s ... in Ordnung\r\n", pszTable);
        // These lines, like the ones from the loop, are added after the window was constructed on
        // the protocol, so the picture also depends on later additions reaching the window.
        m_clProtocol.vAddText(QStringLiteral("Dokument \"Übersicht\" (ID 17) verweist auf die fehlende Vorlage 4.\r\n"));
        m_clProtocol.vAddText(QStringLiteral("1 Fehler gefunden.\r\n"));
    }
};

const Screens::CScreenRegistration s_clUiToolsProtocolWindowScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CUiToolsProtocolScreen>();
});

const Screens::CScreenRegistration s_clUiToolsListManagerScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    auto pclList = std::make_unique<CListCtrlManager>();
    pclList->setObjectName(QStringLiteral("ListCtrlManager"));
    pclList->resize(520, 220);
    pclList->vSetAutoColumnWidth(true);
    // The three lists run in parallel: title, alignment and type with the same index describe one
    // column. "Größe" is thus right-aligned and numeric. A new column needs an entry in each of
    // them and in the data below.
    pclList->vSetColumns({"Name", "Größe", "Geändert", "Version"},
                         {CListCtrlManager::LVCFMT_LEFT, CListCtrlManager::LVCFMT_RIGHT, CListCtrlManager::LVCFMT_LEFT,
                          CListCtrlManager::LVCFMT_CENTER},
                         {CListCtrlManager::ColumnText, CListCtrlManager::ColumnNumber, CListCtrlManager::ColumnDateTime,
                          CListCtrlManager::ColumnFileVersion});
    pclList->vSetSortable(true);
    const QList<qint64> aiIds{1, 2, 3, 4, 5};
    // The data is given column by column, not row by row, and each inner list has one value per
    // id. The third entry is read down the lists: Logo.gif, 812, 01.03.2025 08:30, 1.9.
    pclList->vSetListEntries(&aiIds, false,
                             {{"Übersicht.htm", "Kontakt.htm", "Logo.gif", "Impressum.htm", "Straßenkarte mit sehr langem Namen.jpg"},
                              {"12480", "3100", "812", "2044", "184220"},
                              {"15.12.2026 10:04", "14.12.2026 17:30", "01.03.2025 08:30", "15.12.2026 09:12", "02.11.2026 12:00"},
                              {"1.2", "1.10", "1.9", "2.0", "1.2.5"}});
    // Calls the handler of a header click directly. It comes last, when sorting is switched on and
    // the entries are in place.
    pclList->vOnColumnClick(0, 16);
    return pclList;
});

const Screens::CScreenRegistration s_clUiToolsFileDialogScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    // A folder of its own keeps files that other screens write to the scratch directory out of the
    // dialog's listing.
    const QDir clFolder(QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("Ressourcen")));
    // Creates the folder itself along with missing parents, and also succeeds if it is already
    // there.
    clFolder.mkpath(QStringLiteral("."));
    QImage clPicture(160, 120, QImage::Format_RGB32);
    clPicture.fill(QColor(0x33, 0x66, 0x99));
    QPainter clPainter(&clPicture);
    clPainter.setPen(Qt::white);
    clPainter.drawText(clPicture.rect(), Qt::AlignCenter, QStringLiteral("Logo"));
    clPainter.end();
    // The suffix is in capitals while the filter and the list of extensions are in small letters,
    // so the picture also covers a name that differs in case. The format is named explicitly and
    // does not depend on the suffix.
    clPicture.save(clFolder.filePath(QStringLiteral("Logo.JPG")), "JPG");
    QFile clPage(clFolder.filePath(QStringLiteral("Übersicht.htm")));
    if (clPage.open(QIODevice::WriteOnly))
        clPage.write("<html><body><h1>Willkommen</h1></body></html>");
    // Closing writes out buffered data now; the file object itself lives until the lambda ends,
    // after the dialog has been set up.
    clPage.close();
    auto pclDlg = std::make_unique<CFileDialogWithPreview>(
        QStringLiteral("htm html gif jpeg jpg txt"), QString(), true, QString(), QString(),
        QStringLiteral("Bilder und Seiten|*.gif;*.jpg;*.jpeg;*.htm;*.html|Alle Dateien|*.*||"));
    pclDlg->setDirectory(clFolder.path());
    pclDlg->selectFile(clFolder.filePath(QStringLiteral("Logo.JPG")));
    // Passes the selected path to the change handler directly, so the preview does not depend on
    // selectFile reporting a change.
    pclDlg->vOnFileNameChange(clFolder.filePath(QStringLiteral("Logo.JPG")));
    return pclDlg;
});

const Screens::CScreenRegistration s_clUiToolsAutoScrollEditScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    auto pclEdit = std::make_unique<CAutoScrollEdit>();
    pclEdit->resize(300, 90);
    // Eight lines in a height of 90 pixels leave about 11 pixels a line, too few for a usual font,
    // so the text runs past the visible area.
    pclEdit->setPlainText(QStringLiteral("Beschreibung der Präsentation\nzweite Zeile\ndritte Zeile\nvierte Zeile\nfünfte Zeile\nsechste Zeile\nsiebte Zeile\nachte Zeile"));
    return pclEdit;
});

} // namespace
