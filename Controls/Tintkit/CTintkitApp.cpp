// The library object: built-in values, brushes, navigation fonts and the
// loading and saving of scheme files.
#include "Controls/Tintkit/CTintkitApp.h"

#include "Controls/Tintkit/SchemeFilePath.h"
#include "Controls/Tintkit/SchemeOffsets.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CException.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace Tintkit {

namespace {

// The 6 x 6 x 6 cube of the component values 255, 204, ... 0, red varying slowest.
QList<QRgb> clMakeCubePalette()
{
    QList<QRgb> clPalette;
    clPalette.reserve(216);
    // Red changes every 36 entries, green every 6 and blue at each one. Entry 0 is white and entry
    // 215 is black; entry 44 gives steps 1, 1 and 2, so the colour is 204, 204, 153.
    for (int i = 0; i < 216; ++i)
        clPalette.append(qRgb(255 - 51 * (i / 36), 255 - 51 * ((i / 6) % 6), 255 - 51 * (i % 6)));
    return clPalette;
}

// Heights a font can be drawn in; a damaged file may hold anything.
constexpr int iMaxNavFontHeight = 400;

} // namespace

QString cStrDefaultSchemeName()
{
    return QStringLiteral("Tintkit.col");
}

CTintkitApp& CTintkitApp::clGet()
{
    static CTintkitApp s_clApp;
    return s_clApp;
}

// The constructor loads the default scheme, so a caller of clGet gets an object whose block,
// brushes and navigation font are already made, even when the scheme file is missing.
CTintkitApp::CTintkitApp()
    : m_clPalette(clMakeCubePalette())
{
    vLoadScheme(cStrDefaultSchemeName());
}

// Changes the block and the name alone. The brushes and the navigation font keep their old look
// until vCreateBrushes and vCreateNavFont run.
void CTintkitApp::vSetDefaultValues()
{
    m_clStrAktColFileName.clear();
    m_clBlock.vSetBuiltInValues();
}

void CTintkitApp::vCreateBrushes()
{
    // The brush of an element type sits at the type's number minus one; the two extra fills of the
    // edit field follow behind them at 15 and 16.
    for (int iType = TK_Dialog; iType <= TK_MarkedArea; ++iType)
        m_aBrushes[std::size_t(iType - 1)] = QBrush(clColorFromRef(m_clBlock.uiAt(iFillOffset(iType))));
    m_aBrushes[iBrushEditDisabled] = QBrush(clColorFromRef(m_clBlock.uiAt(0x134)));
    m_aBrushes[iBrushEditMarked] = QBrush(clColorFromRef(m_clBlock.uiAt(0x140)));
    // Comes last, so that the windows repaint with the finished set of brushes.
    vRefreshSchemedWindows();
}

void CTintkitApp::vCreateNavFont()
{
    // The height is checked before use because the block may come from a file. Zero and anything
    // beyond 400 in either direction is reported and replaced by 11, so the pixel size set below
    // lies between 1 and 400.
    int iHeight = m_clBlock.iAt(iOffFontHeight);
    if (iHeight == 0 || iHeight < -iMaxNavFontHeight || iHeight > iMaxNavFontHeight) {
        vReport(QStringLiteral("Die Schrifthöhe %1 des Farbschemas ist ungültig; die Navigationsschrift wird 11 Pixel hoch erstellt.")
                    .arg(QString::number(iHeight)));
        iHeight = 11;
    }
    auto pclFont = std::make_unique<QFont>(m_clBlock.cStrFaceName());
    // The block may hold a negative height; the sign is dropped, so -13 and 13 both give a font 13
    // pixels high.
    pclFont->setPixelSize(std::abs(iHeight));
    // Weights 1 to 1000 as the system stores them; 0 asks for the normal weight.
    const int iWeight = m_clBlock.iAt(iOffFontWeight);
    // Keeps the weight in the range Qt accepts: 0 or a negative value becomes 400, 1200 becomes
    // 1000, and 700 stays as it is.
    pclFont->setWeight(QFont::Weight(iWeight <= 0 ? 400 : std::min(iWeight, 1000)));
    pclFont->setItalic(m_clBlock.m_abBytes[iOffItalic] != 0);
    pclFont->setUnderline(m_clBlock.m_abBytes[iOffUnderline] != 0);
    pclFont->setStrikeOut(false);
    // The plain pointer is taken before the font moves into the list. The list owns the font on
    // the heap, so pointers handed out earlier stay valid when the list grows.
    m_pclNavFont = pclFont.get();
    m_vecFonts.push_back(std::move(pclFont));
}

// Appends to what has been reported since the last clearing, one message per line. One load can
// report twice, for instance an unreadable file and then a bad font height.
void CTintkitApp::vReport(const QString& clStrText)
{
    m_clStrReport = m_clStrReport.isEmpty() ? clStrText : m_clStrReport + QStringLiteral("\r\n") + clStrText;
    qWarning("%s", qUtf8Printable(clStrText));
}

void CTintkitApp::vLoadScheme(const QString& clStrName)
{
    m_clStrReport.clear();
    // The built-in values go in first, so every failure further down still leaves a complete
    // scheme. This call also clears the file name, which is why the name is set after it.
    vSetDefaultValues();
    m_clStrAktColFileName = cStrSchemeFileNamePart(clStrName);
    const QString clStrPath = cStrSchemeFilePath(clStrName);
    QFile clFile(clStrPath);
    const QFileInfo clInfo(clStrPath);
    if (clInfo.isFile() && clFile.open(QIODevice::ReadOnly)) {
        if (clFile.size() > iSchemeBlockSize) {
            vReport(QStringLiteral("Die Farbschemadatei \"%1\" ist %2 Byte lang, ein Farbschema hat höchstens 448 Byte. "
                                   "Es gilt das eingebaute Farbschema.")
                        .arg(clStrPath, QString::number(clFile.size())));
        } else {
            // The read is capped at the block size, so the copy below cannot run past the block.
            // The error is checked before the copy, so bytes from a failed read do not reach the
            // block. An empty file copies nothing and leaves the built-in values.
            const QByteArray baBytes = clFile.read(iSchemeBlockSize);
            if (clFile.error() != QFileDevice::NoError) {
                vReport(QStringLiteral("Die Farbschemadatei \"%1\" kann nicht gelesen werden (%2). Es gilt das eingebaute Farbschema.")
                            .arg(clStrPath, clFile.errorString()));
                m_clStrAktColFileName.clear();
            } else {
                // A shorter file replaces only its first bytes.
                std::memcpy(m_clBlock.m_abBytes.data(), baBytes.constData(), std::size_t(baBytes.size()));
            }
        }
    } else {
        m_clStrAktColFileName.clear();
        // A missing file is not reported: the built-in scheme then applies silently. A message
        // appears if the file exists but cannot be opened.
        if (clInfo.isFile())
            vReport(QStringLiteral("Die Farbschemadatei \"%1\" kann nicht geöffnet werden (%2). Es gilt das eingebaute Farbschema.")
                        .arg(clStrPath, clFile.errorString()));
    }
    // Both run whatever happened to the file, and after the block has its final content, because
    // they read their colours and font values from it.
    vCreateBrushes();
    vCreateNavFont();
}

void CTintkitApp::vSaveScheme(const QString& clStrName)
{
    m_clStrReport.clear();
    m_clStrAktColFileName = cStrSchemeFileNamePart(clStrName);
    const QString clStrPath = cStrSchemeFilePath(clStrName);
    try {
        // The whole block is written, also when it was loaded from a shorter file, so the saved
        // file holds the built-in values that filled the gap. A CFileException becomes a report;
        // other exceptions go on to the caller.
        CAtomicFile::vWriteFile(clStrPath, QByteArray(reinterpret_cast<const char*>(m_clBlock.m_abBytes.data()), iSchemeBlockSize));
    } catch (const CFileException& e) {
        vReport(QStringLiteral("Die Farbschemadatei \"%1\" kann nicht geschrieben werden (%2).").arg(clStrPath, e.cStrGetErrorMessage()));
    }
}

} // namespace Tintkit
