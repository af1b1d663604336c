// The write-error dialog.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CWriteErrorDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows why a field value was refused, offers that value for editing and returns the user's
// choice. fnAsker wraps this in a callable that builds a new dialog for each call, runs it modally
// and then reads clAnswer, so no entry or tick carries over from one refusal to the next. The
// answer combines the dialog's result code with the state of the two input controls, so it means
// something only once exec() has returned.
CWriteErrorDlg::CWriteErrorDlg(const QString& clStrMessage, const QString& clStrValue, QWidget* pclParent) : QDialog(pclParent)
{
    setObjectName(QStringLiteral("WriteErrorDlg"));
    setWindowTitle(QStringLiteral("Fehler beim Schreiben eines Feldwertes"));
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclMessage = new QPlainTextEdit(clStrMessage, this);
    pclMessage->setObjectName(QStringLiteral("9031"));
    pclMessage->setReadOnly(true);
    pclLayout->addWidget(pclMessage, 1);
    auto* pclExplanation = new QLabel(QStringLiteral("Der Wert dieses Feldes stimmt entweder nicht mit dem Feldtyp oder mit sonstigen "
                                                     "Einstellungen dieses Feldes überein."),
                                      this);
    pclExplanation->setWordWrap(true);
    pclLayout->addWidget(pclExplanation);
    auto* pclLabel = new QLabel(QStringLiteral("Bitte geben Sie einen gültigen &Wert für dieses Feld an :"), this);
    m_pclValue = new QLineEdit(clStrValue, this);
    m_pclValue->setObjectName(QStringLiteral("9030"));
    pclLabel->setBuddy(m_pclValue);
    pclLayout->addWidget(pclLabel);
    pclLayout->addWidget(m_pclValue);
    m_pclForAll = new QCheckBox(QStringLiteral("Wert für alle ungültigen &Zeilen verwenden"), this);
    m_pclForAll->setObjectName(QStringLiteral("9016"));
    // Ticked from the start: confirming at once applies the value to all invalid rows, and the
    // user has to untick it to decide about this one alone.
    m_pclForAll->setChecked(true);
    pclLayout->addWidget(m_pclForAll);
    auto* pclButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pclButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    pclLayout->addWidget(pclButtons);
    connect(pclButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pclButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // 271 x 191 dialog units.
    resize(410, 310);
    m_pclValue->setFocus();
    // With the refused value selected, the first key typed replaces it.
    m_pclValue->selectAll();
    vSubclassWindow(this);
}

CWriteErrorAnswer CWriteErrorDlg::clAnswer() const
{
    // Text and tick are filled in after a cancel too, so the first member has to be checked before
    // the others are used.
    return CWriteErrorAnswer{result() == QDialog::Accepted, m_pclValue->text(), m_pclForAll->isChecked()};
}

FnAskWriteError CWriteErrorDlg::fnAsker(QWidget* pclParent)
{
    // Only the bare parent pointer is captured, so the parent has to outlive the returned
    // function.
    return [pclParent](const QString& clStrMessage, const QString& clStrValue) {
        CWriteErrorDlg clDialog(clStrMessage, clStrValue, pclParent);
        clDialog.exec();
        return clDialog.clAnswer();
    };
}
