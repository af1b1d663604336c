/*
 * Lets the user edit a date in five number fields and hands it back once it is valid. The
 * constructor builds the fields from a table of ranges and fills them from the given date. Leaving
 * a field recomputes the date and switches OK accordingly; pressing OK checks the ranges again,
 * then the date as a whole, and stores it before the dialog closes. Both paths read the fields
 * through the same two functions, so they agree on what is valid.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CVersionDateDlg.h"

#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

struct FieldSpec {
    const char* pszId;
    int iMin;
    int iMax;
    int iDigits;
    const char* pszSeparatorAfter;
};

// In the order of the dialog: day.month.year-hour:minute.
constexpr FieldSpec s_aclFieldSpecs[] = {
    {"1248", 1, 31, 2, "."}, {"1249", 1, 12, 2, "."}, {"1250", 1900, 3000, 4, "-"}, {"1245", 0, 23, 2, ":"}, {"1246", 0, 59, 2, nullptr},
};

} // namespace

CVersionDateDlg::CVersionDateDlg(const COleDateTime& clDate, QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("VersionDateDlg"));
    setWindowTitle(QStringLiteral("Versionsdatum ändern"));
    // The order must match s_aclFieldSpecs and m_aclFields, which are read with the same index.
    const int aiValues[] = {clDate.GetDay(), clDate.GetMonth(), clDate.GetYear(), clDate.GetHour(), clDate.GetMinute()};
    auto* pclRow = new QHBoxLayout;
    auto* pclDigits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (std::size_t i = 0; i < m_aclFields.size(); ++i) {
        const FieldSpec& clSpec = s_aclFieldSpecs[i];
        // A negative part, which the digits-only validator would refuse, is shown as 0.
        auto* pclEdit = new QLineEdit(QString::number(qMax(aiValues[i], 0)), this);
        pclEdit->setObjectName(QString::fromLatin1(clSpec.pszId));
        pclEdit->setValidator(pclDigits);
        pclEdit->setMaxLength(clSpec.iDigits);
        pclEdit->setAlignment(Qt::AlignRight);
        // Room for one digit more than the field takes, so a two-digit field is three zeros wide
        // plus 12 pixels.
        pclEdit->setFixedWidth(pclEdit->fontMetrics().horizontalAdvance(QString(clSpec.iDigits + 1, u'0')) + 12);
        pclEdit->installEventFilter(this);
        m_aclFields[i] = Field{pclEdit, clSpec.iMin, clSpec.iMax};
        pclRow->addWidget(pclEdit);
        if (clSpec.pszSeparatorAfter)
            pclRow->addWidget(new QLabel(QString::fromLatin1(clSpec.pszSeparatorAfter), this));
    }
    pclRow->addStretch();
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclRow);
    pclLayout->addLayout(pclOkCancelRow(this));
    // The button exists once pclOkCancelRow has run, and vUpdateOk needs the pointer, so this
    // stands between the two.
    m_pclOk = findChild<QPushButton*>(QStringLiteral("1"));
    pclLayout->setSizeConstraint(QLayout::SetFixedSize);
    vUpdateOk();
    vSubclassWindow(this);
}

bool CVersionDateDlg::fFieldValue(const Field& clField, int& iValue)
{
    bool fNumber = false;
    // An empty text is no number, so it fails here even where 0 is in the range, as for hour and
    // minute.
    iValue = clField.pclEdit->text().toInt(&fNumber);
    return fNumber && iValue >= clField.iMin && iValue <= clField.iMax;
}

COleDateTime CVersionDateDlg::clDateFromFields() const
{
    int aiValues[5] = {};
    for (std::size_t i = 0; i < m_aclFields.size(); ++i) {
        if (!fFieldValue(m_aclFields[i], aiValues[i])) {
            COleDateTime clInvalid;
            clInvalid.SetStatus(COleDateTime::invalid);
            return clInvalid;
        }
    }
    COleDateTime clDate;
    // The fields run day, month, year, the call takes year, month, day. The ranges alone let 31.4.
    // through; the status of the result tells that there is no such day.
    clDate.SetDateTime(aiValues[2], aiValues[1], aiValues[0], aiValues[3], aiValues[4], 0);
    return clDate;
}

void CVersionDateDlg::vUpdateOk()
{
    m_pclOk->setEnabled(clDateFromFields().GetStatus() == COleDateTime::valid);
}

bool CVersionDateDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // Typing alone does not switch OK, so it can still be enabled while the field being edited is
    // wrong; accept therefore checks everything again.
    if (pclEvent->type() == QEvent::FocusOut)
        vUpdateOk();
    return QDialog::eventFilter(pclWatched, pclEvent);
}

void CVersionDateDlg::accept()
{
    for (const Field& clField : m_aclFields) {
        int iValue = 0;
        if (!fFieldValue(clField, iValue)) {
            CInteraction::instance().iMessageBox(
                QStringLiteral("Geben Sie eine ganze Zahl zwischen %1 und %2 ein.").arg(QString::number(clField.iMin), QString::number(clField.iMax)),
                MB_OK | MB_ICONEXCLAMATION);
            // The first failing field gets the focus with its text selected, ready to be
            // overtyped, and the dialog stays open.
            clField.pclEdit->setFocus();
            clField.pclEdit->selectAll();
            return;
        }
    }
    const COleDateTime clDate = clDateFromFields();
    vUpdateOk();
    // Each field is in its range here, but the day may not exist; the dialog then stays open
    // without a message and OK is disabled.
    if (clDate.GetStatus() != COleDateTime::valid)
        return;
    m_clDate = clDate;
    QDialog::accept();
}
