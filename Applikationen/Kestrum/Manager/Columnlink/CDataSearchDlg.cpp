/*
 * Runs a text search over the records of a data view from a dialog that stays open between hits.
 * Each search turns the typed text into criteria, lets the data view find a matching record and
 * then has the callback find the text inside that record. Further clicks use up the occurrences in
 * that record before the next record is looked for. m_iState carries this from click to click: 0
 * starts at the first record, 1 builds new criteria at the current record, 2 continues after a
 * hit.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/CDataSearchDlg.h"

#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CFieldEntryCallback.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CPellmoorException.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each id becomes both the object name and the button group id, so fnChosen receives the same
// number the search code compares, such as 1010 for backwards. idClicked reports clicks only, so
// checking iChecked here does not call fnChosen.
QGroupBox* pclRadioGroup(QWidget* pclParent, const QString& clStrTitle, std::initializer_list<std::pair<int, const char*>> aclRadios,
                         int iChecked, const std::function<void(int)>& fnChosen)
{
    auto* pclGroup = new QGroupBox(clStrTitle, pclParent);
    auto* pclLayout = new QVBoxLayout(pclGroup);
    auto* pclButtons = new QButtonGroup(pclGroup);
    for (const auto& [iId, pszText] : aclRadios) {
        auto* pclRadio = new QRadioButton(QString::fromUtf8(pszText), pclGroup);
        pclRadio->setObjectName(QString::number(iId));
        pclRadio->setChecked(iId == iChecked);
        pclButtons->addButton(pclRadio, iId);
        pclLayout->addWidget(pclRadio);
    }
    QObject::connect(pclButtons, &QButtonGroup::idClicked, pclGroup, fnChosen);
    return pclGroup;
}

} // namespace

// aclFields must hold the current field at index 0 and the fields for the search in all fields
// from index 1 on; vSetCaption and vRunSearch split the list that way.
CDataSearchDlg::CDataSearchDlg(CDataView& clRecords, const QList<ColumnlinkSearchCriteria::CSearchField>& aclFields,
                               const QString& clStrText, CFieldEntryCallback& clCallback, QWidget* pclParent)
    : QDialog(pclParent), m_clRecords(clRecords), m_aclFields(aclFields), m_clCallback(clCallback)
{
    setObjectName(QStringLiteral("130"));
    auto* pclLayout = new QGridLayout(this);
    auto* pclTextRow = new QHBoxLayout;
    auto* pclLabel = new QLabel(QStringLiteral("&Suchen nach :"), this);
    m_pclText = new QLineEdit(clStrText, this);
    m_pclText->setObjectName(QStringLiteral("1008"));
    pclLabel->setBuddy(m_pclText);
    pclTextRow->addWidget(pclLabel);
    pclTextRow->addWidget(m_pclText);
    pclLayout->addLayout(pclTextRow, 0, 0, 1, 3);
    pclLayout->addWidget(pclRadioGroup(this, QStringLiteral("Suchrichtung"),
                                       {{1009, "&vorwärts"}, {1010, "&rückwärts"}, {1011, "alle &Datensätze"}}, m_iDirection,
                                       [this](int iId) {
                                           m_iDirection = iId;
                                           vNewSearch();
                                       }),
                         1, 0);
    pclLayout->addWidget(pclRadioGroup(this, QStringLiteral("Vergleichen"),
                                       {{1018, "&Teile des Feldinhaltes"}, {1019, "genaue &Übereinstimmung"},
                                        {1020, "am &Anfang des Feldinhaltes"}, {1023, "am &Ende des Feldinhaltes"}},
                                       m_iComparison,
                                       [this](int iId) {
                                           m_iComparison = iId;
                                           vNewSearch();
                                       }),
                         1, 1);
    // The checked id is a constant here, unlike in the two other groups, so m_fCurrentFieldOnly
    // has to start as true to agree with it.
    pclLayout->addWidget(pclRadioGroup(this, QStringLiteral("Suchort"), {{1021, "a&ktuelles Feld"}, {1022, "alle &Felder"}}, 1021,
                                       [this](int iId) {
                                           m_fCurrentFieldOnly = iId == 1021;
                                           vSetCaption();
                                           vNewSearch();
                                       }),
                         1, 2);
    auto* pclButtons = new QHBoxLayout;
    auto* pclFromStart = new QPushButton(QStringLiteral("A&m Anfang suchen"), this);
    pclFromStart->setObjectName(QStringLiteral("3"));
    m_pclFindNext = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    m_pclFindNext->setObjectName(QStringLiteral("1"));
    m_pclFindNext->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclButtons->addStretch();
    for (QPushButton* pclButton : {pclFromStart, m_pclFindNext, pclCancel})
        pclButtons->addWidget(pclButton);
    pclLayout->addLayout(pclButtons, 2, 0, 1, 3);
    connect(pclFromStart, &QPushButton::clicked, this, [this] { OnSearchFromStart(); });
    connect(m_pclFindNext, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pclText, &QLineEdit::textChanged, this, [this](const QString& clStrNew) {
        m_pclFindNext->setEnabled(!clStrNew.isEmpty());
        vNewSearch();
    });
    // The text was set before textChanged was connected, so the first state of the button has to
    // be set by hand.
    m_pclFindNext->setEnabled(!clStrText.isEmpty());
    vSetCaption();
    m_lHitPosition = m_clRecords.GetAbsolutePosition();
    vSubclassWindow(this);
}

void CDataSearchDlg::vSetCaption()
{
    setWindowTitle(m_fCurrentFieldOnly ? QStringLiteral("Suche in Feld '%1'").arg(m_aclFields.value(0).clStrName)
                                       : QStringLiteral("Suche in allen Feldern"));
}

void CDataSearchDlg::vNote(const QString& clStrText)
{
    CInteraction::instance().iMessageBox(clStrText, MB_OK | MB_ICONASTERISK, QStringLiteral("Hinweis"));
}

// State 0 makes vRunSearch rebuild the criteria even after a hit. MoveFirst runs inside the guard
// because it may throw as well.
void CDataSearchDlg::OnSearchFromStart()
{
    m_iState = 0;
    vSearchGuarded([this] {
        m_clRecords.MoveFirst();
        vRunSearch();
    });
}

void CDataSearchDlg::OnOK()
{
    vSearchGuarded([this] { vRunSearch(); });
}

void CDataSearchDlg::vSearchGuarded(const std::function<void()>& fnSteps)
{
    try {
        fnSteps();
    } catch (const CException& e) {
        // A failed find ends the search like a find without a hit; the note
        // keeps the cause, so that the user sees why.
        const auto* pclFamily = dynamic_cast<const CPellmoorException*>(&e);
        const QString clStrCause = pclFamily ? pclFamily->cStrGetMessageText().trimmed() : e.cStrGetErrorMessage();
        // Has to be read before m_fFoundBefore is cleared below, or a search that had hits would
        // end with the text for no hit at all.
        const QString clStrEnd = m_fFoundBefore ? QStringLiteral("Keine weiteren Vorkommnisse des Suchwertes.")
                                                : QStringLiteral("Der Suchwert wurde nicht gefunden.");
        m_fFoundBefore = false;
        vNote(clStrCause.isEmpty() ? clStrEnd : clStrEnd + QStringLiteral("\r\n\r\n") + clStrCause);
    }
}

void CDataSearchDlg::vRunSearch()
{
    // Text, criteria and start position stay as the first search set them. Only the find type
    // changes, because repeating AFX_DAO_FIRST or AFX_DAO_LAST would return the same record again.
    if (m_iState == 2) {
        m_lFindType = m_iDirection == 1010 ? AFX_DAO_PREV : AFX_DAO_NEXT;
    } else {
        m_clStrSearchText = m_pclText->text().toUpper();
        const QList<ColumnlinkSearchCriteria::CSearchField> aclSearched = m_fCurrentFieldOnly ? m_aclFields.mid(0, 1) : m_aclFields.mid(1);
        m_clStrCriteria = ColumnlinkSearchCriteria::cStrCriteria(aclSearched, m_pclText->text(), m_iComparison);
        const long lPosition = m_clRecords.GetAbsolutePosition();
        if (m_iDirection == 1010) {
            m_lFindType = AFX_DAO_PREV;
            // Stepping one record forward lets the backward find include the current record: from
            // position 4 it moves to 5, and the previous match may then be 4. The last record has
            // no successor, so there the find starts from the end instead.
            if (lPosition + 1 >= m_clRecords.GetRecordCount())
                m_lFindType = AFX_DAO_LAST;
            else
                m_clRecords.MoveNext();
        } else {
            m_lFindType = AFX_DAO_NEXT;
            m_lStartPosition = lPosition;
            // The mirror case: from position 4 it moves to 3, so that the next match may be 4
            // itself. At position 0 a find from the first record does the same.
            if (lPosition > 0)
                m_clRecords.MovePrev();
            else
                m_lFindType = AFX_DAO_FIRST;
            m_fWrapPending = m_iDirection == 1011;
        }
    }
    if (m_clStrCriteria.isEmpty()) {
        vReportEnd();
        return;
    }
    if (m_iState != 2) {
        if (fFindRecord())
            m_iState = 2;
        else if (m_iDirection == 1011)
            vWrapAround();
        return;
    }
    // The order matters: fFindRecord leaves the record and sets the occurrence count back to 1, so
    // it may run only when the record holds no further occurrence.
    if (fFindNextInRecord() || fFindRecord())
        return;
    if (m_iDirection == 1011)
        vWrapAround();
    else
        m_iState = 1;
}

bool CDataSearchDlg::fFindRecord()
{
    m_iOccurrence = 1;
    // While the part before the start is still to be searched, a miss is not the end, so it stays
    // unreported and vWrapAround goes on. With a start at 0 there is no such part, and the miss is
    // reported at once.
    const bool fAllRecordsWrapPending = m_iDirection == 1011 && m_fWrapPending && m_lStartPosition > 0;
    if (!m_clRecords.Find(m_lFindType, m_clStrCriteria)) {
        if (!fAllRecordsWrapPending)
            vReportEnd();
        return false;
    }
    const long lPosition = m_clRecords.GetAbsolutePosition();
    m_lHitPosition = lPosition;
    // After the wrap, records from the start on have been searched already. With a start at 5, a
    // match at 7 ends the search, while one at 3 counts.
    if (m_iDirection == 1011 && !m_fWrapPending && lPosition >= m_lStartPosition)
        return false;
    m_fFoundBefore = true;
    m_clCallback.vShowFieldPage(-1);
    const bool fAll = !m_fCurrentFieldOnly;
    m_clCallback.fFindInRecord(fAll, m_lFindType, m_clStrSearchText, m_iComparison, m_iState == 0 && fAll ? 0 : 1, m_iState != 2);
    return true;
}

bool CDataSearchDlg::fFindNextInRecord()
{
    // fFindRecord leaves the count at 1, so the first call after it asks for occurrence 2.
    return m_clCallback.fFindInRecord(!m_fCurrentFieldOnly, m_lFindType, m_clStrSearchText, m_iComparison, ++m_iOccurrence, false);
}

void CDataSearchDlg::vWrapAround()
{
    if (!m_fWrapPending) {
        if (m_clRecords.GetAbsolutePosition() >= m_lStartPosition) {
            vReportEnd();
            m_iState = 1;
        }
        return;
    }
    // The search began at the first record and has covered them all, so a second pass would only
    // repeat it.
    if (m_lStartPosition <= 0) {
        m_iState = 1;
        return;
    }
    // Must be cleared before fFindRecord, which otherwise would neither stop at the start position
    // nor report a miss.
    m_fWrapPending = false;
    m_clRecords.MoveFirst();
    m_lFindType = AFX_DAO_FIRST;
    if (fFindRecord()) {
        m_iState = m_lHitPosition < m_lStartPosition ? 2 : 1;
    } else {
        m_iState = 1;
        vReportEnd();
    }
    m_lFindType = AFX_DAO_NEXT;
}

void CDataSearchDlg::vReportEnd()
{
    if (!m_fFoundBefore) {
        vNote(QStringLiteral("Der Suchwert wurde nicht gefunden."));
        return;
    }
    // A failed find or the step before a search can leave the data view off the last hit, so the
    // record is restored and shown again before the hit is marked.
    if (m_clRecords.GetAbsolutePosition() != m_lHitPosition) {
        m_clRecords.SetAbsolutePosition(m_lHitPosition);
        m_clCallback.vShowFieldPage(-1);
    }
    m_clCallback.vShowLastHit();
    vNote(QStringLiteral("Keine weiteren Vorkommnisse des Suchwertes."));
    // Cleared so that the next search without a hit reports that nothing was found, not that there
    // are no more hits.
    m_fFoundBefore = false;
}
