// "Ausgabe": the modeless window that shows what programs and object scripts
// write. "&Schließen", Escape and the close box ask the owner to close it;
// Enter does nothing. The button keeps its size in the lower right corner at
// the edit's left margin from the edges, and the edit fills the rest.
#pragma once

#include <QDialog>

#include <functional>

class CTextOutEditWnd;
class QPushButton;

class CExtPrgOutputDlg : public QDialog {
    Q_OBJECT
public:
    explicit CExtPrgOutputDlg(std::function<void()> fnClose, QWidget* pclParent = nullptr);

    // The whole text written so far; the view follows its end.
    void vShowText(const QString& clStrText);
    QString cStrGetShownText() const;

    void reject() override;
    void accept() override;

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;

private:
    void vPlaceControls();

    std::function<void()> m_fnClose;
    CTextOutEditWnd* m_pclEdit = nullptr;
    QPushButton* m_pclClose = nullptr;
};
