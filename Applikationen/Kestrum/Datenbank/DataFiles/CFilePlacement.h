// Puts a set of new file contents and removals into place, all of them or
// none: each new content is first copied to a hidden temporary file beside
// its target, so that placing it is a rename; each replaced or removed file
// is renamed aside and only deleted once every target is in place. When a
// step fails, everything placed so far is put back as it was.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CFilePlacement {
public:
    CFilePlacement() = default;
    // Removes the temporary files this placement made and did not place.
    ~CFilePlacement();
    CFilePlacement(const CFilePlacement&) = delete;
    CFilePlacement& operator=(const CFilePlacement&) = delete;

    // Copies the source beside the target now; raises the file exception
    // of the failing step, with nothing of the copy left.
    void vAddCopy(const QString& clStrSource, const QString& clStrTarget);
    // The target is removed when placed; a missing target is no error.
    void vAddRemoval(const QString& clStrTarget);
    // Places every item in order; raises the file exception of the failing
    // step after every replaced file is back in place.
    void vPlace();

private:
    struct SItem {
        QString clStrTarget;
        QString clStrNewContent; // empty for a removal
        QString clStrBackup;     // where the replaced file went, empty when none
        bool fPlaced = false;
    };

    static QString cStrReserveBeside(const QString& clStrTarget, const char* pszKind);
    void vPlaceItem(SItem& clItem);
    void vPutBack();

    std::vector<SItem> m_clAryItems;
    QStringList m_clStrAryLeftovers;
};
