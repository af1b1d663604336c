/*
 * Edits a page's four colours and its background picture, held as a list of five strings: entries
 * 0 to 3 are the colours in the order of the row table, entry 4 is the picture's address. The
 * constructor spreads the list over the controls, and accept collects it again after the picture
 * name has been resolved.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/CPageSettingsDlg.h"

#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneDialogParts.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PictureResources.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct CColorRow {
    const char* pszLabel;
    int iCheck;
    int iSample;
    int iButton;
    const char* pszTitle;
};

// The row number is also the index in the value list, so reordering the rows would swap the
// colours of the page.
constexpr CColorRow s_aclColorRows[] = {
    {"Hintergrundfarbe:", 1221, 1061, 1066, "Farbeinstellung Hintergrund"},
    {"Textfarbe:", 1220, 1062, 1038, "Farbeinstellung Vordergrund"},
    {"Hyperlink:", 1222, 1063, 1039, "Farbeinstellung Hyperlink"},
    {"Besuchter Hyperlink:", 1223, 1064, 1040, "Farbeinstellung 'Besuchter Hyperlink'"},
};

} // namespace

CPageSettingsDlg::CPageSettingsDlg(QWidget* pclParent, const QStringList& clStrLstValues, CDaoDatabase* pclDatabase)
    : QDialog(pclParent), m_clStrLstValues(clStrLstValues), m_pclDatabase(pclDatabase)
{
    setObjectName(QStringLiteral("169"));
    setWindowTitle(QStringLiteral("Seiteneinstellungen"));
    // A shorter list is filled up so that the reads of entries 0 to 4 stay in range: three values
    // become five, the last two empty.
    while (m_clStrLstValues.size() < 5)
        m_clStrLstValues.append(QString());
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclGrid = new QGridLayout;
    pclLayout->addLayout(pclGrid);
    for (int i = 0; i < 4; ++i) {
        const CColorRow& clRow = s_aclColorRows[i];
        m_apclColors[i] = std::make_unique<CColorChoice>(this, *pclGrid, i, QString::fromUtf8(clRow.pszLabel), clRow.iCheck, clRow.iSample,
                                                         clRow.iButton, QString::fromUtf8(clRow.pszTitle), QStringLiteral("#ffffff"));
        m_apclColors[i]->vSetColor(m_clStrLstValues.at(i));
    }
    m_pclBackgroundCheck = new QCheckBox(QStringLiteral("&Hintergrundbild:"), this);
    m_pclBackgroundCheck->setObjectName(QStringLiteral("1217"));
    m_pclBackground = std::make_unique<CPictureChoice>(this, *pclGrid, 4, m_pclBackgroundCheck, 1060, 1065, pclDatabase);
    m_pclBackground->clField().setText(PictureResources::clStrNameForAddress(pclDatabase, m_clStrLstValues.at(4)));
    connect(m_pclBackgroundCheck, &QCheckBox::toggled, this, [this](bool fOn) { m_pclBackground->vSetEnabled(fOn); });
    m_pclBackgroundCheck->setChecked(!m_clStrLstValues.at(4).isEmpty());
    // toggled is emitted only on a change. With no picture the box stays unticked and the signal
    // does not come, so the field's state has to be set here as well.
    m_pclBackground->vSetEnabled(m_pclBackgroundCheck->isChecked());
    pclLayout->addLayout(pclOkCancelRow(this));
    vSubclassWindow(this);
}

CPageSettingsDlg::~CPageSettingsDlg() = default;

// A ticked box with a name that does not resolve returns before the list is touched, and the
// dialog stays open.
void CPageSettingsDlg::accept()
{
    PictureResources::CResource clResource;
    if (m_pclBackgroundCheck->isChecked()
        && !m_pclBackground->fResolve(QStringLiteral("Das angegebene Hintergrundbild kann nicht gefunden werden"), clResource))
        return;
    // With the box unticked nothing is resolved, whatever name stands in the field. An id of 0
    // gives an empty address, which the constructor takes as no background picture.
    const QString clStrBackground = clResource.lId != 0 ? PictureResources::clStrPageBackgroundAddress(clResource) : QString();
    for (int i = 0; i < 4; ++i)
        m_clStrLstValues[i] = m_apclColors[i]->clStrColor();
    m_clStrLstValues[4] = clStrBackground;
    QDialog::accept();
}
