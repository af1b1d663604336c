/*
 * Implements the form for a text parameter: its default text, maximum length, excluded characters,
 * letter case and whether several lines are allowed. The settings are encoded as one property
 * string, which is both what gets stored and the source of the legal characters that
 * cStrCorrectText filters by. Corrections therefore follow the current state of the controls, not
 * the saved row. The default text has two editors, one per line mode, and vOnMultiLine carries the
 * text across when the mode changes. Settings must be loaded before vOnMultiLine runs, because it
 * already corrects the text with them.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeDlgText.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Upper bound for the maximum length and for text taken over from the editor window. The message
// below spells the number out, so both have to change together.
constexpr int s_iAbsoluteMaxLen = 65535;

const QString s_clStrTooLongAbsolute = QStringLiteral(
    "Der editierte Text ist länger als die vorgegebene absolute Länge von 65535 Zeichen.\r\n"
    "Wenn Sie die maximale Länge auf die absolute Länge setzen wollen und der Rest des Textes verworfen werden soll, betätigen Sie <Ja>.\r\n"
    "Wenn Sie die den Rest des Textes nicht verwerfen wollen, sondern den neuen Text erneut editieren wollen, betätigen Sie <Nein>.\r\n"
    "Wenn Sie die Textänderung verwerfen und den alten Text wieder herstellen wollen, betätigen Sie <Abbrechen>.\r\n");
const QString s_clStrTooLong = QStringLiteral(
    "Der editierte Text ist länger als die vorgegebene <maximale Länge> (%1).\r\n"
    "Wenn Sie die maximale Länge an den neuen Text anpassen wollen, betätigen Sie <Ja>.\r\n"
    "Wenn Sie die maximale Länge NICHT anpassen wollen, sondern den neuen Text erneut editieren wollen, betätigen Sie <Nein>.\r\n"
    "Wenn Sie die Textänderung verwerfen und den alten Text wieder herstellen wollen, betätigen Sie <Abbrechen>.\r\n");
const QString s_clStrInvalidCharacters = QStringLiteral(
    "Der editierte Text enthält ungültige Zeichen [%1].\r\n"
    "Wenn Sie die ungültige Zeichen aus dem neuen Text entfernen wollen, betätigen Sie <Ja>.\r\n"
    "Wenn Sie die ungültige Zeichen NICHT entfernen wollen, sondern den neuen Text erneut editieren wollen, betätigen Sie <Nein>.\r\n"
    "Wenn Sie die Textänderung verwerfen und den alten Text wieder herstellen wollen, betätigen Sie <Abbrechen>.\r\n");

} // namespace

CTypeDlgText::CTypeDlgText(CTabDlgParameter* pclOwner) : CTypeFormView(pclOwner, 1, QStringLiteral("Text-Typewindow"))
{
    auto* pclLayout = new QGridLayout(this);
    m_pclDefault = new QLineEdit(this);
    vAddLabelledEdit(pclLayout, m_pclDefault, "1055", QStringLiteral("Default-&Text"), 0);
    m_pclMultiLineDefault = new QPlainTextEdit(this);
    m_pclMultiLineDefault->setObjectName(QStringLiteral("1015"));
    m_pclMultiLineDefault->installEventFilter(this);
    m_pclMultiLineDefault->setFixedHeight(m_pclDefault->sizeHint().height() * 2);
    // Shares its grid cell with the single-line edit; vOnMultiLine keeps exactly one of the two
    // visible.
    pclLayout->addWidget(m_pclMultiLineDefault, 0, 1);
    m_pclEditText = new QPushButton(QStringLiteral("&..."), this);
    m_pclEditText->setObjectName(QStringLiteral("1286"));
    pclLayout->addWidget(m_pclEditText, 0, 2);
    m_pclMaxLen = pclAddDigitsEdit(pclLayout, "1014", QStringLiteral("Maximale &Länge"), 1);
    m_pclExclusion = new QLineEdit(this);
    vAddLabelledEdit(pclLayout, m_pclExclusion, "1083", QStringLiteral("Ungültige &Zeichen"), 2);
    m_pclCase = new QComboBox(this);
    // The order matters: the index minus 1 is the stored case value, and vOnSelchangeCase tests
    // for indexes 0 and 2.
    m_pclCase->addItems({QStringLiteral("1 - kleinbuchstaben"), QStringLiteral("2 - Gross- und Kleinbuchstaben"), QStringLiteral("3 - GROSSBUCHSTABEN")});
    vAddLabelledEdit(pclLayout, m_pclCase, "1084", QStringLiteral("&Gross/klein"), 3);
    m_pclMultiLine = new QCheckBox(QStringLiteral("&mehrzeiligen Text zulassen"), this);
    m_pclMultiLine->setObjectName(QStringLiteral("1201"));
    pclLayout->addWidget(m_pclMultiLine, 4, 1);
    pclLayout->setRowStretch(5, 1);
    pclLayout->setColumnStretch(1, 1);
    m_pclMultiLineDefault->hide();
    m_pclEditText->hide();
    connect(m_pclCase, &QComboBox::activated, this, &CTypeDlgText::vOnSelchangeCase);
    connect(m_pclMultiLine, &QCheckBox::clicked, this, [this] { vRunCommand([this] { vOnMultiLine(); }); });
    connect(m_pclEditText, &QPushButton::clicked, this, [this] { vRunCommand([this] { vOnEditText(); }); });
}

bool CTypeDlgText::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // Leaving a field settles conflicts in favour of the other side: leaving a default text drops
    // characters the settings forbid, while leaving the length or the exclusions adapts that
    // setting to the single-line default text.
    if (pclEvent->type() == QEvent::FocusOut) {
        if (pclWatched == m_pclMaxLen)
            vOnKillfocusMaxLen();
        else if (pclWatched == m_pclExclusion)
            vOnKillfocusExclusion();
        else if (pclWatched == m_pclDefault)
            m_pclDefault->setText(cStrCorrectText(m_pclDefault->text()));
        else if (pclWatched == m_pclMultiLineDefault)
            m_pclMultiLineDefault->setPlainText(cStrCorrectText(m_pclMultiLineDefault->toPlainText()));
    }
    return CTypeFormView::eventFilter(pclWatched, pclEvent);
}

QString CTypeDlgText::cStrGetProperties() const
{
    // The four values are passed to one arg call, so a %1 typed into the exclusions is not taken
    // for a placeholder. Case indexes 0, 1 and 2 are written as -1, 0 and 1.
    return QStringLiteral("MaxLen=%1;Exclusion=%2;Case=%3;MultiLine=%4")
        .arg(QString::number(lLeadingDigits(m_pclMaxLen->text())), CDBCodingParameter::cStrEscapeValue(m_pclExclusion->text()),
             QString::number(m_pclCase->currentIndex() - 1), QString::number(m_pclMultiLine->isChecked() ? 1 : 0));
}

QString CTypeDlgText::cStrLegalChars() const
{
    QString clStrLegal;
    CDBCodingParameter::vGetLegalChars(&clStrLegal, cStrGetProperties(), CPT_Text);
    return clStrLegal;
}

// Does one of two corrections per call: it removes illegal characters or, if there were none, cuts
// to the maximum length. With a limit of 5 and # illegal, ab#cdef becomes abcdef, while abcdefg
// becomes abcde. fAskAboutEditedText relies on this to tell the two cases apart.
QString CTypeDlgText::cStrCorrectText(const QString& clStrText) const
{
    const QString clStrLegal = cStrLegalChars();
    QString clStrCorrected;
    for (const QChar cChar : clStrText)
        if (clStrLegal.contains(cChar))
            clStrCorrected.append(cChar);
    if (clStrCorrected.size() != clStrText.size())
        return clStrCorrected;
    return clStrText.left(lLeadingDigits(m_pclMaxLen->text()));
}

// Only the editor of the current mode counts; the hidden one may hold older text until
// vOnMultiLine overwrites it.
QString CTypeDlgText::cStrDefaultText() const
{
    return m_pclMultiLine->isChecked() ? m_pclMultiLineDefault->toPlainText() : m_pclDefault->text();
}

void CTypeDlgText::vSetDefaultText(const QString& clStrText)
{
    if (m_pclMultiLine->isChecked())
        m_pclMultiLineDefault->setPlainText(clStrText);
    else
        m_pclDefault->setText(clStrText);
}

void CTypeDlgText::vSetTypeDefaults(CDBCodingParameter*)
{
    m_pclMaxLen->setText(QStringLiteral("50"));
    m_pclCase->setCurrentIndex(1);
    m_pclMultiLine->setChecked(false);
    // A limit left from another parameter must not cut the text shown.
    m_pclDefault->setMaxLength(s_iAbsoluteMaxLen);
    m_pclDefault->clear();
    m_pclMultiLineDefault->clear();
    // Needed because setChecked does not emit clicked: it switches the visible editor to match the
    // flag.
    vOnMultiLine();
    m_pclExclusion->clear();
}

void CTypeDlgText::vReadParameter(CDBCodingParameter* pclRow)
{
    m_pclMaxLen->setText(pclRow->GetProperty(QStringLiteral("maxlen")));
    // A damaged case shows (and is written as) any case.
    const int iCase = pclRow->GetPropertyAsInt(QStringLiteral("case"));
    m_pclCase->setCurrentIndex(iCase >= -1 && iCase <= 1 ? iCase + 1 : 1);
    m_pclMultiLine->setChecked(pclRow->GetPropertyAsInt(QStringLiteral("multiline")) != 0);
    m_pclExclusion->setText(pclRow->GetProperty(QStringLiteral("exclusion")));
    // QLineEdit cuts text to its limit in setText, so the limit is widened first. It stays wide
    // until the length field loses focus.
    m_pclDefault->setMaxLength(s_iAbsoluteMaxLen);
    m_pclDefault->setText(pclRow->m_clStrDefaultValue);
    // Both editors receive the stored text because vOnMultiLine copies from the one that is about
    // to be hidden, whichever that is.
    m_pclMultiLineDefault->setPlainText(pclRow->m_clStrDefaultValue);
    vOnMultiLine();
}

bool CTypeDlgText::fWriteParameter(CDBCodingParameter* pclRow)
{
    const QString clStrProperties = cStrGetProperties();
    const QString clStrText = cStrDefaultText();
    // The property string is compared as text, so a stored string that differs only in spelling or
    // order is rewritten too.
    if (pclRow->m_clStrDefaultValue == clStrText && pclRow->m_clStrProperties == clStrProperties)
        return false;
    pclRow->Edit();
    pclRow->m_clStrDefaultValue = cStrStored(clStrText);
    pclRow->m_clStrProperties = clStrProperties;
    pclRow->Update();
    return true;
}

void CTypeDlgText::vSetReadOnly(bool fReadOnly)
{
    // The multi-line edit and its editor button too: nothing of a read-only action is changed.
    vEnable({m_pclDefault, m_pclMultiLineDefault, m_pclEditText, m_pclMaxLen, m_pclExclusion, m_pclCase, m_pclMultiLine}, !fReadOnly);
}

void CTypeDlgText::vOnKillfocusMaxLen()
{
    long lMaxLen = lLeadingDigits(m_pclMaxLen->text());
    // The limit gives way to the text: 12 characters with a limit of 5 raise it to 12. This must
    // precede setMaxLength, which would otherwise cut the text.
    if (lMaxLen < m_pclDefault->text().size()) {
        lMaxLen = long(m_pclDefault->text().size());
        m_pclMaxLen->setText(QString::number(lMaxLen));
    }
    // An empty default text with a limit of 0 ends up here and gets 65535.
    if (lMaxLen < 1 || lMaxLen > s_iAbsoluteMaxLen) {
        lMaxLen = s_iAbsoluteMaxLen;
        m_pclMaxLen->setText(QString::number(lMaxLen));
    }
    m_pclDefault->setMaxLength(int(lMaxLen));
}

void CTypeDlgText::vOnKillfocusExclusion()
{
    const QString clStrDefault = m_pclDefault->text();
    const QString clStrLegal = cStrLegalChars();
    if (std::all_of(clStrDefault.cbegin(), clStrDefault.cend(), [&clStrLegal](QChar cChar) { return clStrLegal.contains(cChar); }))
        return;
    // Every character used in the default text is taken out of the exclusions: with default A-1,
    // the exclusions -; become just ;.
    QString clStrExclusion = m_pclExclusion->text();
    for (const QChar cChar : clStrDefault)
        clStrExclusion.remove(cChar);
    m_pclExclusion->setText(clStrExclusion);
}

// Index 1 allows mixed case and leaves the text as it is.
void CTypeDlgText::vOnSelchangeCase(int iItem)
{
    if (iItem == 0)
        m_pclDefault->setText(m_pclDefault->text().toLower());
    else if (iItem == 2)
        m_pclDefault->setText(m_pclDefault->text().toUpper());
}

void CTypeDlgText::vOnMultiLine()
{
    // The check box already has its new state here, so the text comes from the editor of the
    // previous mode and is corrected under the new settings.
    const bool fMultiLine = m_pclMultiLine->isChecked();
    if (fMultiLine)
        m_pclMultiLineDefault->setPlainText(cStrCorrectText(m_pclDefault->text()));
    else
        m_pclDefault->setText(cStrCorrectText(m_pclMultiLineDefault->toPlainText()));
    m_pclDefault->setVisible(!fMultiLine);
    m_pclMultiLineDefault->setVisible(fMultiLine);
    m_pclEditText->setVisible(fMultiLine);
}

// Chooses the question that fits the failed correction and puts the button pressed into iAnswer.
// Returns true if length was the problem, false if characters were, which decides what Yes means
// to vOnEditText.
bool CTypeDlgText::fAskAboutEditedText(const QString& clStrText, const QString& clStrCorrected, int& iAnswer) const
{
    QString clStrMessage;
    bool fTooLong = true;
    if (clStrText.size() > s_iAbsoluteMaxLen) {
        clStrMessage = s_clStrTooLongAbsolute;
    } else if (clStrText.startsWith(clStrCorrected) && lLeadingDigits(m_pclMaxLen->text()) < clStrText.size()) {
        clStrMessage = s_clStrTooLong.arg(lLeadingDigits(m_pclMaxLen->text()));
    } else {
        fTooLong = false;
        QString clStrInvalid;
        // The filter drops all occurrences of an illegal character, so one missing from the
        // corrected text is illegal. Each occurrence is listed with its two-digit hex code, a tab
        // as 09h.
        for (const QChar cChar : clStrText)
            if (!clStrCorrected.contains(cChar))
                clStrInvalid += QStringLiteral("%1(%2h) ").arg(QString(cChar), QString::number(uchar(CCodePage::cToAnsi(cChar)), 16).rightJustified(2, u'0').toUpper());
        clStrMessage = s_clStrInvalidCharacters.arg(clStrInvalid);
    }
    iAnswer = CInteraction::instance().iMessageBox(clStrMessage, MB_YESNOCANCEL | MB_ICONQUESTION);
    return fTooLong;
}

void CTypeDlgText::vOnEditText()
{
    const QString clStrOld = cStrDefaultText();
    QString clStrWorking = clStrOld;
    // The outer loop opens the editor window, and the inner one checks its result until the text
    // is accepted, restored or sent back for editing. Cancelling the editor restores the old text.
    for (bool fEditing = true; fEditing;) {
        if (!CDB::fEditTextModal(clStrWorking, this, 1, 7, nullptr)) {
            clStrWorking = clStrOld;
            break;
        }
        for (;;) {
            const QString clStrCorrected = cStrCorrectText(clStrWorking);
            if (clStrCorrected == clStrWorking) {
                fEditing = false;
                break;
            }
            int iAnswer = IDCANCEL;
            const bool fTooLong = fAskAboutEditedText(clStrWorking, clStrCorrected, iAnswer);
            if (iAnswer == IDYES && fTooLong) {
                // Raises the limit to fit: 80 characters under a limit of 50 stay whole and set it
                // to 80, while 70000 are cut to 65535. The next pass reads the new limit from the
                // field and can still ask about illegal characters.
                clStrWorking.truncate(s_iAbsoluteMaxLen);
                m_pclMaxLen->setText(QString::number(clStrWorking.size()));
                continue;
            }
            if (iAnswer == IDYES)
                clStrWorking = clStrCorrected;
            else if (iAnswer != IDNO)
                clStrWorking = clStrOld;
            // No: the editor opens again on the working text.
            fEditing = iAnswer == IDNO;
            break;
        }
    }
    vSetDefaultText(clStrWorking);
}
