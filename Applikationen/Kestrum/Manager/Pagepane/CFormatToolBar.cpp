/*
 * Builds the bar from a table and reports what the user does as a command number through one
 * callback. The number is also the object name of each button and box, which is how pclButton
 * finds an action again. The callback carries no value, so the chosen font or size has to be read
 * from the boxes.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/CFormatToolBar.h"

#include "Applikationen/Kestrum/Manager/Pagepane/FormatToolBarIcons.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDatabase>

namespace {

// One entry of the bar; the table order is the order on screen. A checkable button can show a
// state, the others only trigger their command.
struct CButton {
    int iCommand;
    const char* pszToolTip;
    bool fCheckable;
};

// 0 stands for a separator.
constexpr CButton s_aclButtons[] = {
    {0, nullptr, false},
    {32783, "Schrift vergrössern", false},
    {32789, "Schrift verkleinern", false},
    {0, nullptr, false},
    {32772, "Fett", true},
    {32773, "Kursiv", true},
    {32774, "Unterstrichen", true},
    {0, nullptr, false},
    {32786, "Textfarbe", false},
    {0, nullptr, false},
    {32775, "Numerierung", true},
    {32776, "Aufzählung", true},
    {32777, "Einzug verkleinern", false},
    {32778, "Einzug vergrössern", false},
    {0, nullptr, false},
    {32779, "Linksbündig", true},
    {32780, "Zentriert", true},
    {32781, "Rechtsbündig", true},
    {0, nullptr, false},
    {32787, "Aktionsmarke bearbeiten/einfügen", false},
    {32788, "Tabelle bearbeiten/einfügen", false},
    {32791, "Anker (Hyperlink) bearbeiten/einfügen", false},
    {32792, "Bild bearbeiten/einfügen", false},
    {0, nullptr, false},
    {32827, "Aktionsverknüpfung(en) bearbeiten", false},
    {32828, "Quelltext bearbeiten", false},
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
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pclFontNames = pclMakeBox(this, 32784, "Schriftart", {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                                                             QStringLiteral("Times New Roman"), QStringLiteral("Verdana")}, 120);
    m_pclFontSizes = pclMakeBox(this, 32790, "Schriftgrösse",
                                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}, 45);
    addWidget(m_pclFontNames);
    addWidget(m_pclFontSizes);
    // Only a choice the user accepts in the list sends its command.
    connect(m_pclFontNames, &QComboBox::activated, this, [fnCommand] { fnCommand(32784); });
    // Qt emits activated for a user's choice but not when code sets the index, so the boxes can be
    // brought up to date without sending a command.
    connect(m_pclFontSizes, &QComboBox::activated, this, [fnCommand] { fnCommand(32790); });
    for (const CButton& clButton : s_aclButtons) {
        // Separators leave the loop here, before their null tool tip and the icon lookup are
        // reached.
        if (clButton.iCommand == 0) {
            addSeparator();
            continue;
        }
        QAction* pclAction = addAction(FormatToolBarIcons::clIcon(clButton.iCommand), QString::fromUtf8(clButton.pszToolTip));
        pclAction->setObjectName(QString::number(clButton.iCommand));
        pclAction->setCheckable(clButton.fCheckable);
        const int iCommand = clButton.iCommand;
        // The handler keeps its own copies of the function and the number, so the caller's
        // function object need not outlive the constructor. The checked flag that triggered passes
        // is dropped: switching on and switching off send the same command.
        connect(pclAction, &QAction::triggered, this, [fnCommand, iCommand] { fnCommand(iCommand); });
    }
}

// addAction makes the bar the parent of its actions, so searching direct children is enough. The
// two boxes also carry command numbers as names but are no actions, so 32784 and 32790 give null.
QAction* CFormatToolBar::pclButton(int iCommand) const
{
    return findChild<QAction*>(QString::number(iCommand), Qt::FindDirectChildrenOnly);
}

// The list view is visible only while the popup is open, so its visibility stands for the open
// state.
bool CFormatToolBar::fIsDropped(const QComboBox& clBox)
{
    return clBox.view() && clBox.view()->isVisible();
}
