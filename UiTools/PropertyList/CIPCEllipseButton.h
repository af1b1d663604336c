// The button at the right of an in-place control: a drop-down arrow when it
// opens the value list, else "...".
#pragma once

#include <QAbstractButton>

class CInPlaceControl;

class CIPCEllipseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CIPCEllipseButton(CInPlaceControl* pclOwner);

protected:
    void paintEvent(QPaintEvent* pclEvent) override;

private:
    CInPlaceControl* m_pclOwner;
};
