// Dialog 173: the user picks several entries of a list of names, the fields
// of a data view or the options of a selection, between a minimum and a
// maximum count (0: no limit). The choice goes in and out as a 32-bit mask;
// entries past the 32nd are listed but cannot be chosen. From a valid choice
// the user cannot leave the allowed range; a stored mask that is not valid
// (too many or too few entries, or bits without an entry) keeps OK disabled
// until the user corrects it.
#pragma once

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;

class CFieldSelectionDlg : public QDialog {
    Q_OBJECT
public:
    CFieldSelectionDlg(const QStringList& clStrAryNames, int iMask, int iMinimum, int iMaximum, QWidget* pclParent,
                       bool fOptions);

    // IDOK or IDCANCEL.
    int DoModal();
    // After OK the chosen entries, else the mask given.
    int iGetMask() const { return static_cast<int>(m_ulMask); }
    bool fIsOkAllowed() const { return m_fOkAllowed; }
    void accept() override;
    void reject() override;

private:
    void vOnSelectionChanged();
    void vUpdateOkButton();
    int iChosenCount() const;
    int iSelectableCount() const;

    QListWidget* m_pclList = nullptr;
    QLabel* m_pclRule = nullptr;
    QPushButton* m_pclOk = nullptr;
    QStringList m_clStrAryNames;
    std::uint32_t m_ulMask;
    int m_iMinimum;
    int m_iMaximum;
    bool m_fOptions;
    bool m_fOkAllowed = false;
    // Bits of the given mask that name no entry; the first change drops them.
    std::uint32_t m_ulStrayBits = 0;
    bool m_fCorrecting = false;
};
