/*
 * Walks through the documents that use one template label and lets a hosted manager edit the links
 * of each document's own label. The combo box and m_alLabelIds are filled in step, so one index
 * serves both. Choosing, stepping, copying and pasting all end in vSelect, which alone moves
 * m_iShown, the index of the label the manager has accepted. The manager can refuse to be left,
 * and then neither the selection changes nor the dialog closes. In return it controls the restore
 * and apply buttons through CLinkManagerInterface.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/CVerknuepfungDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Buttons in a dialog are auto-default from the start, so Enter would press the one with the
// focus. Switched off here, Enter goes to the one default button, "Beenden".
QPushButton* pclMakeButton(QWidget* pclParent, int iId, const QString& clStrText)
{
    auto* pclButton = new QPushButton(clStrText, pclParent);
    pclButton->setObjectName(QString::number(iId));
    pclButton->setAutoDefault(false);
    return pclButton;
}

} // namespace

// Applies one state to each button named in the bit set. State 0 hides, 5 shows without touching
// the enabling, 2 shows enabled and 3 shows disabled; other states change nothing. Set 3 with
// state 2 thus enables both restore and apply.
void CVerknuepfungDlg::CLinkManagerInterface::vShowToolbarButtons(int iButtonSet, int iState)
{
    // Bit 1 is the restore button, bit 2 the apply button; any other bit ends the walk.
    for (int iBit = 1; iBit <= iButtonSet; iBit <<= 1) {
        if (!(iButtonSet & iBit))
            continue;
        QPushButton* pclButton = m_clDialog.pclButtonFor(iBit);
        if (!pclButton)
            return;
        if (iState == 0 || iState == 5) {
            pclButton->setVisible(iState == 5);
        } else if (iState == 2 || iState == 3) {
            pclButton->setVisible(true);
            pclButton->setEnabled(iState == 2);
        }
    }
}

// Answers in the codes vShowToolbarButtons takes: 0 hidden or unknown, 2 enabled, 3 disabled. Only
// the lowest bit set counts, so 3 asks about the restore button, and 0 gives 0.
int CVerknuepfungDlg::CLinkManagerInterface::iGetToolbarButtonState(int iButtonBit)
{
    for (int iBit = 1; iBit <= iButtonBit; iBit <<= 1)
        if (iButtonBit & iBit) {
            const QPushButton* pclButton = m_clDialog.pclButtonFor(iBit);
            // isHidden is true only for a button hidden on purpose. isVisible would also be false
            // while the dialog itself is not yet on screen and would report both buttons as
            // missing.
            if (!pclButton || pclButton->isHidden())
                return 0;
            return pclButton->isEnabled() ? 2 : 3;
        }
    return 0;
}

// Translates a toolbar bit into a button. Null for any other bit is part of the contract: both
// callers test for it.
QPushButton* CVerknuepfungDlg::pclButtonFor(int iBit) const
{
    return iBit == 1 ? m_pclRestore : iBit == 2 ? m_pclApply : nullptr;
}

// Builds and connects the controls, then starts the manager, fills the list and shows the first
// label. The order matters: vSelect needs the manager to be initialised and the ids to be loaded.
CVerknuepfungDlg::CVerknuepfungDlg(QWidget* pclParent, CApplikationInterface* pclOuter, CDaoDatabase* pclDatabase, long lTemplateLabelId)
    : QDialog(pclParent), m_pclDatabase(pclDatabase)
{
    setObjectName(QStringLiteral("176"));
    setWindowTitle(QStringLiteral("Aktionsverknüpfung(en)"));
    setSizeGripEnabled(true);
    auto* pclLayout = new QVBoxLayout(this);
    m_pclGroup = new QGroupBox(QStringLiteral("&Auswahl Dokument (Präsentation)"), this);
    m_pclGroup->setObjectName(QStringLiteral("1235"));
    auto* pclGroupLayout = new QGridLayout(m_pclGroup);
    m_pclDocuments = new QComboBox(m_pclGroup);
    m_pclDocuments->setObjectName(QStringLiteral("1233"));
    m_pclPrevious = pclMakeButton(m_pclGroup, 1082, QStringLiteral("<< &vorherige Auswahl"));
    m_pclNext = pclMakeButton(m_pclGroup, 1083, QStringLiteral("n&ächste Auswahl >>"));
    QPushButton* pclCopy = pclMakeButton(m_pclGroup, 1084, QStringLiteral("Ko&pieren"));
    m_pclPaste = pclMakeButton(m_pclGroup, 1085, QStringLiteral("&Einfügen"));
    pclGroupLayout->addWidget(m_pclDocuments, 0, 0, 1, 4);
    pclGroupLayout->addWidget(m_pclPrevious, 1, 0);
    pclGroupLayout->addWidget(m_pclNext, 1, 1);
    pclGroupLayout->addWidget(pclCopy, 1, 2);
    pclGroupLayout->addWidget(m_pclPaste, 1, 3);
    pclLayout->addWidget(m_pclGroup);
    m_pclPlaceholder = new QWidget(this);
    m_pclPlaceholder->setObjectName(QStringLiteral("1037"));
    m_pclPlaceholder->setMinimumSize(560, 320);
    pclLayout->addWidget(m_pclPlaceholder, 1);
    auto* pclButtons = new QHBoxLayout;
    m_pclRestore = pclMakeButton(this, 1080, QStringLiteral("&Wiederherstellen"));
    m_pclApply = pclMakeButton(this, 1081, QStringLiteral("&Übernehmen"));
    // Nothing is edited yet: the hosted manager enables them once it has changes.
    m_pclRestore->setEnabled(false);
    m_pclApply->setEnabled(false);
    QPushButton* pclEnd = pclMakeButton(this, 1, QStringLiteral("&Beenden"));
    pclEnd->setDefault(true);
    pclButtons->addWidget(m_pclRestore);
    pclButtons->addWidget(m_pclApply);
    pclButtons->addStretch();
    pclButtons->addWidget(pclEnd);
    pclLayout->addLayout(pclButtons);

    // activated comes only from the user. vSelect sets the index itself, and with
    // currentIndexChanged it would call itself again.
    connect(m_pclDocuments, &QComboBox::activated, this, [this](int iIndex) { vSelect(iIndex); });
    connect(m_pclPrevious, &QPushButton::clicked, this, [this] { vStep(-1); });
    connect(m_pclNext, &QPushButton::clicked, this, [this] { vStep(1); });
    connect(pclCopy, &QPushButton::clicked, this, [this] { vCopy(); });
    connect(m_pclPaste, &QPushButton::clicked, this, [this] { vPaste(); });
    connect(m_pclApply, &QPushButton::clicked, this, [this] { m_clManager.vFlush(); });
    connect(m_pclRestore, &QPushButton::clicked, this, [this] { m_clManager.vRestore(); });
    connect(pclEnd, &QPushButton::clicked, this, &CVerknuepfungDlg::accept);

    // The manager gets the placeholder as the area it is to cover and may bring its own title,
    // which vSetTitle can still replace.
    m_clManager.vInit(pclOuter, QStringLiteral("Taglinker"), m_pclPlaceholder, this);
    if (!m_clManager.cStrGetManagerText().isEmpty())
        setWindowTitle(m_clManager.cStrGetManagerText());
    vFillDocuments(lTemplateLabelId);
    // With an empty list the range test in vSelect makes this do nothing.
    vSelect(0);
    // From two labels on, both buttons stay enabled even at the ends, because vStep offers to go
    // round. With a single label there is nowhere to go.
    m_pclPrevious->setEnabled(m_alLabelIds.size() >= 2);
    m_pclNext->setEnabled(m_alLabelIds.size() >= 2);
    // The hosted manager takes its place once the dialog has its size.
    QTimer::singleShot(0, this, [this] {
        m_clManager.vAlignToPlaceholder();
        m_pclDocuments->setFocus();
    });
    vSubclassWindow(this);
}

CVerknuepfungDlg::~CVerknuepfungDlg() = default;

// An empty text keeps the title set by the constructor.
void CVerknuepfungDlg::vSetTitle(const QString& clStrTitle)
{
    if (!clStrTitle.isEmpty())
        setWindowTitle(clStrTitle);
}

// Adds one combo entry and one VARIABLE id for each row. The joins leave out a label whose
// document or presentation is missing. No order is requested, so the entries stand as the database
// returns them.
void CVerknuepfungDlg::vFillDocuments(long lTemplateLabelId)
{
    CDaoRecordset clRows(m_pclDatabase);
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT PRESENTATION.Name,DOCUMENT.Name,VARIABLE.ID FROM PRESENTATION,DOCUMENT,VARIABLE WHERE "
                                               "Variable.DocumentID=DOCUMENT.ID AND DOCUMENT.PresentationID=PRESENTATION.ID AND "
                                               "VARIABLE.TVariableID=%1")
                                    .arg(lTemplateLabelId));
    for (; !clRows.IsEOF(); clRows.MoveNext()) {
        // Document first, presentation in brackets: "Angebot (Messe)" for document "Angebot" in
        // presentation "Messe".
        m_pclDocuments->addItem(QStringLiteral("%1 (%2)").arg(clRows.GetFieldValue(1).cStrGetText(), clRows.GetFieldValue(0).cStrGetText()));
        m_alLabelIds.append(static_cast<long>(clRows.GetFieldValue(2).dGetDouble()));
    }
}

// Shows the label at the given index and brings combo box, group title and paste button into line
// with it. An index outside the list, such as -1, is ignored.
void CVerknuepfungDlg::vSelect(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_alLabelIds.size())
        return;
    // A manager that may not be left keeps its label: the selection goes back, nothing else changes.
    if (!m_clManager.fShow(DBD_Variable, m_alLabelIds.at(iIndex), false)) {
        // The combo box may already show the user's new choice, so it is set back to the label
        // still on display.
        m_pclDocuments->setCurrentIndex(m_iShown);
        return;
    }
    // Set before the clipboard test below, because vOnShownLabel opens the record through
    // m_iShown.
    m_iShown = iIndex;
    m_pclDocuments->setCurrentIndex(iIndex);
    // Counts from 1 for the reader: index 0 of three labels gives "1 von 3".
    m_pclGroup->setTitle(QStringLiteral("&Auswahl Dokument (Präsentation)  %1 von %2")
                             .arg(QString::number(iIndex + 1), QString::number(m_alLabelIds.size())));
    const CClipboard* pclClipboard = CInteraction::instance().pclGetClipboard();
    // Stays false when there is no clipboard or the label's record is gone, so pasting is offered
    // only after the label itself has agreed to the content.
    bool fCanPaste = false;
    if (pclClipboard)
        vOnShownLabel([&](CDBVariable& clLabel) { fCanPaste = clLabel.bCanInsertBinding(*pclClipboard); });
    m_pclPaste->setEnabled(fCanPaste);
}

// Moves by one and asks before going round. With three labels, a step forward from index 2 gives
// 3, which is past the end, and after "yes" becomes 0; a step back from 0 gives -1 and becomes 2.
// Any other answer leaves the selection alone.
void CVerknuepfungDlg::vStep(int iDirection)
{
    int iIndex = m_iShown + iDirection;
    if (iIndex < 0 || iIndex >= m_alLabelIds.size()) {
        const bool fAtStart = iIndex < 0;
        const int iAnswer = CInteraction::instance().iMessageBox(
            fAtStart ? QStringLiteral("Der Listenanfang ist erreicht. Soll zum Ende gesprungen werden?")
                     : QStringLiteral("Das Listenende ist erreicht. Soll zum Anfang gesprungen werden?"),
            MB_YESNO | MB_ICONQUESTION, fAtStart ? QStringLiteral("Listenanfang erreicht") : QStringLiteral("Listenende erreicht"));
        if (iAnswer != IDYES)
            return;
        iIndex = fAtStart ? static_cast<int>(m_alLabelIds.size()) - 1 : 0;
    }
    vSelect(iIndex);
}

// Puts the shown label's binding on the clipboard. Selecting the same label again re-evaluates the
// paste button, since the clipboard may now hold something usable.
void CVerknuepfungDlg::vCopy()
{
    CClipboard* pclClipboard = CInteraction::instance().pclGetClipboard();
    if (pclClipboard && m_iShown >= 0)
        vOnShownLabel([pclClipboard](CDBVariable& clLabel) { clLabel.vCopyBindingToClipboard(*pclClipboard); });
    vSelect(m_iShown);
}

// Replaces the binding in the record, past the hosted manager. The repeated vSelect passes the
// label to the manager once more and tests the paste button again.
void CVerknuepfungDlg::vPaste()
{
    const CClipboard* pclClipboard = CInteraction::instance().pclGetClipboard();
    if (pclClipboard && m_iShown >= 0)
        vOnShownLabel([pclClipboard](CDBVariable& clLabel) { clLabel.vReplaceBindingByClipboard(*pclClipboard); });
    vSelect(m_iShown);
}

// Opens the shown label's record for the length of one piece of work. m_iShown must be a valid
// index: vCopy and vPaste test it, and vSelect has just set it. A missing record skips the work
// without a message, and fnWork must not keep the reference, as the object ends with this method.
void CVerknuepfungDlg::vOnShownLabel(const std::function<void(CDBVariable&)>& fnWork)
{
    CDBVariable clLabel(m_pclDatabase);
    clLabel.vInit(m_pclDatabase, CDB::pcGetApplicationInterface());
    clLabel.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID=%2").arg(QStringLiteral("VARIABLE"), QString::number(m_alLabelIds.at(m_iShown))));
    if (!clLabel.IsEOF())
        fnWork(clLabel);
}

// Closing depends on the manager: if it does not let itself be hidden, the dialog stays open.
void CVerknuepfungDlg::accept()
{
    if (m_clManager.fHideIfHideable())
        QDialog::accept();
}

// Escape and the window's close button arrive here, not in accept(), so the same question has to
// be asked again.
void CVerknuepfungDlg::reject()
{
    if (m_clManager.fHideIfHideable())
        QDialog::reject();
}

void CVerknuepfungDlg::resizeEvent(QResizeEvent* pclEvent)
{
    QDialog::resizeEvent(pclEvent);
    // The layout moves only the placeholder; the hosted manager has to be fitted to it after each
    // change of size.
    m_clManager.vAlignToPlaceholder();
}

// F1 opens the help page and goes no further. Other keys are passed on, since QDialog handles
// Enter and Escape itself.
void CVerknuepfungDlg::keyPressEvent(QKeyEvent* pclEvent)
{
    if (pclEvent->key() == Qt::Key_F1) {
        CDB::OpenHTMLHelp(QStringLiteral("mentwurf.chm::/hlp_extern/area_manager/entwurf/entwurf_34.htm"), QString(), nullptr);
        return;
    }
    QDialog::keyPressEvent(pclEvent);
}
