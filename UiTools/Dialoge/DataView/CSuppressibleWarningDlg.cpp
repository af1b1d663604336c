/*
 * Shows one warning text and lets the user switch off further ones through a bool that the caller
 * owns. DoModal reads the flag before showing anything, so a caller passing the same flag to
 * several warnings shows no more of them once the box is ticked. The flag must outlive the dialog.
 */
#include "UiTools/Dialoge/DataView/CSuppressibleWarningDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CPellmoorExceptionDlg.h"

#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSuppressibleWarningDlg::CSuppressibleWarningDlg(const QString& clStrText, bool* pfSuppress, QWidget* pclParent)
    : QDialog(pclParent), m_pfSuppress(pfSuppress)
{
    setObjectName(QStringLiteral("SuppressibleWarningDlg"));
    setWindowTitle(QStringLiteral("Warnung"));
    auto* pclText = new QPlainTextEdit(this);
    pclText->setObjectName(QStringLiteral("1283"));
    pclText->setReadOnly(true);
    pclText->setPlainText(clStrText);
    auto* pclSuppress = new QCheckBox(QStringLiteral("&Warnung nicht mehr anzeigen"), this);
    pclSuppress->setObjectName(QStringLiteral("1049"));
    pclSuppress->setChecked(m_pfSuppress && *m_pfSuppress);
    // Connected after the box is preset, so presetting writes nothing back. A null flag is
    // allowed; the box then has no effect.
    connect(pclSuppress, &QCheckBox::toggled, this, [this](bool fChecked) {
        if (m_pfSuppress)
            *m_pfSuppress = fChecked;
    });
    auto* pclOk = new QPushButton(QStringLiteral("OK"), this);
    pclOk->setObjectName(QStringLiteral("1"));
    pclOk->setDefault(true);
    connect(pclOk, &QPushButton::clicked, this, [this] { done(IDOK); });
    auto* pclRow = new QHBoxLayout;
    pclRow->addWidget(pclSuppress);
    pclRow->addStretch();
    pclRow->addWidget(pclOk);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclText);
    pclLayout->addLayout(pclRow);
    resize(420, 200);
    pclOk->setFocus();
    vSubclassWindow(this);
}

int CSuppressibleWarningDlg::DoModal()
{
    if (m_pfSuppress && *m_pfSuppress)
        return IDOK;
    // A warning of a generation at start-up must not hide behind the splash window.
    vCloseSplashScreens();
    return exec();
}

void CSuppressibleWarningDlg::reject()
{
    // Escape and the window's close button end here; the inherited version would answer
    // QDialog::Rejected, which is 0.
    done(IDOK);
}
