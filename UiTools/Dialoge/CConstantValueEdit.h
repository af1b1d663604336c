// The in-place editor of a constant's value: a number or a colour takes only
// texts valid for its type and for every context the constant is used in;
// a text takes everything.
#pragma once

#include "UiTools/Dialoge/CCheckedLineEdit.h"

#include <QStringList>

class CConstantValueEdit : public CCheckedLineEdit {
    Q_OBJECT
public:
    explicit CConstantValueEdit(QWidget* pclParent = nullptr);

    // The type to check (0: every text) and the contexts, which stay the caller's.
    void vSetCheck(long lType, const QStringList* pclStrAryContexts);

protected:
    bool fAccepts(const QString& clStrText) const override;

private:
    long m_lType = 0;
    const QStringList* m_pclStrAryContexts = nullptr;
};
