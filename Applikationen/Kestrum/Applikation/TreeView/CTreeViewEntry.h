// The record behind one item of the navigation tree: which database record
// the item stands for, its images, the managers it offers with the type codes
// each serves, its link and help texts, the node handler that inserted it
// and the manager last shown for it. The manager host reads it on selection.
// Plug-ins get copies of it (CMD_NOTIFY, CMD_ISHIDEABLE): a change of its
// layout raises both plug-in interface versions.
#pragma once

#include "Applikationen/Kestrum/Applikation/TreeView/NavigationTreeTypes.h"

#include <QString>

class CKnotenHandlerInterface;

class CTreeViewEntry {
public:
    // Table id of the record (10 for the configuration node) and its ID.
    long m_lTableId = 0;
    long m_lRecordId = 0;
    // Shown while collapsed, as normal and selected image; and while expanded.
    int m_iImage = 0;
    int m_iOpenImage = 0;
    DWordArray m_clDwAryManagerIds;
    // Set only through the modify operation; two or more ids name the plural.
    DWordArray m_clDwAryIds;
    ManagerTypeMap m_clMapManagerTypes;
    // "localhost" followed by a server-kind letter and the path.
    QString m_clStrLink;
    // "//localhostH/" + help path when the help file exists, else "".
    QString m_clStrHelpLink;
    QString m_clStrHelpTopic;
    // The node handler that inserted the item; null for items of the pane.
    CKnotenHandlerInterface* m_pclOwner = nullptr;
    // Written by the manager host.
    long m_lLastManagerId = 0;
};
