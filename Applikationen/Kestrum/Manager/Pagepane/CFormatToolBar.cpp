#include "Applikationen/Kestrum/Manager/Pagepane/CFormatToolBar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>

namespace {

struct CButton {
    int iCommand;
    const char* pszLabel;
    const char* pszToolTip;
    bool fCheckable;
};

// 0 stands for a separator.
constexpr CButton s_aclButtons[] = {
    {0, nullptr, nullptr, false},
    {32783, "A+", "Schrift vergrössern", false},
    {32789, "A-", "Schrift verkleinern", false},
    {0, nullptr, nullptr, false},
    {32772, "F", "Fett", true},
    {32773, "K", "Kursiv", true},
    {32774, "U", "Unterstrichen", true},
    {0, nullptr, nullptr, false},
    {32786, "Farbe", "Textfarbe", false},
    {0, nullptr, nullptr, false},
    {32775, "1.", "Numerierung", true},
    {32776, "•", "Aufzählung", true},
    {32777, "«", "Einzug verkleinern", false},
    {32778, "»", "Einzug vergrössern", false},
    {0, nullptr, nullptr, false},
    {32779, "Li", "Linksbündig", true},
    {32780, "Mi", "Zentriert", true},
    {32781, "Re", "Rechtsbündig", true},
    {0, nullptr, nullptr, false},
    {32787, "Marke", "Aktionsmarke bearbeiten/einfügen", false},
    {32788, "Tabelle", "Tabelle bearbeiten/einfügen", false},
    {32791, "Link", "Anker (Hyperlink) bearbeiten/einfügen", false},
    {32792, "Bild", "Bild bearbeiten/einfügen", false},
    {0, nullptr, nullptr, false},
    {32827, "Verkn.", "Aktionsverknüpfung(en) bearbeiten", false},
    {32828, "Quelle", "Quelltext bearbeiten", false},
};

QComboBox* pclMakeBox(QWidget* pclParent, int iCommand, const char* pszToolTip, const QStringList& clStrLstEntries, int iWidth)
{
    auto* pclBox = new QComboBox(pclParent);
    pclBox->setObjectName(QString::number(iCommand));
    pclBox->setToolTip(QString::fromUtf8(pszToolTip));
    pclBox->addItems(clStrLstEntries);
    pclBox->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    pclBox->setFixedWidth(iWidth);
    pclBox->setCurrentIndex(0);
    return pclBox;
}

} // namespace

CFormatToolBar::CFormatToolBar(QWidget* pclParent, const std::function<void(int)>& fnCommand)
    : QToolBar(pclParent)
{
    setObjectName(QStringLiteral("159"));
    setMovable(false);
    setIconSize(QSize(16, 17));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_pclFontNames = pclMakeBox(this, 32784, "Schriftart", {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                                             QStringLiteral("Times New Roman"), QStringLiteral("Verdana")}, 120);
    m_pclFontSizes = pclMakeBox(this, 32790, "Schriftgrösse",
                                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}, 45);
    addWidget(m_pclFontNames);
    addWidget(m_pclFontSizes);
    // Only a choice the user accepts in the list sends its command.
    connect(m_pclFontNames, &QComboBox::activated, this, [fnCommand] { fnCommand(32784); });
    connect(m_pclFontSizes, &QComboBox::activated, this, [fnCommand] { fnCommand(32790); });
    for (const CButton& clButton : s_aclButtons) {
        if (clButton.iCommand == 0) {
            addSeparator();
            continue;
        }
        QAction* pclAction = addAction(QString::fromUtf8(clButton.pszLabel));
        pclAction->setObjectName(QString::number(clButton.iCommand));
        pclAction->setToolTip(QString::fromUtf8(clButton.pszToolTip));
        pclAction->setCheckable(clButton.fCheckable);
        const int iCommand = clButton.iCommand;
        connect(pclAction, &QAction::triggered, this, [fnCommand, iCommand] { fnCommand(iCommand); });
    }
}

QAction* CFormatToolBar::pclButton(int iCommand) const
{
    return findChild<QAction*>(QString::number(iCommand), Qt::FindDirectChildrenOnly);
}

bool CFormatToolBar::fIsDropped(const QComboBox& clBox)
{
    return clBox.view() && clBox.view()->isVisible();
}
