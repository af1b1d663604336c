// The container's command line.
#include "Server/CContainerCommandLineInfo.h"

void CContainerCommandLineInfo::vParseCommandLine(const QStringList& clStrAryArguments)
{
    for (const QString& clStrArgument : clStrAryArguments) {
        // Only one sign is cut off: "/S" becomes the switch "S", but "//S" becomes "/S", which is
        // two characters long and thus plain text.
        const bool fFlag = clStrArgument.startsWith(u'/') || clStrArgument.startsWith(u'-');
        ParseParam(fFlag ? clStrArgument.mid(1) : clStrArgument);
    }
}

void CContainerCommandLineInfo::ParseParam(const QString& clStrParam)
{
    QString clStrValue = clStrParam;
    bool fKeepCase = false;
    // Only a single character can be a switch, in either case; "sx" is just text and is stored as
    // "SX".
    if (clStrParam.size() == 1) {
        switch (clStrParam.at(0).toUpper().unicode()) {
        case 'K':
            m_clVDAryParameter.iAddChar('K');
            fKeepCase = true;
            break;
        case 'S':
            m_fNoSplash = true;
            fKeepCase = true;
            break;
        case 'T':
            m_clVDAryParameter.iAddChar('T');
            fKeepCase = true;
            break;
        case 'W':
            m_fIgnoreWindowSettings = true;
            fKeepCase = true;
            break;
        default:
            break;
        }
    }
    if (!fKeepCase)
        clStrValue = clStrValue.toUpper();
    // Every argument ends up here, the container's own switches included. "/k" thus stores the
    // char 'K' and then the text "k".
    m_clVDAryParameter.iAddText(clStrValue);
}
