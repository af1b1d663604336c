// The help window: a browser view in a window of its own.
#pragma once

#include "Platform/Web/CHelpViewer.h"

#include <QPointer>

class QWebEngineView;
class QWidget;

class CWebHelpWindow : public CHelpViewer {
public:
    explicit CWebHelpWindow(QWidget* pclParent);
    ~CWebHelpWindow() override;

    void vShowPage(const QUrl& clUrl, const QString& clStrTitle, const std::optional<QRect>& oclRect) override;
    void vShowHtml(const QString& clStrHtml, const QUrl& clBase, const QString& clStrTitle,
                   const std::optional<QRect>& oclRect) override;
    std::optional<QRect> oclGetRect() const override;
    void vClose() override;
    QUrl clGetUrl() const override;

private:
    void vPresent(const QString& clStrTitle, const std::optional<QRect>& oclRect);

    QPointer<QWidget> m_pclWindow;
    QWebEngineView* m_pclView = nullptr;
};
