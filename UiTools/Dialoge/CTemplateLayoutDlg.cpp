/*
 * Lets the user edit four page colours and a background image, each with a state of absent (0),
 * set (1) or mixed (2). The constructor fills the controls from m_clProperties, its own copy, and
 * the state boxes then enable or grey out what belongs to them. Images are shown by resource name
 * but stored as a path, so fFindResource translates between the two. accept collects everything in
 * a second copy and takes it over only once the image has been found.
 */
#include "UiTools/Dialoge/CTemplateLayoutDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"
#include "UiTools/Dialoge/CColorSampleStatic.h"
#include "UiTools/Dialoge/DialogHelp.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

using CLayoutProperties = CInteraction::CPageProperties;

// A check box whose clicks go absent, set, mixed, absent, as the states count.
class CTemplateLayoutStateBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override
    {
        // QCheckBox itself steps through its enum values, where PartiallyChecked is 1 and Checked
        // is 2, and would reach mixed before set.
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : checkState() == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
    }
};

int iTemplateLayoutState(const QCheckBox* pclBox)
{
    // The stored numbers have 1 for set and 2 for mixed, the reverse of Qt's enum, so a plain cast
    // would swap the two.
    return pclBox->checkState() == Qt::Checked ? 1 : pclBox->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

Qt::CheckState eTemplateLayoutCheck(int iState)
{
    // Numbers other than 1 and 2 show as absent, and accept then writes them back as 0.
    return iState == 1 ? Qt::Checked : iState == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// The colours in the order of the dialog, with their controls and texts.
struct STemplateLayoutColor {
    int iIndex;   // into the page properties
    const char* pszGroup;
    const char* pszSample;
    const char* pszButton;
    const char* pszState;
    const char* pszStateText;
    const char* pszTitle;
};
// The position in this table is also the index into the sample, button and state arrays of the
// dialog. It is not the index into the page properties, for which iIndex has to be used.
constexpr STemplateLayoutColor s_aclTemplateLayoutColors[4] = {
    {CLayoutProperties::Background, "Hintergrund", "1061", "1066", "1221", "ei&nstellen", "Farbeinstellung Hintergrund"},
    {CLayoutProperties::Text, "Vordergrund", "1062", "1038", "1220", "&einstellen", "Farbeinstellung Vordergrund"},
    {CLayoutProperties::Link, "Hyperlink", "1063", "1055", "1222", "ein&stellen", "Farbeinstellung Hyperlink"},
    {CLayoutProperties::VisitedLink, "Besuchter Hyperlink", "1064", "1040", "1223", "eins&tellen", "Farbeinstellung 'Besuchter Hyperlink'"},
};

// Indexed by iMode. Modes 1 and 3 share a title but still open different help topics, 217 and 219.
const char* const s_apszTemplateLayoutTitles[4] = {"Grundeinstellungen aller Vorlagen einer Präsentation",
                                                   "Grundeinstellungen einer Vorlage", "Grundeinstellungen aller Vorlagen einer Gruppe",
                                                   "Grundeinstellungen einer Vorlage"};

// accept puts this in front of a resource's source; the constructor drops it again by taking only
// the file name.
const QString s_clStrTemplateLayoutResourceFolder = QStringLiteral("../Ressourcen/");

} // namespace

CTemplateLayoutDlg::CTemplateLayoutDlg(const CInteraction::CPageProperties& clProperties, CDaoDatabase* pclDatabase,
                                       CApplikationInterface* pclApplicationInterface, QWidget* pclParent)
    : QDialog(pclParent), m_clProperties(clProperties), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface)
{
    setObjectName(QStringLiteral("TemplateLayoutDlg"));
    const int iMode = clProperties.iMode;
    // A mode outside 0 to 3 gets the general title, and further down the help topic of mode 0.
    setWindowTitle(iMode >= 0 && iMode < 4 ? QString::fromUtf8(s_apszTemplateLayoutTitles[iMode]) : QStringLiteral("Vorlagen-Layouteinstellungen"));

    auto* pclColors = new QGridLayout;
    for (int i = 0; i < ColorCount; ++i) {
        const STemplateLayoutColor& clColor = s_aclTemplateLayoutColors[i];
        auto* pclGroup = new QGroupBox(QString::fromUtf8(clColor.pszGroup), this);
        m_apclSamples[i] = new CColorSampleStatic(pclGroup);
        m_apclSamples[i]->setObjectName(QString::fromLatin1(clColor.pszSample));
        m_apclSamples[i]->setFixedSize(40, 20);
        m_apclColorButtons[i] = new QPushButton(QStringLiteral("..."), pclGroup);
        m_apclColorButtons[i]->setObjectName(QString::fromLatin1(clColor.pszButton));
        m_apclColorButtons[i]->setAutoDefault(false);
        m_apclColorButtons[i]->setFixedWidth(30);
        m_apclColorStates[i] = new CTemplateLayoutStateBox(QString::fromUtf8(clColor.pszStateText), pclGroup);
        m_apclColorStates[i]->setObjectName(QString::fromLatin1(clColor.pszState));
        m_apclColorStates[i]->setTristate(true);
        auto* pclRow = new QHBoxLayout(pclGroup);
        pclRow->addWidget(m_apclSamples[i]);
        pclRow->addWidget(m_apclColorButtons[i]);
        pclRow->addWidget(m_apclColorStates[i]);
        pclRow->addStretch();
        // Two groups per row: 0 and 1 above, 2 and 3 below.
        pclColors->addWidget(pclGroup, i / 2, i % 2);
        QString& clStrValue = m_clProperties.aclStrValues[clColor.iIndex];
        if (m_clProperties.aiStates[clColor.iIndex] != 0)
            m_apclSamples[i]->vSetColorText(clStrValue);
        m_apclColorStates[i]->setCheckState(eTemplateLayoutCheck(m_clProperties.aiStates[clColor.iIndex]));
        // Called directly, because the signal is connected only afterwards, and a box that was
        // already unchecked would not send one anyway.
        vApplyColorState(i);
        connect(m_apclColorStates[i], &QCheckBox::stateChanged, this, [this, i] { vApplyColorState(i); });
        connect(m_apclColorButtons[i], &QPushButton::clicked, this, [this, i] {
            const STemplateLayoutColor& clPicked = s_aclTemplateLayoutColors[i];
            QString clStrColor = m_apclSamples[i]->cStrGetColor();
            if (CDB::bChooseColor(clStrColor, QString::fromUtf8(clPicked.pszTitle)))
                m_apclSamples[i]->vSetColorText(clStrColor);
            // The picked colour has to be kept here as well, since the sample is overpainted with
            // grey when the state changes. vApplyColorState takes it from here when the colour is
            // set again.
            m_clProperties.aclStrValues[clPicked.iIndex] = m_apclSamples[i]->cStrGetColor();
        });
    }

    m_pclImageState = new CTemplateLayoutStateBox(QStringLiteral("&Hintergrundbild:"), this);
    m_pclImageState->setObjectName(QStringLiteral("1217"));
    m_pclImageState->setTristate(true);
    m_pclImage = new QLineEdit(this);
    m_pclImage->setObjectName(QStringLiteral("1060"));
    m_pclImageButton = new QPushButton(QStringLiteral("..."), this);
    m_pclImageButton->setObjectName(QStringLiteral("1065"));
    m_pclImageButton->setAutoDefault(false);
    m_pclImageButton->setFixedWidth(30);
    m_pclImageState->setCheckState(eTemplateLayoutCheck(m_clProperties.aiStates[CLayoutProperties::BackgroundImage]));
    QString clStrImageName, clStrImageSource;
    const QString clStrImageFile = QFileInfo(m_clProperties.aclStrValues[CLayoutProperties::BackgroundImage]).fileName();
    // The stored path "../Ressourcen/bild.gif" is looked up as the source "bild.gif". If no
    // resource has it, the name field stays empty.
    if (!clStrImageFile.isEmpty() && fFindResource(QStringLiteral("Source=") + cStrSqlTextLiteral(clStrImageFile), clStrImageName, clStrImageSource))
        m_pclImage->setText(clStrImageName);
    vApplyImageState();
    connect(m_pclImageState, &QCheckBox::stateChanged, this, &CTemplateLayoutDlg::vApplyImageState);
    connect(m_pclImageButton, &QPushButton::clicked, this, &CTemplateLayoutDlg::vChooseImage);
    auto* pclImageRow = new QHBoxLayout;
    pclImageRow->addWidget(m_pclImageState);
    pclImageRow->addWidget(m_pclImage, 1);
    pclImageRow->addWidget(m_pclImageButton);

    auto* pclTemplatesLabel = new QLabel(QStringLiteral("Betroffene Vorlagen:"), this);
    auto* pclTemplates = new QPlainTextEdit(this);
    pclTemplates->setObjectName(QStringLiteral("1285"));
    pclTemplates->setReadOnly(true);
    // The replacement is done on a temporary copy, so the text in m_clProperties keeps its "\r\n".
    pclTemplates->setPlainText(QString(m_clProperties.clStrTemplates).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Room for four lines and 12 pixels for the frame and margins: a line spacing of 16 gives 76.
    pclTemplates->setFixedHeight(pclTemplates->fontMetrics().lineSpacing() * 4 + 12);

    auto* pclButtons = pclOkCancelRow(this);

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclColors);
    pclLayout->addLayout(pclImageRow);
    pclLayout->addWidget(pclTemplatesLabel);
    pclLayout->addWidget(pclTemplates);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(480);
    vAddDialogHelp(this, 216 + (iMode >= 0 && iMode < 4 ? iMode : 0));
    vSubclassWindow(this);
}

int CTemplateLayoutDlg::DoModal()
{
    return exec();
}

// Brings one colour's sample and button in line with its state box. It runs once during
// construction and again at each change of state.
void CTemplateLayoutDlg::vApplyColorState(int iColor)
{
    const int iIndex = s_aclTemplateLayoutColors[iColor].iIndex;
    const bool fSet = iTemplateLayoutState(m_apclColorStates[iColor]) == 1;
    m_apclSamples[iColor]->setEnabled(fSet);
    m_apclColorButtons[iColor]->setEnabled(fSet);
    QString& clStrValue = m_clProperties.aclStrValues[iIndex];
    if (fSet) {
        // A colour that is set without ever having had a value starts as white.
        if (clStrValue.isEmpty())
            clStrValue = QStringLiteral("#ffffff");
        m_apclSamples[iColor]->vSetColorText(clStrValue);
    } else {
        // The grey goes only to the sample, never into m_clProperties. A red "#ff0000" that is
        // clicked to mixed, absent and back to set therefore appears as red again.
        m_apclSamples[iColor]->vSetColorText(QStringLiteral("#c0c0c0"));
    }
}

void CTemplateLayoutDlg::vApplyImageState()
{
    // Unlike the colours, the image name stays visible in the disabled field; accept ignores it
    // unless the state is set.
    const bool fSet = iTemplateLayoutState(m_pclImageState) == 1;
    m_pclImage->setEnabled(fSet);
    m_pclImageButton->setEnabled(fSet);
}

// Looks up one resource by an SQL condition and returns the name and source of the first record.
// The condition goes into the statement as it is, so callers must pass text values as finished
// literals. Both output strings stay untouched when the result is false.
bool CTemplateLayoutDlg::fFindResource(const QString& clStrCondition, QString& clStrName, QString& clStrSource) const
{
    // No database counts as not found, so accept then refuses a background image that is set.
    if (!m_pclDatabase)
        return false;
    std::unique_ptr<CDB> pclResources = CDB::GetInstanceFromId(DBD_Resource, m_pclDatabase, m_pclApplicationInterface);
    if (!pclResources)
        return false;
    // Both parts are inserted in a single pass. A file name containing "%1" or "%2" is therefore
    // not mistaken for a placeholder, as it could be with two chained calls.
    pclResources->vOpen(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(pclResources->GetDefaultSQL(), clStrCondition));
    const bool fFound = !pclResources->IsEOF();
    if (fFound) {
        clStrName = pclResources->GetFieldValue(QStringLiteral("Name")).cStrGetText();
        clStrSource = pclResources->GetFieldValue(QStringLiteral("Source")).cStrGetText();
    }
    // The field texts are read before this, while the record is still open.
    pclResources->Close();
    return fFound;
}

void CTemplateLayoutDlg::vChooseImage()
{
    if (!m_pclDatabase)
        return;
    CDBResource clResources(m_pclDatabase);
    clResources.vInit(m_pclDatabase, m_pclApplicationInterface);
    clResources.vOpen();
    // The selection yields only an id, so the name for the field needs a second lookup, made after
    // this record set is closed.
    const long lId = clResources.lSelect(this, nullptr, RST_Image);
    clResources.Close();
    QString clStrName, clStrSource;
    // An id of 0 or below is treated as no choice, and the field keeps its text.
    if (lId > 0 && fFindResource(QStringLiteral("ID=%1").arg(lId), clStrName, clStrSource))
        m_pclImage->setText(clStrName);
}

void CTemplateLayoutDlg::accept()
{
    // Changes are gathered in a copy, so a refusal further down leaves m_clProperties as it was
    // while the dialog stays open.
    CInteraction::CPageProperties clResult = m_clProperties;
    for (int i = 0; i < ColorCount; ++i) {
        const int iIndex = s_aclTemplateLayoutColors[i].iIndex;
        clResult.aiStates[iIndex] = iTemplateLayoutState(m_apclColorStates[i]);
        // The sample holds the real colour only in the set state; otherwise it shows the grey,
        // which must not be stored. Absent and mixed colours are returned with an empty text.
        clResult.aclStrValues[iIndex] = clResult.aiStates[iIndex] == 1 ? m_apclSamples[i]->cStrGetColor() : QString();
    }
    const int iImageState = iTemplateLayoutState(m_pclImageState);
    clResult.aiStates[CLayoutProperties::BackgroundImage] = iImageState;
    // Cleared first, so that an absent or mixed image ends with an empty path.
    clResult.aclStrValues[CLayoutProperties::BackgroundImage].clear();
    if (iImageState == 1) {
        QString clStrName, clStrSource;
        // What counts is the text in the field, whether typed or filled in by the selection. If
        // several resources have this name, the first record found is used.
        if (!fFindResource(QStringLiteral("Name=") + cStrSqlTextLiteral(m_pclImage->text()), clStrName, clStrSource)) {
            CInteraction::instance().iMessageBox(QStringLiteral("Das angegebene Hintergrundbild kann nicht gefunden werden"),
                                                 MB_OK | MB_ICONHAND, QStringLiteral("Ressource unbekannt"));
            m_pclImage->setFocus();
            // Leaving without done keeps the dialog open, with the cursor in the field to be
            // corrected.
            return;
        }
        // A source "bild.gif" becomes "../Ressourcen/bild.gif", the form the constructor takes
        // apart when the dialog is opened again.
        clResult.aclStrValues[CLayoutProperties::BackgroundImage] = s_clStrTemplateLayoutResourceFolder + clStrSource;
    }
    m_clProperties = clResult;
    done(IDOK);
}

void CTemplateLayoutDlg::reject()
{
    // Ends with IDCANCEL and not QDialog's 0; the edits gathered in m_clProperties stay within
    // this dialog's copy.
    done(IDCANCEL);
}
