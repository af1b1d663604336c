// "Farbauswahl": picks an HTML colour from the web-safe palette, from 16
// named colours or as a typed hexadecimal value, showing the old and the
// new colour side by side. A typed text that is neither a name nor a colour
// disables OK until it becomes one.
#pragma once

#include <QColor>
#include <QDialog>

class CColorSampleStatic;
class CColorSwatchGrid;
class QComboBox;
class QPushButton;

class CColorPickerDlg : public QDialog {
    Q_OBJECT
public:
    // Where an applied colour shows.
    enum { TargetSample = 1, TargetGrid = 2, TargetCombo = 4, TargetAll = 7 };

    explicit CColorPickerDlg(QWidget* pclParent = nullptr);

    // The colour the dialog starts from; a text that is not a colour keeps black.
    void vSetColorText(const QString& clStrText);
    void vSetTitle(const QString& clStrTitle);
    const QColor& dwGetColor() const { return m_clChosen; }
    QString cStrGetColor() const;

    // The window's place as "left,top,width,height", taken only when it fits the maximised screen.
    void vRestorePlacement(const QString& clStrPlacement, const QSize& clMaximized);
    // The place the window had when it closed (OK or cancel).
    const QString& cStrGetPlacement() const { return m_clStrPlacement; }

    int DoModal();
    void done(int iResult) override;
    void reject() override;

private:
    void vApplyColor(const QColor& clColor, int iTargets);
    void vOnTyped(const QString& clStrText);
    void vOnNameChosen(int iIndex);
    void vOnSystemDialog();

    QComboBox* m_pclCombo = nullptr;
    CColorSampleStatic* m_pclOldSample = nullptr;
    CColorSampleStatic* m_pclNewSample = nullptr;
    CColorSwatchGrid* m_pclGrid = nullptr;
    QPushButton* m_pclOk = nullptr;
    QColor m_clChosen = Qt::black;
    QString m_clStrPlacement;
};
