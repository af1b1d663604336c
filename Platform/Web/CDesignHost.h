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

#include <functional>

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

    // What a save writes over the text it read: given that text, the page as
    // the engine showed it and the page now (both with the text's line ends;
    // action code as placeholders in all three), the text to write; a null
    // string writes the page as the engine has it.
    using FnSaveMerge = std::function<QString(const QString& clStrRead, const QString& clStrShown, const QString& clStrEdited)>;
    void vSetSaveMerge(FnSaveMerge fnMerge) { m_fnSaveMerge = std::move(fnMerge); }

    // Starts loading the template; fLoaded reports the outcome. The page
    // shown so far stays when the file cannot be read.
    bool fLoadFile(const QString& clStrPath);
    // Writes the page in the template's encoding, atomically; false when
    // the page could not be read or the file not written (the file stays whole).
    bool fSaveFile(const QString& clStrPath);

    // The inner HTML of a page body (the text-edit sheet's work file, UTF-8
    // both ways) in place of a whole template.
    bool fLoadFragment(const QString& clStrPath);
    bool fSaveFragment(const QString& clStrPath);

    void vExec(int iCommand, const QVariant& clArg = {}, bool fPrompt = false);
    void vSetBooleanOption(int iCommand, bool fOn) { vExec(iCommand, fOn); }
    int iQueryStatus(int iCommand) const;
    QVariant clGetValue(int iCommand) const;
    bool fIsModified() const;
    // True once the page has pushed its state after the last command sent.
    bool fIsStateCurrent() const;

    // The page's whole text as the editor would save it (waits for the page).
    QString clStrDocumentHtml();

    // Elements the editor works on: the selected element (a clicked image or
    // table, else the element at the start of the selection), the parent
    // element of the selection's range, the page's body.
    enum class En_Element { Selected, RangeParent, Body };
    // The classes of the pushed state: 1 image, 2 table, 3 action label, 0 other.
    int iSelectedClass() const;
    int iRangeParentClass() const;
    bool fHasSelectedElement() const;
    bool fHasRangeParent() const;
    // Attribute texts by name, as written; empty when absent or when there is
    // no such element (waits for the page).
    QVariantMap clMapAttributes(En_Element eElement, const QStringList& clStrLstNames);
    // Sets each attribute as given; an empty value removes it.
    void vSetAttributes(En_Element eElement, const QVariantMap& clMapValues);
    // The range parent's inner HTML or the selected element's outer HTML with
    // the action code as written; a null string when there is no element.
    QString clStrElementHtml(En_Element eElement);
    void vSetElementHtml(En_Element eElement, const QString& clStrHtml);
    void vPasteHtml(const QString& clStrHtml);
    // Makes the selection a link to the address (command 40); action code in it stays as written.
    void vInsertLink(const QString& clStrAddress);
    // The engine's own search, from the selection on.
    void vFind(const QString& clStrText);

signals:
    void vLoaded(bool fOk);
    // The page pushed a new editing state (after every change and selection move).
    void vStateChanged();

private:
    void vInstallBridge();
    QVariant clRunAndWait(const QString& clStrScript);
    // A command's script runs once the loaded page carries out commands: one
    // sent while it loads would find no bridge and never be done.
    void vRunCommandScript(const QString& clStrScript);
    void vOnPageReady();
    void vChange(const QString& clStrKind, const QVariant& clA, const QVariant& clB);
    // Action code in HTML from a dialog or the source editor becomes placeholders too.
    QString clStrProtect(const QString& clStrHtml) { return CTemplateBytes::clStrProtectBlocks(clStrHtml, m_clStrLstBlocks); }
    bool fLoadText(const QString& clStrPath, const QString& clStrText);
    // The text a save writes, action code still as placeholders; null when
    // the page could not be read. clStrPart: "document" or "body".
    QString clStrTextToSave(const QString& clStrPart);
    bool fWriteFile(const QString& clStrPath, const QByteArray& baBytes);
    // The engine's document text as the template file holds it.
    QString clStrAsSaved(const QString& clStrFromEngine) const;

    QWebEngineProfile* m_pclProfile = nullptr;
    CTemplateSchemeHandler* m_pclSchemeHandler = nullptr;
    CDesignBridge* m_pclBridge = nullptr;
    int m_iSentSerial = 0;
    bool m_fPageReady = false;
    QStringList m_clStrLstWaitingScripts;
    QStringList m_clStrLstBlocks;
    // The text last read or written, action code as placeholders: what a save merges into.
    QString m_clStrRead;
    FnSaveMerge m_fnSaveMerge;
    CTemplateBytes::En_Encoding m_eEncoding = CTemplateBytes::En_Encoding::Windows1252;
    bool m_fCrLf = true;
};
