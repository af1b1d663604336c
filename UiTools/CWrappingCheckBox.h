// A check box whose long text wraps onto further lines at the width its
// layout gives it, instead of making the dialog as wide as the whole text.
#pragma once

#include <QCheckBox>

class CWrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    CWrappingCheckBox(const QString& clStrText, QWidget* pclParent = nullptr);

    // The text as given, without the line breaks of its wrapping.
    const QString& cStrGetFullText() const { return m_clStrText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int iWidth) const override;

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;

private:
    // The text broken between words so that no line is wider than the box allows.
    QString cStrWrappedFor(int iWidth) const;
    QSize clSizeFor(const QString& clStrShown) const;
    int iIndicatorWidth() const;

    QString m_clStrText;
};
