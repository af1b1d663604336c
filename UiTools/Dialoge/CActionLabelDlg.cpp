/*
 * Fills a form from a copy of the caller's fields and writes the user's entries back into that
 * copy. The constructor loads the texts into the controls and reads the allowed actions from the
 * database. A chosen colour goes into m_clFields at once, the other entries only when accept has
 * found the sizes valid. The caller runs DoModal and, after IDOK, reads the result with
 * clGetFields.
 */
#include "UiTools/Dialoge/CActionLabelDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"
#include "UiTools/Dialoge/CColorSampleStatic.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The position in this list is also the index in both unit boxes, and position 0 is the fallback
// for a size without a unit.
const QStringList s_clStrAryActionLabelUnits{QStringLiteral("px"), QStringLiteral("%")};

// The edit shows the size without its unit; the unit list the unit found
// after the first character ("px" when there is none).
void vActionLabelSplitSize(const QString& clStrSize, QLineEdit* pclEdit, QComboBox* pclUnit)
{
    QString clStrNumber = clStrSize;
    int iUnit = 0;
    // The search starts at the second character, so a unit counts only with something before it:
    // "50%" gives "50" and index 1, "120px" gives "120" and index 0, while a bare "px" stays in
    // the edit as it is.
    for (int i = 0; i < s_clStrAryActionLabelUnits.size(); ++i)
        if (clStrNumber.indexOf(s_clStrAryActionLabelUnits[i], 1) > 0) {
            clStrNumber.remove(s_clStrAryActionLabelUnits[i]);
            iUnit = i;
        }
    pclEdit->setText(clStrNumber);
    pclUnit->setCurrentIndex(iUnit);
}

// The leading decimal integer of a text, as the C library reads it: 0 when there is none.
long lActionLabelLeadingNumber(const QString& clStrText)
{
    const QString clStrTrimmed = clStrText.trimmed();
    qsizetype i = (clStrTrimmed.startsWith(u'-') || clStrTrimmed.startsWith(u'+')) ? 1 : 0;
    const qsizetype iStart = i;
    while (i < clStrTrimmed.size() && clStrTrimmed[i] >= u'0' && clStrTrimmed[i] <= u'9')
        ++i;
    // "12.5" gives 12 and "-5" gives -5; a lone sign or a text starting with a letter gives 0. A
    // number too large for long also gives 0, because toLong returns 0 when it fails.
    return i == iStart ? 0 : clStrTrimmed.left(i).toLong();
}

} // namespace

// The template is used only while the dialog is built; no reference to it is kept, just the action
// ids and the placeholder id read from it.
CActionLabelDlg::CActionLabelDlg(const CInteraction::CActionLabelFields& clFields, CDBTemplate& clTemplate, QWidget* pclParent)
    : QDialog(pclParent), m_clFields(clFields)
{
    setObjectName(QStringLiteral("ActionLabelDlg"));
    setWindowTitle(clFields.clStrCaption.isEmpty() ? QStringLiteral("Aktionsmarke einfügen") : clFields.clStrCaption);

    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    m_pclName->vSetAcceptedText(clFields.clStrName);
    auto* pclNameLabel = new QLabel(QStringLiteral("&Name:"), this);
    pclNameLabel->setBuddy(m_pclName);

    // Creates a sample and its button; the sample goes out through the reference parameter, which
    // sets the member, and the button is returned for the connection and the layout.
    auto fnColorRow = [this](const char* pszSample, const char* pszButton, const QString& clStrColor, CColorSampleStatic*& pclSample) {
        pclSample = new CColorSampleStatic(this);
        pclSample->setObjectName(QString::fromLatin1(pszSample));
        pclSample->setFixedSize(40, 20);
        pclSample->vSetColorText(clStrColor);
        auto* pclButton = new QPushButton(QStringLiteral("..."), this);
        pclButton->setObjectName(QString::fromLatin1(pszButton));
        // Push buttons in a dialog are auto-default, so with the focus here Enter would open the
        // colour picker.
        pclButton->setAutoDefault(false);
        pclButton->setFixedWidth(30);
        return pclButton;
    };
    QPushButton* pclForegroundButton = fnColorRow("1062", "1037", clFields.clStrColor, m_pclForeground);
    QPushButton* pclBackgroundButton = fnColorRow("1061", "1038", clFields.clStrBackground, m_pclBackground);
    // The field is passed by reference, so vChooseColor writes the colour straight into m_clFields
    // and accept has no colours to collect.
    connect(pclForegroundButton, &QPushButton::clicked, this,
            [this] { vChooseColor(m_pclForeground, m_clFields.clStrColor, QStringLiteral("Farbeinstellung Vordergrund")); });
    connect(pclBackgroundButton, &QPushButton::clicked, this,
            [this] { vChooseColor(m_pclBackground, m_clFields.clStrBackground, QStringLiteral("Farbeinstellung Hintergrund")); });

    auto fnSizeRow = [this](const char* pszEdit, const char* pszUnit, QLineEdit*& pclEdit, QComboBox*& pclUnit) {
        pclEdit = new QLineEdit(this);
        pclEdit->setObjectName(QString::fromLatin1(pszEdit));
        pclUnit = new QComboBox(this);
        pclUnit->setObjectName(QString::fromLatin1(pszUnit));
        pclUnit->addItems(s_clStrAryActionLabelUnits);
    };
    fnSizeRow("1209", "1288", m_pclWidth, m_pclWidthUnit);
    fnSizeRow("1228", "1289", m_pclHeight, m_pclHeightUnit);
    vActionLabelSplitSize(clFields.clStrWidth, m_pclWidth, m_pclWidthUnit);
    vActionLabelSplitSize(clFields.clStrHeight, m_pclHeight, m_pclHeightUnit);

    m_pclActions = new QComboBox(this);
    m_pclActions->setObjectName(QStringLiteral("1205"));
    m_lPlaceholderId = clTemplate.lGetDefaultCodingId();
    std::unique_ptr<CDB> pclActions = CDB::GetInstanceFromId(DBD_Coding, clTemplate.m_pDatabase, clTemplate.pcGetApplicationInterfaceOfRecord());
    // Without a record set the action list stays empty and the dialog still opens; accept then
    // stores "(Keine)" as the action.
    if (pclActions) {
        pclActions->vOpen(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(pclActions->GetDefaultSQL(), clTemplate.cStrCodingFilter()));
        // The hash keeps one id for each name: if a name comes twice, the later id replaces the
        // earlier one and the list shows the name once.
        for (; !pclActions->IsEOF(); pclActions->MoveNext())
            m_clActionIds.insert(pclActions->GetFieldValue(QStringLiteral("Name")).cStrGetText(), pclActions->GetID());
        pclActions->Close();
    }
    // QHash returns its keys in no defined order, so they are sorted before they go into the list.
    QStringList clStrAryActions = m_clActionIds.keys();
    clStrAryActions.sort(Qt::CaseInsensitive);
    m_pclActions->addItems(clStrAryActions);
    int iAction = 0;
    // The stored action need only be the beginning of a name, in any case: "druck" selects
    // "Drucken". The first match in sorted order wins, so an exact name comes before longer ones
    // that start with it. With no stored action or no match, the first entry is selected.
    for (int i = 0; i < clStrAryActions.size(); ++i)
        if (!clFields.clStrDefaultAction.isEmpty() && clStrAryActions[i].startsWith(clFields.clStrDefaultAction, Qt::CaseInsensitive)) {
            iAction = i;
            break;
        }
    m_pclActions->setCurrentIndex(clStrAryActions.isEmpty() ? -1 : iAction);
    auto* pclActionLabel = new QLabel(QStringLiteral("&Voreingestellte Aktion"), this);
    pclActionLabel->setBuddy(m_pclActions);

    const char* const apszBindingIds[3] = {"1230", "1231", "1232"};
    const char* const apszBindingTexts[3] = {"&mit allen Aktionen", "mit allen A&ktionen der gleichen Gruppe der voreingestellten Aktion",
                                             "nur mit der voreingestellten &Aktion"};
    auto* pclBindingGroup = new QGroupBox(this);
    auto* pclBindingLayout = new QVBoxLayout(pclBindingGroup);
    // The index carries the meaning: 0 is NONE, 1 is GROUP and 2 is ACTION. The initial check
    // below and accept rely on this order.
    for (int i = 0; i < 3; ++i) {
        m_apclBindings[i] = new QRadioButton(QString::fromUtf8(apszBindingTexts[i]), pclBindingGroup);
        m_apclBindings[i]->setObjectName(QString::fromLatin1(apszBindingIds[i]));
        pclBindingLayout->addWidget(m_apclBindings[i]);
    }
    // Any other text than "ACTION" or "GROUP", an empty one included, checks the first button.
    m_apclBindings[clFields.clStrBinding == QLatin1String("ACTION") ? 2 : clFields.clStrBinding == QLatin1String("GROUP") ? 1 : 0]->setChecked(true);
    auto* pclNote = new QLabel(QStringLiteral("Eine Änderung der möglichen Aktionsverknüpfungen hat Auswirkungen auf die schon mit dieser "
                                              "Aktionsmarke verknüpften Aktionen innerhalb der Dokumente. Evt. bestehende Verknüpfungen "
                                              "gehen unwiderruflich verloren."),
                               pclBindingGroup);
    pclNote->setWordWrap(true);
    pclBindingLayout->addWidget(pclNote);
    // Connected only now because filling the list already changes its index, and the slot uses the
    // radio buttons, which do not exist until the loop above has run. The direct call afterwards
    // sets the state for the action selected at the start.
    connect(m_pclActions, &QComboBox::currentIndexChanged, this, &CActionLabelDlg::vOnActionChanged);
    vOnActionChanged();


    auto* pclGrid = new QGridLayout;
    pclGrid->addWidget(pclNameLabel, 0, 0);
    pclGrid->addWidget(m_pclName, 0, 1, 1, 5);
    auto* pclForegroundLabel = new QLabel(QStringLiteral("Vor&dergrund:"), this);
    pclForegroundLabel->setBuddy(pclForegroundButton);
    auto* pclBackgroundLabel = new QLabel(QStringLiteral("Hinter&grund:"), this);
    pclBackgroundLabel->setBuddy(pclBackgroundButton);
    pclGrid->addWidget(pclForegroundLabel, 1, 0);
    pclGrid->addWidget(m_pclForeground, 1, 1);
    pclGrid->addWidget(pclForegroundButton, 1, 2);
    pclGrid->addWidget(pclBackgroundLabel, 2, 0);
    pclGrid->addWidget(m_pclBackground, 2, 1);
    pclGrid->addWidget(pclBackgroundButton, 2, 2);
    auto* pclWidthLabel = new QLabel(QStringLiteral("&Breite:"), this);
    pclWidthLabel->setBuddy(m_pclWidth);
    auto* pclHeightLabel = new QLabel(QStringLiteral("&Höhe:"), this);
    pclHeightLabel->setBuddy(m_pclHeight);
    pclGrid->addWidget(pclWidthLabel, 1, 3);
    pclGrid->addWidget(m_pclWidth, 1, 4);
    pclGrid->addWidget(m_pclWidthUnit, 1, 5);
    pclGrid->addWidget(pclHeightLabel, 2, 3);
    pclGrid->addWidget(m_pclHeight, 2, 4);
    pclGrid->addWidget(m_pclHeightUnit, 2, 5);
    pclGrid->addWidget(pclActionLabel, 3, 0, 1, 6);
    pclGrid->addWidget(m_pclActions, 4, 0, 1, 6);
    auto* pclButtons = pclOkCancelRow(this);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclGrid);
    pclLayout->addWidget(pclBindingGroup);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(460);
    m_pclName->setFocus();
    vSubclassWindow(this);
}

int CActionLabelDlg::DoModal()
{
    return exec();
}

void CActionLabelDlg::vOnActionChanged()
{
    // The name is looked up in m_clActionIds; a name that is not there, such as the empty text of
    // an empty list, counts as id -1. The buttons are only enabled or disabled, so the checked one
    // is still checked when the user goes back to another action.
    const bool fPlaceholder = m_clActionIds.value(m_pclActions->currentText(), -1) == m_lPlaceholderId;
    for (QRadioButton* pclBinding : m_apclBindings)
        pclBinding->setEnabled(!fPlaceholder);
}

void CActionLabelDlg::vChooseColor(CColorSampleStatic* pclSample, QString& clStrColor, const QString& clStrTitle)
{
    // The picker works on a local text, and the sample changes only when the choice is confirmed.
    QString clStrPicked = pclSample->cStrGetColor();
    if (CDB::bChooseColor(clStrPicked, clStrTitle))
        pclSample->vSetColorText(clStrPicked);
    // Once the picker was opened, the text is the sample's colour, confirmed or not.
    clStrColor = pclSample->cStrGetColor();
}

void CActionLabelDlg::accept()
{
    // Only the leading number is tested: an empty text, "0" or "x5" reads as 0. The return comes
    // before the first assignment, so after the message the dialog stays open and m_clFields has
    // taken none of these entries.
    if (lActionLabelLeadingNumber(m_pclWidth->text()) == 0 || lActionLabelLeadingNumber(m_pclHeight->text()) == 0) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Die Breiten- und Höhenangaben der Aktionsmarke sind ungültig. Korrigieren Sie diese."), MB_OK | MB_ICONHAND,
            QStringLiteral("Aktionsmarke"));
        return;
    }
    m_clFields.clStrName = m_pclName->text().trimmed();
    // Joins what vActionLabelSplitSize took apart: "50" with the unit "%" becomes "50%" again.
    m_clFields.clStrWidth = m_pclWidth->text() + m_pclWidthUnit->currentText();
    m_clFields.clStrHeight = m_pclHeight->text() + m_pclHeightUnit->currentText();
    m_clFields.clStrDefaultAction = m_pclActions->currentText();
    // Without an action there is nothing to bind to, so the binding becomes NONE whichever radio
    // button is checked.
    if (m_clFields.clStrDefaultAction.isEmpty() || m_clFields.clStrDefaultAction == QLatin1String("(Keine)")) {
        m_clFields.clStrDefaultAction = QStringLiteral("(Keine)");
        m_clFields.clStrBinding = QStringLiteral("NONE");
    } else {
        m_clFields.clStrBinding = m_apclBindings[2]->isChecked() ? QStringLiteral("ACTION")
                                : m_apclBindings[1]->isChecked() ? QStringLiteral("GROUP")
                                                                 : QStringLiteral("NONE");
    }
    // Closes with IDOK itself, so DoModal returns the message box codes its callers compare with.
    done(IDOK);
}

// QDialog also calls this for Escape and the window's close button, so these return IDCANCEL too
// and not QDialog's own Rejected, which is 0.
void CActionLabelDlg::reject()
{
    done(IDCANCEL);
}
