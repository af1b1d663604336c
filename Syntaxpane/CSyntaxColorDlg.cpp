/*
 * Lets the user edit a working copy of the editor colours, one list entry at a time. Selecting a
 * row, typing, choosing and resetting all meet in the edit field: its textChanged signal runs
 * vEditChanged, which recolours the sample and stores the value under m_iEntry. A stored -1 means
 * that the entry follows its default. The colours passed in stay untouched until accept, so
 * cancelling simply drops the copy.
 */
#include "Syntaxpane/CSyntaxColorDlg.h"

#include "Syntaxpane/CHexColorEdit.h"
#include "Syntaxpane/CSyntaxpaneProfile.h"
#include "Syntaxpane/DialogButtons.h"

#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/TintkitMarks.h"
#include "Platform/System/CProfileException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CSyntaxColorDlg::CSyntaxColorDlg(CSyntaxColors& clColors, QWidget* pclParent)
    : QDialog(pclParent), m_clColors(clColors), m_aiValues(clColors.aiStoredValues())
{
    setObjectName(QStringLiteral("CSyntaxColorDlg"));
    // The editor's own dialogs keep the platform's look.
    setProperty(Tintkit::pszOwnLookProperty, true);
    setWindowTitle(QStringLiteral("Farbeinstellungen"));
    auto* pclGroup = new QGroupBox(QStringLiteral("Farben"), this);
    m_pclList = new QListWidget(pclGroup);
    m_pclList->setObjectName(QStringLiteral("1000"));
    // Rows are added in index order, so a row number is also the index into m_aiValues.
    for (int i = 0; i < CSyntaxColors::s_iCount; ++i)
        m_pclList->addItem(CSyntaxColors::clStrProfileKey(i));
    m_pclSample = new QFrame(pclGroup);
    m_pclSample->setObjectName(QStringLiteral("1006"));
    m_pclSample->setFrameShape(QFrame::Box);
    m_pclSample->setAutoFillBackground(true);
    m_pclSample->setMinimumSize(60, 24);
    m_pclEdit = new CHexColorEdit(pclGroup);
    m_pclEdit->setObjectName(QStringLiteral("1001"));
    // Rewrites the text in its standard form by reading and formatting it: "ff8000" becomes
    // "#FF8000". An entry showing "(Default)" gets the digits of its default colour.
    m_pclEdit->m_fnNormalize = [this] {
        m_pclEdit->setText(clStrFormatColor(int(uiReadColor(m_pclEdit->text(), m_iEntry))));
    };
    QPushButton* pclChoose = pclSyntaxpaneButton(pclGroup, QStringLiteral("&..."), QStringLiteral("1002"));
    QPushButton* pclReset = pclSyntaxpaneButton(pclGroup, QStringLiteral("&Zurücksetzen"), QStringLiteral("1004"));
    QPushButton* pclOk = pclSyntaxpaneButton(this, QStringLiteral("OK"), QStringLiteral("IDOK"));
    pclOk->setDefault(true);
    QPushButton* pclCancel = pclSyntaxpaneButton(this, QStringLiteral("Abbrechen"), QStringLiteral("IDCANCEL"));

    auto* pclGroupLayout = new QGridLayout(pclGroup);
    pclGroupLayout->addWidget(m_pclList, 0, 0, 4, 1);
    pclGroupLayout->addWidget(m_pclSample, 0, 1, 1, 2);
    pclGroupLayout->addWidget(m_pclEdit, 1, 1);
    pclGroupLayout->addWidget(pclChoose, 1, 2);
    pclGroupLayout->addWidget(pclReset, 2, 1, 1, 2);
    pclGroupLayout->setRowStretch(3, 1);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclGroup);
    pclLayout->addLayout(pclButtons);

    // The signals are connected before setCurrentRow below, which relies on them to show the first
    // entry.
    connect(m_pclList, &QListWidget::currentRowChanged, this, &CSyntaxColorDlg::vShowEntry);
    connect(m_pclEdit, &QLineEdit::textChanged, this, &CSyntaxColorDlg::vEditChanged);
    connect(pclChoose, &QPushButton::clicked, this, &CSyntaxColorDlg::vChooseColor);
    connect(pclReset, &QPushButton::clicked, this, [this] {
        // The -1 has to be stored before vShowEntry, which formats the stored value. When the new
        // text then reports the default colour, vStoreValue sees the -1 and leaves it in place.
        m_aiValues[m_iEntry] = -1;
        vShowEntry(m_iEntry);
    });
    connect(pclOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_pclList->setCurrentRow(0);
}

quint32 CSyntaxColorDlg::uiReadColor(const QString& clStrText, int iIndex)
{
    if (clStrText == QLatin1String("(Default)"))
        return CSyntaxColors::GetDefaultColor(iIndex);
    if (clStrText.isEmpty())
        return 0;
    const QString clStrHex = clStrText.startsWith(u'#') ? clStrText.mid(1) : clStrText;
    // toUInt gives 0 for text that is no hexadecimal number, so such text reads as black. Digits
    // above the lowest six are masked away in the next step.
    const uint uiRgb = clStrHex.toUInt(nullptr, 16);
    return CSyntaxColors::uiColorRef(int((uiRgb >> 16) & 0xFF), int((uiRgb >> 8) & 0xFF), int(uiRgb & 0xFF));
}

QString CSyntaxColorDlg::clStrFormatColor(int iStored)
{
    if (iStored == -1)
        return QStringLiteral("(Default)");
    const quint32 uiRef = quint32(iStored);
    // Stored values hold red in the lowest byte, so red and blue change places: 0x0080FF becomes
    // 0xFF8000 and is shown as "#FF8000".
    const quint32 uiRgb = ((uiRef & 0xFF) << 16) | (uiRef & 0xFF00) | ((uiRef >> 16) & 0xFF);
    return QStringLiteral("#%1").arg(uiRgb, 6, 16, QLatin1Char('0')).toUpper();
}

void CSyntaxColorDlg::vShowEntry(int iIndex)
{
    if (iIndex < 0 || iIndex >= CSyntaxColors::s_iCount)
        return;
    // m_iEntry must change before setText, because the text change stores its colour under
    // m_iEntry. The other way round, the new entry's colour would overwrite that of the entry just
    // left.
    m_iEntry = iIndex;
    m_pclEdit->setText(clStrFormatColor(m_aiValues[iIndex]));
}

void CSyntaxColorDlg::vStoreValue(int iValue)
{
    // A colour at its default stays at the default when the default is chosen.
    if (m_aiValues[m_iEntry] == -1 && quint32(iValue) == CSyntaxColors::GetDefaultColor(m_iEntry))
        return;
    // Once an entry has a colour of its own, even the default colour is stored as a number. Only
    // the reset button brings back -1.
    m_aiValues[m_iEntry] = iValue;
}

void CSyntaxColorDlg::vEditChanged(const QString& clStrText)
{
    // A refused text is put back at once; it never counts as a colour.
    if (!CHexColorEdit::fIsAcceptable(clStrText))
        return;
    const quint32 uiColor = uiReadColor(clStrText, m_iEntry);
    QPalette clPalette = m_pclSample->palette();
    clPalette.setColor(QPalette::Window, CSyntaxColors::clToQColor(uiColor));
    m_pclSample->setPalette(clPalette);
    vStoreValue(int(uiColor));
}

void CSyntaxColorDlg::vChooseColor()
{
    const QColor clColor = QColorDialog::getColor(
        CSyntaxColors::clToQColor(uiReadColor(m_pclEdit->text(), m_iEntry)), this, QString(),
        QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour, and the entry stays as it is.
    if (!clColor.isValid())
        return;
    vStoreValue(int(CSyntaxColors::uiFromQColor(clColor)));
    // Shows what was stored, not what was picked: if the entry is at -1 and its default colour is
    // picked, the field shows "(Default)".
    vShowEntry(m_iEntry);
}

void CSyntaxColorDlg::accept()
{
    // A profile error is reported and the dialog still closes with accept. If a write in vStore
    // fails, m_clColors already has the new values, as vStore assigns them first.
    try {
        CSyntaxpaneProfile clProfile;
        m_clColors.vStore(clProfile, m_aiValues);
    } catch (const CProfileException& e) {
        CInteraction::instance().iReportException(e, MB_OK | MB_ICONHAND, CInteraction::ReportTitle::Kestrum);
    }
    QDialog::accept();
}
