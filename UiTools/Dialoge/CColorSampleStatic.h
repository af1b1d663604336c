// A colour sample: one colour over the whole field, and the colour texts
// of HTML ("#rrggbb", red first, lower-case digits).
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class CColorSampleStatic : public QWidget {
    Q_OBJECT
public:
    explicit CColorSampleStatic(QWidget* pclParent = nullptr);

    void vSetColor(const QColor& clColor);
    const QColor& clGetColor() const { return m_clColor; }
    // A text that is not a colour keeps the colour.
    void vSetColorText(const QString& clStrText);
    QString cStrGetColor() const { return cStrColorText(m_clColor); }

    // An optional "#" and 1 to 6 hexadecimal digits, padded on the right
    // with zeros: "fc0" is #fc0000. Anything else is not a colour.
    static std::optional<QColor> oclParseColorText(const QString& clStrText);
    static QString cStrColorText(const QColor& clColor);

protected:
    void paintEvent(QPaintEvent* pclEvent) override;

private:
    QColor m_clColor = Qt::black;
};
