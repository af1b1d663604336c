// The field pane: showing a field, checking the entries, applying them
// through a table rebuild, deleting the field.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CFieldSettingsDlg.h"

#include "Applikationen/Kestrum/Rowsmith/Core/CTableTemplate.h"
#include "Applikationen/Kestrum/Rowsmith/Core/CTemplateWriteErrors.h"
#include "Applikationen/Kestrum/Rowsmith/Core/DependentDataViews.h"
#include "Applikationen/Kestrum/Datenbank/DataView/FieldDefault.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CNodeInfo.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CTableSettingsDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CUserDbStructureDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CWriteErrorDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/PaneControls.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithCommand.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows one field of a user table in editable controls and turns the entries into a changed or
// deleted field. vInit fills the controls from a node and remembers it in m_pcNIAkt, which the
// checks, the restore and both commands then read. An edit by the user goes through vStartEditing,
// which locks the structure dialog and runs vValidateSettings; that decides whether applying is
// possible and lifts the lock once the entries match the node again. Applying changes a template
// and rebuilds the table from it, while deleting works on the table directly.
constexpr int s_iMaxFieldNameLength = 50;
// Serves both as the upper limit in vValidateSettings and as the length proposed for values
// without a fixed bound.
constexpr long s_lMaxTextLength = 255;

// The types offered; a default is read by its type (FieldDefault).
const struct {
    // Kept as UTF-8 because of the umlaut in one entry, hence the fromUtf8 where the combo box is
    // filled.
    const char* pszText;
    short nDaoType;
} s_aclTypes[] = {
    {"Text", dbText},          {"Ganzzahl", dbLong},      {"Fliesskomma", dbDouble}, {"Datum/Uhrzeit", dbDate},
    {"Währung", dbCurrency},   {"Ja/Nein", dbBoolean},    {"Memo", dbMemo},
};

// The length a text field needs for the values of a field of the type as
// the rebuild converts them: "Falsch", "-2147483648", "24.12.2025 14:30:00",
// "-1,23456789012345E-300", "-922337203685477,5808"; a memo gets the most a
// text field holds.
long lConvertedTextLength(short nType)
{
    // vProposeMaxLength asks only for types other than dbText, so among the types offered the
    // default branch is reached by memo alone.
    switch (nType) {
    case dbBoolean: return 6;
    case dbLong: return 11;
    case dbDate: return 19;
    case dbDouble: return 22;
    case dbCurrency: return 21;
    default: return s_lMaxTextLength;
    }
}

} // namespace

// Builds the controls first and connects them last, then hides the pane. The signals used,
// textEdited, activated and clicked, come from the user and not from setText, setCurrentIndex or
// setChecked, so vInit can fill the controls without starting an edit.
CFieldSettingsDlg::CFieldSettingsDlg(CUserDbStructureDlg* pclStructureDlg, QWidget* pclParent)
    : QWidget(pclParent), m_pclStructureDlg(pclStructureDlg)
{
    setObjectName(QStringLiteral("FieldSettingsDlg"));
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclSettings = new QGroupBox(QStringLiteral("Feldeinstellungen"), this);
    auto* pclForm = new QFormLayout(pclSettings);
    m_pclName = new QLineEdit(pclSettings);
    // The object names of the three line edits are numbers because eventFilter converts them to
    // the iControl value by which vValidateSettings picks its message. A renamed edit would lose
    // its message.
    m_pclName->setObjectName(QStringLiteral("9002"));
    pclForm->addRow(QStringLiteral("&Name :"), m_pclName);
    m_pclType = new QComboBox(pclSettings);
    m_pclType->setObjectName(QStringLiteral("9004"));
    // The type is stored as an int since vInit searches for m_iType, also an int, with findData;
    // nSelectedType narrows it back to short.
    for (const auto& clType : s_aclTypes)
        m_pclType->addItem(QString::fromUtf8(clType.pszText), static_cast<int>(clType.nDaoType));
    pclForm->addRow(QStringLiteral("T&yp :"), m_pclType);
    m_pclDefault = new QLineEdit(pclSettings);
    m_pclDefault->setObjectName(QStringLiteral("9003"));
    pclForm->addRow(QStringLiteral("&Defaultwert :"), m_pclDefault);
    m_pclMaxLength = new QLineEdit(pclSettings);
    m_pclMaxLength->setObjectName(QStringLiteral("9021"));
    m_pclMaxLengthLabel = new QLabel(QStringLiteral("&Maximallänge :"), pclSettings);
    m_pclMaxLengthLabel->setObjectName(QStringLiteral("9022"));
    m_pclMaxLengthLabel->setBuddy(m_pclMaxLength);
    pclForm->addRow(m_pclMaxLengthLabel, m_pclMaxLength);
    m_pclRequired = new QCheckBox(QStringLiteral("&Feld muß einen Wert enthalten"), pclSettings);
    m_pclRequired->setObjectName(QStringLiteral("9016"));
    m_pclAllowZeroLength = new QCheckBox(QStringLiteral("k&ein Text ist ein gültiger Wert"), pclSettings);
    m_pclAllowZeroLength->setObjectName(QStringLiteral("9017"));
    pclForm->addRow(m_pclRequired);
    pclForm->addRow(m_pclAllowZeroLength);
    vAddApplyRestoreRow(pclForm, pclSettings, m_pclApply, m_pclRestore);
    pclLayout->addWidget(pclSettings);
    auto* pclFunctions = new QGroupBox(QStringLiteral("Feldfunktionen"), this);
    auto* pclButtons = new QVBoxLayout(pclFunctions);
    m_pclDelete = pclMakeButton(QStringLiteral("&Löschen"), 9007, pclFunctions);
    pclButtons->addWidget(m_pclDelete);
    pclLayout->addWidget(pclFunctions);
    pclLayout->addStretch();
    // These stay off until a node is shown: vEnableForType decides on the length and the
    // zero-length box, and vValidateSettings and vStartEditing on the two buttons.
    for (QWidget* pclControl : std::initializer_list<QWidget*>{m_pclApply, m_pclRestore, m_pclMaxLength, m_pclMaxLengthLabel, m_pclAllowZeroLength})
        pclControl->setEnabled(false);
    vSubclassWindow(this);

    for (QLineEdit* pclEdit : {m_pclName, m_pclDefault, m_pclMaxLength}) {
        pclEdit->installEventFilter(this);
        connect(pclEdit, &QLineEdit::textEdited, this, [this] { vStartEditing(); });
    }
    // The order matters: the proposed length must be in its edit before vStartEditing checks the
    // entries, otherwise the check would judge the length left from the type before.
    connect(m_pclType, &QComboBox::activated, this, [this] {
        vProposeMaxLength();
        vEnableForType();
        vStartEditing();
    });
    for (QCheckBox* pclBox : {m_pclRequired, m_pclAllowZeroLength})
        connect(pclBox, &QCheckBox::clicked, this, [this] { vStartEditing(); });
    connect(m_pclApply, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONUebernehmen(); }); });
    connect(m_pclRestore, &QPushButton::clicked, this, [this] { vRunReported([this] { vRestore(); }); });
    connect(m_pclDelete, &QPushButton::clicked, this, [this] { vRunReported([this] { OnBUTTONDelete(); }); });
    hide();
}

short CFieldSettingsDlg::nSelectedType() const
{
    return static_cast<short>(m_pclType->currentData().toInt());
}

QString CFieldSettingsDlg::cStrShownDefault(const CNodeInfo& clNode) const
{
    return FieldDefault::cStrShown(clNode.m_strDefaultValue, static_cast<short>(clNode.m_iType));
}

// Yields the literal to store for the default as it stands in the edit. It reads m_pcNIAkt without
// a test, so callers must have made sure that a node is shown.
bool CFieldSettingsDlg::fDefaultLiteral(short nType, QString& clStrLiteral) const
{
    // The node's default left as shown under its own type stays as it is
    // kept, also one the reader would not take (another program's expression).
    const QString clStrShown = m_pclDefault->text();
    if (nType == m_pcNIAkt->m_iType && clStrShown == cStrShownDefault(*m_pcNIAkt)) {
        clStrLiteral = m_pcNIAkt->m_strDefaultValue;
        return true;
    }
    return FieldDefault::fToLiteral(clStrShown, nType, clStrLiteral);
}

// Fills the pane from the node and keeps the pointer, not a copy, so the node must stay alive
// until another is shown or vForgetNode is called. vRestore uses the same path to undo edits.
void CFieldSettingsDlg::vInit(const CNodeInfo* pclNode)
{
    // Looked up before a control is touched: for a type not in s_aclTypes the pane drops its node
    // and throws, and the methods that need a node then return early.
    const int iType = m_pclType->findData(pclNode->m_iType);
    if (iType < 0) {
        vForgetNode();
        THROW_KESTRUM(QStringLiteral("Der Typ eines Feldes wird nicht unterstützt"));
    }
    m_pcNIAkt = pclNode;
    m_pclName->setText(pclNode->m_strName);
    m_pclDefault->setText(cStrShownDefault(*pclNode));
    m_pclAllowZeroLength->setChecked(pclNode->m_fAllowZeroLength);
    m_pclRequired->setChecked(pclNode->m_fRequired);
    m_pclMaxLength->setText(QString::number(pclNode->m_lSize));
    m_pclType->setCurrentIndex(iType);
    // An auto-increment field is shown but can be neither changed nor deleted here.
    const bool fEditable = !(pclNode->m_lAttributes & dbAutoIncrField);
    for (QWidget* pclControl : std::initializer_list<QWidget*>{m_pclDelete, m_pclRequired, m_pclAllowZeroLength, m_pclType, m_pclDefault, m_pclName})
        pclControl->setEnabled(fEditable);
    // Must follow the loop and the choice of type, as it reads both the selected type and whether
    // the type box is enabled. It also overrules what the loop has just set for the zero-length
    // box.
    vEnableForType();
}

void CFieldSettingsDlg::vForgetNode()
{
    m_pcNIAkt = nullptr;
}

// Adjusts the length edit after the user picks a type. A Ganzzahl field switched to Text gets 11,
// enough for "-2147483648"; switched back it shows its own m_lSize. Changing to a type other than
// Text leaves the edit as it is.
void CFieldSettingsDlg::vProposeMaxLength()
{
    // A field that becomes a text field gets a length that holds its values
    // converted, so the change itself refuses no row; back at its own type
    // it has its own length again.
    if (!m_pcNIAkt)
        return;
    const short nType = nSelectedType();
    if (nType == m_pcNIAkt->m_iType)
        m_pclMaxLength->setText(QString::number(m_pcNIAkt->m_lSize));
    else if (nType == dbText && m_pcNIAkt->m_iType != dbText)
        m_pclMaxLength->setText(QString::number(lConvertedTextLength(static_cast<short>(m_pcNIAkt->m_iType))));
}

void CFieldSettingsDlg::vEnableForType()
{
    const short nType = nSelectedType();
    m_pclMaxLength->setEnabled(nType == dbText);
    m_pclMaxLengthLabel->setEnabled(nType == dbText);
    // The zero-length option applies to text and memo alone. Testing the type box carries the lock
    // of an auto-increment field over to this control.
    m_pclAllowZeroLength->setEnabled((nType == dbText || nType == dbMemo) && m_pclType->isEnabled());
}

// Checks a line edit when the user leaves it, this time with a message for that edit. The event is
// only observed and passed on, so the edit still handles it normally.
bool CFieldSettingsDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (fLeftByUser(pclEvent)) {
        const int iControl = pclWatched->objectName().toInt();
        vRunReported([this, iControl] { vValidateSettings(iControl); });
    }
    return QWidget::eventFilter(pclWatched, pclEvent);
}

void CFieldSettingsDlg::vStartEditing()
{
    // The lock goes on before the check because the check may take it off again: when typing has
    // brought the entries back to the node's values, vValidateSettings calls vSetValid(true) and
    // switches the restore button off. In the opposite order the dialog would stay locked with
    // nothing left to apply.
    m_pclRestore->setEnabled(true);
    m_pclStructureDlg->vSetValid(false);
    // Checked at once, without a message, so that "&Übernehmen" follows the text as it is typed.
    vRunReported([this] { vValidateSettings(0); });
}

// Needs a node in m_pcNIAkt. Names are compared without regard to case, so "Ort" and "ORT" are the
// same name.
bool CFieldSettingsDlg::fNameIsUnique(const QString& clStrName)
{
    // The field's own name is found in the table as well, so it has to be accepted before the
    // search. This also spares opening the database while other entries are edited.
    if (clStrName.compare(m_pcNIAkt->m_strName, Qt::CaseInsensitive) == 0)
        return true;
    // A failure to read the table is reported and then counts as a name in use, which keeps the
    // apply button off.
    try {
        const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
        CDaoTableDef clTable(pclDatabase.get());
        clTable.Open(m_pcNIAkt->m_strSourceTable);
        for (int i = 0; i < clTable.GetFieldCount(); ++i) {
            CDaoFieldInfo clInfo;
            clTable.GetFieldInfo(i, clInfo);
            if (clInfo.m_strName.compare(clStrName, Qt::CaseInsensitive) == 0)
                return false;
        }
        return true;
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Validieren des Feldnamens"), e).ReportError(MB_OK);
        return false;
    }
}

// Judges all entries on each call, whichever control caused it, and sets the buttons from the
// result. iControl only selects which failure is put into words; with 0 no branch below matches
// and the message stays empty.
void CFieldSettingsDlg::vValidateSettings(int iControl)
{
    if (!m_pcNIAkt)
        return;
    const QString clStrName = m_pclName->text();
    const bool fNameLength = !clStrName.isEmpty() && clStrName.size() <= s_iMaxFieldNameLength;
    const bool fNameUnique = fNameIsUnique(clStrName);
    const short nType = nSelectedType();
    // A yes/no default typed as a truth word shows as "Ja" or "Nein".
    if (const QString clStrWord = FieldDefault::cStrTruthWord(m_pclDefault->text()); nType == dbBoolean && !clStrWord.isEmpty())
        m_pclDefault->setText(clStrWord);
    // The default is read from its edit again, since the truth word may just have replaced the
    // text. That setText raises no textEdited, so the check does not start itself anew.
    QString clStrLiteral;
    const bool fDefaultFits = fDefaultLiteral(nType, clStrLiteral);
    bool fNumber = false;
    // toLong gives 0 for an empty or non-numeric text, so fNumber is what tells such input from a
    // typed 0.
    const long lMaxLength = m_pclMaxLength->text().toLong(&fNumber);
    const bool fMaxLength = fNumber && lMaxLength >= 0 && lMaxLength <= s_lMaxTextLength;

    const bool fAllPass = fNameLength && fNameUnique && fDefaultFits && fMaxLength;
    m_pclApply->setEnabled(fAllPass);
    // The default is compared in its shown form, as the edit holds that form and not the stored
    // literal.
    const bool fUnchanged = clStrName.compare(m_pcNIAkt->m_strName, Qt::CaseInsensitive) == 0
                            && m_pclDefault->text().compare(cStrShownDefault(*m_pcNIAkt), Qt::CaseInsensitive) == 0
                            && nType == m_pcNIAkt->m_iType && m_pclAllowZeroLength->isChecked() == m_pcNIAkt->m_fAllowZeroLength
                            && m_pclRequired->isChecked() == m_pcNIAkt->m_fRequired && lMaxLength == m_pcNIAkt->m_lSize;
    // Undone edits end here: a length of 50 changed to 5 and typed back to 50 leaves nothing to
    // apply, so the dialog is unlocked and both buttons go off. This overrules the
    // setEnabled(fAllPass) above and must come after it.
    if (fAllPass && fUnchanged) {
        m_pclStructureDlg->vSetValid(true);
        m_pclRestore->setEnabled(false);
        m_pclApply->setEnabled(false);
    }
    QString clStrMessage;
    // For a name the length is tested first, so one that fails both tests gets the message about
    // its length.
    if (iControl == 9002 && !fNameLength)
        clStrMessage = QStringLiteral("Der von Ihnen gewählte Tabellenname muß zwischen einem und 50 Zeichen enthalten.");
    else if (iControl == 9002 && !fNameUnique)
        clStrMessage = QStringLiteral("Der von Ihnen gewählte Tabellenname wird bereits verwendet.\r\nBitte wählen sie einen anderen Namen.");
    else if (iControl == 9003 && !fDefaultFits)
        clStrMessage = QStringLiteral("Der von Ihnen gewählte DefaultWert passt nicht zu dem von Ihnen ausgewählten Typ.\r\n"
                                      "Bitte geben sie einen anderen Defaultwert ein.");
    else if (iControl == 9021 && !fMaxLength)
        clStrMessage = QStringLiteral("Die MaximalLänge muss eine Zahl zwischen 1 und 255 sein.\r\nBitte wählen sie eine andere MaximalLänge.");
    vShowErrorMessage(clStrMessage);
}

// Drops the edits by showing the node again. Without a node the texts stay, but the lock is lifted
// all the same.
void CFieldSettingsDlg::vRestore()
{
    m_pclName->setFocus();
    if (m_pcNIAkt)
        vInit(m_pcNIAkt);
    m_pclRestore->setEnabled(false);
    m_pclApply->setEnabled(false);
    m_pclStructureDlg->vSetValid(true);
}

// Writes the entries to the table. The steps run from harmless to final: the question about
// dependent views, the conversion of the default, then the rebuild, so the first two can still
// turn back with the table untouched.
void CFieldSettingsDlg::OnBUTTONUebernehmen()
{
    if (!m_pcNIAkt)
        return;
    // Copies of the node's strings, so the calls further down, vUpdateTree among them, do not rely
    // on the node.
    const QString clStrTable = m_pcNIAkt->m_strSourceTable;
    const QString clStrOldName = m_pcNIAkt->m_strName;
    const QString clStrName = m_pclName->text();
    // Views are searched only for a new name, as they refer to the field by the old one. The
    // comparison respects case, so a change from "ort" to "Ort" asks too. Declining returns before
    // a control is changed: the edits remain and the dialog stays locked.
    if (clStrName != clStrOldName) {
        const QStringList clStrAryViews = DependentDataViews::clFind(*m_pclStructureDlg->pclGetProjectDatabase(),
                                                                     m_pclStructureDlg->cStrUserDatabase(), clStrTable, clStrOldName);
        if (!clStrAryViews.isEmpty()
            && !fAskYesNo(QStringLiteral("Das Feld <%1> wird unter Umständen nach von folgenden Datensichten benötigt:").arg(clStrOldName)
                              + CTableSettingsDlg::cStrDependentList(clStrAryViews)
                              + QStringLiteral("\r\nWenn Sie den Feldnamen jetzt ändern, müssen Sie gegebenenfalls die SQL-Kommandos in den "
                                               "Datensichten anpassen.\r\nSie sind sicher, daß sie den Feldnamen ändern möchten?"),
                          QStringLiteral("Feldname ändern?")))
            return;
    }
    // The focus moves before the buttons are switched off, because Qt passes it on to another
    // widget when the one holding it is disabled.
    m_pclName->setFocus();
    m_pclStructureDlg->vSetValid(true);
    m_pclRestore->setEnabled(false);
    m_pclApply->setEnabled(false);
    const short nType = nSelectedType();
    QString clStrDefault;
    if (!fDefaultLiteral(nType, clStrDefault)) {
        // Typed after the last check: refused as the check refuses it, nothing changed.
        vValidateSettings(9003);
        return;
    }
    try {
        const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
        // The template is read from the table at this moment, and the change is made to the
        // template. The old name finds the field, the other arguments are its new definition.
        CTableTemplate clTemplate = CTableTemplate::clOfTable(*pclDatabase, clStrTable);
        clTemplate.vChangeField(clStrOldName, clStrName, clStrDefault, m_pclMaxLength->text().toLong(), nType, m_pclAllowZeroLength->isChecked(),
                                m_pclRequired->isChecked());
        // The rebuild is one transaction: a failure or "Abbrechen" leaves the table as it was.
        CTemplateWriteErrors clWriteErrors(CWriteErrorDlg::fnAsker(this));
        clTemplate.vRebuildTable(*pclDatabase, clWriteErrors.fnReplacement());
    } catch (const CException& e) {
        // The pane changes a field, never a table's name.
        CKestrumException(QStringLiteral("Fehler beim Ändern eines Feldes"), e).ReportError(MB_OK);
    }
    m_pclStructureDlg->vUpdateTree(clStrTable, clStrName);
    m_pclStructureDlg->vSetChanged(true);
}

// Deletes the field after a question. Unlike applying, a failure is passed on as an exception to
// the vRunReported around the click handler.
void CFieldSettingsDlg::OnBUTTONDelete()
{
    if (!m_pcNIAkt)
        return;
    const QString clStrTable = m_pcNIAkt->m_strSourceTable;
    const QString clStrField = m_pcNIAkt->m_strName;
    if (!fAskYesNo(QStringLiteral("Sind Sie sicher, daß sie das Feld \"%1.%2\" löschen wollen?\r\nAlle Daten des Feldes gehen unwideruflich verloren.")
                       .arg(clStrTable, clStrField),
                   QStringLiteral("Wirklich löschen?")))
        return;
    // The table definition and its database live only inside this block, and the definition is
    // destroyed before the database it was built on. Both are gone before vUpdateTree runs, on
    // success and on failure.
    try {
        const std::unique_ptr<CDaoDatabase> pclDatabase = m_pclStructureDlg->pclOpenUserDatabase();
        CDaoTableDef clTable(pclDatabase.get());
        clTable.Open(clStrTable);
        clTable.DeleteField(clStrField);
        clTable.Close();
    } catch (const CException& e) {
        // The tree is brought up to date before the exception leaves, since the lines after the
        // block are then skipped: the dialog is not marked as changed.
        m_pclStructureDlg->vUpdateTree();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Löschen eines Feldes"), e);
    }
    m_pclStructureDlg->vUpdateTree(clStrTable);
    m_pclStructureDlg->vSetChanged(true);
    // The field may have had unapplied edits, which are void now, so the lock and both buttons are
    // reset.
    m_pclStructureDlg->vSetValid(true);
    m_pclRestore->setEnabled(false);
    m_pclApply->setEnabled(false);
}
