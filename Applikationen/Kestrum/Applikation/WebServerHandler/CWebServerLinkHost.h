// What the web-server link needs of the application: its cached settings, the
// folders of its path handler, its main window on the message channel and its
// status bar. The application object provides it.
#pragma once

#include <QString>

#include <cstdint>

class CSettingsInterface;

class CWebServerLinkHost {
public:
    virtual ~CWebServerLinkHost() = default;

    virtual CSettingsInterface& clGetSettings() = 0;

    // The path handler: the running program, the installation's help folder
    // and the current document, resource, template and data-file folders.
    virtual QString cStrGetModulePath() = 0;
    virtual QString cStrGetHelpDirectory() = 0;
    virtual QString cStrGetDocumentDirectory() = 0;
    virtual QString cStrGetResourceDirectory() = 0;
    virtual QString cStrGetTemplateDirectory() = 0;
    virtual QString cStrGetSdbDirectory() = 0;

    // The main window's handle on the message channel: the server addresses
    // its messages 1104 and 1036 to it.
    virtual std::uint32_t hGetMainWindow() = 0;

    // A new status-bar field (its id); its text; its removal.
    virtual int iAddStatusField(int iSize, int iValue1, int iValue2, void* pvData) = 0;
    virtual void vSetStatusFieldText(int iFieldId, const QString& clStrText) = 0;
    virtual void vRemoveStatusField(int iFieldId) = 0;
};
