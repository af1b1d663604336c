/*
 * The dialog starts from a set of find options, lets the user edit them and hands the result to
 * the code view, which does the searching. Each press of the find button reads the controls
 * afresh, and the view's answer decides whether the dialog closes. The view is held by reference,
 * so it must outlive the dialog.
 */
#include "Syntaxpane/CFindTextDlg.h"

#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/DialogButtons.h"

#include "Controls/Tintkit/TintkitMarks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CFindTextDlg::CFindTextDlg(CHtmlCodeView& clView, const SFindOptions& clOptions, QWidget* pclParent)
    : QDialog(pclParent), m_clView(clView), m_clOptions(clOptions)
{
    setObjectName(QStringLiteral("CFindTextDlg"));
    // The editor's own dialogs keep the platform's look.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setWindowTitle(QStringLiteral("Suchen"));
    auto* pclLabel = new QLabel(QStringLiteral("&Suchen nach:"), this);
    m_pclFindWhat = new QLineEdit(clOptions.clStrFindWhat, this);
    m_pclFindWhat->setObjectName(QStringLiteral("8605"));
    // The previous search text is selected, so typing replaces it at once.
    m_pclFindWhat->selectAll();
    pclLabel->setBuddy(m_pclFindWhat);

    auto* pclOptions = new QGroupBox(QStringLiteral("Optionen"), this);
    m_pclWholeWord = new QCheckBox(QStringLiteral("&Nur ganze Wörter"), pclOptions);
    m_pclWholeWord->setObjectName(QStringLiteral("8603"));
    m_pclWholeWord->setChecked(clOptions.fWholeWord);
    m_pclMatchCase = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), pclOptions);
    m_pclMatchCase->setObjectName(QStringLiteral("8604"));
    m_pclMatchCase->setChecked(clOptions.fMatchCase);
    auto* pclOptionsLayout = new QVBoxLayout(pclOptions);
    pclOptionsLayout->addWidget(m_pclWholeWord);
    pclOptionsLayout->addWidget(m_pclMatchCase);

    auto* pclDirection = new QGroupBox(QStringLiteral("Richtung"), this);
    // Both radio buttons have the group box as parent, which makes them exclude each other. That
    // is why clGetOptions needs to ask only m_pclUp for the direction.
    m_pclUp = new QRadioButton(QStringLiteral("A&ufwärts"), pclDirection);
    m_pclUp->setObjectName(QStringLiteral("8611"));
    m_pclDown = new QRadioButton(QStringLiteral("A&bwärts"), pclDirection);
    m_pclDown->setObjectName(QStringLiteral("8612"));
    (clOptions.fBackward ? m_pclUp : m_pclDown)->setChecked(true);
    auto* pclDirectionLayout = new QHBoxLayout(pclDirection);
    pclDirectionLayout->addWidget(m_pclUp);
    pclDirectionLayout->addWidget(m_pclDown);

    QPushButton* pclFind = pclSyntaxpaneButton(this, QStringLiteral("&Weitersuchen"), QStringLiteral("IDOK"));
    // As the default button it is also triggered by Enter in the text field.
    pclFind->setDefault(true);
    QPushButton* pclCancel = pclSyntaxpaneButton(this, QStringLiteral("Abbrechen"), QStringLiteral("IDCANCEL"));
    // Goes to vFindNext and not straight to accept, because a search without a match must leave
    // the dialog open.
    connect(pclFind, &QPushButton::clicked, this, &CFindTextDlg::vFindNext);
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pclGrid = new QGridLayout(this);
    pclGrid->addWidget(pclLabel, 0, 0);
    pclGrid->addWidget(m_pclFindWhat, 0, 1, 1, 2);
    pclGrid->addWidget(pclFind, 0, 3);
    pclGrid->addWidget(pclOptions, 1, 0, 1, 2);
    pclGrid->addWidget(pclDirection, 1, 2);
    pclGrid->addWidget(pclCancel, 1, 3, Qt::AlignTop);
}

SFindOptions CFindTextDlg::clGetOptions() const
{
    // Starting from the options given to the constructor keeps the value of any field that has no
    // control here.
    SFindOptions cl = m_clOptions;
    cl.clStrFindWhat = m_pclFindWhat->text();
    cl.fWholeWord = m_pclWholeWord->isChecked();
    cl.fMatchCase = m_pclMatchCase->isChecked();
    cl.fBackward = m_pclUp->isChecked();
    return cl;
}

// Only a successful search accepts the dialog. Otherwise it stays open with its entries unchanged,
// and the user can alter them and search again or cancel.
void CFindTextDlg::vFindNext()
{
    if (m_clView.fFindText(clGetOptions()))
        accept();
}
