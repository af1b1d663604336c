#include "support/FileDialogAnswers.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace {

const char* const pszTurnProperty = "fileDialogAnswerTurn";
const char* const pszPostedProperty = "fileDialogAnswerPosted";

} // namespace

void vTypeIntoFileNameField(QFileDialog& clFiles, const QString& clStrPath)
{
    if (auto* pclName = clFiles.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        pclName->setText(clStrPath);
}

CFileDialogAnswers::CFileDialogAnswers(QStringList clStrAryPaths)
    : m_clStrAryPaths(std::move(clStrAryPaths))
{
    QObject::connect(&m_clPoll, &QTimer::timeout, [this] { vAnswerTheActiveDialog(); });
    m_clPoll.start(5);
}

void CFileDialogAnswers::vAnswerTheActiveDialog()
{
    QWidget* pclModal = QApplication::activeModalWidget();
    if (auto* pclBox = qobject_cast<QMessageBox*>(pclModal); pclBox && qobject_cast<QFileDialog*>(pclBox->parentWidget())) {
        QMetaObject::invokeMethod(pclBox, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    auto* pclFiles = qobject_cast<QFileDialog*>(pclModal);
    if (!pclFiles || !pclFiles->isVisible() || pclFiles->property(pszPostedProperty).toBool())
        return;
    QVariant clTurn = pclFiles->property(pszTurnProperty);
    if (!clTurn.isValid()) {
        clTurn = m_clStrAryTitles.size();
        pclFiles->setProperty(pszTurnProperty, clTurn);
        m_clStrAryTitles << pclFiles->windowTitle();
    }
    const QString clStrPath = m_clStrAryPaths.value(clTurn.toInt());
    // Cleared before the step runs: should the dialog stay open (or put its
    // box over itself), the next poll gives the same answer again.
    pclFiles->setProperty(pszPostedProperty, true);
    QMetaObject::invokeMethod(
        pclFiles,
        [pclFiles, clStrPath] {
            pclFiles->setProperty(pszPostedProperty, false);
            if (clStrPath.isEmpty()) {
                QTest::keyClick(pclFiles, Qt::Key_Escape);
                return;
            }
            vTypeIntoFileNameField(*pclFiles, clStrPath);
            static_cast<QDialog*>(pclFiles)->accept();   // as its Open button
        },
        Qt::QueuedConnection);
}
