/*
 * Builds the search-and-replace dialog and passes its button presses on to the editor view. The
 * dialog searches nothing itself: the constructor fills the widgets from the options it is given,
 * and each of the three working buttons calls clGetOptions at the moment of the click, so the view
 * gets what the fields show then. The widgets are thus the only place where the search settings
 * live while the dialog is open. The view is held by reference and must outlive the dialog.
 */
#include "Syntaxpane/CReplaceTextDlg.h"

#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/DialogButtons.h"

#include "Controls/Tintkit/TintkitMarks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CReplaceTextDlg::CReplaceTextDlg(CHtmlCodeView& clView, const SFindOptions& clOptions, QWidget* pclParent)
    : QDialog(pclParent), m_clView(clView)
{
    setObjectName(QStringLiteral("CReplaceTextDlg"));
    // The editor's own dialogs keep the platform's look.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setWindowTitle(QStringLiteral("Ersetzen"));
    auto* pclFindLabel = new QLabel(QStringLiteral("&Suchen nach:"), this);
    m_pclFindWhat = new QLineEdit(clOptions.clStrFindWhat, this);
    // The object name identifies the field from outside, for example to findChild; code that looks
    // widgets up this way breaks when a name changes.
    m_pclFindWhat->setObjectName(QStringLiteral("8605"));
    // The buddy makes the mnemonic of the label move the focus into the edit field, as a QLineEdit
    // has no caption of its own to carry one.
    pclFindLabel->setBuddy(m_pclFindWhat);
    auto* pclReplaceLabel = new QLabel(QStringLiteral("E&rsetzen durch:"), this);
    m_pclReplaceWith = new QLineEdit(clOptions.clStrReplaceWith, this);
    m_pclReplaceWith->setObjectName(QStringLiteral("8609"));
    pclReplaceLabel->setBuddy(m_pclReplaceWith);

    m_pclWholeWord = new QCheckBox(QStringLiteral("&Nur ganze Wörter"), this);
    m_pclWholeWord->setObjectName(QStringLiteral("8603"));
    m_pclWholeWord->setChecked(clOptions.fWholeWord);
    m_pclMatchCase = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this);
    m_pclMatchCase->setObjectName(QStringLiteral("8604"));
    m_pclMatchCase->setChecked(clOptions.fMatchCase);

    auto* pclScope = new QGroupBox(QStringLiteral("Ersetze in"), this);
    // Both radio buttons are children of the group box, and Qt makes radio buttons with the same
    // parent exclude each other. Exactly one is checked once the constructor has run, so reading
    // m_pclSelection alone is enough to know the scope.
    m_pclSelection = new QRadioButton(QStringLiteral("A&uswahl"), pclScope);
    m_pclSelection->setObjectName(QStringLiteral("8613"));
    m_pclWholeFile = new QRadioButton(QStringLiteral("gesamter &Datei"), pclScope);
    m_pclWholeFile->setObjectName(QStringLiteral("8614"));
    (clView.fHasMultiLineSelection() ? m_pclSelection : m_pclWholeFile)->setChecked(true);
    auto* pclScopeLayout = new QVBoxLayout(pclScope);
    pclScopeLayout->addWidget(m_pclSelection);
    pclScopeLayout->addWidget(m_pclWholeFile);

    QPushButton* pclFind = pclSyntaxpaneButton(this, QStringLiteral("&Weitersuchen"), QStringLiteral("8610"));
    // As the default button, this one is also triggered by Enter in the edit fields, so Enter
    // searches and replaces nothing.
    pclFind->setDefault(true);
    QPushButton* pclReplace = pclSyntaxpaneButton(this, QStringLiteral("&Ersetzen"), QStringLiteral("8607"));
    QPushButton* pclReplaceAll = pclSyntaxpaneButton(this, QStringLiteral("A&lles ersetzen"), QStringLiteral("8608"));
    QPushButton* pclCancel = pclSyntaxpaneButton(this, QStringLiteral("Abbrechen"), QStringLiteral("IDCANCEL"));
    connect(pclFind, &QPushButton::clicked, this, [this] { m_clView.fFindText(clGetOptions()); });
    connect(pclReplace, &QPushButton::clicked, this, [this] { m_clView.fReplaceAndFindNext(clGetOptions()); });
    // The scope is no part of SFindOptions and goes along as the second argument, true for the
    // selection. The other two buttons ignore the radio buttons.
    connect(pclReplaceAll, &QPushButton::clicked, this,
            [this] { m_clView.iReplaceAll(clGetOptions(), m_pclSelection->isChecked()); });
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pclGrid = new QGridLayout(this);
    pclGrid->addWidget(pclFindLabel, 0, 0);
    pclGrid->addWidget(m_pclFindWhat, 0, 1);
    pclGrid->addWidget(pclFind, 0, 2);
    pclGrid->addWidget(pclReplaceLabel, 1, 0);
    pclGrid->addWidget(m_pclReplaceWith, 1, 1);
    pclGrid->addWidget(pclReplace, 1, 2);
    pclGrid->addWidget(m_pclWholeWord, 2, 0, 1, 2);
    pclGrid->addWidget(pclReplaceAll, 2, 2);
    pclGrid->addWidget(m_pclMatchCase, 3, 0, 1, 2);
    pclGrid->addWidget(pclCancel, 3, 2);
    pclGrid->addWidget(pclScope, 4, 0, 1, 2);
}

// Starts from a fresh SFindOptions and sets four fields. Any other field keeps its initial value
// there, not the value the constructor was given.
SFindOptions CReplaceTextDlg::clGetOptions() const
{
    SFindOptions cl;
    cl.clStrFindWhat = m_pclFindWhat->text();
    cl.clStrReplaceWith = m_pclReplaceWith->text();
    cl.fWholeWord = m_pclWholeWord->isChecked();
    cl.fMatchCase = m_pclMatchCase->isChecked();
    return cl;
}
