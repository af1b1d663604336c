/*
 * Asks for a new name and checks it at every change of the text. The check compares with the old
 * name first and then searches the action's parameter rows, and its result switches the OK button.
 * On OK the text is put into the public result member, which the caller reads after the dialog has
 * closed.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CRenameParameterDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Controls/Tintkit/SchemedWindows.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The result member starts with the old name, so after a cancel the caller finds that name and not
// the typed text.
CRenameParameterDlg::CRenameParameterDlg(CDBCodingParameter* pclRows, const QString& clStrOldName, bool fIsCategory,
                                         FullNames fnFullNames, QWidget* pclParent)
    : QDialog(pclParent), m_clStrNewName(clStrOldName), m_pclRows(pclRows), m_clStrOldName(clStrOldName),
      m_fIsCategory(fIsCategory), m_fnFullNames(std::move(fnFullNames))
{
    setObjectName(QStringLiteral("152"));
    setWindowTitle(fIsCategory ? QStringLiteral("Kategorie umbenennen") : QStringLiteral("Aktionsparameter umbenennen"));
    auto* pclOldLabel = new QLabel(fIsCategory ? QStringLiteral("Alter Kategorienname") : QStringLiteral("Alter Aktionsparametername"), this);
    pclOldLabel->setObjectName(QStringLiteral("1239"));
    auto* pclOldName = new QLabel(clStrOldName, this);
    pclOldName->setObjectName(QStringLiteral("1241"));
    auto* pclNewLabel = new QLabel(fIsCategory ? QStringLiteral("Neuer Kategorienname") : QStringLiteral("Neuer Aktionsparametername"), this);
    pclNewLabel->setObjectName(QStringLiteral("1240"));
    m_pclNewName = new QLineEdit(clStrOldName, this);
    m_pclNewName->setObjectName(QStringLiteral("1238"));
    m_pclNewName->setMaxLength(50);
    auto* pclButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pclButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QPushButton* pclOk = pclButtons->button(QDialogButtonBox::Ok);
    pclOk->setObjectName(QStringLiteral("1"));
    auto* pclLayout = new QGridLayout(this);
    pclLayout->addWidget(pclOldLabel, 0, 0);
    pclLayout->addWidget(pclOldName, 0, 1);
    pclLayout->addWidget(pclNewLabel, 1, 0);
    pclLayout->addWidget(m_pclNewName, 1, 1);
    pclLayout->addWidget(pclButtons, 2, 0, 1, 2);
    pclLayout->setColumnMinimumWidth(1, 220);
    // Connected after the edit got its first text, so no check runs at opening. OK starts enabled,
    // which agrees with fIsAcceptable, as the old name is acceptable.
    connect(m_pclNewName, &QLineEdit::textChanged, this,
            [this, pclOk](const QString& clStrName) { pclOk->setEnabled(fIsAcceptable(clStrName)); });
    connect(pclButtons, &QDialogButtonBox::accepted, this, [this] {
        // The text is copied before accept() closes the dialog, so the new name is there when the
        // caller goes on.
        m_clStrNewName = m_pclNewName->text();
        accept();
    });
    connect(pclButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    vSubclassWindow(this);
}

// Searches with FindFirst on the caller's own record set, so its current row may be another one
// afterwards; code that needs a certain row must position again. The brackets are needed because
// Group is a reserved word in SQL, and the literal helper quotes the typed value.
bool CRenameParameterDlg::fNoRowHas(const QString& clStrColumn, const QString& clStrValue) const
{
    // The rows hold the current action's parameters only.
    return !m_pclRows->FindFirst(QStringLiteral("[%1] = %2").arg(clStrColumn, cStrSqlTextLiteral(clStrValue)));
}

bool CRenameParameterDlg::fIsAcceptable(const QString& clStrName) const
{
    // Must come before the searches: the row being renamed still carries the old name and would
    // make it look taken.
    if (clStrName.compare(m_clStrOldName, Qt::CaseInsensitive) == 0)
        return true;
    if (m_fIsCategory)
        return fNoRowHas(QStringLiteral("Group"), clStrName);
    // "_Bild" is allowed, "_Bild_" is not; a single "_" both starts and ends with it and is
    // refused as well.
    if (clStrName.isEmpty() || !CDBCodingParameter::fIsValidName(clStrName) || clStrName.contains(u'(') || clStrName.contains(u')') ||
        (clStrName.startsWith(u'_') && clStrName.endsWith(u'_')))
        return false;
    // The full names decide, not the base name: "Bild" of "Foto(Nr)" would
    // otherwise become a second "Foto(Nr)".
    const QStringList clStrAryNames = m_fnFullNames ? m_fnFullNames(clStrName) : QStringList{clStrName};
    // One taken full name is enough to refuse the base name. Without a name function the typed
    // name is the only one tested.
    return std::all_of(clStrAryNames.cbegin(), clStrAryNames.cend(),
                       [this](const QString& clStrFull) { return fNoRowHas(QStringLiteral("Name"), clStrFull); });
}
