/*
 * Asks whether to save and reports the answer, without saving anything or storing the user's wish
 * itself. The caller runs DoModal, compares the result with IDOK and then reads fDontShowAgain
 * while the dialog object still exists.
 */
#include "UiTools/Dialoge/CBoundVariableWarningDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CBoundVariableWarningDlg::CBoundVariableWarningDlg(QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("BoundVariableWarningDlg"));
    setWindowTitle(QStringLiteral("Vorlagenänderungen sichern"));
    auto* pclText = new QLabel(QStringLiteral("In mindestens einem Dokument auf Basis dieser Vorlage existieren gebundene Aktionsmarken. "
                                              "Wollen Sie die geänderte Vorlage wirklich speichern und ggfs. vorhandene Inhalte löschen?"),
                               this);
    pclText->setWordWrap(true);
    m_pclDontShowAgain = new QCheckBox(QStringLiteral("Diese &Warnmeldung nicht mehr anzeigen"), this);
    m_pclDontShowAgain->setObjectName(QStringLiteral("1049"));
    auto* pclLine = new QFrame(this);
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    auto* pclSave = new QPushButton(QStringLiteral("&Speichern"), this);
    pclSave->setObjectName(QStringLiteral("1"));
    pclSave->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    // Keeps Cancel from taking over as default button when it gets the focus, so Enter goes on
    // meaning Save.
    pclCancel->setAutoDefault(false);
    connect(pclSave, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(pclCancel, &QPushButton::clicked, this, &CBoundVariableWarningDlg::reject);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(pclSave);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclText);
    pclLayout->addWidget(m_pclDontShowAgain);
    pclLayout->addWidget(pclLine);
    pclLayout->addLayout(pclButtons);
    // Only the width is fixed; the height follows from the wrapped text.
    setFixedWidth(340);
    vSubclassWindow(this);
}

int CBoundVariableWarningDlg::DoModal()
{
    return exec();
}

// The box is read whatever the result was, so after a cancel it is up to the caller whether the
// tick counts.
bool CBoundVariableWarningDlg::fDontShowAgain() const
{
    return m_pclDontShowAgain->isChecked();
}

// Cancel, Escape and the window's close button all end here, and DoModal returns IDCANCEL instead
// of QDialog's 0.
void CBoundVariableWarningDlg::reject()
{
    done(IDCANCEL);
}
