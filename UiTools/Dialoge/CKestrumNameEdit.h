// The edit for object names: only characters of the name alphabet and at
// most 50 of them, always on a pale cyan background.
#pragma once

#include "UiTools/Dialoge/CCheckedLineEdit.h"

class CKestrumNameEdit : public CCheckedLineEdit {
    Q_OBJECT
public:
    explicit CKestrumNameEdit(QWidget* pclParent = nullptr);

protected:
    bool fAccepts(const QString& clStrText) const override;
};
