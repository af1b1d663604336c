#include "UiTools/Dialoge/CTextEditDlg.h"

#include "BasicTools/CKestrumPathHandler.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "Syntaxpane/CViewPosStatic.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>

CTextEditDlg::CTextEditDlg(const QString& clStrText, const CKestrumPathHandler* pclPathHandler, QWidget* pclParent)
    : QDialog(pclParent), m_pclSource(std::make_unique<CSyntaxpane>()), m_clStrText(clStrText)
{
    setObjectName(QStringLiteral("TextEditDlg"));
    setWindowTitle(QStringLiteral("Text editieren"));
    m_pclPlain = new QPlainTextEdit(this);
    m_pclPlain->setObjectName(QStringLiteral("1208"));
    m_pclSourcePlace = new CViewPosStatic(this);
    m_pclSourcePlace->setObjectName(QStringLiteral("1202"));
    m_pclEditCode = new QCheckBox(QStringLiteral("als &Quelltext bearbeiten"), this);
    m_pclEditCode->setObjectName(QStringLiteral("1201"));
    auto* pclOk = new QPushButton(QStringLiteral("OK"), this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setAutoDefault(false);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);
    connect(pclOk, &QPushButton::clicked, this, &CTextEditDlg::accept);
    connect(pclCancel, &QPushButton::clicked, this, &CTextEditDlg::reject);

    // The editor and the plain edit share one place; the box below, the buttons at the lower right.
    auto* pclEditors = new QStackedLayout;
    pclEditors->addWidget(m_pclSourcePlace);
    pclEditors->addWidget(m_pclPlain);
    auto* pclLayout = new QGridLayout(this);
    pclLayout->addLayout(pclEditors, 0, 0, 1, 4);
    pclLayout->addWidget(m_pclEditCode, 1, 0);
    pclLayout->setColumnStretch(1, 1);
    pclLayout->addWidget(pclOk, 2, 2);
    pclLayout->addWidget(pclCancel, 2, 3);
    pclLayout->setRowStretch(0, 1);
    const int iMargin = pclLayout->contentsMargins().left();
    setMinimumSize(pclOk->sizeHint().width() + pclCancel->sizeHint().width() + m_pclEditCode->sizeHint().width() + 4 * iMargin,
                   pclOk->sizeHint().height() + pclCancel->sizeHint().height() + 3 * iMargin + 100);
    resize(560, 400);

    const QString clStrFolder = pclPathHandler ? pclPathHandler->cStrGetDatabaseDirectory() : CKestrumPathHandler().cStrGetDatabaseDirectory();
    m_pclSource->SetKeywordPath(QDir(clStrFolder).filePath(QStringLiteral("Keywords.txt")));
    m_pclSource->SetIniPath(QDir(clStrFolder).filePath(QStringLiteral("Syntaxpane.ini")));
    m_pclSource->SubClassViewPosStatic(QStringLiteral("1202"), this);
    m_pclSource->SetText(m_clStrText);
    m_pclSource->SetSyntaxColoring(true);
    m_pclSource->SetEditActionLabelFunction(nullptr, nullptr);
    m_pclSource->vEnableContextmenu(true);
    m_pclEditCode->setChecked(true);
    pclEditors->setCurrentWidget(m_pclSourcePlace);
    connect(m_pclEditCode, &QCheckBox::toggled, this, [this, pclEditors](bool fSource) {
        vOnEditCode(fSource);
        pclEditors->setCurrentWidget(fSource ? m_pclSourcePlace : static_cast<QWidget*>(m_pclPlain));
    });
    m_pclSource->pclGetView()->setFocus();
    vSubclassWindow(this);
}

CTextEditDlg::~CTextEditDlg() = default;

int CTextEditDlg::DoModal()
{
    return exec();
}

void CTextEditDlg::vOnEditCode(bool fSource)
{
    if (fSource) {
        m_pclSource->SetText(m_clPlainLineEnds.clStrRead(*m_pclPlain));
        m_pclSource->pclGetView()->setFocus();
    } else {
        QString clStrText;
        m_pclSource->GetText(clStrText);
        m_clPlainLineEnds.vShow(*m_pclPlain, clStrText);
        m_pclPlain->setFocus();
    }
}

void CTextEditDlg::accept()
{
    if (m_pclEditCode->isChecked())
        m_pclSource->GetText(m_clStrText);
    else
        m_clStrText = m_clPlainLineEnds.clStrRead(*m_pclPlain);
    done(IDOK);
}

void CTextEditDlg::reject()
{
    m_clStrText.clear();
    done(IDCANCEL);
}
