// The plug-ins that come with the installation, and how a project database
// learns of them: every shipped node handler and manager whose library lies
// in its folder gets its rows in the plug-in lists at start-up. A row that
// exists is kept as the user left it; a missing library gets no row.
#pragma once

#include <cstdint>
#include <span>

class CDaoDatabase;
class CPathHandler;

struct CShippedKnotenHandler {
    const char* pszFileName;
    const char* pszBezeichnung;
    long lReihenfolge;
};

struct CShippedManager {
    const char* pszFileName;
    // The tab text (the plug-in's display name).
    const char* pszBezeichnung;
    // One Manager row per type code.
    std::span<const std::uint32_t> clTypes;
    long lReihenfolge;
    // The node handlers (their FileName) whose entries offer it.
    std::span<const char* const> clKnotenHandlers;
};

std::span<const CShippedKnotenHandler> clShippedKnotenHandlers();
std::span<const CShippedManager> clShippedManagers();

// Adds the missing rows of the listed plug-ins present in the installation,
// all in one transaction. vListShippedManagers first removes the rows that an
// earlier installation shipped and that no longer belong, with their links.
void vListShippedKnotenHandlers(CDaoDatabase& clDatabase, const CPathHandler& clPaths,
                                std::span<const CShippedKnotenHandler> clShipped);
void vListShippedManagers(CDaoDatabase& clDatabase, const CPathHandler& clPaths, std::span<const CShippedManager> clShipped);
