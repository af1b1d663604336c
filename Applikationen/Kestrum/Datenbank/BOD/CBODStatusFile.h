// The status files of the build-on-demand service in the database folder.
// BOD.PER holds the pending map: the number of entries N (signed 32-bit), then
// N pairs of request path (an archive string) and 32-bit object value, all
// little-endian; it is written whole and replaces the old file only once it is
// complete. The empty file BOD.MRK says the map changed after the last save.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

class CBODStatusFile {
public:
    using Map = QHash<QString, std::uint32_t>;

    static QByteArray baEncode(const Map& clMap);
    // A cut file raises CFileException endOfFile; a negative count or bytes
    // after the last entry raise invalidFile, naming the path.
    static Map clDecode(const QByteArray& baBytes, const QString& clStrPath);

    explicit CBODStatusFile(const QString& clStrDatabaseFolder);

    const QString& cStrGetStatusPath() const { return m_clStrStatusPath; }
    const QString& cStrGetMarkerPath() const { return m_clStrMarkerPath; }

    // Failures raise CFileException; the previous file then stays as it was.
    void vSave(const Map& clMap) const;
    // A missing file gives an empty map; a damaged one raises as clDecode.
    Map clRestore() const;

    bool fMarkerExists() const;
    // A failure raises CFileException.
    void vCreateMarker() const;
    // A failure is shown to the user (with a retry on a busy file); the caller goes on.
    void vDeleteMarker() const;

private:
    QString m_clStrStatusPath;
    QString m_clStrMarkerPath;
};
