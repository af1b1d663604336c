#include "Platform/Web/CWebHelpWindow.h"

#include "Platform/Web/WebEngineGerman.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

CWebHelpWindow::CWebHelpWindow(QWidget* pclParent)
    : m_pclWindow(new QWidget(pclParent, Qt::Window))
{
    m_pclWindow->setObjectName(QStringLiteral("HTMLHelpWindow"));
    m_pclWindow->setWindowTitle(QStringLiteral("Hilfe"));
    m_pclWindow->resize(800, 550);
    auto* pclLayout = new QVBoxLayout(m_pclWindow);
    pclLayout->setContentsMargins(0, 0, 0, 0);
    m_pclView = new QWebEngineView(m_pclWindow);
    WebEngineGerman::vAskForGerman(*m_pclView->page()->profile());
    m_pclView->setObjectName(QStringLiteral("HTMLHelpView"));
    pclLayout->addWidget(m_pclView);
}

CWebHelpWindow::~CWebHelpWindow()
{
    delete m_pclWindow.data();
}

void CWebHelpWindow::vShowPage(const QUrl& clUrl, const QString& clStrTitle, const std::optional<QRect>& oclRect)
{
    if (!m_pclWindow)
        return;
    m_pclView->setUrl(clUrl);
    vPresent(clStrTitle, oclRect);
}

void CWebHelpWindow::vShowHtml(const QString& clStrHtml, const QUrl& clBase, const QString& clStrTitle,
                               const std::optional<QRect>& oclRect)
{
    if (!m_pclWindow)
        return;
    m_pclView->setHtml(clStrHtml, clBase);
    vPresent(clStrTitle, oclRect);
}

void CWebHelpWindow::vPresent(const QString& clStrTitle, const std::optional<QRect>& oclRect)
{
    if (!clStrTitle.isEmpty())
        m_pclWindow->setWindowTitle(clStrTitle);
    if (oclRect)
        m_pclWindow->setGeometry(*oclRect);
    m_pclWindow->show();
    m_pclWindow->raise();
}

std::optional<QRect> CWebHelpWindow::oclGetRect() const
{
    if (!m_pclWindow || !m_pclWindow->isVisible())
        return std::nullopt;
    return m_pclWindow->geometry();
}

void CWebHelpWindow::vClose()
{
    if (m_pclWindow)
        m_pclWindow->close();
}

QUrl CWebHelpWindow::clGetUrl() const
{
    return m_pclView ? m_pclView->url() : QUrl();
}

extern "C" __attribute__((visibility("default"))) CHelpViewer* pclCreateHelpViewer(QWidget* pclParent)
{
    return new CWebHelpWindow(pclParent);
}
