/*
 * Builds the dialog that edits the proxy server, its port and the type of access, and hands the
 * result back through getters. It stores nothing itself: the caller passes the present values in,
 * runs the dialog and reads the getters once it was accepted. Server and port are read from their
 * fields when asked for, while the type is a member that follows the clicks on the radio buttons.
 */
#include "Update/Program/CProxySettingsDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CProxySettingsDlg::CProxySettingsDlg(const QString& clStrServer, unsigned uPort, int iType, QWidget* pclParent)
    : QDialog(pclParent)
    , m_pclServer(new QLineEdit(clStrServer, this))
    , m_pclPort(new QLineEdit(QString::number(uPort), this))
    , m_iType(iType)
{
    setObjectName(QStringLiteral("CProxySettingsDlg"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    m_pclServer->setObjectName(QStringLiteral("1012"));
    m_pclPort->setObjectName(QStringLiteral("1013"));
    m_pclPort->setValidator(new QIntValidator(0, 65535, m_pclPort));
    auto* pclGroup = new QButtonGroup(this);
    auto* pclLayout = new QVBoxLayout(this);
    // A row's position is the access type and also the button's id in the group, so changing the
    // order of the rows would change what a choice means.
    const struct {
        const char* pszId;
        const char* pszText;
    } aRadios[] = {{"1014", "lo&kaler Internetzugang"},
                   {"1015", "Die Einstellungen des Internet &Explorer für Proxy verwenden"},
                   {"1016", "&Benutzerspezifische Einstellungen für Proxy verwenden"}};
    for (int i = 0; i < 3; ++i) {
        auto* pclRadio = new QRadioButton(QString::fromUtf8(aRadios[i].pszText), this);
        pclRadio->setObjectName(QLatin1String(aRadios[i].pszId));
        // With type 1 the hidden button is the checked one: neither visible button looks chosen,
        // and the type stays 1 until the user clicks one.
        pclRadio->setChecked(i == iType);
        // The browser's settings are no choice here: the button stays hidden, as it always was.
        pclRadio->setVisible(i != 1);
        pclGroup->addButton(pclRadio, i);
        pclLayout->addWidget(pclRadio);
    }
    // idClicked comes from clicks, not from setChecked above, which is why the constructor sets
    // m_iType itself.
    connect(pclGroup, &QButtonGroup::idClicked, this, [this](int i) { m_iType = i; });
    auto* pclForm = new QFormLayout;
    pclForm->addRow(QStringLiteral("Proxy-&Server für FTP-Zugang (IP oder URL)"), m_pclServer);
    pclForm->addRow(QStringLiteral("&Port"), m_pclPort);
    pclLayout->addLayout(pclForm);
    auto* pclButtons = new QDialogButtonBox(this);
    pclButtons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    pclButtons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    connect(pclButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pclButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pclLayout->addWidget(pclButtons);
}

QString CProxySettingsDlg::cStrServer() const
{
    return m_pclServer->text();
}

unsigned CProxySettingsDlg::uPort() const
{
    // An empty field gives 0, which vReadProxySettings reads back as 21.
    return m_pclPort->text().toUInt();
}
