/*
 * Holds the editor's colour table, with its defaults, its profile keys and the lookup for drawing.
 * One index runs through everything: the key array, the switch of defaults and the stored values,
 * so a new entry has to fit in all of them. vLoad and vStore move the values from and to the
 * profile, and GetColor replaces a stored -1 by the default.
 */
#include "Syntaxpane/CSyntaxColors.h"

#include "Syntaxpane/CSyntaxpaneProfile.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The strings are the keys in the profile as well as the list captions of the colour dialog.
// Rewording one loses the value saved under the old key.
const char* const s_apszColorKeys[CSyntaxColors::s_iCount] = {
    "Hintergrund",
    "Spaces/Tabs",
    "Text",
    "Selektierter Text (Hintergrund)",
    "Selektierter Text (Vordergrund)",
    "HTML-Elementname",
    "HTML-Elementbegrenzer",
    "Unbekannter HTML-Elementname",
    "HTML-Attributname",
    "Unbekannter HTML-Attributname",
    "HTML-Kommentar",
    "HTML-Attributwert",
    "KTS-Parameter (Vordergrund)",
    "KTS-Parameter (Hintergrund)",
    "KTS-Scriptbegrenzer (Vordergrund)",
    "KTS-Scriptbegrenzer (Hintergrund)",
    "KTS-Kommentar",
    "KTS-Integer",
    "KTS-String",
    "VBScript Schlüsselwort",
};

quint32 uiSystemColor(QPalette::ColorRole eRole)
{
    // Reads the palette at each call, so entries left at their default follow a change of the
    // application palette.
    return CSyntaxColors::uiFromQColor(QGuiApplication::palette().color(QPalette::Active, eRole));
}

} // namespace

const QString& CSyntaxColors::clStrSection()
{
    static const QString s_clStrSection = QStringLiteral("CrystalEdit\\SyntaxColoring");
    return s_clStrSection;
}

QString CSyntaxColors::clStrProfileKey(int iIndex)
{
    return iIndex >= 0 && iIndex < s_iCount ? QString::fromUtf8(s_apszColorKeys[iIndex]) : QString();
}

quint32 CSyntaxColors::GetDefaultColor(int iIndex)
{
    switch (iIndex) {
    case 0:
    case 1: return uiSystemColor(QPalette::Base);
    case 2: return uiSystemColor(QPalette::Text);
    case 3: return uiSystemColor(QPalette::Highlight);
    case 4: return uiSystemColor(QPalette::HighlightedText);
    case 5: return uiColorRef(128, 0, 128);
    case 6: return uiColorRef(0, 0, 255);
    case 7: return uiColorRef(255, 128, 128);
    case 8: return uiColorRef(255, 0, 0);
    case 9: return uiColorRef(255, 128, 128);
    case 10: return uiColorRef(64, 128, 128);
    case 11: return uiColorRef(0, 0, 255);
    case 12: return uiColorRef(128, 64, 64);
    case 13: return uiColorRef(255, 255, 255);
    case 14: return uiColorRef(0, 0, 0);
    case 15: return uiColorRef(255, 255, 0);
    case 16: return uiColorRef(64, 128, 128);
    case 17:
    case 18: return uiColorRef(0, 0, 0);
    case 19: return uiColorRef(0, 0, 255);
    default: return uiColorRef(255, 0, 255);
    }
}

void CSyntaxColors::vLoad(CSyntaxpaneProfile& clProfile)
{
    for (int i = 0; i < s_iCount; ++i)
        m_aiStored[i] = clProfile.iReadInt(clStrSection(), clStrProfileKey(i), -1, -1, 0xFFFFFF);
}

void CSyntaxColors::vStore(CSyntaxpaneProfile& clProfile, const StoredValues& aiValues)
{
    m_aiStored = aiValues;
    for (int i = 0; i < s_iCount; ++i)
        clProfile.vWrite(clStrSection(), clStrProfileKey(i), QString::number(aiValues[i]));
}

quint32 CSyntaxColors::GetColor(int iIndex) const
{
    // With colouring off, the entries from 5 on take the text colour. This comes before the range
    // check, so index 25 gives the text colour then, but the magenta fallback with colouring on.
    if (!m_fColoring && iIndex >= 5)
        iIndex = 2;
    if (iIndex < 0 || iIndex >= s_iCount || m_aiStored[iIndex] == -1)
        return GetDefaultColor(iIndex);
    return quint32(m_aiStored[iIndex]);
}

// Entries 12 and 14 have backgrounds of their own in the entry after them. The others, and these
// two with colouring off, share entry 1.
quint32 CSyntaxColors::GetBkgndColor(int iIndex) const
{
    if (m_fColoring && iIndex == 12)
        return GetColor(13);
    if (m_fColoring && iIndex == 14)
        return GetColor(15);
    return GetColor(1);
}
