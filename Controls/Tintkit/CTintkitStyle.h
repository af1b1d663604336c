// The one style that draws every control of a schemed dialog in the scheme:
// flat frames in the border colours, buttons with hot and pressed colours,
// the report-list grid, the header, tabs and group boxes. It asks the scheme
// at every paint, so a scheme change shows at the next repaint. Controls it
// does not draw itself are drawn by the base style in the scheme's palette.
#pragma once

#include <QProxyStyle>

namespace Tintkit {

class CTintkitStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The process-wide instance, owned by the application object.
    static CTintkitStyle* pclInstance();

    void drawPrimitive(PrimitiveElement enElement, const QStyleOption* pclOption, QPainter* pclPainter,
                       const QWidget* pclWidget = nullptr) const override;
    void drawControl(ControlElement enElement, const QStyleOption* pclOption, QPainter* pclPainter,
                     const QWidget* pclWidget = nullptr) const override;
    void drawComplexControl(ComplexControl enControl, const QStyleOptionComplex* pclOption, QPainter* pclPainter,
                            const QWidget* pclWidget = nullptr) const override;
    int pixelMetric(PixelMetric enMetric, const QStyleOption* pclOption = nullptr,
                    const QWidget* pclWidget = nullptr) const override;
    QSize sizeFromContents(ContentsType enType, const QStyleOption* pclOption, const QSize& clSize,
                           const QWidget* pclWidget = nullptr) const override;
    int styleHint(StyleHint enHint, const QStyleOption* pclOption = nullptr, const QWidget* pclWidget = nullptr,
                  QStyleHintReturn* pclReturn = nullptr) const override;
    void polish(QWidget* pclWidget) override;
    void unpolish(QWidget* pclWidget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    CTintkitStyle();
};

} // namespace Tintkit
