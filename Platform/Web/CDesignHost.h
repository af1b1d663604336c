// The visual editor's editing component: a web view whose page is in design
// mode, driven by the editor's numbered commands over a bridge that lives in
// a script world of its own. Status queries and the modified flag answer from
// the state the page pushes after each change. Templates load through the
// editor's own scheme as the bytes on disk and save in their own encoding.
// Each host has its own profile: two editors never share state.
#pragma once

#include "Platform/Web/CTemplateBytes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWebEngineView>

class CDesignBridge;
class CTemplateSchemeHandler;
class QWebEngineProfile;

class CDesignHost : public QWebEngineView {
    Q_OBJECT
public:
    // Status flags of a command.
    static constexpr int s_iSupported = 1;
    static constexpr int s_iEnabled = 2;
    static constexpr int s_iLatched = 4;

    explicit CDesignHost(QWidget* pclParent);
    ~CDesignHost() override;

    // The folders whose files the page may show (the project's folders).
    void vSetServedFolders(const QStringList& clStrLstFolders);

    // Starts loading the template; fLoaded reports the outcome. The page
    // shown so far stays when the file cannot be read.
    bool fLoadFile(const QString& clStrPath);
    // Writes the page in the template's encoding, atomically; false when
    // the page could not be read or the file not written (the file stays whole).
    bool fSaveFile(const QString& clStrPath);

    void vExec(int iCommand, const QVariant& clArg = {}, bool fPrompt = false);
    void vSetBooleanOption(int iCommand, bool fOn) { vExec(iCommand, fOn); }
    int iQueryStatus(int iCommand) const;
    QVariant clGetValue(int iCommand) const;
    bool fIsModified() const;
    // True once the page has pushed its state after the last command sent.
    bool fIsStateCurrent() const;

    // The page's whole text as the editor would save it (waits for the page).
    QString clStrDocumentHtml();

signals:
    void vLoaded(bool fOk);
    // The page pushed a new editing state (after every change and selection move).
    void vStateChanged();

private:
    void vInstallBridge();
    QVariant clRunAndWait(const QString& clStrScript);

    QWebEngineProfile* m_pclProfile = nullptr;
    CTemplateSchemeHandler* m_pclSchemeHandler = nullptr;
    CDesignBridge* m_pclBridge = nullptr;
    int m_iSentSerial = 0;
    QStringList m_clStrLstBlocks;
    CTemplateBytes::En_Encoding m_eEncoding = CTemplateBytes::En_Encoding::Windows1252;
};
