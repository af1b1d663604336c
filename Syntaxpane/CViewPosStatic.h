// The placeholder a host puts into its dialog where the editor is to appear;
// the facade puts the editor into it, filling its place.
#pragma once

#include <QFrame>

class CViewPosStatic : public QFrame {
    Q_OBJECT
public:
    explicit CViewPosStatic(QWidget* pclParent = nullptr);
    ~CViewPosStatic() override;
};
