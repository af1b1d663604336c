/*
 * Shows one field of a record in one of four controls and tracks whether its text differs from the
 * stored one. The constructor makes the controls once, hidden; vBind picks one by kind, and
 * vSetStoredText or vSetCurrentText fills it through vShowText. User input arrives by signals in
 * vOnUserText, which takes over the text, recomputes the state and calls m_fnChanged. While
 * m_fSetting is set, signals raised by the slot's own writes are ignored there. vBind has to come
 * before the text, since vShowText writes only to the control of the current kind.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/CFieldEntrySlot.h"

#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkMultiLine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The multi-line edit drops its selection when the focus goes elsewhere,
// as the single-line edits do; a context menu or another window taking the
// focus for a while keeps it.
class CFieldEntryMultiLineEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void focusOutEvent(QFocusEvent* pclEvent) override
    {
        if (pclEvent->reason() != Qt::PopupFocusReason && pclEvent->reason() != Qt::ActiveWindowFocusReason) {
            // textCursor() returns a copy, so the cleared selection takes effect only when the
            // cursor is set back.
            QTextCursor clCursor = textCursor();
            clCursor.clearSelection();
            setTextCursor(clCursor);
        }
        QPlainTextEdit::focusOutEvent(pclEvent);
    }
};

// The frame around a radio that marks a search hit: drawn over the radio in
// the same cell, hidden otherwise, and no obstacle to the mouse.
QGroupBox* pclRadioFrame(QWidget* pclParent, QHBoxLayout* pclRow, int iId, QRadioButton* pclRadio)
{
    auto* pclCell = new QGridLayout;
    pclCell->setContentsMargins(0, 0, 0, 0);
    pclCell->addWidget(pclRadio, 0, 0);
    auto* pclFrame = new QGroupBox(pclParent);
    pclFrame->setObjectName(QString::number(iId));
    pclFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    pclFrame->setFocusPolicy(Qt::NoFocus);
    pclFrame->hide();
    pclCell->addWidget(pclFrame, 0, 0);
    pclRow->addLayout(pclCell);
    return pclFrame;
}

// The combo's edit, which knows whether the key it handles deletes: a
// deletion is never completed again.
class CFieldEntryComboEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool fDeleting() const { return m_fDeleting; }

protected:
    void keyPressEvent(QKeyEvent* pclEvent) override
    {
        // The flag is up only while the base class handles the key. That is enough, because
        // textEdited is emitted inside that call and vOnComboTyped reads the flag there. Without
        // it, Backspace on a completed "Berlin" with "lin" selected would leave "Ber", which would
        // at once be completed to "Berlin" again.
        m_fDeleting = pclEvent->key() == Qt::Key_Backspace || pclEvent->key() == Qt::Key_Delete || pclEvent->matches(QKeySequence::Cut)
                      || pclEvent->matches(QKeySequence::DeleteStartOfWord) || pclEvent->matches(QKeySequence::DeleteEndOfWord);
        QLineEdit::keyPressEvent(pclEvent);
        m_fDeleting = false;
    }

private:
    bool m_fDeleting = false;
};

// The first item that begins with the text, without regard to case; -1 for none.
int iItemBeginningWith(const QComboBox* pclCombo, const QString& clStrText)
{
    // Every item begins with an empty text, so the caller has to rule that out first;
    // vOnComboTyped does.
    for (int i = 0; i < pclCombo->count(); ++i)
        if (pclCombo->itemText(i).startsWith(clStrText, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace

// The ids are taken in the order label, single-line edit, multi-line edit, combo, "Ja", "Nein",
// frame of "Ja", frame of "Nein". The widgets belong to their Qt parents, while the connections
// and a property below keep the slot's address, so the slot must not be moved or copied and has to
// live as long as its widgets handle events.
CFieldEntrySlot::CFieldEntrySlot(QWidget* pclParent, QGridLayout* pclGrid, int iRow, int iColumn, const int (&aiIds)[8])
{
    auto* pclCell = new QWidget(pclParent);
    auto* pclLayout = new QVBoxLayout(pclCell);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    pclLayout->setSpacing(2);
    m_pclLabel = new QLabel(QStringLiteral("Feldname:"), pclCell);
    m_pclLabel->setObjectName(QString::number(aiIds[0]));
    m_pclEdit = new QLineEdit(pclCell);
    m_pclEdit->setObjectName(QString::number(aiIds[1]));
    m_pclMultiLine = new CFieldEntryMultiLineEdit(pclCell);
    m_pclMultiLine->setObjectName(QString::number(aiIds[2]));
    m_pclMultiLine->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pclCombo = new QComboBox(pclCell);
    m_pclCombo->setObjectName(QString::number(aiIds[3]));
    m_pclCombo->setEditable(true);
    m_pclCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pclCombo->setLineEdit(new CFieldEntryComboEdit(m_pclCombo));
    // The entry completes a typed text itself, with the list's first item that begins with it.
    m_pclCombo->setCompleter(nullptr);
    m_pclYesNo = new QWidget(pclCell);
    auto* pclYesNoLayout = new QHBoxLayout(m_pclYesNo);
    pclYesNoLayout->setContentsMargins(0, 0, 0, 0);
    m_pclYes = new QRadioButton(QStringLiteral("Ja"), m_pclYesNo);
    m_pclYes->setObjectName(QString::number(aiIds[4]));
    m_pclNo = new QRadioButton(QStringLiteral("Nein"), m_pclYesNo);
    m_pclNo->setObjectName(QString::number(aiIds[5]));
    m_pclYesFrame = pclRadioFrame(m_pclYesNo, pclYesNoLayout, aiIds[6], m_pclYes);
    m_pclNoFrame = pclRadioFrame(m_pclYesNo, pclYesNoLayout, aiIds[7], m_pclNo);
    pclYesNoLayout->addStretch();
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclEdit), static_cast<QWidget*>(m_pclMultiLine),
                                static_cast<QWidget*>(m_pclCombo), m_pclYesNo}) {
        pclLayout->addWidget(pclControl);
        pclControl->hide();
    }
    pclLayout->addStretch();
    // Each slot takes two grid rows, the label above its controls: iRow 3 uses rows 6 and 7.
    pclGrid->addWidget(m_pclLabel, iRow * 2, iColumn);
    pclGrid->addWidget(pclCell, iRow * 2 + 1, iColumn);

    // textEdited is not emitted for setText, but the multi-line edit's textChanged and the combo's
    // editTextChanged also report texts set by code. Those two are why the slot's own writes need
    // m_fSetting.
    QObject::connect(m_pclEdit, &QLineEdit::textEdited, pclCell, [this](const QString& clStrText) { vOnUserText(clStrText); });
    QObject::connect(m_pclMultiLine, &QPlainTextEdit::textChanged, pclCell, [this] { vOnUserText(m_pclMultiLine->toPlainText()); });
    // The edit's own text: a completion made while the edit reports a change is newer than the report.
    QObject::connect(m_pclCombo, &QComboBox::editTextChanged, pclCell, [this] { vOnUserText(m_pclCombo->lineEdit()->text()); });
    // This binds to the edit installed by setLineEdit above; connecting before that call would
    // attach to an edit the combo then deletes.
    QObject::connect(m_pclCombo->lineEdit(), &QLineEdit::textEdited, pclCell, [this](const QString& clStrText) { vOnComboTyped(clStrText); });
    // clicked, unlike toggled, is not emitted by setChecked, so showing a value does not count as
    // user input.
    QObject::connect(m_pclYes, &QRadioButton::clicked, pclCell, [this] { vOnUserText(QStringLiteral("Ja")); });
    QObject::connect(m_pclNo, &QRadioButton::clicked, pclCell, [this] { vOnUserText(QStringLiteral("Nein")); });
    // Lets code that holds only a focused or clicked widget find its slot: the property has to be
    // read as void* and cast back to CFieldEntrySlot*. The viewport is listed too because a
    // multi-line edit gets its mouse events there.
    for (QWidget* pclControl : {static_cast<QWidget*>(m_pclEdit), static_cast<QWidget*>(m_pclMultiLine), m_pclMultiLine->viewport(),
                                static_cast<QWidget*>(m_pclCombo), static_cast<QWidget*>(m_pclCombo->lineEdit()),
                                static_cast<QWidget*>(m_pclYes), static_cast<QWidget*>(m_pclNo)})
        pclControl->setProperty("columnlinkSlot", QVariant::fromValue(static_cast<void*>(this)));
}

QWidget* CFieldEntrySlot::pclWindow() const
{
    switch (m_eKind) {
    case KindMultiLine:
        return m_pclMultiLine;
    case KindCombo:
        return m_pclCombo;
    case KindYesNo:
        // With neither button ticked, as for an empty field, "Nein" stands for the pair.
        return m_pclYes->isChecked() ? m_pclYes : m_pclNo;
    case KindEdit:
        break;
    }
    return m_pclEdit;
}

// Changes the field and the visible control, but leaves both texts and m_iState from the field
// before; they fit the new field only after vSetStoredText. For yes/no the pair's container is
// shown, as pclWindow would give just one radio inside a hidden parent.
void CFieldEntrySlot::vBind(Kind eKind, const QString& clStrFieldName, long lValueType, long lDaoType, bool fReadOnly)
{
    vHide();
    m_eKind = eKind;
    m_clStrFieldName = clStrFieldName;
    m_lValueType = lValueType;
    m_lDaoType = lDaoType;
    m_pclLabel->setText(clStrFieldName);
    m_pclLabel->show();
    (eKind == KindYesNo ? m_pclYesNo : pclWindow())->show();
    m_fShown = true;
    vSetReadOnly(fReadOnly);
}

void CFieldEntrySlot::vSetChoices(const QStringList& clStrAryChoices)
{
    // clear() empties the combo's edit, and filling an empty combo makes its first item current.
    // Without the flag both would be taken for user input and overwrite m_clStrCurrentText, which
    // is needed below to show the value again.
    m_fSetting = true;
    m_pclCombo->clear();
    QStringList clStrArySorted = clStrAryChoices;
    clStrArySorted.sort(Qt::CaseInsensitive);
    m_pclCombo->addItems(clStrArySorted);
    vShowComboText(m_clStrCurrentText);
    m_fSetting = false;
}

void CFieldEntrySlot::vShowComboText(const QString& clStrText)
{
    // A value is shown as it is: an item only when it is that value.
    const int iItem = clStrText.isEmpty() ? -1 : m_pclCombo->findText(clStrText, Qt::MatchFixedString);
    // Callers have to hold m_fSetting, since both calls here change the edit's text.
    // MatchFixedString ignores case: for the value "berlin" the item "Berlin" becomes current,
    // then the edit gets "berlin" back, so that showing a value never alters it.
    m_pclCombo->setCurrentIndex(iItem);
    if (iItem < 0 || m_pclCombo->itemText(iItem) != clStrText)
        m_pclCombo->setEditText(clStrText);
}

void CFieldEntrySlot::vOnComboTyped(const QString& clStrText)
{
    // Typing at the end is completed with the first item that begins with
    // the text; the completed part stays selected, so that the next key
    // replaces it.
    auto* pclEdit = static_cast<CFieldEntryComboEdit*>(m_pclCombo->lineEdit());
    // With the cursor inside the text the user is correcting it, and a completion would disturb
    // that.
    if (m_fSetting || !m_fShown || clStrText.isEmpty() || pclEdit->fDeleting() || pclEdit->cursorPosition() != clStrText.size())
        return;
    const int iItem = iItemBeginningWith(m_pclCombo, clStrText);
    if (iItem < 0)
        return;
    const QString clStrItem = m_pclCombo->itemText(iItem);
    // Typing "be" with the item "Berlin" puts "Berlin" in the edit, in the item's own case, and
    // selects 4 characters from position 2. The flag hides the steps in between; vOnUserText has
    // to follow its reset, or the completed text would be dropped.
    m_fSetting = true;
    m_pclCombo->setCurrentIndex(iItem);
    pclEdit->setText(clStrItem);
    pclEdit->setSelection(static_cast<int>(clStrText.size()), static_cast<int>(clStrItem.size() - clStrText.size()));
    m_fSetting = false;
    vOnUserText(clStrItem);
}

void CFieldEntrySlot::vHide()
{
    m_pclLabel->hide();
    m_pclEdit->hide();
    m_pclMultiLine->hide();
    m_pclCombo->hide();
    m_pclYesNo->hide();
    m_fShown = false;
}

void CFieldEntrySlot::vSetReadOnly(bool fReadOnly)
{
    m_fReadOnly = fReadOnly;
    m_pclEdit->setReadOnly(fReadOnly);
    m_pclMultiLine->setReadOnly(fReadOnly);
    // Combo boxes and radio buttons have no read-only mode, so they are disabled instead.
    m_pclCombo->setEnabled(!fReadOnly);
    m_pclYes->setEnabled(!fReadOnly);
    m_pclNo->setEnabled(!fReadOnly);
}

void CFieldEntrySlot::vSetStoredText(const QString& clStrText)
{
    // Has to be set before vShowText, which ends by comparing the current text with it.
    m_clStrStoredText = clStrText;
    vShowText(clStrText);
}

void CFieldEntrySlot::vSetCurrentText(const QString& clStrText)
{
    vShowText(clStrText);
}

void CFieldEntrySlot::vShowText(const QString& clStrText)
{
    m_fSetting = true;
    m_clStrCurrentText = clStrText;
    switch (m_eKind) {
    case KindEdit:
        m_pclEdit->setText(clStrText);
        break;
    case KindMultiLine:
        m_pclMultiLine->setPlainText(clStrText);
        break;
    case KindCombo:
        vShowComboText(clStrText);
        break;
    case KindYesNo: {
        // An empty field ticks neither button: "Nein" would show a value
        // that is not stored. Only without the exclusive rule can both be cleared.
        const bool fYes = clStrText.compare(QStringLiteral("Ja"), Qt::CaseInsensitive) == 0;
        m_pclYes->setAutoExclusive(false);
        m_pclNo->setAutoExclusive(false);
        m_pclYes->setChecked(fYes);
        m_pclNo->setChecked(!fYes && !clStrText.isEmpty());
        m_pclYes->setAutoExclusive(true);
        m_pclNo->setAutoExclusive(true);
        m_pclYesFrame->hide();
        m_pclNoFrame->hide();
        break;
    }
    }
    m_fSetting = false;
    vCompareValue();
}

void CFieldEntrySlot::vOnUserText(const QString& clStrText)
{
    if (m_fSetting || !m_fShown)
        return;
    // The state is recomputed before the callback, so that m_fnChanged already sees the new text
    // and state bits.
    m_clStrCurrentText = clStrText;
    vCompareValue();
    if (m_fnChanged)
        m_fnChanged();
}

void CFieldEntrySlot::vCompareValue()
{
    // Works in both directions: a text that needs several lines in another control sets the bit,
    // and so does a text in the multi-line edit that does not need it. A changed text of the wrong
    // kind gives 1 | 2 = 3.
    const bool fOtherKind = ColumnlinkMultiLine::fNeedsMultiLine(m_clStrCurrentText) != (m_eKind == KindMultiLine);
    m_iState = (m_clStrCurrentText != m_clStrStoredText ? StateChanged : 0) | (fOtherKind ? StateOtherKind : 0);
}

void CFieldEntrySlot::vUpdateLabel()
{
    // The slot does not call this itself; the label follows m_iState only when the slot's user
    // asks for it.
    m_pclLabel->setText((m_iState & StateChanged) ? QStringLiteral("%1 *").arg(m_clStrFieldName) : m_clStrFieldName);
}

void CFieldEntrySlot::vFocus()
{
    m_pclYesFrame->hide();
    m_pclNoFrame->hide();
    QWidget* pclWindow = this->pclWindow();
    pclWindow->setFocus();
    if (auto* pclEdit = qobject_cast<QLineEdit*>(pclWindow))
        pclEdit->selectAll();
    else if (auto* pclMulti = qobject_cast<QPlainTextEdit*>(pclWindow))
        pclMulti->selectAll();
}

// The end is exclusive: 3 to 7 selects 4 characters from position 3.
void CFieldEntrySlot::vSetSelection(qsizetype iStart, qsizetype iEnd)
{
    const int iFrom = static_cast<int>(iStart);
    const int iLength = static_cast<int>(iEnd - iStart);
    switch (m_eKind) {
    case KindEdit:
        iStart < 0 ? m_pclEdit->deselect() : m_pclEdit->setSelection(iFrom, iLength);
        break;
    case KindCombo:
        if (m_pclCombo->lineEdit())
            iStart < 0 ? m_pclCombo->lineEdit()->deselect() : m_pclCombo->lineEdit()->setSelection(iFrom, iLength);
        break;
    case KindMultiLine: {
        QTextCursor clCursor = m_pclMultiLine->textCursor();
        clCursor.clearSelection();
        if (iStart >= 0) {
            // The first call moves cursor and anchor together, the second leaves the anchor
            // behind, which makes the selection.
            clCursor.setPosition(iFrom);
            clCursor.setPosition(static_cast<int>(iEnd), QTextCursor::KeepAnchor);
        }
        m_pclMultiLine->setTextCursor(clCursor);
        break;
    }
    case KindYesNo:
        // A hit covering the whole word ends at 2 for "Ja" and at 4 for "Nein", so the end alone
        // tells them apart; -1 hides both frames.
        m_pclYesFrame->setVisible(iEnd == 2);
        m_pclNoFrame->setVisible(iEnd == 4);
        break;
    }
}

bool CFieldEntrySlot::fCanUndo() const
{
    if (m_eKind == KindMultiLine)
        return m_pclMultiLine->document()->isUndoAvailable();
    const QLineEdit* pclEdit = m_eKind == KindCombo ? m_pclCombo->lineEdit() : m_pclEdit;
    return pclEdit && pclEdit->isUndoAvailable();
}

bool CFieldEntrySlot::fHasSelection() const
{
    if (m_eKind == KindMultiLine)
        return m_pclMultiLine->textCursor().hasSelection();
    const QLineEdit* pclEdit = m_eKind == KindCombo ? m_pclCombo->lineEdit() : m_pclEdit;
    return pclEdit && pclEdit->hasSelectedText();
}

void CFieldEntrySlot::vEditCommand(int iCommand)
{
    // Changes to the multi-line edit reach vOnUserText through textChanged, so this branch needs
    // no call of its own.
    if (m_eKind == KindMultiLine) {
        switch (iCommand) {
        case 0: m_pclMultiLine->undo(); break;
        case 1: m_pclMultiLine->cut(); break;
        case 2: m_pclMultiLine->copy(); break;
        case 3: m_pclMultiLine->paste(); break;
        case 4: m_pclMultiLine->textCursor().removeSelectedText(); break;
        default: m_pclMultiLine->selectAll(); break;
        }
        return;
    }
    QLineEdit* pclEdit = m_eKind == KindCombo ? m_pclCombo->lineEdit() : m_pclEdit;
    // A yes/no pair has no text to edit: undo goes back to the stored value in one step and the
    // other commands do nothing.
    if (m_eKind == KindYesNo) {
        if (iCommand == 0)
            vTypeText(m_clStrStoredText);
        return;
    }
    if (!pclEdit)
        return;
    switch (iCommand) {
    case 0: pclEdit->undo(); break;
    case 1: pclEdit->cut(); break;
    case 2: pclEdit->copy(); break;
    case 3: pclEdit->paste(); break;
    case 4: pclEdit->del(); break;
    default: pclEdit->selectAll(); break;
    }
    // Programmatic edits of a line edit do not count as typed.
    vOnUserText(pclEdit->text());
}

// Unlike vSetCurrentText, this also calls m_fnChanged. The stored text stays, so a differing text
// counts as changed.
void CFieldEntrySlot::vTypeText(const QString& clStrText)
{
    vShowText(clStrText);
    if (m_fnChanged)
        m_fnChanged();
}
