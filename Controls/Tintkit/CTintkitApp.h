// The library object: the one scheme block of the process, the brushes, the
// navigation fonts and the image list made from it, and the current scheme
// file name. Every exported colour function works on this object; it is made
// on first use and loads the default scheme file then.
#pragma once

#include "Controls/Tintkit/CTintkitImageList.h"
#include "Controls/Tintkit/SchemeBlock.h"

#include <QBrush>
#include <QFont>
#include <QList>
#include <QRgb>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace Tintkit {

// The seventeen brushes: one per element type, then the edit field's
// disabled/read-only and marked fills.
constexpr int iBrushCount = 17;
constexpr int iBrushEditDisabled = 15;
constexpr int iBrushEditMarked = 16;

class CTintkitApp {
public:
    static CTintkitApp& clGet();

    SchemeBlock& clBlock() { return m_clBlock; }
    const QBrush& clBrush(int iIndex) const { return m_aBrushes[std::size_t(iIndex)]; }
    const QFont* pclNavFont() const { return m_pclNavFont; }
    const CTintkitImageList& clImageList() const { return m_clImageList; }
    CTintkitImageList& clImageList() { return m_clImageList; }
    const QList<QRgb>& clPalette() const { return m_clPalette; }

    const QString& cStrAktColFileName() const { return m_clStrAktColFileName; }
    // What went wrong with the last scheme file that was loaded or saved, in
    // the user's words; empty when nothing did.
    const QString& cStrSchemeReport() const { return m_clStrReport; }

    void vSetDefaultValues();
    // Makes the brushes from the fill colours and redraws the themed windows.
    void vCreateBrushes();
    void vCreateNavFont();
    void vLoadScheme(const QString& clStrName);
    void vSaveScheme(const QString& clStrName);

private:
    CTintkitApp();
    void vReport(const QString& clStrText);

    SchemeBlock m_clBlock;
    std::array<QBrush, iBrushCount> m_aBrushes;
    CTintkitImageList m_clImageList;
    QList<QRgb> m_clPalette;
    // Every navigation font made so far: a window may still use an older one.
    std::vector<std::unique_ptr<QFont>> m_vecFonts;
    const QFont* m_pclNavFont = nullptr;
    QString m_clStrAktColFileName;
    QString m_clStrReport;
};

// The name a scheme is loaded and saved under when the caller gives none.
QString cStrDefaultSchemeName();

} // namespace Tintkit
