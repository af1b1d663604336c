// One manager plug-in as the manager host knows it: its row of table
// Manager, the loaded library, the view and its interface, and the marks of
// the current selection. The host makes one per manager id that a selection
// ever offered; the popup manager makes one of its own for the manager it
// hosts in a dialog, sets only its file name and hands it to the host's
// operations (CManagerHostInterface), which fill the rest.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class CManagerInterface;
class CSharedLibrary;

class CManagerInfo {
public:
    CManagerInfo();
    virtual ~CManagerInfo();
    CManagerInfo(const CManagerInfo&) = delete;
    CManagerInfo& operator=(const CManagerInfo&) = delete;

    // The plug-in library; null until loaded.
    std::unique_ptr<CSharedLibrary> m_hInstance;
    // The view made by the plug-in's factory; owned by its parent window,
    // so it may go before the record.
    QPointer<QWidget> m_pCWnd;
    // Main type code for the entry that registered it; 0 when the plug-in has
    // no tab picture; 4 marks a help-type manager.
    std::uint32_t m_dwType = 0;
    long m_lId = 0;
    long m_lReihenfolge = 0;
    // Tab picture index in the host's list; 0 is the default picture.
    int m_iImage = 0;
    // Manager.FileName, also the view's object name.
    QString m_clStrFileName;
    // Manager.Bezeichnung, the tab text.
    QString m_clStrBezeichnung;
    // From the plug-in; null until the view exists.
    CManagerInterface* m_pcI_Interface = nullptr;
    // The selected entry offers this manager.
    bool m_fAvailable = false;
    // CMD_NOTIFY was sent for the selected entry.
    bool m_fNotified = false;
    // The addresses it was given carry ports the preview server gives no
    // more (started again on others): it is told the entry anew when shown.
    bool m_fPortsMoved = false;
};
