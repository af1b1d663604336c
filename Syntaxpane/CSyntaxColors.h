// The editor's 20 named colours: their profile keys in section
// CrystalEdit\SyntaxColoring, their defaults, and the view's cache of the
// stored values (-1 stands for the default). Colours are colour references
// 0x00BBGGRR, as the profile stores them.
#pragma once

#include <QColor>
#include <QString>

#include <array>

class CSyntaxpaneProfile;

class CSyntaxColors {
public:
    static constexpr int s_iCount = 20;
    using StoredValues = std::array<int, s_iCount>;

    CSyntaxColors() { m_aiStored.fill(-1); }

    static const QString& clStrSection();
    static QString clStrProfileKey(int iIndex);
    // The default of the index (system colours for 0 to 4); 255, 0, 255 beyond the table.
    static quint32 GetDefaultColor(int iIndex);

    static quint32 uiColorRef(int iRed, int iGreen, int iBlue) { return quint32(iRed | (iGreen << 8) | (iBlue << 16)); }
    static QColor clToQColor(quint32 uiRef) { return QColor(uiRef & 0xFF, (uiRef >> 8) & 0xFF, (uiRef >> 16) & 0xFF); }
    static quint32 uiFromQColor(const QColor& clColor) { return uiColorRef(clColor.red(), clColor.green(), clColor.blue()); }

    // Reads all 20 keys; a value that is no colour reference counts as -1 and
    // is reported through the profile.
    void vLoad(CSyntaxpaneProfile& clProfile);
    // Writes all 20 values to the profile (throws CProfileException) and into the cache.
    void vStore(CSyntaxpaneProfile& clProfile, const StoredValues& aiValues);
    void vSetStoredValues(const StoredValues& aiValues) { m_aiStored = aiValues; }
    const StoredValues& aiStoredValues() const { return m_aiStored; }

    void vSetColoring(bool fOn) { m_fColoring = fOn; }
    bool fColoring() const { return m_fColoring; }

    // While colouring is off, indexes from 5 on are answered as index 2.
    quint32 GetColor(int iIndex) const;
    // Parameters and KTS delimiters have backgrounds of their own while colouring is on.
    quint32 GetBkgndColor(int iIndex) const;

private:
    StoredValues m_aiStored;
    bool m_fColoring = true;
};
