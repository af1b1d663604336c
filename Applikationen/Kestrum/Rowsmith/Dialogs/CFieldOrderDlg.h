// "Reihenfolge der Felder ändern" (dialog 9004): the fields of a table in a
// list whose selected name moves up and down. The result is the new order as
// positions in the given list.
#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QListWidget;
class QPushButton;

class CFieldOrderDlg : public QDialog {
    Q_OBJECT
public:
    CFieldOrderDlg(const QStringList& clStrAryNames, QWidget* pclParent);

    // clOrder()[i] is the index in the given list of the name now at i.
    const std::vector<int>& clOrder() const { return m_clOrder; }
    // After OK: the order is not the given one.
    bool fChanged() const { return m_fChanged; }

public slots:
    void accept() override;

private:
    void vMove(int iBy);
    void vUpdateButtons();

    std::vector<int> m_clOrder;
    bool m_fChanged = false;
    QListWidget* m_pclList = nullptr;
    QPushButton* m_pclUp = nullptr;
    QPushButton* m_pclDown = nullptr;
};
