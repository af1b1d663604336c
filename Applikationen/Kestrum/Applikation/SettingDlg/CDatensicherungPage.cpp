/*
 * Offers two check boxes and carries their state to and from the stored settings: vInitPage reads
 * both values into the boxes, vApply writes both back. The constructor leaves the boxes unticked,
 * so vInitPage has to run before vApply, which would otherwise store 0 for both.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CDatensicherungPage.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CWrappingCheckBox.h"

#include <QCheckBox>
#include <QVBoxLayout>

CDatensicherungPage::CDatensicherungPage(CSettingSheet& clSheet) : CSettingPage(clSheet)
{
    setObjectName(QStringLiteral("156"));
    // The long text wraps: the sheet keeps the width of its other pages.
    m_pclWarning = new CWrappingCheckBox(QStringLiteral("&Warnmeldung bei Vorlagenänderungen, falls auf Basis dieser Vorlagen "
                                                        "Dokumente mit gebundenen Aktionsmarken existieren."),
                                         this);
    m_pclWarning->setObjectName(QStringLiteral("1023"));
    m_pclAutoSaving = new QCheckBox(QStringLiteral("&Automatische Sicherung bei Kontextwechsel"), this);
    m_pclAutoSaving->setObjectName(QStringLiteral("1024"));
    // The page is the parent of the layout and of both boxes and deletes them with itself.
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclWarning);
    pclLayout->addWidget(m_pclAutoSaving);
    pclLayout->addStretch();
}

void CDatensicherungPage::vInitPage()
{
    vSubclassWindow(this);
    // Any nonzero value ticks the box, but vApply writes 1 or 0: a stored 2 becomes 1.
    m_pclWarning->setChecked(dwSetting(RNI_BoundVariableWarning) != 0);
    m_pclAutoSaving->setChecked(dwSetting(RNI_AutoSaving) != 0);
}

void CDatensicherungPage::vApply()
{
    vWriteSetting(RNI_BoundVariableWarning, m_pclWarning->isChecked() ? 1u : 0u);
    vWriteSetting(RNI_AutoSaving, m_pclAutoSaving->isChecked() ? 1u : 0u);
}
