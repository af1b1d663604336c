/*
 * Lets the user set the script timeout, the follow-up script, the record limit and the base
 * currency with its list of currencies. Currencies sit in three parallel arrays (code, rate text,
 * name), the installation's first and the user's behind m_iLastBaseCurrency; each combo box item
 * carries its array index as data, because the sorted rows do not follow the arrays. vInitPage
 * fills both from the application. Change, Add and Delete work on these local copies, and an index
 * has to stay valid while the page is open, so a deleted entry is only noted in m_clDeleted.
 * vApply takes it out, hands the arrays back to the application and renews the stored amounts when
 * the base currency or its rate is another one.
 */
#include "Applikationen/Kestrum/Applikation/SettingDlg/CGenerierungPage.h"

#include "Applikationen/Kestrum/Applikation/SettingDlg/CSettingSheet.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "BasicTools/AlarmBeep.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "BasicTools/CVarDatumArray.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Request 8 of the application: its currency table.
constexpr int s_iRequestCurrencies = 8;
// Field type 3 of a field binding: an amount.
constexpr int s_iAmountField = 3;

// The "&" in the text becomes the shortcut that moves the focus to the buddy.
QLabel* pclBuddyLabel(QWidget* pclParent, const QString& clStrText, QWidget* pclBuddy)
{
    auto* pclLabel = new QLabel(clStrText, pclParent);
    pclLabel->setBuddy(pclBuddy);
    return pclLabel;
}

double dRateValue(const QString& clStrRate)
{
    return QString(clStrRate).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

CGenerierungPage::CGenerierungPage(CSettingSheet& clSheet) : CSettingPage(clSheet)
{
    setObjectName(QStringLiteral("157"));
    m_pclTimeout = pclNewEdit(1061);
    vFitToDigits(m_pclTimeout, 3);
    m_pclPostScript = pclNewCheck(QStringLiteral("Dokumenten&nachbe-\narbeitung per Skript"), 1021);
    m_pclScripts = new QComboBox(this);
    m_pclScripts->setObjectName(QStringLiteral("1026"));
    m_pclLimit = pclNewCheck(QStringLiteral("&Datensichtbibliotheken begrenzen auf"), 1019);
    m_pclLimitValue = pclNewEdit(1020);
    vFitToDigits(m_pclLimitValue, 10);
    // The pattern also accepts an empty field, which vApply reads as 0.
    m_pclLimitValue->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pclLimitValue));
    m_pclReset = pclNewButton(QStringLiteral("&Zurücksetzen (Installation)"), 1111);
    m_pclCurrencies = new QComboBox(this);
    m_pclCurrencies->setObjectName(QStringLiteral("1025"));
    m_pclChange = pclNewButton(QStringLiteral("&Ändern"), 1054);
    m_pclAdd = pclNewButton(QStringLiteral("&Hinzufügen"), 1055);
    m_pclDelete = pclNewButton(QStringLiteral("&Löschen"), 1056);
    m_pclName = pclNewEdit(1108);
    m_pclRate = pclNewEdit(1110);
    m_pclIsoCode = pclNewEdit(1109);

    auto* pclDocuments = new QGroupBox(QStringLiteral("Dokumente"), this);
    auto* pclDocumentsGrid = new QGridLayout(pclDocuments);
    pclDocumentsGrid->addWidget(pclBuddyLabel(this, QStringLiteral("Max. Erstellungszeit pro Aktion (&Timeout)"), m_pclTimeout), 0, 0);
    pclDocumentsGrid->addWidget(m_pclTimeout, 0, 1);
    pclDocumentsGrid->addWidget(new QLabel(QStringLiteral("Sekunden"), this), 0, 2);
    pclDocumentsGrid->addWidget(m_pclPostScript, 1, 0);
    pclDocumentsGrid->addWidget(m_pclScripts, 1, 1, 1, 2);

    auto* pclViews = new QGroupBox(QStringLiteral("Datensichten"), this);
    auto* pclViewsGrid = new QGridLayout(pclViews);
    pclViewsGrid->addWidget(m_pclLimit, 0, 0);
    pclViewsGrid->addWidget(m_pclLimitValue, 0, 1);
    pclViewsGrid->addWidget(pclBuddyLabel(this, QStringLiteral("Daten&sätze"), m_pclLimitValue), 0, 2);
    pclViewsGrid->addWidget(pclBuddyLabel(this, QStringLiteral("zu verwendende &Basiswährung"), m_pclCurrencies), 1, 0);
    pclViewsGrid->addWidget(m_pclCurrencies, 1, 1, 1, 2);
    pclViewsGrid->addWidget(pclBuddyLabel(this, QStringLiteral("&Währungsbezeichnung"), m_pclName), 2, 0);
    pclViewsGrid->addWidget(m_pclName, 2, 1, 1, 2);
    pclViewsGrid->addWidget(pclBuddyLabel(this, QStringLiteral("&Kurs zu 1 Euro"), m_pclRate), 3, 0);
    pclViewsGrid->addWidget(m_pclRate, 3, 1, 1, 2);
    pclViewsGrid->addWidget(pclBuddyLabel(this, QStringLiteral("Iso&Code"), m_pclIsoCode), 4, 0);
    pclViewsGrid->addWidget(m_pclIsoCode, 4, 1, 1, 2);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addWidget(m_pclReset);
    pclButtons->addStretch();
    pclButtons->addWidget(m_pclChange);
    pclButtons->addWidget(m_pclAdd);
    pclButtons->addWidget(m_pclDelete);
    pclViewsGrid->addLayout(pclButtons, 5, 0, 1, 3);

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclDocuments);
    pclLayout->addWidget(pclViews);
    pclLayout->addStretch();

    // clicked comes only from the user, not from setChecked, so vInitPage sets the dependent
    // fields' enabled state itself.
    connect(m_pclLimit, &QCheckBox::clicked, this, [this] { m_pclLimitValue->setEnabled(m_pclLimit->isChecked()); });
    connect(m_pclPostScript, &QCheckBox::clicked, this, [this] {
        m_pclScripts->setEnabled(m_pclPostScript->isChecked());
        if (m_pclPostScript->isChecked() && m_pclScripts->currentIndex() < 0 && m_pclScripts->count() > 0)
            m_pclScripts->setCurrentIndex(0);
    });
    connect(m_pclCurrencies, &QComboBox::currentIndexChanged, this, &CGenerierungPage::vOnSelectionChanged);
    // textEdited is not sent for setText, so neither the filter's own correction nor a change of
    // selection comes back here. Keeping "*" out of names leaves it as the mark of the
    // installation's currencies in the list.
    connect(m_pclName, &QLineEdit::textEdited, this, [this] { vFilterEdit(m_pclName, [](QChar c) { return c != QLatin1Char('*'); }); });
    connect(m_pclRate, &QLineEdit::textEdited, this,
            [this] { vFilterEdit(m_pclRate, [](QChar c) { return c.isDigit() || c == QLatin1Char(','); }); });
    connect(m_pclIsoCode, &QLineEdit::textEdited, this, &CGenerierungPage::vCompare);
    connect(m_pclChange, &QPushButton::clicked, this, &CGenerierungPage::vChange);
    connect(m_pclAdd, &QPushButton::clicked, this, &CGenerierungPage::vAdd);
    connect(m_pclDelete, &QPushButton::clicked, this, &CGenerierungPage::vDelete);
    connect(m_pclReset, &QPushButton::clicked, this, &CGenerierungPage::vReset);
}

// Brings a typed rate to six decimals: "1,5" becomes 1.5 and then "1,500000". An unreadable rate,
// or one as small as "0,0000004", becomes "0,000000", which fValidate turns down.
QString CGenerierungPage::cStrNormalisedRate(const QString& clStrRate)
{
    // asprintf writes in the C locale, whatever the user's locale.
    return QString::asprintf("%f", dRateValue(clStrRate)).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Gives "*Euro (EUR)" for a currency of the installation and "Euro (EUR)" for one of the user. All
// three parts go in with one arg call, so a "%1" inside a name is not filled in again.
QString CGenerierungPage::cStrEntryText(int iEntry) const
{
    return QStringLiteral("%1%2 (%3)")
        .arg(fIsUserEntry(iEntry) ? QString() : QStringLiteral("*"), m_clStrAryIsoCodeName.value(iEntry), m_clStrAryIsoCode.value(iEntry));
}

// The result is an index into the currency arrays, not a row of the list; -1 when nothing is
// selected.
int CGenerierungPage::iSelectedEntry() const
{
    return m_pclCurrencies->currentIndex() < 0 ? -1 : m_pclCurrencies->currentData().toInt();
}

void CGenerierungPage::vInsertSorted(int iEntry, bool fSelect)
{
    // The list sorts its items as texts, without regard to letter case.
    const QString clStrText = cStrEntryText(iEntry);
    int iPos = 0;
    // Equal texts go behind those already there. The star sorts before letters and digits, so the
    // installation's currencies stand ahead of user names that begin with one of these.
    while (iPos < m_pclCurrencies->count() && m_pclCurrencies->itemText(iPos).compare(clStrText, Qt::CaseInsensitive) <= 0)
        ++iPos;
    // Inserting can move the current row, and the first item becomes current by itself; either
    // would run vOnSelectionChanged in the middle of filling the list.
    const QSignalBlocker clQuiet(m_pclCurrencies);
    m_pclCurrencies->insertItem(iPos, clStrText, iEntry);
    if (fSelect)
        m_pclCurrencies->setCurrentIndex(iPos);
}

void CGenerierungPage::vInitPage()
{
    vSubclassWindow(this);
    m_clStrShownLimit = QString::number(dwSetting(RNI_LimitRecords));
    m_pclLimitValue->setText(m_clStrShownLimit);
    m_pclLimit->setChecked(dwSetting(RNI_LimitRecordsValid) != 0);

    // The three empty pointers and the -1 are places for the answer: after the request they hold
    // the arrays of codes, rates and names and the index of the installation's last currency. The
    // array pointers are kept, since vApply writes through them, so the application's arrays have
    // to outlive the page's use of them.
    CVarDatumArray clRequest;
    clRequest.iAddInt(s_iRequestCurrencies);
    clRequest.iAddPointer(nullptr);
    clRequest.iAddPointer(nullptr);
    clRequest.iAddPointer(nullptr);
    clRequest.iAddInt(-1);
    m_clSheet.m_pclApplikationInterface->iRequest(&clRequest);
    m_pclStrAryOrgIsoCode = static_cast<QStringList*>(clRequest.GetAt(1)->pvGetPointer());
    m_pclDFlAryOrgKurs = static_cast<QList<double>*>(clRequest.GetAt(2)->pvGetPointer());
    m_pclStrAryOrgIsoCodeName = static_cast<QStringList*>(clRequest.GetAt(3)->pvGetPointer());
    m_iLastBaseCurrency = clRequest.GetAt(4)->iGetInt();
    if (!m_pclStrAryOrgIsoCode || !m_pclDFlAryOrgKurs || !m_pclStrAryOrgIsoCodeName
        || !fKonvertApplicationArrays2LocalArrays(*m_pclStrAryOrgIsoCodeName, *m_pclStrAryOrgIsoCode, *m_pclDFlAryOrgKurs))
        vReportFailedCondition("fKonvertApplicationArrays2LocalArrays ( m_pclStrAryOrgIsoCodeName, m_pclStrAryOrgIsoCode, "
                               "m_pclDFlAryOrgKurs )",
                               __FILE__, __LINE__, true);
    // Needs the local arrays and m_iLastBaseCurrency, so it follows the conversion; it comes
    // before the list is filled and the rate edit shows a text.
    vTakeStoredRateTexts();

    // Falls back in steps: the stored base currency, then EUR, then the first item of the list,
    // and no selection when the list is empty.
    int iBase = static_cast<int>(m_clStrAryIsoCode.indexOf(cStrSetting(RNI_BaseCurrency)));
    if (iBase < 0)
        iBase = static_cast<int>(m_clStrAryIsoCode.indexOf(QStringLiteral("EUR")));
    for (int i = 0; i < m_clStrAryIsoCode.size(); ++i)
        vInsertSorted(i, false);
    {
        const QSignalBlocker clQuiet(m_pclCurrencies);
        const int iItem = iBase < 0 ? -1 : m_pclCurrencies->findData(iBase);
        m_pclCurrencies->setCurrentIndex(iItem >= 0 ? iItem : (m_pclCurrencies->count() > 0 ? 0 : -1));
    }
    // The signals were blocked while the list was filled, so the edits and buttons are brought in
    // line by hand.
    vOnSelectionChanged();

    m_iTimeout = static_cast<int>(dwSetting(RNI_ScriptEngineTimeout));
    m_pclTimeout->setText(QString::number(m_iTimeout));
    m_pclPostScript->setChecked(dwSetting(RNI_PostScriptValid) != 0);
    const QString clStrPostScript = cStrSetting(RNI_PostScript);
    CDBObjectScript clScripts(m_clSheet.m_pclDatabase);
    clScripts.vInit(m_clSheet.m_pclDatabase, m_clSheet.m_pclApplikationInterface);
    clScripts.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ObjectScript ORDER BY Name"), dbReadOnly);
    // Without scripts the box can be neither checked nor reached, and vApply then stores the
    // follow-up script as switched off.
    if (clScripts.IsEmpty()) {
        m_pclPostScript->setChecked(false);
        m_pclPostScript->setEnabled(false);
    }
    for (; !clScripts.IsEmpty() && !clScripts.IsEOF(); clScripts.MoveNext()) {
        m_pclScripts->addItem(clScripts.m_clStrName);
        // The stored script is looked for even when the box is unchecked, so that checking it
        // offers the earlier choice again. When that script is gone, the first one serves.
        if (clScripts.m_clStrName == clStrPostScript)
            m_pclScripts->setCurrentIndex(m_pclScripts->count() - 1);
    }
    clScripts.Close();
    m_pclLimitValue->setEnabled(m_pclLimit->isChecked());
    m_pclScripts->setEnabled(m_pclPostScript->isChecked());
    if (m_pclPostScript->isChecked() && m_pclScripts->currentIndex() < 0 && m_pclScripts->count() > 0)
        m_pclScripts->setCurrentIndex(0);
}

void CGenerierungPage::vTakeStoredRateTexts()
{
    // The application keeps the factors as numbers; a user's rate shows as it
    // was stored ("1,5383", not "1,538300"), so that OK writes it as it was read.
    QStringList clStrAryNames;
    QStringList clStrAryCodes;
    QStringList clStrAryRates;
    if (!fSplitEntries(cStrSetting(RNI_UserWaehrungen), clStrAryNames, clStrAryCodes, clStrAryRates))
        return;
    // Only user currencies are looked at. The stored text is taken only if it means the same
    // number to six decimals; where the application's factor differs, the application's stays.
    for (qsizetype i = m_iLastBaseCurrency + 1; i < m_clStrAryIsoCode.size(); ++i) {
        const qsizetype iStored = clStrAryCodes.indexOf(m_clStrAryIsoCode[i]);
        if (iStored >= 0 && cStrNormalisedRate(clStrAryRates[iStored]) == m_clStrAryKurs.value(i))
            m_clStrAryKurs[i] = clStrAryRates[iStored];
    }
}

// Shows the selected currency and discards what was typed. With no selection the index is -1, for
// which value() gives empty texts, so the edits are cleared.
void CGenerierungPage::vOnSelectionChanged()
{
    const int iEntry = iSelectedEntry();
    m_pclIsoCode->setText(m_clStrAryIsoCode.value(iEntry));
    m_pclName->setText(m_clStrAryIsoCodeName.value(iEntry));
    m_pclRate->setText(m_clStrAryKurs.value(iEntry));
    m_pclChange->setEnabled(false);
    m_pclAdd->setEnabled(false);
    m_pclDelete->setEnabled(iEntry >= 0 && fIsUserEntry(iEntry));
    // Deleted entries still count here, since they stay in the arrays until vApply; a reset can
    // therefore be chosen even after the last user currency has left the list.
    m_pclReset->setEnabled(m_clStrAryIsoCode.size() - 1 > m_iLastBaseCurrency);
}

// Removes what fnKeep refuses, pasted text included, and moves the caret back by one for each
// character dropped before it: "12a3" with the caret behind the "a" (3) becomes "123" with the
// caret at 2. The buttons are brought up to date in either case.
void CGenerierungPage::vFilterEdit(QLineEdit* pclEdit, const std::function<bool(QChar)>& fnKeep)
{
    const QString clStrText = pclEdit->text();
    int iCaret = pclEdit->cursorPosition();
    QString clStrKept;
    for (int i = 0; i < clStrText.size(); ++i) {
        if (fnKeep(clStrText[i]))
            clStrKept += clStrText[i];
        else if (i < pclEdit->cursorPosition())
            --iCaret;
    }
    if (clStrKept != clStrText) {
        pclEdit->setText(clStrKept);
        pclEdit->setCursorPosition(iCaret);
        vAlarmBeep();
    }
    vCompare();
}

// Sets the buttons by comparing the edits with the selected entry. An untouched user currency can
// be deleted; an edited one can be changed, or added as a new one; an edited currency of the
// installation can only be added. A name that differs in letter case alone counts as equal.
void CGenerierungPage::vCompare()
{
    const int iEntry = iSelectedEntry();
    const bool fUser = iEntry >= 0 && fIsUserEntry(iEntry);
    const bool fEqual = iEntry >= 0 && m_pclIsoCode->text() == m_clStrAryIsoCode.value(iEntry)
                        && m_pclRate->text() == m_clStrAryKurs.value(iEntry)
                        && m_pclName->text().compare(m_clStrAryIsoCodeName.value(iEntry), Qt::CaseInsensitive) == 0;
    m_pclChange->setEnabled(!fEqual && fUser);
    m_pclAdd->setEnabled(!fEqual);
    m_pclDelete->setEnabled(fEqual && fUser);
}

// Checks the edits for vChange and vAdd and stops at the first problem. iEntry is the entry being
// changed, left out of the search for duplicates so that it may keep its own code and name; vAdd
// passes -1, which leaves out none. Codes and names compare with letter case. Entries noted as
// deleted are searched too, so a code stays unique in the array and vApply can find a deleted
// entry by it.
bool CGenerierungPage::fValidate(int iEntry)
{
    const QString clStrCode = m_pclIsoCode->text();
    const QString clStrName = m_pclName->text();
    const auto fTakenElsewhere = [iEntry](const QStringList& clList, const QString& clStrText) {
        for (int i = 0; i < clList.size(); ++i)
            if (i != iEntry && clList[i] == clStrText)
                return true;
        return false;
    };
    if (fTakenElsewhere(m_clStrAryIsoCode, clStrCode))
        return fWarn(QStringLiteral(
            "Der von Ihnen angegebene Währungs-IsoCode wird schon verwendet,\r\ndarf aber nur einmal vorkommen, da er als eindeutiges "
            "Kennzeichen verwendet wird.\r\n\r\nWählen Sie den vorhandenen IsoCode in dem Auswahlfeld, bearbeiten es und betätigen "
            "dann die Taste <Ändern>,\r\noder geben Sie bei den aktuellen Daten einen anderen IsoCode ein."));
    if (clStrCode.size() < 2)
        return fWarn(QStringLiteral("Der Währungs-IsoCode wird als Währungsangabe hinter dem Betrag verwendet.\r\nBitte verwenden Sie "
                                      "eine eindeutige Bezeichnung mit mindestens zwei Zeichen."));
    if (fTakenElsewhere(m_clStrAryIsoCodeName, clStrName))
        return fWarn(QStringLiteral("Die von Ihnen angegebene Währungsbezeichnung wird schon verwendet,\r\ndarf aber nur einmal "
                                      "vorkommen, da sie als eindeutiges Kennzeichen in dem Auswahlfeld verwendet wird."));
    if (clStrName.size() < 2)
        return fWarn(QStringLiteral("Die von Ihnen angegebene Währungsbezeichnung wird als eindeutiges Kennzeichen in dem "
                                      "Auswahlfeld verwendet.\r\nBitte verwenden Sie eine eindeutige Bezeichnung mit mindestens zwei "
                                      "Zeichen."));
    const QString clStrRate = m_pclRate->text();
    // Runs on the text after cStrNormalisedRate, so a rate that rounds to zero at six decimals is
    // caught here as well.
    if (!std::any_of(clStrRate.cbegin(), clStrRate.cend(), [](QChar c) { return c.isDigit() && c != QLatin1Char('0'); }))
        return fWarn(QStringLiteral("Der von Ihnen angegebene Kurs wird für die Umrechnung in der Warenkorb-Aktion verwendet.\r\n"
                                      "Bitte geben Sie mindestens eine Ziffer ungleich Null für den Kurs an."));
    return true;
}

// Ends each change of the list. The changes run with the list's signals blocked, so the edits and
// buttons have to be refreshed here.
void CGenerierungPage::vFocusList()
{
    m_pclCurrencies->setFocus();
    vOnSelectionChanged();
}

void CGenerierungPage::vChange()
{
    const int iEntry = iSelectedEntry();
    if (iEntry < 0)
        return;
    // The rate is normalised before the check, so that the check and the array see the same text;
    // after a refusal the edit keeps the normalised form.
    m_pclRate->setText(cStrNormalisedRate(m_pclRate->text()));
    if (!fValidate(iEntry))
        return;
    m_clStrAryIsoCode[iEntry] = m_pclIsoCode->text();
    m_clStrAryKurs[iEntry] = m_pclRate->text();
    m_clStrAryIsoCodeName[iEntry] = m_pclName->text();
    m_fUserEntriesChanged = true;
    {
        // Taking out the current item moves the selection, so it is set back to the same row
        // afterwards. The new item carries the old array index; the entry has not moved in the
        // arrays.
        const QSignalBlocker clQuiet(m_pclCurrencies);
        const int iPos = m_pclCurrencies->currentIndex();
        m_pclCurrencies->removeItem(iPos);
        m_pclCurrencies->insertItem(iPos, cStrEntryText(iEntry), iEntry);
        m_pclCurrencies->setCurrentIndex(iPos);
    }
    vFocusList();
}

// The new entry goes to the end of all three arrays, so the indexes held by the list items and by
// m_clDeleted stay right, and it counts as a user currency by its position.
void CGenerierungPage::vAdd()
{
    m_pclRate->setText(cStrNormalisedRate(m_pclRate->text()));
    if (!fValidate(-1))
        return;
    m_clStrAryIsoCode.append(m_pclIsoCode->text());
    m_clStrAryKurs.append(m_pclRate->text());
    m_clStrAryIsoCodeName.append(m_pclName->text());
    m_fUserEntriesChanged = true;
    vInsertSorted(static_cast<int>(m_clStrAryIsoCode.size()) - 1, true);
    vFocusList();
}

void CGenerierungPage::vDelete()
{
    const int iPos = m_pclCurrencies->currentIndex();
    if (iPos < 0
        || CInteraction::instance().iMessageBox(QStringLiteral("Wollen Sie die ausgewählte Basiswährung wirklich löschen?"),
                                                MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    // The index has to be read while the item is still selected. The arrays are left alone:
    // removing the entry now would shift the indexes of those behind it.
    m_clDeleted.append(iSelectedEntry());
    m_fUserEntriesChanged = true;
    {
        const QSignalBlocker clQuiet(m_pclCurrencies);
        m_pclCurrencies->removeItem(iPos);
        // The row above becomes current, or the first one when the top row went.
        m_pclCurrencies->setCurrentIndex(m_pclCurrencies->count() > 0 ? std::max(0, iPos - 1) : -1);
    }
    vFocusList();
}

// Drops the user's currencies from the list and the arrays and takes up those the setting gives
// after it has been emptied.
void CGenerierungPage::vReset()
{
    if (CInteraction::instance().iMessageBox(QStringLiteral("Sind Sie sicher, daß sie alle, von Ihnen durchgeführten, Änderungen an den "
                                                            "Basiswährungen löschen wollen?\r\n"),
                                             MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    // These indexes point into the part of the arrays that is cut off below; kept, they would
    // later hit the newly read entries.
    m_clDeleted.clear();
    m_fUserEntriesChanged = true;
    // Has to be asked before the rows go, since the selection moves on when its item is removed.
    const bool fUserSelected = iSelectedEntry() >= 0 && fIsUserEntry(iSelectedEntry());
    const QSignalBlocker clQuiet(m_pclCurrencies);
    // Backwards, because each removal shifts the rows below it.
    for (int i = m_pclCurrencies->count() - 1; i >= 0; --i)
        if (fIsUserEntry(m_pclCurrencies->itemData(i).toInt()))
            m_pclCurrencies->removeItem(i);
    // With m_iLastBaseCurrency at 11, the entries 0 to 11 stay, twelve in all. Those read from the
    // setting are expected behind them, where the last loop picks them up.
    const qsizetype iBaseCount = m_iLastBaseCurrency + 1;
    m_clStrAryIsoCode.resize(iBaseCount);
    m_clStrAryKurs.resize(iBaseCount);
    m_clStrAryIsoCodeName.resize(iBaseCount);
    if (fUserSelected)
        m_pclCurrencies->setCurrentIndex(0);
    // An empty setting reads back as the installation's user currencies.
    vWriteSetting(RNI_UserWaehrungen, QString());
    if (!fSplitEntries(cStrSetting(RNI_UserWaehrungen), m_clStrAryIsoCodeName, m_clStrAryIsoCode, m_clStrAryKurs))
        vReportUndefinedState(__FILE__, __LINE__, true);
    for (int i = static_cast<int>(iBaseCount); i < m_clStrAryIsoCode.size(); ++i)
        vInsertSorted(i, false);
    vFocusList();
}

// The limits are in seconds. vApply stores m_iTimeout and not the edit's text, so this check has
// to come before it.
bool CGenerierungPage::fCheck()
{
    return fReadNumber(m_pclTimeout, 1, 600, m_iTimeout);
}

void CGenerierungPage::vApply()
{
    // Add is enabled just when the edits differ from the selected entry, so it tells whether
    // something typed has not been taken over.
    if (m_pclAdd->isEnabled())
        CInteraction::instance().iMessageBox(
            QStringLiteral("Die für die Basiswährung gemachten Änderungen sind nicht übernommen worden und werden verworfen."), MB_OK);
    const bool fLimit = m_pclLimit->isChecked();
    // The flags are set by comparing with the stored values, so each comparison has to come before
    // its write.
    if (fLimit != (dwSetting(RNI_LimitRecordsValid) != 0))
        m_clSheet.m_iChangeFlags |= 0x1000;
    vWriteSetting(RNI_LimitRecordsValid, fLimit ? 1u : 0u);
    // An untouched text is not written back: a stored 4294967295 is shown in full, but toInt would
    // turn it into 0.
    if (m_pclLimitValue->text() != m_clStrShownLimit) {
        const int iLimit = m_pclLimitValue->text().toInt();
        if (static_cast<std::uint32_t>(iLimit) != dwSetting(RNI_LimitRecords))
            m_clSheet.m_iChangeFlags |= 0x2000;
        vWriteSetting(RNI_LimitRecords, static_cast<std::uint32_t>(iLimit));
    }

    // The code and rate of the base currency are fetched before entries are removed, as iBase may
    // then point to another one. The deleted entries are turned into codes for the same reason.
    const int iBase = iSelectedEntry();
    const QString clStrBaseCode = m_clStrAryIsoCode.value(iBase);
    const QString clStrBaseRate = m_clStrAryKurs.value(iBase);
    QStringList clStrAryDeletedCodes;
    for (int iDeleted : m_clDeleted)
        clStrAryDeletedCodes.append(m_clStrAryIsoCode.value(iDeleted));
    for (const QString& clStrCode : clStrAryDeletedCodes) {
        // The search starts behind the installation's currencies, so none of those can be removed.
        const qsizetype iFound = m_clStrAryIsoCode.indexOf(clStrCode, m_iLastBaseCurrency + 1);
        if (iFound < 0)
            continue;
        m_clStrAryIsoCode.removeAt(iFound);
        m_clStrAryKurs.removeAt(iFound);
        m_clStrAryIsoCodeName.removeAt(iFound);
    }
    bool fRateChanged = false;
    // Only a user currency can have had its rate changed on this page. One the application does
    // not know yet counts as unchanged here; choosing it already shows as a different base code.
    if (iBase >= 0 && fIsUserEntry(iBase)) {
        const qsizetype iOrg = m_pclStrAryOrgIsoCode->indexOf(clStrBaseCode);
        fRateChanged = iOrg >= 0 && iOrg < m_pclDFlAryOrgKurs->size() && dRateValue(clStrBaseRate) != m_pclDFlAryOrgKurs->at(iOrg);
    }
    // Overwrites the application's arrays, so the old rate had to be compared before this.
    fKonvertLocalArrays2ApplicationArrays(*m_pclStrAryOrgIsoCodeName, *m_pclStrAryOrgIsoCode, *m_pclDFlAryOrgKurs);
    const QString clStrOldBase = cStrSetting(RNI_BaseCurrency);
    // No user currency left must not read back as the installation's default one.
    if (m_fUserEntriesChanged)
        vWriteSettingKeepingEmpty(RNI_UserWaehrungen, cStrGetUserEntries());
    QString clStrScript = m_clSheet.m_pclApplikationInterface->m_pclPathHandler->cStrGetResourceDirectory();
    CPathTools::vAppendPath(clStrScript, QStringLiteral("qkUtil.js"));
    fWriteCurrencyScript(clStrScript);
    vWriteSetting(RNI_BaseCurrency, clStrBaseCode);
    // The old base code was read before the new one was stored, and the settings and rates are in
    // place before the amounts are renewed.
    if (clStrBaseCode != clStrOldBase || fRateChanged)
        vRegenerateAmounts();
    vWriteSetting(RNI_ScriptEngineTimeout, static_cast<std::uint32_t>(m_iTimeout));
    if (m_pclPostScript->isChecked()) {
        vWriteSetting(RNI_PostScriptValid, 1u);
        vWriteSetting(RNI_PostScript, m_pclScripts->currentText());
    } else {
        // The script's name stays stored, so that vInitPage can select it again.
        vWriteSetting(RNI_PostScriptValid, 0u);
    }
}

// Marks as out of date the source tables with an amount field, together with what depends on them,
// then the variables. The update follows once both are marked and runs even when there are no
// variables; the manager is notified last, when the records have been renewed.
void CGenerierungPage::vRegenerateAmounts()
{
    CDaoDatabase* pclDatabase = m_clSheet.m_pclDatabase;
    CApplikationInterface* pclInterface = m_clSheet.m_pclApplikationInterface;
    CDBSourceTable clViews(pclDatabase);
    clViews.vInit(pclDatabase, pclInterface);
    clViews.Open(dbOpenDynaset,
                 QStringLiteral("SELECT * FROM %1 WHERE ID=ANY(SELECT SourceTableId FROM FIELDBINDING WHERE Type=%2)")
                     .arg(clViews.GetDefaultSQL(), QString::number(s_iAmountField)),
                 dbReadOnly);
    if (!clViews.IsEmpty())
        clViews.vInvalidateAllWithDependents();
    clViews.Close();
    CDBVariable clLabels(pclDatabase);
    clLabels.vInit(pclDatabase, pclInterface);
    clLabels.Open(dbOpenDynaset, QString(), dbReadOnly);
    if (!clLabels.IsEmpty())
        clLabels.vInvalidateAllWithDependents();
    clLabels.vUpdateInvalideRecords();
    clLabels.Close();
    pclInterface->vRenotifyManager();
}
