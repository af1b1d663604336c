/*
 * Asks for the name and type of a new constant. One table ties each radio button to its type
 * value: the constructor uses it to preset the buttons, and lGetType uses it to translate the
 * checked button back. accept puts the name before the caller's check and closes the dialog only
 * when that agrees.
 */
#include "UiTools/Dialoge/CNewConstantDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The radio buttons in the dialog's order with their ids and types.
struct SNewConstantType {
    const char* pszId;
    const char* pszText;
    long lType;
};
// The position in this table is also the index into m_apclTypes, so a new entry needs a larger
// array and larger loop bounds in the constructor and in lGetType.
constexpr SNewConstantType s_aclNewConstantTypes[3] = {
    {"1212", "&Zahl", CDBSystem::TypeNumber},
    {"1213", "&Text", CDBSystem::TypeText},
    {"1214", "&Farbe", CDBSystem::TypeColor},
};

} // namespace

CNewConstantDlg::CNewConstantDlg(const QString& clStrName, long lType, std::function<bool(const QString&)> fnAcceptName,
                                 QWidget* pclParent)
    : QDialog(pclParent), m_fnAcceptName(std::move(fnAcceptName))
{
    setObjectName(QStringLiteral("NewConstantDlg"));
    setWindowTitle(QStringLiteral("Neue Konstante"));
    m_pclName = new QLineEdit(clStrName, this);
    m_pclName->setObjectName(QStringLiteral("1215"));
    m_pclName->setMaxLength(255);
    m_pclName->selectAll();
    auto* pclNameLabel = new QLabel(QStringLiteral("&Name:"), this);
    pclNameLabel->setBuddy(m_pclName);

    auto* pclTypes = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_apclTypes[i] = new QRadioButton(QString::fromUtf8(s_aclNewConstantTypes[i].pszText), this);
        m_apclTypes[i]->setObjectName(QString::fromLatin1(s_aclNewConstantTypes[i].pszId));
        // A type that is not in the table leaves all three buttons unchecked, and lGetType then
        // falls back to TypeText.
        m_apclTypes[i]->setChecked(s_aclNewConstantTypes[i].lType == lType);
        pclTypes->addWidget(m_apclTypes[i]);
    }
    pclTypes->addStretch();

    auto* pclButtons = pclOkCancelRow(this);

    auto* pclForm = new QFormLayout;
    pclForm->addRow(pclNameLabel, m_pclName);
    pclForm->addRow(QString(), pclTypes);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclForm);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(320);
    m_pclName->setFocus();
    vSubclassWindow(this);
}

int CNewConstantDlg::DoModal()
{
    return exec();
}

QString CNewConstantDlg::cStrGetName() const
{
    return m_pclName->text();
}

long CNewConstantDlg::lGetType() const
{
    for (int i = 0; i < 3; ++i)
        if (m_apclTypes[i]->isChecked())
            return s_aclNewConstantTypes[i].lType;
    return CDBSystem::TypeText;
}

void CNewConstantDlg::accept()
{
    // An empty function counts as consent. After a refusal the dialog stays open with the name
    // selected, so that typing replaces it.
    if (m_fnAcceptName && !m_fnAcceptName(cStrGetName())) {
        m_pclName->setFocus();
        m_pclName->selectAll();
        return;
    }
    done(IDOK);
}

void CNewConstantDlg::reject()
{
    done(IDCANCEL);
}
