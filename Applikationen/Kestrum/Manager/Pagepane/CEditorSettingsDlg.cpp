/*
 * Turns a bit mask into five check boxes and back again, with the row in the option table as the
 * bit number in both directions.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/CEditorSettingsDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

struct COption {
    int iId;
    const char* pszText;
};

// The order is the bit order and has to match s_aiCommands. The ids skip 1228, so a bit cannot be
// worked out from an id.
constexpr COption s_aclOptions[] = {
    {1225, "Aktivierung von Active-X-Controls"},
    {1226, "Ausführen von Java-Applets"},
    {1227, "Ausführen von Design-Time-Controls"},
    {1229, "Anzeige von Hilferahmen um HTML-Elemente"},
    {1230, "Anzeige aller HTML-Elemente, auch der unsichtbaren, durch Platzhalter"},
};

} // namespace

CEditorSettingsDlg::CEditorSettingsDlg(QWidget* pclParent, std::uint32_t dwBits) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("171"));
    setWindowTitle(QStringLiteral("Editoreinstellungen"));
    auto* pclLayout = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        auto* pclBox = new QCheckBox(QString::fromUtf8(s_aclOptions[i].pszText), this);
        pclBox->setObjectName(QString::number(s_aclOptions[i].iId));
        // A mask of 9 (1 + 8) ticks rows 0 and 3.
        pclBox->setChecked(dwBits & (1u << i));
        pclLayout->addWidget(pclBox);
    }
    pclLayout->addLayout(pclOkCancelRow(this));
    vSubclassWindow(this);
}

// Finds the boxes by the object names the constructor gave them. Bits beyond the five are not
// kept: 33 comes back as 1 if nothing is changed.
std::uint32_t CEditorSettingsDlg::dwBits() const
{
    std::uint32_t dwBits = 0;
    for (int i = 0; i < 5; ++i)
        if (findChild<QCheckBox*>(QString::number(s_aclOptions[i].iId))->isChecked())
            dwBits |= 1u << i;
    return dwBits;
}
