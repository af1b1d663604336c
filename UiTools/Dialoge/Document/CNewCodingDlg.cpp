/*
 * Creates an action under a name that no other action has, in a group chosen from a combo box.
 * Each change of the name queries the database and switches OK on or off, and accept() relies on
 * that button state instead of asking again. Group id 0 stands for the offered group "Allgemein",
 * which has no record yet and is stored in the same transaction as the action. Name, group id and
 * action id are kept in members for the caller to read once DoModal has returned.
 */
#include "UiTools/Dialoge/Document/CNewCodingDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/Document/DocumentDialogParts.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingGroup.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/COleVariant.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFrame>
#include <QLabel>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

CNewCodingDlg::CNewCodingDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lGroupId,
                             QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_lPreselectedGroupId(lGroupId)
{
    setObjectName(QStringLiteral("NewCodingDlg"));
    setWindowTitle(QStringLiteral("Neue Aktion"));
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1076"));
    m_pclGroups = new QComboBox(this);
    m_pclGroups->setObjectName(QStringLiteral("1075"));
    m_pclGroups->setInsertPolicy(QComboBox::InsertAlphabetically);
    auto* pclNewGroup = new QPushButton(QStringLiteral("N&eu"), this);
    pclNewGroup->setObjectName(QStringLiteral("3"));
    // An auto-default button becomes the dialog's default while it has the focus; switched off, it
    // leaves Enter to OK.
    pclNewGroup->setAutoDefault(false);

    auto* pclGrid = new QGridLayout;
    pclGrid->addWidget(pclDocumentDialogLabel("&Name der Aktion :", m_pclName, this), 0, 0, 1, 2);
    pclGrid->addWidget(m_pclName, 1, 0, 1, 2);
    pclGrid->addWidget(pclDocumentDialogLabel("&Aktionsgruppe :", m_pclGroups, this), 2, 0, 1, 2);
    pclGrid->addWidget(m_pclGroups, 3, 0);
    pclGrid->addWidget(pclNewGroup, 3, 1);
    pclGrid->setColumnStretch(0, 1);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclGrid);
    pclLayout->addWidget(pclDocumentDialogSeparator(this));
    pclLayout->addLayout(pclOkCancelRow(this));
    // The button comes from the OK/Cancel row and is known only by its object name, so the row
    // must be built first. vOnNameChanged uses the pointer unchecked, which is why this also comes
    // before the name is set.
    m_pclOk = findChild<QPushButton*>(QStringLiteral("1"));
    setMinimumWidth(360);

    connect(pclNewGroup, &QPushButton::clicked, this, &CNewCodingDlg::vOnNewGroup);
    connect(m_pclName, &QLineEdit::textChanged, this, &CNewCodingDlg::vOnNameChanged);
    // The line edit's loss of focus is watched from here through eventFilter, without a class
    // derived for it.
    m_pclName->installEventFilter(this);

    vFillGroups();
    CDBCoding clActions(m_pclDatabase);
    clActions.vInit(m_pclDatabase, m_pclApplicationInterface);
    m_pclName->vSetAcceptedText(clActions.cStrGenerateUniqueName(QString(), QString()));
    // textChanged is not emitted when a text is set that was already there, so the state of OK is
    // worked out once by hand.
    vOnNameChanged();
    m_pclName->setFocus();
    m_pclName->setSelection(0, 255);
    vSubclassWindow(this);
}

int CNewCodingDlg::DoModal()
{
    return exec();
}

// Rebuilds the combo box from the database and selects the group in m_lPreselectedGroupId, which
// the caller or vOnNewGroup has set.
void CNewCodingDlg::vFillGroups()
{
    CDBCodingGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    clGroups.vOpen();
    m_pclGroups->clear();
    if (clGroups.IsEmpty()) {
        // Id 0 marks a group that is not stored yet; accept() creates it when it meets this value.
        m_pclGroups->addItem(QStringLiteral("Allgemein"), qlonglong(0));
    } else {
        for (; !clGroups.IsEOF(); clGroups.MoveNext())
            m_pclGroups->addItem(clGroups.m_clStrName, qlonglong(clGroups.m_lID));
        m_pclGroups->model()->sort(0);
    }
    clGroups.Close();
    // Searched by id after the sort, since sorting changes the rows. With groups 4 and 9 and a
    // preselected id of 0, findData gives -1 and the first row is taken.
    const int iPreset = m_pclGroups->findData(qlonglong(m_lPreselectedGroupId));
    m_pclGroups->setCurrentIndex(iPreset >= 0 ? iPreset : 0);
    m_lPreselectedGroupId = m_pclGroups->currentData().toLongLong();
}

void CNewCodingDlg::vOnNewGroup()
{
    CDBCodingGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    // The id must be stored before the refill, which selects by it; an id that matches no group
    // ends on the first row.
    m_lPreselectedGroupId = clGroups.lNew(this);
    vFillGroups();
}

// Decides whether OK can be pressed. The condition names no group, so an action's name has to be
// unique across all groups. The query runs only for a name that is not empty.
void CNewCodingDlg::vOnNameChanged()
{
    const QString clStrName = m_pclName->text().trimmed();
    CDBCoding clActions(m_pclDatabase);
    clActions.vInit(m_pclDatabase, m_pclApplicationInterface);
    // A nameless action could never be told apart: an empty name is refused too.
    m_pclOk->setEnabled(!clStrName.isEmpty() && clActions.IsEmptyResult(QStringLiteral("Name=?"), DBD_Coding, {COleVariant(clStrName)}));
}

bool CNewCodingDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // OK disabled with text in the edit can only mean a taken name, so an empty one brings no
    // message. The visibility test keeps it quiet while the dialog is not on screen.
    if (pclWatched == m_pclName && pclEvent->type() == QEvent::FocusOut && isVisible() && !m_pclOk->isEnabled()
        && !m_pclName->text().trimmed().isEmpty())
        CInteraction::instance().iMessageBox(QStringLiteral("Der von Ihnen gewählte Name der neuen Aktion ist nicht endeutig.\r\n"
                                                            "Bitte wählen sie einen eindeutigen Name"),
                                             MB_OK);
    // The event is passed on, so the line edit still handles its own loss of focus.
    return QDialog::eventFilter(pclWatched, pclEvent);
}

void CNewCodingDlg::accept()
{
    // Enter in the name edit reaches here with OK disabled.
    if (!m_pclOk->isEnabled())
        return;
    // The name that was found free, without the blanks around it.
    m_clStrName = m_pclName->text().trimmed();
    // Read afresh on every OK, so that the id of a group made in a failed attempt is not used
    // again.
    m_lGroupId = m_pclGroups->currentData().toLongLong();
    try {
        // The group "Allgemein" and the action in it: all or nothing, so a
        // failure leaves no empty group and a second OK starts afresh.
        CDataModelTransaction clTransaction(m_pclDatabase, m_pclApplicationInterface);
        // The group comes first because the action is stored with its id. The new id replaces the
        // 0 in m_lGroupId, so the caller gets the real one.
        if (m_lGroupId == 0) {
            CDBCodingGroup clGroups(m_pclDatabase);
            clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
            m_lGroupId = clGroups.lNew(QStringLiteral("Allgemein"), QStringLiteral("Allgemeine Aktionsgruppe"));
        }
        CDBCoding clActions(m_pclDatabase);
        clActions.vInit(m_pclDatabase, m_pclApplicationInterface);
        // Its failure is reported there and answers 0.
        m_lActionId = clActions.lNew(m_clStrName, m_lGroupId);
        // Leaving before vCommit gives up a group made just above as well, and the dialog stays
        // open.
        if (m_lActionId == 0)
            return;
        clTransaction.vCommit();
    } catch (const CException& e) {
        vReportDocumentDialogFailure(e, m_pclApplicationInterface);
        return;
    }
    // Stands behind the try block, so the transaction object is already gone when the changes are
    // sent.
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    done(IDOK);
}

void CNewCodingDlg::reject()
{
    // accept() fills these members before it can fail. Without the reset, a failed OK followed by
    // Cancel would hand out a name and a group that led to no action.
    m_lActionId = 0;
    m_lGroupId = 0;
    m_clStrName.clear();
    done(IDCANCEL);
}
