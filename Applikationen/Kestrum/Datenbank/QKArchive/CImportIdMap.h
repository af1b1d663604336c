// The import bookkeeping of one loaded table: the id each imported record had
// in the archive, the replacements the record classes decided (which record
// gives way to which) and the report text of each replacement.
#pragma once

#include <QHash>
#include <QString>

class CImportIdMap {
public:
    virtual ~CImportIdMap() = default;

    void vAddImportId(long lNewId, long lArchiveId);
    // The archive id of an imported record; 0 when unknown.
    long lGetImportId(long lNewId) const;

    // Records that lReplaced gives way to lReplacing, unless that would close
    // a cycle (lReplacing is lReplaced or already gives way to it): the chain
    // never loops. An earlier entry of lReplaced is replaced.
    void vSetReplacement(long lReplaced, long lReplacing);
    // The same, then keeps the report text under the pair.
    void vAddReplacement(long lReplaced, long lReplacing, const QString& clStrText);
    // The last member of the id's chain; 0 when the id is not replaced.
    long lGetFinalReplacementId(long lId) const;
    // The text kept for the pair; null when none.
    const QString* pcGetReplacementText(long lReplaced, long lReplacing) const;

    // Empties the id map and the chain; the texts stay.
    void vRemoveAll();

private:
    static qint64 i64TextKey(long lReplaced, long lReplacing);

    QHash<long, long> m_clIdMap;
    QHash<long, long> m_clReplacements;
    QHash<qint64, QString> m_clReplacementTexts;
};
