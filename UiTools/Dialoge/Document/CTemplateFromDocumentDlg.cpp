/*
 * Turns an existing document into a template with a name, a group and two independent choices:
 * what becomes of action labels without an assignment, and what becomes of the document. The
 * constructor sets the defaults that change least, and accept() checks the name and translates the
 * radio buttons into the two enum values for lGenerateTemplate. That call does all the work on the
 * data; the dialog closes only when it returns an id other than 0.
 */
#include "UiTools/Dialoge/Document/CTemplateFromDocumentDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/DialogHelp.h"
#include "UiTools/Dialoge/Document/DocumentDialogParts.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/COleVariant.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFrame>
#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CTemplateFromDocumentDlg::CTemplateFromDocumentDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                                   CDBDocument* pclDocument, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_pclDocument(pclDocument)
{
    setObjectName(QStringLiteral("TemplateFromDocumentDlg"));
    setWindowTitle(QStringLiteral("Vorlage aus Dokument generieren"));

    auto* pclTemplateBox = new QGroupBox(QStringLiteral("Vorlage"), this);
    m_pclName = new CKestrumNameEdit(pclTemplateBox);
    m_pclName->setObjectName(QStringLiteral("1017"));
    m_pclGroups = new QComboBox(pclTemplateBox);
    m_pclGroups->setObjectName(QStringLiteral("1054"));
    auto* pclNewGroup = new QPushButton(QStringLiteral("N&eu"), pclTemplateBox);
    pclNewGroup->setObjectName(QStringLiteral("1050"));
    pclNewGroup->setAutoDefault(false);
    auto* pclTemplateGrid = new QGridLayout(pclTemplateBox);
    pclTemplateGrid->addWidget(pclDocumentDialogLabel("&Name:", m_pclName, pclTemplateBox), 0, 0);
    pclTemplateGrid->addWidget(m_pclName, 0, 1, 1, 2);
    pclTemplateGrid->addWidget(pclDocumentDialogLabel("&Gruppe", m_pclGroups, pclTemplateBox), 1, 0);
    pclTemplateGrid->addWidget(m_pclGroups, 1, 1);
    pclTemplateGrid->addWidget(pclNewGroup, 1, 2);
    pclTemplateGrid->setColumnStretch(1, 1);

    // Adds each button through the box's layout, so a layout must be installed on the box before
    // the first call. The texts are read as UTF-8 because of their umlauts.
    const auto pclRadio = [](const char* pszId, const char* pszText, QWidget* pclBox) {
        auto* pclButton = new QRadioButton(QString::fromUtf8(pszText), pclBox);
        pclButton->setObjectName(QString::fromLatin1(pszId));
        pclBox->layout()->addWidget(pclButton);
        return pclButton;
    };
    // Radio buttons exclude each other within one parent. Two boxes therefore give two separate
    // choices, one for the template and one for the document.
    auto* pclTemplateOptions = new QGroupBox(QStringLiteral("Vorlagenoptionen"), this);
    new QVBoxLayout(pclTemplateOptions);
    m_pclKeepUnbound = pclRadio("1052", "Nichtzugewiesene Aktionsmarken &belassen", pclTemplateOptions);
    // No pointer is kept for this button: accept() takes it as chosen when the other one of the
    // pair is not checked.
    pclRadio("1053", "Nichtzugewiesene Aktionsmarken &ignorieren", pclTemplateOptions);
    auto* pclDocumentOptions = new QGroupBox(QStringLiteral("Dokumentoptionen"), this);
    new QVBoxLayout(pclDocumentOptions);
    m_pclKeepDocument = pclRadio("1055", "Dokument in seinem jetzigen &Zustand belassen", pclDocumentOptions);
    m_pclDeleteDocument = pclRadio("1056", "Dokument &löschen nach Vorlagengenerierung", pclDocumentOptions);
    m_pclRebuildDocument = pclRadio("1057", "Dokument löschen und auf Basis der neuen &Vorlage neu generieren", pclDocumentOptions);

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclTemplateBox);
    pclLayout->addWidget(pclTemplateOptions);
    pclLayout->addWidget(pclDocumentOptions);
    pclLayout->addLayout(pclOkCancelRow(this));
    setMinimumWidth(420);

    connect(pclNewGroup, &QPushButton::clicked, this, &CTemplateFromDocumentDlg::vOnNewGroup);
    vAddDialogHelp(this, 150);

    // Unique among the templates, not the documents; the document's set only serves to run the
    // query.
    m_pclName->vSetAcceptedText(
        m_pclDocument->cStrGenerateUniqueField(QStringLiteral("Neue Vorlage"), true, DBD_Template, QStringLiteral("Name"), QString()));
    m_pclKeepUnbound->setChecked(true);
    m_pclKeepDocument->setChecked(true);
    // Asks for no particular group: an id of 0 that is not in the list selects the first row.
    vFillGroups(0);
    m_pclName->setFocus();
    m_pclName->selectAll();
    vSubclassWindow(this);
}

int CTemplateFromDocumentDlg::DoModal()
{
    return exec();
}

void CTemplateFromDocumentDlg::vFillGroups(long lSelectId)
{
    m_pclGroups->clear();
    CDBTemplateGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    // The query sorts by name, so the combo box needs no sorting of its own. The group "(Keine)"
    // is not offered as a target.
    clGroups.vOpen(QStringLiteral("SELECT * FROM [TEMPLATEGROUP] WHERE Name<>\"(Keine)\" ORDER BY Name"));
    for (; !clGroups.IsEOF(); clGroups.MoveNext())
        m_pclGroups->addItem(clGroups.m_clStrName, qlonglong(clGroups.m_lID));
    clGroups.Close();
    // If lSelectId is 12 and that group is listed, its row is selected; if it is not, findData
    // gives -1 and row 0 is used.
    const int iPreset = m_pclGroups->findData(qlonglong(lSelectId));
    m_pclGroups->setCurrentIndex(iPreset >= 0 ? iPreset : 0);
}

void CTemplateFromDocumentDlg::vOnNewGroup()
{
    CDBTemplateGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    // The list is read again with the new group in it, and the id returned by lNew selects it. An
    // id that matches nothing ends on the first row.
    vFillGroups(clGroups.lNew(nullptr));
}

void CTemplateFromDocumentDlg::accept()
{
    const QString clStrName = m_pclName->text().trimmed();
    // No template is nameless.
    if (clStrName.isEmpty()) {
        QApplication::beep();
        m_pclName->setFocus();
        return;
    }
    // The condition holds only the name, so a template in another group blocks it too.
    if (!m_pclDocument->IsEmptyResult(QStringLiteral("Name=?"), DBD_Template, {COleVariant(clStrName)})) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Vorlagenname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen."),
            MB_OK | MB_ICONHAND, QStringLiteral("Neue Vorlage"));
        m_pclName->setFocus();
        return;
    }
    const CDBDocument::NAVMODE eMode = m_pclKeepUnbound->isChecked() ? CDBDocument::NAVMODE_KeepUnbound : CDBDocument::NAVMODE_RemoveUnbound;
    // Only one button of the box can be checked, so the order of the tests does not matter; with
    // neither of these two checked, the document is kept.
    const CDBDocument::ETemplateSourceFate eFate = m_pclDeleteDocument->isChecked()    ? CDBDocument::ETemplateSourceFate::Delete
                                                   : m_pclRebuildDocument->isChecked() ? CDBDocument::ETemplateSourceFate::Rebuild
                                                                                       : CDBDocument::ETemplateSourceFate::Keep;
    try {
        // The group is handed over by its name as shown in the combo box, not by the id stored
        // with the entry.
        m_lTemplateId = m_pclDocument->lGenerateTemplate(clStrName, m_pclGroups->currentText(), eMode, eFate);
    } catch (const CException& e) {
        vReportDocumentDialogFailure(e, m_pclApplicationInterface);
        return;
    }
    // A page that could not be generated was reported; nothing was made.
    if (m_lTemplateId == 0)
        return;
    done(IDOK);
}

void CTemplateFromDocumentDlg::reject()
{
    // Ends with the Windows code IDCANCEL, which is 2, and not with the 0 of QDialog's own
    // reject().
    done(IDCANCEL);
}
