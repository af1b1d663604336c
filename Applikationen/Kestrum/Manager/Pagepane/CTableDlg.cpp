/*
 * Shows a table's properties as editable text and hands them back as text. The constructor fills
 * the fields from the values passed in, and accept() writes the fields into the dialog's own copy,
 * which the caller reads through clValues() after OK. Until then that copy holds the original
 * values, also after a cancel or a background name that cannot be resolved. The background picture
 * travels as an address outside the dialog and as a resource name inside it.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/CTableDlg.h"

#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneAlignBox.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneDialogParts.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PictureResources.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Takes a copy of the values, so the caller's object is never changed. The plain fields belong to
// the dialog as Qt children, while the colour and picture choices are held by unique_ptr.
CTableDlg::CTableDlg(QWidget* pclParent, const QString& clStrCaption, const PagepaneMarkup::CTableValues& clValues,
                     CDaoDatabase* pclDatabase)
    : QDialog(pclParent), m_clValues(clValues), m_pclDatabase(pclDatabase)
{
    setObjectName(QStringLiteral("166"));
    setWindowTitle(clStrCaption);
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclGrid = new QGridLayout;
    pclLayout->addLayout(pclGrid);
    m_pclColumns = pclMakeField(this, 1208, clValues.clStrColumns);
    m_pclRows = pclMakeField(this, 1207, clValues.clStrRows);
    m_pclTitle = pclMakeField(this, 1206, clValues.clStrTitle);
    m_pclBorder = pclMakeField(this, 1209, clValues.clStrBorder);
    m_pclCellSpacing = pclMakeField(this, 1212, clValues.clStrCellSpacing);
    m_pclWidth = pclMakeField(this, 1213, clValues.clStrWidth);
    m_pclCellPadding = pclMakeField(this, 1214, clValues.clStrCellPadding);
    // Each pair is the text shown and the value for the markup. "Unbestimmt" stands for an empty
    // value, meaning no alignment is given.
    m_pclAlign = pclMakeAlignBox(this, {{"Unbestimmt", ""}, {"Links", "LEFT"}, {"Zentriert", "CENTER"}, {"Rechts", "RIGHT"}},
                                 clValues.clStrAlign);
    // Properties of an existing table leave its size alone.
    m_pclColumns->setEnabled(!clValues.clStrColumns.isEmpty());
    // Both size fields follow the column text: a caller passes it empty for an existing table,
    // which locks both, while "3" leaves both open.
    m_pclRows->setEnabled(!clValues.clStrColumns.isEmpty());
    const std::pair<const char*, QWidget*> aclRows[] = {
        {"Anzahl Spalten:", m_pclColumns}, {"Anzahl Zeilen:", m_pclRows},       {"Titel:", m_pclTitle},
        {"Ausrichtung:", m_pclAlign},      {"Rahmenstärke:", m_pclBorder},      {"Zellenabstand:", m_pclCellSpacing},
        {"Mindestbreite:", m_pclWidth},    {"Textabstand:", m_pclCellPadding}};
    // Counts the grid rows for all that follows: the eight pairs take rows 0 to 7, the colours 8
    // and 9, the background picture 10.
    int iRow = 0;
    for (const auto& [pszLabel, pclField] : aclRows) {
        auto* pclLabel = new QLabel(QString::fromUtf8(pszLabel), this);
        pclLabel->setBuddy(pclField);
        pclGrid->addWidget(pclLabel, iRow, 0);
        // The increment belongs to this second call, so that label and field land in the same row.
        pclGrid->addWidget(pclField, iRow++, 1, 1, 2);
    }
    m_pclBackgroundColor = std::make_unique<CColorChoice>(this, *pclGrid, iRow++, QStringLiteral("Hintergrundfarbe:"), 1219, 1216, 1215,
                                                          QStringLiteral("Farbauswahl Hintergrund"), QStringLiteral("#ffffff"));
    m_pclBorderColor = std::make_unique<CColorChoice>(this, *pclGrid, iRow++, QStringLiteral("Rahmenfarbe:"), 1220, 1064, 1039,
                                                      QStringLiteral("Farbauswahl Rahmenfarbe"), QStringLiteral("#000000"));
    m_pclBackgroundColor->vSetColor(clValues.clStrBackgroundColor);
    m_pclBorderColor->vSetColor(clValues.clStrBorderColor);
    m_pclBackgroundCheck = new QCheckBox(QStringLiteral("&Hintergrundbild:"), this);
    m_pclBackgroundCheck->setObjectName(QStringLiteral("1217"));
    m_pclBackground = std::make_unique<CPictureChoice>(this, *pclGrid, iRow++, m_pclBackgroundCheck, 1211, 1040, pclDatabase);
    // The stored address is turned into the resource's name for display; accept() goes the
    // opposite way.
    m_pclBackground->clField().setText(PictureResources::clStrNameForAddress(pclDatabase, clValues.clStrBackground));
    connect(m_pclBackgroundCheck, &QCheckBox::toggled, this, [this](bool fOn) { m_pclBackground->vSetEnabled(fOn); });
    m_pclBackgroundCheck->setChecked(!clValues.clStrBackground.isEmpty());
    // setChecked signals only a change. Without a background the box is already off, toggled is
    // not emitted, and this call alone disables the picture field.
    m_pclBackground->vSetEnabled(m_pclBackgroundCheck->isChecked());
    pclLayout->addLayout(pclOkCancelRow(this));
    vSubclassWindow(this);
}

// Defined here because the header only declares CColorChoice and CPictureChoice, and unique_ptr
// needs the complete types to delete them.
CTableDlg::~CTableDlg() = default;

// Resolves the background first and stores the fields only after that has worked. A failure
// returns before QDialog::accept, so the dialog stays open with m_clValues untouched and the input
// still in its fields.
void CTableDlg::accept()
{
    PictureResources::CResource clResource;
    if (m_pclBackgroundCheck->isChecked()
        && !m_pclBackground->fResolve(QStringLiteral("Das angegebene Hintergrundbild kann nicht gefunden werden"), clResource))
        return;
    // With the box off fResolve is not called, the id stays unset and the address becomes empty.
    // Clearing the box thus removes the background, even if a name is still in the field.
    const QString clStrBackground = clResource.lId != 0 ? PictureResources::clStrFileAddress(clResource) : QString();
    m_clValues.clStrBackground = clStrBackground;
    m_clValues.clStrBackgroundColor = m_pclBackgroundColor->clStrColor();
    m_clValues.clStrBorderColor = m_pclBorderColor->clStrColor();
    m_clValues.clStrAlign = clStrAlignValue(*m_pclAlign);
    // The texts are taken over exactly as typed, without a test for numbers, so whoever builds the
    // markup has to expect empty or odd input.
    m_clValues.clStrColumns = m_pclColumns->text();
    m_clValues.clStrRows = m_pclRows->text();
    m_clValues.clStrTitle = m_pclTitle->text();
    m_clValues.clStrBorder = m_pclBorder->text();
    m_clValues.clStrCellSpacing = m_pclCellSpacing->text();
    m_clValues.clStrWidth = m_pclWidth->text();
    m_clValues.clStrCellPadding = m_pclCellPadding->text();
    QDialog::accept();
}
