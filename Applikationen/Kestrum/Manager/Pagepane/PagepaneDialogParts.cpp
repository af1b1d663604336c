/*
 * Each class builds one three-column row in a dialog's grid and then serves as the access to its
 * value. The widgets are children of the dialog, which deletes them; the classes hold bare
 * pointers. The signal handlers capture the object's address, so it must stay in place, uncopied,
 * for as long as the dialog can send signals. A picture is kept only as the name in its field and
 * looked up on demand, while a colour is stored apart from its check box.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneDialogParts.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/Dialoge/CColorSampleStatic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CPictureChoice::CPictureChoice(QWidget* pclDialog, QGridLayout& clGrid, int iRow, QWidget* pclLabel, int iFieldId, int iButtonId,
                               CDaoDatabase* pclDatabase)
    : m_pclDatabase(pclDatabase)
{
    m_pclField = new QLineEdit(pclDialog);
    m_pclField->setObjectName(QString::number(iFieldId));
    m_pclButton = new QPushButton(QStringLiteral("..."), pclDialog);
    m_pclButton->setObjectName(QString::number(iButtonId));
    m_pclButton->setFixedWidth(30);
    // Only a QLabel can have a buddy; another widget, such as a check box, is merely placed in the
    // row.
    if (auto* pclText = qobject_cast<QLabel*>(pclLabel))
        pclText->setBuddy(m_pclField);
    clGrid.addWidget(pclLabel, iRow, 0);
    clGrid.addWidget(m_pclField, iRow, 1);
    clGrid.addWidget(m_pclButton, iRow, 2);
    QObject::connect(m_pclButton, &QPushButton::clicked, pclDialog, [this, pclDialog, pclDatabase] {
        CDBResource clResources(pclDatabase);
        clResources.vInit(pclDatabase, CDB::pcGetApplicationInterface());
        const long lId = clResources.lSelect(pclDialog, nullptr, RST_Image);
        // No choice was made, so the field keeps its text.
        if (lId == 0)
            return;
        // The selection yields only an id, but the field works with names. If the row is not found
        // the text stays.
        CDaoRecordset clRow(pclDatabase);
        clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM RESOURCE WHERE ID = %1").arg(lId));
        if (!clRow.IsEOF())
            m_pclField->setText(clRow.GetFieldValue(0).cStrGetText());
    });
}

bool CPictureChoice::fResolve(const QString& clStrMissing, PictureResources::CResource& clResource) const
{
    // The output is overwritten even when the answer is false.
    clResource = PictureResources::clFindByName(m_pclDatabase, m_pclField->text());
    if (clResource.lId != 0)
        return true;
    CInteraction::instance().iMessageBox(clStrMissing, MB_OK | MB_ICONHAND, QStringLiteral("Ressource unbekannt"));
    return false;
}

void CPictureChoice::vSetEnabled(bool fEnabled)
{
    m_pclField->setEnabled(fEnabled);
    m_pclButton->setEnabled(fEnabled);
}

CColorChoice::CColorChoice(QWidget* pclDialog, QGridLayout& clGrid, int iRow, const QString& clStrLabel, int iCheckId, int iSampleId,
                           int iButtonId, const QString& clStrTitle, const QString& clStrDefault)
    : m_clStrDefault(clStrDefault)
{
    m_pclCheck = new QCheckBox(clStrLabel, pclDialog);
    m_pclCheck->setObjectName(QString::number(iCheckId));
    m_pclSample = new CColorSampleStatic(pclDialog);
    m_pclSample->setObjectName(QString::number(iSampleId));
    m_pclSample->setMinimumSize(60, 20);
    m_pclButton = new QPushButton(QStringLiteral("..."), pclDialog);
    m_pclButton->setObjectName(QString::number(iButtonId));
    m_pclButton->setFixedWidth(30);
    clGrid.addWidget(m_pclCheck, iRow, 0);
    clGrid.addWidget(m_pclSample, iRow, 1);
    clGrid.addWidget(m_pclButton, iRow, 2);
    QObject::connect(m_pclCheck, &QCheckBox::toggled, pclDialog, [this] {
        // The default is used only when no colour is stored. Unticking keeps the stored one, so
        // ticking again brings it back.
        if (m_pclCheck->isChecked() && m_clStrColor.isEmpty())
            m_clStrColor = m_clStrDefault;
        vFollowCheck();
    });
    QObject::connect(m_pclButton, &QPushButton::clicked, pclDialog, [this, clStrTitle] {
        // The chooser works on a copy, so the stored colour changes only when it answers true.
        QString clStrColor = m_clStrColor;
        if (CDB::bChooseColor(clStrColor, clStrTitle)) {
            m_clStrColor = clStrColor;
            vFollowCheck();
        }
    });
    vFollowCheck();
}

void CColorChoice::vSetColor(const QString& clStrColor)
{
    // The colour must be stored before the box is ticked: setChecked runs the toggled handler at
    // once, and that would put the default in place of a colour still empty.
    m_clStrColor = clStrColor;
    m_pclCheck->setChecked(!clStrColor.isEmpty());
    // setChecked sends no signal when the state stays the same, so a change from one colour to
    // another needs this to reach the sample.
    vFollowCheck();
}

QString CColorChoice::clStrColor() const
{
    return m_pclCheck->isChecked() ? m_clStrColor : QString();
}

void CColorChoice::vFollowCheck()
{
    const bool fOn = m_pclCheck->isChecked();
    m_pclSample->setEnabled(fOn);
    m_pclButton->setEnabled(fOn);
    m_pclSample->vSetColorText(fOn ? m_clStrColor : QStringLiteral("#c0c0c0"));
}
