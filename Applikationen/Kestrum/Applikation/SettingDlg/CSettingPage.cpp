/*
 * Gives the settings pages their shared helpers for reading and writing settings, checking entries
 * and making controls. Settings go through the sheet's application interface to its settings
 * store, with no copy kept here, so a write is seen by the next read. The sheet's interface
 * pointer is used unchecked and must be set before a page reads or writes. The checks report to
 * the user and return false, which the sheet takes as a refusal.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingPage.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

std::uint32_t CSettingPage::dwSetting(ERegistryNameId eId) const
{
    return m_clSheet.m_pclApplikationInterface->m_pclSettings->dwGetDWord(eId);
}

QString CSettingPage::cStrSetting(ERegistryNameId eId) const
{
    return m_clSheet.m_pclApplikationInterface->m_pclSettings->cStrGetString(eId);
}

void CSettingPage::vWriteSetting(ERegistryNameId eId, std::uint32_t dwValue) const
{
    m_clSheet.m_pclApplikationInterface->m_pclSettings->vSetDWord(eId, dwValue);
}

void CSettingPage::vWriteSetting(ERegistryNameId eId, const QString& clStrText) const
{
    m_clSheet.m_pclApplikationInterface->m_pclSettings->vSetString(eId, clStrText);
}

void CSettingPage::vWriteSettingKeepingEmpty(ERegistryNameId eId, const QString& clStrText) const
{
    vWriteSetting(eId, clStrText.isEmpty() ? QStringLiteral("\r") : clStrText);
}

bool CSettingPage::fReadNumber(QLineEdit* pclEdit, int iMin, int iMax, int& iValue)
{
    bool fNumber = false;
    // Blanks around the number are dropped, so " 80 " reads as 80. Empty text, "8a" and a number
    // too large for an int all leave fNumber false and end in the same message.
    const int iRead = pclEdit->text().trimmed().toInt(&fNumber);
    if (fNumber && iRead >= iMin && iRead <= iMax) {
        iValue = iRead;
        return true;
    }
    // With the text selected, the next key typed replaces the refused entry.
    pclEdit->selectAll();
    return fWarn(QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.").arg(QString::number(iMin), QString::number(iMax)), pclEdit);
}

bool CSettingPage::fWarn(const QString& clStrText, QWidget* pclFocus)
{
    CInteraction::instance().iMessageBox(clStrText, MB_OK | MB_ICONEXCLAMATION);
    // The focus is set after the message box has closed, as the open box holds it.
    if (pclFocus)
        pclFocus->setFocus();
    // The constant false lets a check warn and refuse in one return statement.
    return false;
}

QLineEdit* CSettingPage::pclNewEdit(int iId, int iMaxLength)
{
    auto* pclEdit = new QLineEdit(this);
    pclEdit->setObjectName(QString::number(iId));
    pclEdit->setMaxLength(iMaxLength);
    return pclEdit;
}

// Digits can differ in width in a proportional font, so the widest of the ten is measured and
// multiplied by the digit count.
void CSettingPage::vFitToDigits(QLineEdit* pclEdit, int iDigits)
{
    const QFontMetrics clMetrics = pclEdit->fontMetrics();
    int iDigitWidth = 0;
    for (char cDigit = '0'; cDigit <= '9'; ++cDigit)
        iDigitWidth = std::max(iDigitWidth, clMetrics.horizontalAdvance(QLatin1Char(cDigit)));
    const QMargins clMargins = pclEdit->textMargins();
    // The text's width plus the caret's room, then the style's frame and padding.
    const QSize clText(iDigitWidth * iDigits + clMetrics.horizontalAdvance(QLatin1Char(' ')) + clMargins.left() + clMargins.right(),
                       clMetrics.height());
    QStyleOptionFrame clOption;
    clOption.initFrom(pclEdit);
    clOption.lineWidth = pclEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &clOption, pclEdit);
    clOption.features = QStyleOptionFrame::None;
    pclEdit->setMinimumWidth(pclEdit->style()->sizeFromContents(QStyle::CT_LineEdit, &clOption, clText, pclEdit).width());
}

QPushButton* CSettingPage::pclNewButton(const QString& clStrText, int iId)
{
    auto* pclButton = new QPushButton(clStrText, this);
    pclButton->setObjectName(QString::number(iId));
    // A push button in a dialog is auto-default unless told otherwise, and Enter would then press
    // it instead of the sheet's OK.
    pclButton->setAutoDefault(false);
    return pclButton;
}

QCheckBox* CSettingPage::pclNewCheck(const QString& clStrText, int iId)
{
    auto* pclCheck = new QCheckBox(clStrText, this);
    pclCheck->setObjectName(QString::number(iId));
    return pclCheck;
}
