/*
 * Builds the window for selection parameters and keeps its controls, the value list and the
 * settings in m_clHandler in step. vSetTypeDefaults or vReadParameter loads a parameter into the
 * handler and the list; the click handlers change both; fWriteParameter gathers limits and rows,
 * and writes the record if something changed. Typed texts live in the list's rows until that write
 * copies them back to the handler. m_aiRowOrigins runs parallel to the rows, so code that adds,
 * removes or moves a row must do the same there and set m_fRowsMoved, or conditions of other
 * parameters end up on the wrong choice.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgSelection.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CSelectionTextCol.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/MoveButtonPictures.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/EditableList/CEditableListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// Caps the rows of a multiple selection and is the highest limit for sources whose entries are not
// typed in here. A single selection may hold more rows; switching it to several choices cuts the
// surplus from the end.
constexpr int s_iMostChoices = 32;

QFrame* pclEtchedLine(QWidget* pclParent)
{
    auto* pclLine = new QFrame(pclParent);
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    return pclLine;
}

// A button about to be disabled that has the focus gives it to its heir first,
// so that the keyboard stays in the group.
void vEnablePassingFocus(QWidget* pclButton, bool fEnable, QWidget* pclHeir)
{
    // A disabled heir is passed over, since Qt would not give it the focus; the button then loses
    // the focus in Qt's usual way.
    if (!fEnable && pclButton->hasFocus() && pclHeir->isEnabled())
        pclHeir->setFocus();
    pclButton->setEnabled(fEnable);
}

} // namespace

CTypeDlgSelection::CTypeDlgSelection(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 4, QStringLiteral("Selection-Typewindow"))
{
    const auto pclLabel = [this](const char* pszId, const QString& clStrText) {
        auto* pcl = new QLabel(clStrText, this);
        pcl->setObjectName(QString::fromLatin1(pszId));
        return pcl;
    };
    // Returns the widget with its own type, so that creating, naming and assigning fit in one
    // expression.
    const auto pclNamed = [](auto* pclWidget, const char* pszId) {
        pclWidget->setObjectName(QString::fromLatin1(pszId));
        return pclWidget;
    };
    m_pclSourceLabel = pclLabel("1274", QStringLiteral("&1. Aus welcher Quelle sollen die Daten stammen ?"));
    m_pclSource = pclNamed(new QComboBox(this), "1259");
    m_pclSourceLabel->setBuddy(m_pclSource);
    // The item data carries the source kind that vOnSelchangeSource reads back. vShowSource finds
    // the item by its text, so these two texts have to begin with what cStrSourceText returns for
    // the same kind.
    m_pclSource->addItem(QStringLiteral("Feldinhalt aus einer Datensicht"), qlonglong(AQ_Datensicht));
    m_pclSource->addItem(QStringLiteral("Text (oder Zahl) selbst eingeben"), qlonglong(AQ_Textliste));
    m_pclCountLabel = pclLabel("1269", QStringLiteral("2. Wieviele Einträge sind auswählbar ?"));
    m_pclSingle = pclNamed(new QRadioButton(QStringLiteral("&Nur ein Eintrag "), this), "1270");
    m_pclMultiple = pclNamed(new QRadioButton(QStringLiteral("&mehrere Einträge "), this), "1271");
    m_pclLimitLabel = pclLabel("1258", QStringLiteral("Selektierungsbegrenzung:"));
    m_pclMinOn = pclNamed(new QCheckBox(QStringLiteral("min&destens"), this), "1267");
    m_pclMaxOn = pclNamed(new QCheckBox(QStringLiteral("m&aximal"), this), "1268");
    // The validator restricts what the user types, not what setText puts in, which lets
    // vUpdateLimits show "keiner" and "beliebig" in the same fields.
    auto* pclDigits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    m_pclMin = pclNamed(new QLineEdit(this), "1254");
    m_pclMax = pclNamed(new QLineEdit(this), "1255");
    for (QLineEdit* pclEdit : {m_pclMin, m_pclMax}) {
        pclEdit->setValidator(pclDigits);
        pclEdit->installEventFilter(this);
    }
    const char* apszLabels[] = {"1275", "1281", "1277", "1278"};
    const char* apszCombos[] = {"1276", "1282", "1272", "1273"};
    for (int i = 0; i < 4; ++i) {
        // A placeholder text: vOnSelchangeSource sets the real, numbered label when it shows the
        // combo for a source kind.
        m_apclComboLabels[i] = pclLabel(apszLabels[i], QStringLiteral("DynCombo%1:").arg(i + 1));
        m_apclCombos[i] = pclNamed(new QComboBox(this), apszCombos[i]);
        m_apclComboLabels[i]->setBuddy(m_apclCombos[i]);
    }
    m_pclListLabel = pclLabel("1280", QStringLiteral("Auswahltype:"));
    m_pclList = pclNamed(new CEditableListCtrl(this), "1017");
    // The list has a column 0 of its own, so the display texts are column 1. The inserted texts
    // come and go as column 2 in vAdjustValueColumns.
    m_pclList->iAddColumn(new CSelectionTextCol(CSelectionTextCol::DisplayText, m_pclList));
    m_pclList->setColumnWidth(0, 16);
    // The value list in the scheme's list colours, its rows in the two selection-list shades.
    m_pclList->vSetBkColor(Tintkit::clBkColor(12));
    m_pclList->vSetRowColors(Tintkit::clBkColor(13, 5), Tintkit::clBkColor(13, 6));
    m_pclList->vSetBorderColor(Tintkit::clBorderColor(12));
    m_pclListLabel->setBuddy(m_pclList);
    m_pclUp = pclNamed(new QPushButton(this), "1016");
    MoveButtonPictures::vSetPicture(m_pclUp, MoveButtonPictures::Up);
    m_pclDown = pclNamed(new QPushButton(this), "1015");
    MoveButtonPictures::vSetPicture(m_pclDown, MoveButtonPictures::Down);
    m_pclAdd = pclNamed(new QPushButton(QStringLiteral("Hin&zufügen"), this), "1019");
    m_pclRemove = pclNamed(new QPushButton(QStringLiteral("&Entfernen"), this), "1018");
    m_pclSourceInfoLine = pclNamed(pclEtchedLine(this), "1284");
    m_pclSourceInfo = pclLabel("1283", QStringLiteral("WertInfo"));
    m_pclTextInfoLine = pclNamed(pclEtchedLine(this), "1285");
    m_pclTextInfo = pclLabel("1286", QString());
    for (QLabel* pclInfo : {m_pclSourceInfo, m_pclTextInfo})
        pclInfo->setWordWrap(true);

    auto* pclLayout = new QGridLayout(this);
    int iRow = 0;
    pclLayout->addWidget(pclEtchedLine(this), iRow++, 0, 1, 4);
    pclLayout->addWidget(m_pclSourceLabel, iRow++, 0, 1, 4);
    pclLayout->addWidget(m_pclSource, iRow++, 0, 1, 4);
    pclLayout->addWidget(m_pclCountLabel, iRow++, 0, 1, 4);
    pclLayout->addWidget(m_pclSingle, iRow, 0, 1, 2);
    pclLayout->addWidget(m_pclMultiple, iRow++, 2, 1, 2);
    pclLayout->addWidget(m_pclLimitLabel, iRow++, 0, 1, 4);
    pclLayout->addWidget(m_pclMinOn, iRow, 0);
    pclLayout->addWidget(m_pclMin, iRow, 1);
    pclLayout->addWidget(m_pclMaxOn, iRow, 2);
    pclLayout->addWidget(m_pclMax, iRow++, 3);
    pclLayout->addWidget(pclEtchedLine(this), iRow++, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        pclLayout->addWidget(m_apclComboLabels[i], iRow++, 0, 1, 4);
        pclLayout->addWidget(m_apclCombos[i], iRow++, 0, 1, 4);
    }
    pclLayout->addWidget(m_pclListLabel, iRow++, 0, 1, 4);
    pclLayout->addWidget(m_pclList, iRow++, 0, 1, 4);
    auto* pclButtons = new QHBoxLayout;
    for (QPushButton* pclButton : {m_pclUp, m_pclDown})
        pclButtons->addWidget(pclButton);
    pclButtons->addStretch(1);
    for (QPushButton* pclButton : {m_pclAdd, m_pclRemove})
        pclButtons->addWidget(pclButton);
    pclLayout->addLayout(pclButtons, iRow++, 0, 1, 4);
    // The two info texts share their place; each has its line above it.
    pclLayout->addWidget(m_pclSourceInfoLine, iRow, 0, 1, 4);
    pclLayout->addWidget(m_pclTextInfoLine, iRow++, 0, 1, 4);
    pclLayout->addWidget(m_pclSourceInfo, iRow, 0, 1, 4);
    pclLayout->addWidget(m_pclTextInfo, iRow++, 0, 1, 4);
    // iRow now stands one past the last used row; that empty row takes the spare height and keeps
    // the controls together at the top.
    pclLayout->setRowStretch(iRow, 1);

    // The signals clicked and activated come from user input, not from setChecked or
    // setCurrentIndex, so loading a parameter does not run these handlers.
    connect(m_pclSingle, &QRadioButton::clicked, this, [this] { vRunCommand([this] { vOnSingleSelection(); }); });
    connect(m_pclMultiple, &QRadioButton::clicked, this, [this] { vRunCommand([this] { vOnMultipleSelection(); }); });
    connect(m_pclMinOn, &QCheckBox::clicked, this, [this] { vRunCommand([this] { vOnMinCheck(); }); });
    connect(m_pclMaxOn, &QCheckBox::clicked, this, [this] { vRunCommand([this] { vOnMaxCheck(); }); });
    connect(m_pclAdd, &QPushButton::clicked, this, [this] { vRunCommand([this] { vOnAddEntry(); }); });
    connect(m_pclRemove, &QPushButton::clicked, this, [this] { vRunCommand([this] { vOnRemoveEntry(); }); });
    connect(m_pclUp, &QPushButton::clicked, this, [this] { vRunCommand([this] { vOnMove(-1); }); });
    connect(m_pclDown, &QPushButton::clicked, this, [this] { vRunCommand([this] { vOnMove(1); }); });
    // This signal also comes when the code selects a row, so Up and Down follow vSelectRow without
    // a further call. It hangs on the present selection model and would have to be connected again
    // if the list got another one.
    connect(m_pclList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CTypeDlgSelection::vEnableListButtons);
    connect(m_pclSource, &QComboBox::activated, this, [this] { vRunCommand([this] { vOnSelchangeSource(); }); });
    connect(m_apclCombos[0], &QComboBox::activated, this, [this] { vRunCommand([this] { vOnSelchangeDataView(); }); });
    // Combos 1 to 3 just store an id, while a change in combo 0 also refills the field combos
    // below it.
    for (int i = 1; i < 4; ++i)
        connect(m_apclCombos[i], &QComboBox::activated, this, [this, i] { vOnSelchangeFieldCombo(i); });
}

bool CTypeDlgSelection::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // A limit is taken over when its field is left, not while it is typed: with a minimum of 5,
    // the first digit of a maximum of 12 would already pull the minimum down to 1. The event goes
    // on to the base class in either case.
    if (pclEvent->type() == QEvent::FocusOut && (pclWatched == m_pclMin || pclWatched == m_pclMax))
        vRunCommand([this, pclWatched] { vOnLeaveLimit(pclWatched == m_pclMax); });
    return CTypeFormView::eventFilter(pclWatched, pclEvent);
}

// ---- Showing and writing a parameter.

void CTypeDlgSelection::vSetTypeDefaults(CDBCodingParameter* pclRow)
{
    // Sets the window up for a parameter that becomes a selection; the row's Properties are not
    // read. The reset has to come before vPutDefaultTexts, which keeps the handler's items up to
    // m_iFirstText.
    m_clHandler.vReset();
    m_pclDatabase = pclRow->m_pDatabase;
    m_lParameterId = pclRow->m_lID;
    m_clStrArySavedValues.clear();
    vPutDefaultTexts();
    vFillValueList();
    // The default rows stem from no stored choice, so they are marked -1 and the renumbering finds
    // no condition for them.
    m_aiRowOrigins = QList<int>(m_pclList->iGetRowCount(), -1);
    // A parameter that was no selection had no choices to depend on.
    m_fRowsMoved = true;
    // While this is set, vOnSelchangeSource neither runs the selection mode handlers, which may
    // add or refill rows, nor counts the source as changed by the user.
    m_fLoading = true;
    vShowSource();
    m_fLoading = false;
    m_fReadOnly = false;
    vEnableControls(true);
}

void CTypeDlgSelection::vReadParameter(CDBCodingParameter* pclRow)
{
    // The selection mode is carried over the reset and stands unless reading the Properties sets
    // another.
    const bool fMultiple = m_clHandler.m_fMultiSel;
    m_clHandler.vReset();
    m_clHandler.m_fMultiSel = fMultiple;
    if (pclRow->m_lType == CPT_Mehrfachauswahl)
        vReadOldMultipleSelection(pclRow->m_clStrProperties);
    else
        m_clHandler.vSetCodingPara(&pclRow->m_clStrProperties);
    m_pclDatabase = pclRow->m_pDatabase;
    m_lParameterId = pclRow->m_lID;
    // Inserted texts set aside for another parameter are not this one's.
    m_clStrArySavedValues.clear();
    if (m_clHandler.m_lSourceKind == AQ_Textliste) {
        vFillValueList();
    } else {
        // No rows of another parameter stay behind for a later switch to typed texts.
        m_pclList->vDeleteAllRows();
        // The columns are adjusted even without rows, so that a later switch to typed texts finds
        // the right ones for the selection mode.
        vAdjustValueColumns();
        vUpdateLimits(false);
    }
    // Freshly read, row i shows choice i: three rows give 0, 1, 2. Moving the last one up makes
    // this 0, 2, 1, from which the write works out the new index of a condition.
    m_aiRowOrigins.clear();
    for (int i = 0; i < m_pclList->iGetRowCount(); ++i)
        m_aiRowOrigins.append(i);
    m_fRowsMoved = false;
    m_fLoading = true;
    vShowSource();
    m_fLoading = false;
    m_pclSource->setEnabled(true);
    // Has to follow the enabling of the source combo above, which would otherwise stay usable in a
    // read-only window.
    if (m_fReadOnly)
        vEnableControls(false);
}

// Turns the old format into the handler's settings: "1;3;Rot;Blau" becomes minimum 1, maximum 3
// and the typed texts Rot and Blau. A parameter of this type is thereby shown like a multiple
// selection of typed texts.
void CTypeDlgSelection::vReadOldMultipleSelection(const QString& clStrProperties)
{
    // "min;max;text;text;...": the choices keep their places, so conditions on them stay right.
    QStringList clStrAryItems;
    CDBCodingParameter::ParseString(clStrProperties, &clStrAryItems, ';');
    m_clHandler.m_lSourceKind = AQ_Textliste;
    m_clHandler.m_fMultiSel = true;
    // value() gives an empty string for a missing part and mid(2) an empty list, so a string that
    // is too short is read without leaving the list's bounds.
    m_clHandler.m_iMinSel = int(lLeadingDigits(clStrAryItems.value(0)));
    m_clHandler.m_iMaxSel = int(lLeadingDigits(clStrAryItems.value(1)));
    m_clHandler.m_clStrAryItems = clStrAryItems.mid(2);
    m_clHandler.m_iFirstText = 0;
}

// Brings the handler up to date from the controls, builds the Properties and compares them with
// the stored ones. Returns false if the row is left as it is. A write also clears the stored
// default value, which belonged to the former settings, and takes the dependent conditions along.
bool CTypeDlgSelection::fWriteParameter(CDBCodingParameter* pclRow)
{
    // A cell still being edited loses the focus first, so that its text can reach the row before
    // the rows are read below.
    if (QWidget* pclEditor = m_pclList->pclGetActiveEditor() ? m_pclList->pclGetActiveEditor()->pclGetWnd() : nullptr;
        pclEditor && pclEditor->isVisible())
        m_pclList->setFocus();
    // An unticked box means no limit and is kept as 0. With a single choice the fields show a
    // fixed 1, which is not taken into the handler.
    if (m_clHandler.m_fMultiSel) {
        m_clHandler.m_iMinSel = m_pclMinOn->isChecked() ? int(lLeadingDigits(m_pclMin->text())) : 0;
        m_clHandler.m_iMaxSel = m_pclMaxOn->isChecked() ? int(lLeadingDigits(m_pclMax->text())) : 0;
    }
    if (m_clHandler.m_lSourceKind == AQ_Textliste) {
        // With a single choice the rows are stored as pairs: (Ja, 1) and (Nein, 0) become Ja, 1,
        // Nein, 0. With several choices there is one text per row. vFillValueList reads the same
        // order back.
        QStringList clStrAryTexts;
        for (int i = 0; i < m_pclList->iGetRowCount(); ++i) {
            clStrAryTexts.append(m_pclList->cStrGetItemText(1, i));
            if (!m_clHandler.m_fMultiSel)
                clStrAryTexts.append(m_pclList->cStrGetItemText(2, i));
        }
        m_clHandler.m_clStrAryItems = clStrAryTexts;
        m_clHandler.m_iFirstText = 0;
    }
    // A table picked earlier does not count once the source is no longer a data view; the record
    // then gets 0, as it does for a negative id.
    if (m_clHandler.m_lSourceKind != AQ_Datensicht)
        m_clHandler.m_lSourceTableId = 0;
    const long lDataView = std::max(m_clHandler.m_lSourceTableId, 0L);
    const QString clStrProperties = m_clHandler.clStrGetCodingPara();
    // Moved rows force a write even if the Properties come out the same: a row deleted and typed
    // in again gives the same text, but a condition on the old row has to go.
    if (!m_fTypeChanged && !m_fRowsMoved && clStrProperties == pclRow->m_clStrProperties && pclRow->m_lFixedSourceTableId == lDataView)
        return false;
    pclRow->Edit();
    pclRow->m_lFixedSourceTableId = lDataView;
    pclRow->m_clStrDefaultValue.clear();
    pclRow->m_clStrProperties = clStrProperties;
    pclRow->Update();
    // Uses m_aiRowOrigins and m_fRowsMoved as the user's changes left them and resets both, so a
    // second write finds nothing moved.
    vRenumberDependents(pclRow);
    // The variables that use this parameter are found through VariableParameter and invalidated,
    // since their contents may rest on the old settings.
    CDBVariable clLabels(pclRow->m_pDatabase);
    clLabels.Open(dbOpenDynaset, QStringLiteral("SELECT DISTINCTROW * FROM %1 WHERE ID = any (SELECT VariableId FROM VariableParameter WHERE "
                                                "CodingParameterId = %2)")
                                     .arg(clLabels.GetDefaultSQL(), QString::number(m_lParameterId)));
    clLabels.vInvalidateAllWithDependents();
    clLabels.Close();
    return true;
}

// Gives the conditions on this parameter the present index of their choice. It compares stored
// indexes with the row origins, so it must run while the origins still describe the last stored
// order.
void CTypeDlgSelection::vRenumberDependents(CDBCodingParameter* pclRow)
{
    if (!m_fRowsMoved)
        return;
    // Texts typed in are the only choices a condition can name.
    const bool fTexts = m_clHandler.m_lSourceKind == AQ_Textliste;
    CDBCodingParameter clDependents(pclRow->m_pDatabase);
    clDependents.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE (DependsOn = %1)").arg(m_lParameterId));
    for (; !clDependents.IsEOF(); clDependents.MoveNext()) {
        // The position of the old index in the origins is the new index: with origins 0, 2, 1 a
        // condition on choice 2 now gets 1. A deleted row is not found and gives -1, as does a
        // source other than typed texts.
        const qsizetype iNow = fTexts ? m_aiRowOrigins.indexOf(int(clDependents.m_lDependsIndex)) : -1;
        if (iNow == clDependents.m_lDependsIndex)
            continue;
        clDependents.Edit();
        // A condition whose choice is gone is taken off the parameter altogether, rather than left
        // on whichever row now has its index.
        clDependents.m_lDependsOn = iNow == -1 ? 0 : m_lParameterId;
        clDependents.m_lDependsIndex = iNow == -1 ? 0 : long(iNow);
        clDependents.Update();
    }
    clDependents.Close();
    // The order just written is the stored one, so the numbering starts afresh from it.
    m_aiRowOrigins.clear();
    for (int i = 0; i < m_pclList->iGetRowCount(); ++i)
        m_aiRowOrigins.append(i);
    m_fRowsMoved = false;
}

void CTypeDlgSelection::vSetReadOnly(bool fReadOnly)
{
    m_fReadOnly = fReadOnly;
    vEnableControls(!fReadOnly);
}

// Enables the whole set first and then narrows it by selected row, row count and selection mode.
// m_fReadOnly must be set before the call, because those later steps read it.
void CTypeDlgSelection::vEnableControls(bool fEnable)
{
    vEnable({m_pclSource, m_pclSingle, m_pclMultiple, m_pclMinOn, m_pclMaxOn, m_pclMin, m_pclMax, m_pclList, m_pclUp, m_pclDown, m_pclAdd,
             m_pclRemove, m_apclCombos[0], m_apclCombos[1], m_apclCombos[2], m_apclCombos[3]},
            fEnable);
    if (fEnable) {
        vEnableListButtons();
        vEnableAddRemove();
        // The limit controls follow the selection mode.
        vUpdateLimits(false);
    }
}

// ---- The value list.

void CTypeDlgSelection::vPutDefaultTexts()
{
    // Keeps the handler's items before m_iFirstText and drops the choice texts after them, before
    // vSetDefaultText puts in its own. Limits of 0 mean no limit. The list shows the result only
    // after vFillValueList.
    m_clHandler.m_clStrAryItems = m_clHandler.m_clStrAryItems.mid(0, m_clHandler.m_iFirstText);
    m_clHandler.vSetDefaultText();
    m_clHandler.m_iMinSel = 0;
    m_clHandler.m_iMaxSel = 0;
}

// Rebuilds the rows from the handler's texts. It leaves m_aiRowOrigins alone, so the caller has to
// set it to match the new rows.
void CTypeDlgSelection::vFillValueList()
{
    m_pclList->vDeleteAllRows();
    // Must come before the rows are filled: the inserted texts need column 2 to be there.
    vAdjustValueColumns();
    const QStringList clStrAryTexts = m_clHandler.m_clStrAryItems.mid(m_clHandler.m_iFirstText);
    const int iStep = m_clHandler.m_fMultiSel ? 1 : 2;
    for (qsizetype i = 0; i < clStrAryTexts.size(); i += iStep) {
        m_pclList->fAddRow();
        const int iRow = m_pclList->iGetRowCount() - 1;
        m_pclList->vSetItemText(1, iRow, clStrAryTexts[i]);
        // An odd list leaves the last inserted text empty.
        if (iStep == 2)
            m_pclList->vSetItemText(2, iRow, i + 1 < clStrAryTexts.size() ? clStrAryTexts[i + 1] : QString());
    }
    // Needs the finished rows, since their number is the upper limit for typed texts.
    vUpdateLimits(false);
    vEnableAddRemove();
    vEnableListButtons();
}

// Brings the columns in line with the selection mode and does nothing if they fit already.
// Removing column 2 loses its texts, which is why vOnMultipleSelection sets them aside first.
void CTypeDlgSelection::vAdjustValueColumns()
{
    if (m_clHandler.m_fMultiSel && m_pclList->iGetColumnCount() >= 3)
        m_pclList->vDeleteColumn(2);
    else if (!m_clHandler.m_fMultiSel && m_pclList->iGetColumnCount() == 2)
        m_pclList->iAddColumn(new CSelectionTextCol(CSelectionTextCol::InsertedText, m_pclList));
    m_pclList->vAdjustColumnWidths();
}

QString CTypeDlgSelection::cStrUniqueNewText(int iColumn) const
{
    QString clStrText = iColumn == 1 ? QStringLiteral("Neuer Text") : QStringLiteral("Neuer Wert");
    for (int i = 0; i < m_pclList->iGetRowCount(); ++i)
        if (m_pclList->cStrGetItemText(iColumn, i) == clStrText) {
            CDB::vIncrementName(clStrText);
            // The loop's increment turns this into 0: the scan starts over, because the changed
            // name may equal one in a row already passed.
            i = -1;
        }
    return clStrText;
}

void CTypeDlgSelection::vOnSingleSelection()
{
    // vOnSelchangeSource is called further down and would call this handler again for typed texts;
    // the flag ends that circle.
    m_fLoading = true;
    if (m_clHandler.m_fMultiSel) {
        m_clHandler.m_fMultiSel = false;
        vAdjustValueColumns();
    }
    const int iRows = m_pclList->iGetRowCount();
    if (iRows == 0) {
        vPutDefaultTexts();
        vFillValueList();
        m_aiRowOrigins = QList<int>(m_pclList->iGetRowCount(), -1);
        m_fRowsMoved = true;
    } else if (iRows == 1) {
        // One row leaves nothing to choose between, so a second is added; vEnableAddRemove keeps
        // the same minimum of two.
        vOnAddEntry();
    } else {
        // The inserted texts set aside by vOnMultipleSelection come back by row position; rows
        // beyond the saved texts get none here.
        const int iRestored = int(std::min<qsizetype>(m_clStrArySavedValues.size(), iRows));
        for (int i = 0; i < iRestored; ++i)
            m_pclList->vSetItemText(2, i, m_clStrArySavedValues[i]);
        int iEmpty = 0;
        for (int i = 0; i < iRows; ++i)
            iEmpty += m_pclList->cStrGetItemText(2, i).isEmpty() ? 1 : 0;
        // A single empty inserted text is accepted. With three rows and the saved texts "1" and
        // "", rows 1 and 2 are both empty: row 1 was restored and stays so, row 2 gets a new
        // unique text.
        if (iEmpty > 1)
            for (int i = iRestored; i < iRows; ++i)
                if (m_pclList->cStrGetItemText(2, i).isEmpty())
                    m_pclList->vSetItemText(2, i, cStrUniqueNewText(2));
    }
    vOnSelchangeSource();
    vUpdateLimits(false);
    vEnableAddRemove();
    m_fLoading = false;
}

void CTypeDlgSelection::vOnMultipleSelection()
{
    m_fLoading = true;
    if (!m_clHandler.m_fMultiSel) {
        m_clHandler.m_fMultiSel = true;
        // Has to happen before vAdjustValueColumns removes the column these texts are read from.
        m_clStrArySavedValues.clear();
        for (int i = 0; i < m_pclList->iGetRowCount(); ++i)
            m_clStrArySavedValues.append(m_pclList->cStrGetItemText(2, i));
        vAdjustValueColumns();
    }
    if (m_pclList->iGetRowCount() == 0) {
        vPutDefaultTexts();
        vFillValueList();
        m_aiRowOrigins = QList<int>(m_pclList->iGetRowCount(), -1);
        m_fRowsMoved = true;
    }
    // Surplus rows go from the end, and their origins with them: 40 rows become 32, and the next
    // write drops conditions on the last eight.
    while (m_pclList->iGetRowCount() > s_iMostChoices) {
        m_pclList->vDeleteRow(m_pclList->iGetRowCount() - 1);
        m_aiRowOrigins.removeLast();
        m_fRowsMoved = true;
    }
    vEnableAddRemove();
    vOnSelchangeSource();
    vUpdateLimits(false);
    m_fLoading = false;
}

void CTypeDlgSelection::vOnAddEntry()
{
    m_pclList->fAddRow();
    const int iRow = m_pclList->iGetRowCount() - 1;
    m_pclList->vSetItemText(1, iRow, cStrUniqueNewText(1));
    if (!m_clHandler.m_fMultiSel)
        m_pclList->vSetItemText(2, iRow, cStrUniqueNewText(2));
    // Keeps the origins as long as the list; -1 says that no stored condition can mean this row.
    m_aiRowOrigins.append(-1);
    m_fRowsMoved = true;
    vEnableListButtons();
    vEnableAddRemove();
}

int CTypeDlgSelection::iSelectedRow() const
{
    const QModelIndexList aclRows = m_pclList->selectionModel()->selectedRows();
    int iRow = -1;
    // selectedRows promises no order, so the smallest row number is taken. -1 means that no row is
    // selected.
    for (const QModelIndex& clIndex : aclRows)
        iRow = iRow == -1 ? clIndex.row() : std::min(iRow, clIndex.row());
    return iRow;
}

void CTypeDlgSelection::vOnRemoveEntry()
{
    const int iRow = iSelectedRow();
    if (iRow == -1)
        return;
    m_pclList->vDeleteRow(iRow);
    m_aiRowOrigins.removeAt(iRow);
    // The conditions on it follow when the parameter is written.
    m_fRowsMoved = true;
    // The selection stays at the same place, or goes to the new last row: removing row 2 of three
    // selects row 1.
    if (m_pclList->iGetRowCount() > 0)
        m_pclList->vSelectRow(std::min(iRow, m_pclList->iGetRowCount() - 1));
    vEnableAddRemove();
    // Fewer rows lower the upper limit: with two rows left, a maximum of 3 becomes 2.
    vUpdateLimits(false);
}

// Swaps the texts of two neighbouring rows from column 1 on instead of moving the rows. The
// origins are swapped too, so that conditions follow their text.
void CTypeDlgSelection::vOnMove(int iStep)
{
    const int iRow = iSelectedRow();
    const int iOther = iRow + iStep;
    if (iRow == -1 || iOther < 0 || iOther >= m_pclList->iGetRowCount())
        return;
    for (int iColumn = 1; iColumn < m_pclList->iGetColumnCount(); ++iColumn) {
        const QString clStrText = m_pclList->cStrGetItemText(iColumn, iRow);
        m_pclList->vSetItemText(iColumn, iRow, m_pclList->cStrGetItemText(iColumn, iOther));
        m_pclList->vSetItemText(iColumn, iOther, clStrText);
    }
    m_aiRowOrigins.swapItemsAt(iRow, iOther);
    m_fRowsMoved = true;
    // The selection goes along with the entry, so pressing the button again moves the same one
    // further.
    m_pclList->vSelectRow(iOther);
}

void CTypeDlgSelection::vEnableListButtons()
{
    const int iRow = iSelectedRow();
    const bool fEnable = !m_fReadOnly;
    // The top row cannot go up nor the last one down. Both buttons can be off at once, as with a
    // single row, so the focus goes to the add button and not to the other arrow.
    vEnablePassingFocus(m_pclUp, fEnable && iRow > 0, m_pclAdd);
    vEnablePassingFocus(m_pclDown, fEnable && iRow != -1 && iRow < m_pclList->iGetRowCount() - 1, m_pclAdd);
}

void CTypeDlgSelection::vEnableAddRemove()
{
    if (m_fReadOnly)
        return;
    const int iRows = m_pclList->iGetRowCount();
    const bool fAdd = !(m_clHandler.m_fMultiSel && iRows >= s_iMostChoices);
    // One row has to remain for several choices, two for a single choice.
    const bool fRemove = m_clHandler.m_fMultiSel ? iRows > 1 : iRows > 2;
    // The one that stays enabled is enabled first, so that it can take the focus.
    if (fAdd) {
        vEnablePassingFocus(m_pclAdd, true, m_pclRemove);
        vEnablePassingFocus(m_pclRemove, fRemove, m_pclAdd);
    } else {
        vEnablePassingFocus(m_pclRemove, fRemove, m_pclAdd);
        vEnablePassingFocus(m_pclAdd, false, m_pclRemove);
    }
}

// ---- The limits.

int CTypeDlgSelection::iUpperLimit() const
{
    // Typed texts are counted exactly. The number of records behind another source may change, so
    // the general cap applies there.
    return m_clHandler.m_lSourceKind == AQ_Textliste ? m_pclList->iGetRowCount() : s_iMostChoices;
}

// Fits the limits to the entries there are and shows them. A single choice shows a fixed 1 in both
// fields and leaves the handler's limits alone. fMaxEdited tells which limit has precedence if the
// two contradict each other.
void CTypeDlgSelection::vUpdateLimits(bool fMaxEdited)
{
    if (!m_clHandler.m_fMultiSel) {
        for (QCheckBox* pclCheck : {m_pclMinOn, m_pclMaxOn}) {
            pclCheck->setChecked(true);
            pclCheck->setEnabled(false);
        }
        for (QLineEdit* pclEdit : {m_pclMin, m_pclMax}) {
            pclEdit->setText(QStringLiteral("1"));
            pclEdit->setReadOnly(true);
        }
        return;
    }
    m_pclMinOn->setEnabled(!m_fReadOnly);
    m_pclMaxOn->setEnabled(!m_fReadOnly);
    // References into the handler: the corrections below change the settings themselves, not just
    // what is shown.
    int& iMin = m_clHandler.m_iMinSel;
    int& iMax = m_clHandler.m_iMaxSel;
    iMax = std::min(iMax, iUpperLimit());
    iMin = std::min(iMin, iUpperLimit());
    // The limit not edited gives way: a maximum set to 3 pulls a minimum of 5 down to 3, while a
    // minimum set to 5 lifts a maximum of 3 to 5. A limit of 0 takes no part.
    if (iMin > 0 && iMax > 0 && iMin > iMax)
        (fMaxEdited ? iMin : iMax) = fMaxEdited ? iMax : iMin;
    m_pclMin->setText(iMin > 0 ? QString::number(iMin) : QStringLiteral("keiner"));
    m_pclMinOn->setChecked(iMin > 0);
    m_pclMin->setReadOnly(iMin <= 0);
    m_pclMax->setText(iMax > 0 ? QString::number(iMax) : QStringLiteral("beliebig"));
    m_pclMaxOn->setChecked(iMax > 0);
    m_pclMax->setReadOnly(iMax <= 0);
}

void CTypeDlgSelection::vOnMinCheck()
{
    // A minimum switched on starts at 1, which cannot exceed a maximum that is set, so the other
    // limit stays as it is.
    m_clHandler.m_iMinSel = m_pclMinOn->isChecked() ? 1 : 0;
    vUpdateLimits(true);
}

void CTypeDlgSelection::vOnMaxCheck()
{
    // A maximum switched on starts at the highest value allowed, five for five typed rows, and so
    // cannot fall below the minimum.
    m_clHandler.m_iMaxSel = m_pclMaxOn->isChecked() ? iUpperLimit() : 0;
    vUpdateLimits(false);
}

void CTypeDlgSelection::vOnLeaveLimit(bool fMaximum)
{
    // With a single choice or an unticked box the field shows a fixed text, which must not be read
    // as a number.
    if (!m_clHandler.m_fMultiSel || !(fMaximum ? m_pclMaxOn : m_pclMinOn)->isChecked())
        return;
    const int iValue = int(lLeadingDigits((fMaximum ? m_pclMax : m_pclMin)->text()));
    (fMaximum ? m_clHandler.m_iMaxSel : m_clHandler.m_iMinSel) = iValue;
    QString clStrMessage;
    if (iValue == 0)
        clStrMessage = fMaximum ? QStringLiteral("Ihre Angabe der maximalen Anzahl wird angepasst.")
                                : QStringLiteral("Ihre Angabe zur minimalen Anzahl selektierter Einträge wird auf <keiner> gesetzt.");
    else if (iValue > s_iMostChoices)
        clStrMessage = fMaximum ? QStringLiteral("Ihre Angabe der maximalen  Anzahl wird angepasst.")
                                : QStringLiteral("Ihre Angabe der minimalen Anzahl selektierter Einträge wird angepasst.");
    if (!clStrMessage.isEmpty())
        CInteraction::instance().iMessageBox(clStrMessage, MB_OK);
    // Corrects the value just stored: 0 switches the limit off, and 40 with five typed rows
    // becomes 5. The limit that was left takes precedence over the other.
    vUpdateLimits(fMaximum);
}
