// Tab "Generierung" of the settings sheet: the script time-out of an action,
// the post-processing object script, the record limit of the data views and
// the currency table (base currency, the user's own currencies). The table is
// a working copy until OK; only "&Zurücksetzen (Installation)" writes
// setting 43 at once.
#pragma once

#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingPage.h"
#include "Applikationen/Kestrum/Applikation/SettingDlg/CUserCurrencyList.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class CGenerierungPage : public CSettingPage, public CUserCurrencyList {
public:
    explicit CGenerierungPage(CSettingSheet& clSheet);

    void vInitPage() override;
    bool fCheck() override;
    void vApply() override;

    // "1,5" gives "1,500000": the rate read with a decimal comma, written with "%f".
    static QString cStrNormalisedRate(const QString& clStrRate);

private:
    QString cStrEntryText(int iEntry) const;
    bool fIsUserEntry(int iEntry) const { return iEntry > m_iLastBaseCurrency; }
    int iSelectedEntry() const;
    void vInsertSorted(int iEntry, bool fSelect);
    void vOnSelectionChanged();
    void vFilterEdit(QLineEdit* pclEdit, const std::function<bool(QChar)>& fnKeep);
    void vCompare();
    bool fValidate(int iEntry);
    void vChange();
    void vAdd();
    void vDelete();
    void vReset();
    void vFocusList();
    void vRegenerateAmounts();
    void vTakeStoredRateTexts();

    QLineEdit* m_pclTimeout;
    QCheckBox* m_pclPostScript;
    QComboBox* m_pclScripts;
    QCheckBox* m_pclLimit;
    QLineEdit* m_pclLimitValue;
    QPushButton* m_pclReset;
    QComboBox* m_pclCurrencies;
    QPushButton* m_pclChange;
    QPushButton* m_pclAdd;
    QPushButton* m_pclDelete;
    QLineEdit* m_pclName;
    QLineEdit* m_pclRate;
    QLineEdit* m_pclIsoCode;
    int m_iTimeout = 1;

    // The application's table, written back on OK.
    QStringList* m_pclStrAryOrgIsoCode = nullptr;
    QList<double>* m_pclDFlAryOrgKurs = nullptr;
    QStringList* m_pclStrAryOrgIsoCodeName = nullptr;
    // Entries deleted on the page, removed on OK.
    QList<int> m_clDeleted;
    // Setting 43 is written back only when the user's currencies were edited.
    bool m_fUserEntriesChanged = false;
    // The record limit as shown, so that an untouched one is not rewritten.
    QString m_clStrShownLimit;
};
