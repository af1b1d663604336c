/*
 * Edits a copy of an image's values. The constructor fills the fields from the copy, with the
 * picture's address shown as a resource name, and accept writes the fields back once that name
 * resolves. After a cancel or a refused name clValues still returns what was passed in.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/CImageDlg.h"

#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneAlignBox.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneDialogParts.h"
#include "Applikationen/Kestrum/Manager/Pagepane/PictureResources.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CImageDlg::CImageDlg(QWidget* pclParent, const QString& clStrCaption, const PagepaneMarkup::CImageValues& clValues,
                     CDaoDatabase* pclDatabase)
    : QDialog(pclParent), m_clValues(clValues), m_pclDatabase(pclDatabase)
{
    setObjectName(QStringLiteral("168"));
    setWindowTitle(clStrCaption);
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclGrid = new QGridLayout;
    pclLayout->addLayout(pclGrid);
    m_pclPicture = std::make_unique<CPictureChoice>(this, *pclGrid, 0, new QLabel(QStringLiteral("&Bild:"), this), 1204, 1212, pclDatabase);
    m_pclPicture->clField().setText(PictureResources::clStrNameForAddress(pclDatabase, clValues.clStrAddress));
    // Each pair is the text shown and the value for the markup: "Oben" stands for TOP, and
    // "Unbestimmt" for an empty value.
    m_pclAlign = pclMakeAlignBox(this, {{"Unbestimmt", ""}, {"Oben", "TOP"}, {"Unten", "BOTTOM"}, {"Links", "LEFT"},
                                        {"Rechts", "RIGHT"}, {"Mitte", "MIDDLE"}},
                                 clValues.clStrAlign);
    m_pclBorder = pclMakeField(this, 1206, clValues.clStrBorder);
    m_pclHSpace = pclMakeField(this, 1207, clValues.clStrHSpace);
    m_pclVSpace = pclMakeField(this, 1208, clValues.clStrVSpace);
    const std::pair<const char*, QWidget*> aclRows[] = {{"&Ausrichtung:", m_pclAlign}, {"&Randbreite:", m_pclBorder},
                                                         {"&Horiz. Abstand:", m_pclHSpace}, {"&Vert. Abstand:", m_pclVSpace}};
    // The picture choice was given grid row 0, so these fields take rows 1 to 4.
    int iRow = 1;
    for (const auto& [pszLabel, pclField] : aclRows) {
        auto* pclLabel = new QLabel(QString::fromUtf8(pszLabel), this);
        pclLabel->setBuddy(pclField);
        pclGrid->addWidget(pclLabel, iRow, 0);
        // The row is advanced only here, after the label has used it, so label and field stay on
        // one line. The field spans columns 1 and 2.
        pclGrid->addWidget(pclField, iRow++, 1, 1, 2);
    }
    pclLayout->addLayout(pclOkCancelRow(this));
    vSubclassWindow(this);
}

// Defined here because the header only declares CPictureChoice, and the unique_ptr needs the
// complete type to delete it.
CImageDlg::~CImageDlg() = default;

// The name is resolved before anything is stored. If that fails, the dialog stays open with its
// values unchanged; border and spacing are taken over as typed, without a check.
void CImageDlg::accept()
{
    PictureResources::CResource clResource;
    if (!m_pclPicture->fResolve(QStringLiteral("Das angegebene Bild kann nicht gefunden werden"), clResource))
        return;
    m_clValues.clStrAddress = PictureResources::clStrFileAddress(clResource);
    m_clValues.clStrAlign = clStrAlignValue(*m_pclAlign);
    m_clValues.clStrBorder = m_pclBorder->text();
    m_clValues.clStrHSpace = m_pclHSpace->text();
    m_clValues.clStrVSpace = m_pclVSpace->text();
    QDialog::accept();
}
