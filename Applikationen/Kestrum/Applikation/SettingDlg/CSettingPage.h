// One page of the settings sheet "Grundeinstellungen": made when its tab is
// first shown, it reads its settings then; on OK the sheet first lets every
// shown page check its entries and only then lets them write, in tab order.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"

#include <QWidget>

#include <cstdint>

class CSettingSheet;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CSettingPage : public QWidget {
public:
    explicit CSettingPage(CSettingSheet& clSheet) : m_clSheet(clSheet) {}

    // Reads the settings into the controls (the page's first showing).
    virtual void vInitPage() = 0;
    // The entries' checks; a failed one has told the user and gives false.
    virtual bool fCheck() { return true; }
    // The page's own refusal on OK, after the entries' checks.
    virtual bool fMayApply() { return true; }
    // Writes the settings and adds the page's change bits to the sheet.
    virtual void vApply() = 0;
    // Each time the page becomes the shown one.
    virtual void vSetActive() {}

protected:
    std::uint32_t dwSetting(ERegistryNameId eId) const;
    QString cStrSetting(ERegistryNameId eId) const;
    void vWriteSetting(ERegistryNameId eId, std::uint32_t dwValue) const;
    void vWriteSetting(ERegistryNameId eId, const QString& clStrText) const;
    // A text setting whose empty text means "none": the store reads an empty
    // text as absent and answers the setting's default, so "none" is written
    // as a lone carriage return, which no reader takes for an entry.
    void vWriteSettingKeepingEmpty(ERegistryNameId eId, const QString& clStrText) const;
    // The whole number of the edit when it lies in the range; otherwise the
    // message "Bitte geben Sie eine ganze Zahl zwischen %d und %d ein.", the
    // focus on the edit and no value.
    static bool fReadNumber(QLineEdit* pclEdit, int iMin, int iMax, int& iValue);
    // The message with the exclamation icon, the focus on the control; false.
    static bool fWarn(const QString& clStrText, QWidget* pclFocus = nullptr);

    // Controls named by their ids.
    QLineEdit* pclNewEdit(int iId, int iMaxLength = 32767);
    // An edit for a number of that many digits: at least wide enough to
    // show them all, in whatever font.
    static void vFitToDigits(QLineEdit* pclEdit, int iDigits);
    QPushButton* pclNewButton(const QString& clStrText, int iId);
    QCheckBox* pclNewCheck(const QString& clStrText, int iId);

    CSettingSheet& m_clSheet;
};
