// The message dialog that shows an exception: it looks like a message box
// (buttons and icon by the message-box type) and has a Details button that
// unfolds every remaining cause of the chain at once, each level indented
// two blanks deeper. It reads the chain and never keeps it beyond exec().
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

class CException;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class CPellmoorExceptionDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int s_iButtonWidth = 100;
    static constexpr int s_iButtonHeight = 23;
    static constexpr int s_iButtonStep = 106;

    // The exception is read, not copied: it outlives the dialog.
    CPellmoorExceptionDlg(const CException& clException, unsigned uiType, QWidget* pclParent = nullptr);

    // Shows the dialog modally; the IDOK-style answer of the pressed button,
    // where a cancel by keyboard answers like button 2.
    int DoModal();

    // Width and height the text needs with the buttons and the icon, at least the minimum size; a line
    // wider than the dialog may grow (80% of the screen) wraps.
    QSize clGetRequiredSize() const;
    QSize clGetMinTrackSize() const;

    // The shown text with its "\r\n" line ends.
    const QString& cStrGetText() const { return m_clStrText; }

    // A cancel by keyboard ends the dialog like button 2.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;
    // A new title changes the minimum width: the whole title shows.
    void changeEvent(QEvent* pclEvent) override;

private:
    int iGetLimitWidth() const;
    // The same for a dialog of the width given.
    QSize clGetRequiredSize(int iDialogWidth) const;
    void vCreateControls();
    void vInitButtons();
    void vShowDetails();
    void vFitWindow();
    void vLayoutControls();
    void vUpdateScrollBars();
    static QString cStrGetExceptionText(const CException& clException);

    unsigned m_uiType;
    QLabel* m_pclIconStatic = nullptr;
    QPlainTextEdit* m_pclTextEdit = nullptr;
    QPushButton* m_pclButton1 = nullptr;
    QPushButton* m_pclButton2 = nullptr;
    QPushButton* m_pclButton4 = nullptr;
    QPushButton* m_pclButtonDetails = nullptr;
    QString m_clStrText;
    int m_iResult1 = 0;
    int m_iResult2 = 0;
    int m_iResult4 = 0;
    bool m_fDetailsShown = false;
    const CException* m_pclCurrent;
    QFont m_clTextFont;
    int m_iButtonCount = 0;
};

// The same dialog with the application's title.
class CKestrumExceptionDlg : public CPellmoorExceptionDlg {
    Q_OBJECT
public:
    CKestrumExceptionDlg(const CException& clException, unsigned uiType, QWidget* pclParent = nullptr);
};

// Closes the start-up splash windows, as every message must show in front of them.
void vCloseSplashScreens();
