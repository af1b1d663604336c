// Pictures of the property list: rows under category headers with a
// collapsed group and a selected row; an open editor for each set of flags
// the parameter rows use; the popup list open under its editor; and the field
// multi-selection dialog for options and for fields.
#include "tools/screens/ScreenRegistry.h"

#include "UiTools/PropertyList/CFieldSelectionDlg.h"
#include "UiTools/PropertyList/CIPCListBox.h"
#include "UiTools/PropertyList/CIPCListBoxDlg.h"
#include "UiTools/PropertyList/CPropertyList.h"

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A row as the parameter rows look: an icon, a value list.
class CPropertyListScreenRow : public CPropertyRow {
public:
    // The base class takes the flags before the position, while this constructor takes the
    // position first. Both are plain int, so a swapped pair would still compile.
    CPropertyListScreenRow(const QString& clStrName, const QString& clStrGroup, int iPosition, const CIPCValue& clValue,
                           int iFlags, CPropertyList* pclList)
        : CPropertyRow(clStrName, clStrGroup, QStringLiteral("Tipp"), clValue, iFlags, iPosition, pclList)
    {
    }
    void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState) override
    {
        // Index 0 marks a reference and 1 a literal. This relies on the window's constructor
        // adding System.png first and Wert.png second; changing that order there swaps the icons
        // here.
        vDrawImage(clValue.fIsReference() ? 0 : 1, clDC, clRect, uiState);
    }
};

// The string inside the value is the id, and the display text is what the reader sees: "4" is held
// while "Seitenlänge (25)" is shown. The reference mark is what vDrawIcon tests to choose the
// icon.
CIPCValue clPropertyListScreenReference(const QString& clStrId, const QString& clStrShown)
{
    CIPCValue cl(clStrId);
    cl.vSetReference(true);
    cl.vSetDisplayText(clStrShown);
    return cl;
}

// Two 20 x 20 icons on magenta: a system value and a literal.
QString clStrPropertyListScreenIcon(const QString& clStrScratch, const QString& clStrName, QColor clColor)
{
    QImage clImage(20, 20, QImage::Format_RGB32);
    clImage.fill(QColor(255, 0, 255));
    QPainter clDC(&clImage);
    // The square runs from 4 to 15 in both directions, which leaves a border of 4 magenta pixels
    // on each side. The same magenta goes to iAddBitmap as 0xFF00FF, so the two colours must
    // change together.
    clDC.fillRect(QRect(4, 4, 12, 12), clColor);
    // Painting has to be finished before the image is written to disk.
    clDC.end();
    const QString clStrPath = QDir(clStrScratch).filePath(clStrName);
    clImage.save(clStrPath);
    return clStrPath;
}

// A window with the list; after it shows, fnAfterShow runs once (an editor opens).
class CPropertyListScreenWindow : public QWidget {
public:
    CPropertyListScreenWindow(const QString& clStrName, const Screens::SScreenFixture& clFixture)
    {
        setObjectName(clStrName);
        auto* pclLayout = new QVBoxLayout(this);
        pclLayout->setContentsMargins(8, 8, 8, 8);
        // The window is the Qt parent and deletes the list, so the raw pointer is good for as long
        // as the window lives.
        m_pclList = new CPropertyList(this);
        pclLayout->addWidget(m_pclList);
        resize(420, 300);
        // Must agree with the 20 pixel edge of the pictures made by clPropertyListScreenIcon.
        m_pclList->vSetImageSize(20);
        m_pclList->iAddBitmap(clStrPropertyListScreenIcon(clFixture.clStrScratchDir, "System.png", QColor(0, 128, 0)), 0xFF00FF);
        m_pclList->iAddBitmap(clStrPropertyListScreenIcon(clFixture.clStrScratchDir, "Wert.png", QColor(0, 0, 160)), 0xFF00FF);
    }
    // Hands the row over to the list and returns a plain pointer for later changes such as vEnable
    // or filling the value list. The pointer does not own the row and must not be deleted by the
    // caller.
    CPropertyListScreenRow* pclAdd(const QString& clStrName, const QString& clStrGroup, int iPosition,
                                   const CIPCValue& clValue, int iFlags)
    {
        auto pclRow = std::make_unique<CPropertyListScreenRow>(clStrName, clStrGroup, iPosition, clValue, iFlags, m_pclList);
        // Taken before the move, because pclRow is null once AddItem has received it.
        CPropertyListScreenRow* pclAdded = pclRow.get();
        m_pclList->AddItem(std::move(pclRow));
        return pclAdded;
    }

    CPropertyList* m_pclList;
    // Set by a screen's builder before the window is shown. Left empty, showing the window does
    // nothing more.
    std::function<void()> m_fnAfterShow;

protected:
    void showEvent(QShowEvent* pclEvent) override
    {
        QWidget::showEvent(pclEvent);
        // The zero timer lets the show event finish and runs the function from the event loop. The
        // exchange empties the member at once, so a second show does not start it again, and with
        // the window as context the call is dropped if the window is destroyed first.
        if (m_fnAfterShow)
            QTimer::singleShot(0, this, std::exchange(m_fnAfterShow, nullptr));
    }
};

// Builds the common stock of eight rows in three groups, numbered 1 to 3 by position, which the
// list, editor and popup pictures start from. A row added or renamed here changes all of them.
std::unique_ptr<CPropertyListScreenWindow> pclPropertyListScreenRows(const QString& clStrName,
                                                                     const Screens::SScreenFixture& clFixture)
{
    auto pclWindow = std::make_unique<CPropertyListScreenWindow>(clStrName, clFixture);
    CIPCValue clInvalid("");
    clInvalid.vSetDisplayText(QStringLiteral("Ungültiger Wert!"));
    pclWindow->pclAdd(QStringLiteral("Überschrift"), QStringLiteral("Allgemein"), 1, CIPCValue("Willkommen bei uns"), 15);
    pclWindow->pclAdd(QStringLiteral("Anzahl"), QStringLiteral("Allgemein"), 1,
                      clPropertyListScreenReference("4", "Seitenlänge (25)"), 15);
    pclWindow->pclAdd(QStringLiteral("Ausrichtung"), QStringLiteral("Allgemein"), 1, CIPCValue("links"), 6);
    pclWindow->pclAdd(QStringLiteral("Datensicht"), QStringLiteral("Daten"), 2, clInvalid, 71);
    pclWindow->pclAdd(QStringLiteral("Feldmaske"), QStringLiteral("Daten"), 2, CIPCValue("7"), 2);
    pclWindow->pclAdd(QStringLiteral("Hintergrund"), QStringLiteral("Darstellung"), 3, CIPCValue("#FFFFFF"), 15);
    pclWindow->pclAdd(QStringLiteral("Schriftgröße"), QStringLiteral("Darstellung"), 3, CIPCValue("2"), 8);
    CPropertyListScreenRow* pclDisabled =
        pclWindow->pclAdd(QStringLiteral("Abhängig"), QStringLiteral("Darstellung"), 3, CIPCValue("aus"), 8);
    pclDisabled->vEnable(false);
    // Sorts only what has been added so far. The builders that add a row of their own afterwards
    // call vSort again.
    pclWindow->m_pclList->vSort(false, true);
    return pclWindow;
}

const Screens::CScreenRegistration s_clPropertyListScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    auto pclWindow = pclPropertyListScreenRows(QStringLiteral("PropertyList"), clFixture);
    // The two indices below count the header lines as well. With names in order the lines are
    // Allgemein 0, Anzahl 1, Ausrichtung 2, Überschrift 3 and Daten 4, so another row in the first
    // group would shift both.
    CPropertyList* pclList = pclWindow->m_pclList;
    // "Daten" collapsed, "Anzahl" selected.
    pclList->pGetRow(4)->vToggle();
    pclList->setCurrentIndex(pclList->model()->index(1, 0));
    return pclWindow;
});

// The flag sets of the parameter rows, one picture each with its editor open.
std::unique_ptr<QWidget> pclPropertyListScreenEditor(const Screens::SScreenFixture& clFixture, int iFlags)
{
    // The flags become part of the object name, for instance PropertyListEditor15, which keeps the
    // windows apart as long as each set of flags is registered once.
    auto pclWindow = pclPropertyListScreenRows(QStringLiteral("PropertyListEditor%1").arg(iFlags), clFixture);
    CPropertyListScreenRow* pclRow = pclWindow->pclAdd(QStringLiteral("Bearbeitet"), QStringLiteral("Allgemein"), 1,
                                                       clPropertyListScreenReference("1", "Firmenname (\"Borvane\")"), iFlags);
    // The value list gets an entry equal to the row's own value, so the current value is also
    // among the choices.
    pclRow->clGetValueList().pAdd(clPropertyListScreenReference("1", "Firmenname (\"Borvane\")"));
    pclWindow->m_pclList->vSort(false, true);
    CPropertyList* pclList = pclWindow->m_pclList;
    // The row is looked up when the function runs, not when it is made, so the index fits the
    // sorted list. Both captured pointers belong to the window, which is also the context of the
    // timer that runs this.
    pclWindow->m_fnAfterShow = [pclList, pclRow] { pclList->fEditCell(1, pclList->iFindRow(pclRow)); };
    return pclWindow;
}

// A registration calls back with the fixture alone, so each lambda fixes its own flags. 79 and 7
// appear only here; the other values are also used by rows of the common stock.
const Screens::CScreenRegistration s_clPropertyListEditorScreens[] = {
    Screens::CScreenRegistration([](const Screens::SScreenFixture& cl) { return pclPropertyListScreenEditor(cl, 15); }),
    Screens::CScreenRegistration([](const Screens::SScreenFixture& cl) { return pclPropertyListScreenEditor(cl, 6); }),
    Screens::CScreenRegistration([](const Screens::SScreenFixture& cl) { return pclPropertyListScreenEditor(cl, 71); }),
    Screens::CScreenRegistration([](const Screens::SScreenFixture& cl) { return pclPropertyListScreenEditor(cl, 79); }),
    Screens::CScreenRegistration([](const Screens::SScreenFixture& cl) { return pclPropertyListScreenEditor(cl, 8); }),
    Screens::CScreenRegistration([](const Screens::SScreenFixture& cl) { return pclPropertyListScreenEditor(cl, 2); }),
    Screens::CScreenRegistration([](const Screens::SScreenFixture& cl) { return pclPropertyListScreenEditor(cl, 7); }),
};

// The popup is a window of its own: while it is open its picture is laid
// over the list's, and the window keeps the two as one picture.
const Screens::CScreenRegistration s_clPropertyListPopupScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    auto pclWindow = pclPropertyListScreenRows(QStringLiteral("PropertyListPopup"), clFixture);
    // The common stock already has a row of this name under Allgemein. The code below therefore
    // works with the returned pointer and never searches by name.
    CPropertyListScreenRow* pclRow = pclWindow->pclAdd(QStringLiteral("Ausrichtung"), QString(), 0, CIPCValue("mittig"),
                                                       CInPlaceControl::IPC_BUTTON | CInPlaceControl::IPC_LIST | CInPlaceControl::IPC_EDIT);
    for (const char* psz : {"links", "mittig", "rechts", "Blocksatz"})
        pclRow->clGetValueList().pAdd(CIPCValue(psz));
    // A reference after four literals, so the list holds both kinds of value.
    pclRow->clGetValueList().pAdd(clPropertyListScreenReference("9", "Ausrichtung der Seite (links)"));
    pclWindow->m_pclList->vSort(false, true);
    // The unique_ptr is moved out to the caller on return, so the lambda needs a plain pointer to
    // the window itself.
    CPropertyListScreenWindow* pclShown = pclWindow.get();
    pclWindow->m_fnAfterShow = [pclShown, pclRow] {
        CPropertyList* pclList = pclShown->m_pclList;
        pclList->fEditCell(1, pclList->iFindRow(pclRow));
        // Queued before OnEllipsis opens the popup, so the picture is taken from the event loop
        // while the popup is up, even if that call does not return until the popup closes.
        QTimer::singleShot(0, pclShown, [pclShown, pclRow] {
            CIPCListBoxDlg* pclPopup = pclRow->pclGetListBoxDlg();
            QPixmap clPicture = pclShown->grab();
            QPainter clDC(&clPicture);
            // The popup's geometry is in screen coordinates, so the window's own origin is
            // subtracted. A popup at (300, 250) over a window whose origin is (200, 100) is drawn
            // at (100, 150); whatever reaches beyond the window's picture is cut off.
            clDC.drawPixmap(pclPopup->geometry().topLeft() - pclShown->mapToGlobal(QPoint(0, 0)), pclPopup->grab());
            clDC.end();
            auto* pclOverlay = new QLabel(pclShown);
            pclOverlay->setPixmap(clPicture);
            pclOverlay->setGeometry(pclShown->rect());
            // A child added to a window that is already visible stays hidden until it is shown
            // explicitly.
            pclOverlay->show();
            QKeyEvent clEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Sent only after both pictures are taken, as Escape is meant to end the popup.
            // sendEvent delivers before it returns, so the event can live on the stack.
            QCoreApplication::sendEvent(pclPopup->pclGetListBox(), &clEscape);
        });
        pclRow->OnEllipsis();
    };
    return pclWindow;
});

std::unique_ptr<QWidget> pclFieldSelectionScreen(const QString& clStrName, bool fOptions)
{
    // The bit masks passed below must fit the length of these lists: 0b00101 sets bits 0 and 2 for
    // five options, 0b00011110 sets bits 1 to 4 for eight fields.
    const QStringList clStrAryNames = fOptions
        ? QStringList{"Rot", "Grün", "Blau", "Gelb", "Schwarz"}
        : QStringList{"ID", "Name", "Straße", "Postleitzahl", "Ort", "Telefon", "E-Mail", "Geändert am"};
    auto pclDialog = std::make_unique<CFieldSelectionDlg>(clStrAryNames, fOptions ? 0b00101 : 0b00011110, 1,
                                                          fOptions ? 2 : 5, nullptr, fOptions);
    pclDialog->setObjectName(clStrName);
    return pclDialog;
}

const Screens::CScreenRegistration s_clFieldSelectionOptionsScreen([](const Screens::SScreenFixture&) {
    return pclFieldSelectionScreen(QStringLiteral("FieldSelectionDlgOptions"), true);
});

const Screens::CScreenRegistration s_clFieldSelectionFieldsScreen([](const Screens::SScreenFixture&) {
    return pclFieldSelectionScreen(QStringLiteral("FieldSelectionDlgFields"), false);
});

} // namespace
