// The help window behind a narrow interface. The library that draws it links
// the web engine, which is large to load, so it is loaded on the first help
// request (UiTools/CHelpWindowLink) and programs that never show help never
// load the engine.
#pragma once

#include <QRect>
#include <QString>
#include <QUrl>

#include <optional>

class QWidget;

class CHelpViewer {
public:
    virtual ~CHelpViewer() = default;
    // Shows the page (or, for a text, the given HTML) in the help window,
    // over the parent, with the title when one is given, at the rectangle when one is given.
    virtual void vShowPage(const QUrl& clUrl, const QString& clStrTitle, const std::optional<QRect>& oclRect) = 0;
    virtual void vShowHtml(const QString& clStrHtml, const QUrl& clBase, const QString& clStrTitle,
                           const std::optional<QRect>& oclRect) = 0;
    // The window's rectangle while it is open, else nothing.
    virtual std::optional<QRect> oclGetRect() const = 0;
    virtual void vClose() = 0;
    // The page the window shows (for the tests).
    virtual QUrl clGetUrl() const = 0;
};

// The library's one export: a new help window over the parent (which may be null).
using FnCreateHelpViewer = CHelpViewer* (*)(QWidget* pclParent);
inline constexpr const char* s_pszCreateHelpViewerExport = "pclCreateHelpViewer";
