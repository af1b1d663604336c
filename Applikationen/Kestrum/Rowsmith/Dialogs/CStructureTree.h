// The tree of the structure dialog: while its dialog is locked, a click or
// a key that would move the selection is refused with the warning beep.
#pragma once

#include <QTreeWidget>

#include <functional>

class CStructureTree : public QTreeWidget {
public:
    CStructureTree(std::function<bool()> fnMayChangeSelection, QWidget* pclParent);

protected:
    void mousePressEvent(QMouseEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;

private:
    std::function<bool()> m_fnMayChangeSelection;
};
