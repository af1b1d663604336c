#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QPalette>

CKestrumNameEdit::CKestrumNameEdit(QWidget* pclParent) : CCheckedLineEdit(pclParent)
{
    QPalette clPalette = palette();
    clPalette.setColor(QPalette::Base, QColor(0xD0, 0xFF, 0xFF));
    setPalette(clPalette);
    // Marked, the colour scheme draws it in its marked edit colours, the
    // same pale cyan in the built-in scheme.
    setProperty(Tintkit::pszMarkedProperty, true);
}

bool CKestrumNameEdit::fAccepts(const QString& clStrText) const
{
    return CKestrumNameAlphabet::fIsValidNameEditText(clStrText);
}
