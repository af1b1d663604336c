/*
 * Supplies the common ground of the type windows: operations that do nothing until a window
 * overrides them, helpers that build labelled edits, and a wrapper that reports what a command
 * raises. The edits built here pass their events through the window's own event filter, which is
 * where a derived window can notice that an edit is left.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"
#include "Exception/CKestrumException.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <exception>

CTypeFormView::CTypeFormView(CTabDlgParameter* pclOwner, int iType, const QString& clStrWindowName)
    : QWidget(pclOwner), m_pclOwner(pclOwner), m_iType(iType)
{
    setObjectName(clStrWindowName);
    // Hidden explicitly, the child does not appear along with its parent; it needs a show of its
    // own.
    hide();
}

void CTypeFormView::vSetTypeDefaults(CDBCodingParameter*) {}

void CTypeFormView::vReadParameter(CDBCodingParameter*) {}

bool CTypeFormView::fWriteParameter(CDBCodingParameter*)
{
    return false;
}

void CTypeFormView::vFillParameterList(CDBCodingParameter*) {}

void CTypeFormView::vSetReadOnly(bool) {}

void CTypeFormView::vAddLabelledEdit(QGridLayout* pclLayout, QWidget* pclEdit, const char* pszId, const QString& clStrLabel, int iRow)
{
    pclEdit->setObjectName(QString::fromLatin1(pszId));
    pclEdit->installEventFilter(this);
    auto* pclLabel = new QLabel(clStrLabel, this);
    // The buddy lets the label's & mnemonic move the focus into the edit.
    pclLabel->setBuddy(pclEdit);
    pclLayout->addWidget(pclLabel, iRow, 0);
    pclLayout->addWidget(pclEdit, iRow, 1);
}

QLineEdit* CTypeFormView::pclAddDigitsEdit(QGridLayout* pclLayout, const char* pszId, const QString& clStrLabel, int iRow)
{
    auto* pclEdit = new QLineEdit(this);
    // The pattern also accepts an empty text, so readers of the edit must cope with one.
    pclEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pclEdit));
    vAddLabelledEdit(pclLayout, pclEdit, pszId, clStrLabel, iRow);
    return pclEdit;
}

void CTypeFormView::vEnable(std::initializer_list<QWidget*> aclControls, bool fEnabled)
{
    for (QWidget* pclControl : aclControls)
        pclControl->setEnabled(fEnabled);
}

void CTypeFormView::vRunCommand(const std::function<void()>& fnCommand)
{
    const QString clStrContext = QStringLiteral("Fehler in CTypeFormView::OnCommand");
    try {
        fnCommand();
    } catch (const CException& e) {
        CKestrumException(clStrContext, e).ReportError();
    } catch (const std::exception& e) {
        CKestrumException(clStrContext, CStdException(e)).ReportError();
    }
}

long CTypeFormView::lLeadingDigits(const QString& clStrText)
{
    qsizetype iEnd = 0;
    while (iEnd < clStrText.size() && clStrText[iEnd] >= u'0' && clStrText[iEnd] <= u'9')
        ++iEnd;
    // "12ab" gives 12; " 12" gives 0, since the blank ends the digits at once. A number too large
    // for long gives 0 as well.
    return clStrText.left(iEnd).toLong();
}
