// The library's small images (14 x 13 pixels each, transparent background):
// check marks, radio dots, the third-state square and the sort arrows that
// the check boxes, radio buttons, tabs and column headers draw. Empty until
// the first dialog is put into the scheme.
#pragma once

#include <QImage>
#include <QList>

class QPainter;
class QPoint;

namespace Tintkit {

enum EN_SchemeImage {
    TK_ImgEmpty = 0,
    TK_ImgCheckBlack = 1,
    TK_ImgCheckGrey = 2,
    TK_ImgCheckWhite = 3,
    TK_ImgCrossGrey = 4,
    TK_ImgRadioEmpty = 5,
    TK_ImgDotBlack = 6,
    TK_ImgDotGrey = 7,
    TK_ImgRingGrey = 8,
    TK_ImgRingPale = 9,
    TK_ImgCheckWhiteShifted = 10,
    TK_ImgThirdState = 11,
    TK_ImgBadge = 12,
    TK_ImgSilverChecker = 13,
    TK_ImgThirdStateDisabled = 14,
    TK_ImgArrowDown = 15,
    TK_ImgArrowUp = 16,
    TK_ImgTriangleDown = 17,
    TK_ImageCount = 18,
};

constexpr int iImageWidth = 14;
constexpr int iImageHeight = 13;
// The height callers lay boxes out by: one more than the images are high.
constexpr int iImageSizeY = 15;

class CTintkitImageList {
public:
    bool fIsCreated() const { return !m_clImages.isEmpty(); }
    void vCreate();
    int iCount() const { return int(m_clImages.size()); }
    const QImage& clImage(int iIndex) const { return m_clImages.at(iIndex); }
    // Draws image iIndex with its top left at the point; nothing for an index
    // the list does not hold.
    void vDraw(QPainter& clPainter, int iIndex, const QPoint& clTopLeft) const;

private:
    QList<QImage> m_clImages;
};

} // namespace Tintkit
