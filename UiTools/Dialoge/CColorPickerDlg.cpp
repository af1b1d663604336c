/*
 * Lets the user choose a colour from a swatch grid, a list of names, typed text or the system's
 * colour dialog. Every choice goes through vApplyColor, which stores it in m_clChosen and updates
 * the views named by its target flags; a view that is itself the source is left out. The caller
 * may set a start colour and a stored placement, runs DoModal and reads cStrGetColor. Closing the
 * dialog records its placement as text, in the form vRestorePlacement reads.
 */
#include "UiTools/Dialoge/CColorPickerDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CColorSampleStatic.h"
#include "UiTools/Dialoge/CColorSwatchGrid.h"
#include "UiTools/Dialoge/DialogHelp.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int s_iColorPickerTopicId = 172;

// The colour becomes the item data that vApplyColor searches by exact text, so it must be written
// just as cStrColorText writes it; otherwise the name is not found for its colour.
struct SColorPickerName {
    const char16_t* pszName;
    const char* pszColor;
};

// In the order the list shows them.
constexpr SColorPickerName s_aColorPickerNames[] = {
    {u"Blau", "#0000ff"},        {u"Blaugrün", "#669999"}, {u"Dunkelblau", "#000066"}, {u"Dunkelbraun", "#993300"},
    {u"Gelb", "#ffff00"},        {u"Grau", "#999999"},     {u"Grün", "#339900"},       {u"Hellblau", "#00ffff"},
    {u"Lila", "#ff00ff"},        {u"Limone", "#00ff00"},   {u"Oliv", "#999933"},       {u"Purpur", "#993399"},
    {u"Rot", "#ff0000"},         {u"Schwarz", "#000000"},  {u"Silber", "#cccccc"},     {u"Weiss", "#ffffff"},
};

// Turns off auto-default, so that a button with the focus does not take Enter away from OK, which
// the constructor makes the default.
QPushButton* pclColorPickerButton(const QString& clStrText, const char* pszId, QWidget* pclParent)
{
    auto* pclButton = new QPushButton(clStrText, pclParent);
    pclButton->setObjectName(QString::fromLatin1(pszId));
    pclButton->setAutoDefault(false);
    return pclButton;
}

} // namespace

CColorPickerDlg::CColorPickerDlg(QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("ColorPickerDlg"));
    setSizeGripEnabled(true);

    auto* pclPalette = new QGroupBox(QStringLiteral("Sichere Farbpalette"), this);
    m_pclGrid = new CColorSwatchGrid(pclPalette);
    m_pclGrid->setObjectName(QStringLiteral("1005"));
    (new QVBoxLayout(pclPalette))->addWidget(m_pclGrid);

    auto* pclColor = new QGroupBox(QStringLiteral("Farbe"), this);
    m_pclOldSample = new CColorSampleStatic(pclColor);
    m_pclOldSample->setObjectName(QStringLiteral("1006"));
    m_pclNewSample = new CColorSampleStatic(pclColor);
    m_pclNewSample->setObjectName(QStringLiteral("1007"));
    m_pclCombo = new QComboBox(pclColor);
    m_pclCombo->setObjectName(QStringLiteral("1008"));
    m_pclCombo->setEditable(true);
    // Without this, Enter in the edit field would add the typed text to the list as an entry
    // without a colour.
    m_pclCombo->setInsertPolicy(QComboBox::NoInsert);
    for (const SColorPickerName& clName : s_aColorPickerNames)
        m_pclCombo->addItem(QString::fromUtf16(clName.pszName), QString::fromLatin1(clName.pszColor));
    QPushButton* pclSystem = pclColorPickerButton(QStringLiteral("..."), "1009", pclColor);
    pclSystem->setFixedWidth(pclSystem->fontMetrics().horizontalAdvance(pclSystem->text()) + 16);
    auto* pclColorLayout = new QGridLayout(pclColor);
    pclColorLayout->addWidget(new QLabel(QStringLiteral("alt:"), pclColor), 0, 0);
    pclColorLayout->addWidget(m_pclOldSample, 0, 1);
    pclColorLayout->addWidget(new QLabel(QStringLiteral("neu:"), pclColor), 1, 0);
    pclColorLayout->addWidget(m_pclNewSample, 1, 1);
    pclColorLayout->addWidget(m_pclCombo, 0, 2);
    pclColorLayout->addWidget(pclSystem, 0, 3);
    pclColorLayout->setColumnStretch(1, 1);

    m_pclOk = pclColorPickerButton(QStringLiteral("OK"), "1", this);
    m_pclOk->setDefault(true);
    QPushButton* pclCancel = pclColorPickerButton(QStringLiteral("Abbrechen"), "2", this);
    auto* pclButtons = new QVBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(m_pclOk);
    pclButtons->addWidget(pclCancel);

    // The palette takes the height; the colour group the width beside the buttons.
    auto* pclBottom = new QHBoxLayout;
    pclBottom->addWidget(pclColor, 1);
    pclBottom->addLayout(pclButtons);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclPalette, 1);
    pclLayout->addLayout(pclBottom);

    connect(m_pclGrid, &CColorSwatchGrid::clicked, this,
            [this] { vApplyColor(m_pclGrid->clGetSelectedColor(), TargetSample | TargetCombo); });
    connect(m_pclGrid, &CColorSwatchGrid::doubleClicked, this, [this] { done(IDOK); });
    // Both activated and textEdited come only from the user, not from setCurrentIndex or
    // setEditText, so updating the box in vApplyColor does not call these slots again.
    connect(m_pclCombo, &QComboBox::activated, this, &CColorPickerDlg::vOnNameChosen);
    connect(m_pclCombo->lineEdit(), &QLineEdit::textEdited, this, &CColorPickerDlg::vOnTyped);
    connect(pclSystem, &QPushButton::clicked, this, &CColorPickerDlg::vOnSystemDialog);
    connect(m_pclOk, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(pclCancel, &QPushButton::clicked, this, &CColorPickerDlg::reject);
    vAddDialogHelp(this, s_iColorPickerTopicId);

    resize(420, 330);
    vApplyColor(m_clChosen, TargetAll);
    // The old sample is set apart from vApplyColor, which touches only the new one; the two can
    // then be compared while the user tries colours.
    m_pclOldSample->vSetColor(m_clChosen);
    vSubclassWindow(this);
}

// A text that is not a colour changes nothing. A valid one becomes both the old and the new
// colour.
void CColorPickerDlg::vSetColorText(const QString& clStrText)
{
    if (const std::optional<QColor> oclColor = CColorSampleStatic::oclParseColorText(clStrText)) {
        vApplyColor(*oclColor, TargetAll);
        m_pclOldSample->vSetColor(*oclColor);
    }
}

void CColorPickerDlg::vSetTitle(const QString& clStrTitle)
{
    setWindowTitle(clStrTitle);
}

QString CColorPickerDlg::cStrGetColor() const
{
    return CColorSampleStatic::cStrColorText(m_clChosen);
}

void CColorPickerDlg::vRestorePlacement(const QString& clStrPlacement, const QSize& clMaximized)
{
    // Expects left, top, width and height. With another number of parts, or a part that is not an
    // integer, the size from the constructor stays.
    const QStringList clStrAryParts = clStrPlacement.split(u',');
    if (clStrAryParts.size() != 4)
        return;
    int aiValues[4];
    for (int i = 0; i < 4; ++i) {
        bool fOk = false;
        aiValues[i] = clStrAryParts[i].trimmed().toInt(&fOk);
        if (!fOk)
            return;
    }
    const auto [iLeft, iTop, iWidth, iHeight] = aiValues;
    // The rectangle must lie strictly inside the given size: "100,80,420,330" fits 1024 by 768,
    // since 520 is below 1024 and 410 below 768. A left or top of 0 is refused as well.
    if (iLeft > 0 && iTop > 0 && iWidth > 0 && iHeight > 0 && iLeft + iWidth < clMaximized.width()
        && iTop + iHeight < clMaximized.height())
        setGeometry(iLeft, iTop, iWidth, iHeight);
}

int CColorPickerDlg::DoModal()
{
    return exec();
}

// OK, a double click on the grid and reject all pass through here, so the placement is recorded
// after a cancel too. It is the geometry without the window frame, which is what setGeometry
// takes.
void CColorPickerDlg::done(int iResult)
{
    const QRect clRect = geometry();
    m_clStrPlacement = QStringLiteral("%1,%2,%3,%4").arg(QString::number(clRect.left()), QString::number(clRect.top()), QString::number(clRect.width()), QString::number(clRect.height()));
    QDialog::done(iResult);
}

void CColorPickerDlg::reject()
{
    done(IDCANCEL);
}

void CColorPickerDlg::vApplyColor(const QColor& clColor, int iTargets)
{
    m_clChosen = clColor;
    if (iTargets & TargetSample)
        m_pclNewSample->vSetColor(clColor);
    if (iTargets & TargetGrid)
        m_pclGrid->vSetSelectedColor(clColor);
    if (iTargets & TargetCombo) {
        const QString clStrText = CColorSampleStatic::cStrColorText(clColor);
        // A colour from the table shows its name, so "#0000ff" selects "Blau". For any other
        // colour the index is -1, which clears the edit field; the colour's text must therefore be
        // set after it.
        const int iNamed = m_pclCombo->findData(clStrText);
        m_pclCombo->setCurrentIndex(iNamed);
        if (iNamed < 0)
            m_pclCombo->setEditText(clStrText);
    }
    // Undoes the lock vOnTyped sets on a text it cannot read, as a valid colour is now chosen.
    m_pclOk->setEnabled(true);
}

void CColorPickerDlg::vOnNameChosen(int iIndex)
{
    // The combo box is not a target, because it already shows the chosen name.
    if (const auto oclColor = CColorSampleStatic::oclParseColorText(m_pclCombo->itemData(iIndex).toString()))
        vApplyColor(*oclColor, TargetSample | TargetGrid);
}

void CColorPickerDlg::vOnTyped(const QString& clStrText)
{
    const QString clStrTrimmed = clStrText.trimmed();
    // The whole text is compared without regard to case: typing "rot" finds "Rot", and selecting
    // the entry puts the list's spelling into the field.
    const int iNamed = m_pclCombo->findText(clStrTrimmed, Qt::MatchFixedString);
    if (iNamed >= 0) {
        m_pclCombo->setCurrentIndex(iNamed);
        vOnNameChosen(iNamed);
    } else if (const auto oclColor = CColorSampleStatic::oclParseColorText(clStrTrimmed)) {
        // The combo box is left out so that the text is not rewritten while the user is typing.
        vApplyColor(*oclColor, TargetSample | TargetGrid);
    } else {
        // m_clChosen keeps the last valid colour, so OK is locked while the field shows something
        // else.
        m_pclOk->setEnabled(false);
    }
}

void CColorPickerDlg::vOnSystemDialog()
{
    const QColor clColor = QColorDialog::getColor(m_clChosen, this);
    // A cancelled system dialog returns an invalid colour, and the current choice stays.
    if (clColor.isValid())
        vApplyColor(clColor, TargetAll);
}
