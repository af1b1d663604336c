#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"

#include <QPalette>

CKestrumNameEdit::CKestrumNameEdit(QWidget* pclParent) : CCheckedLineEdit(pclParent)
{
    QPalette clPalette = palette();
    clPalette.setColor(QPalette::Base, QColor(0xD0, 0xFF, 0xFF));
    setPalette(clPalette);
}

bool CKestrumNameEdit::fAccepts(const QString& clStrText) const
{
    return CKestrumNameAlphabet::fIsValidNameEditText(clStrText);
}
