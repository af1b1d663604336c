/*
 * Supplies the file dialogs' filter text, in which description and patterns alternate between
 * bars, and picks one entry from it by resource type. The position of an entry is its type minus
 * one, so reordering the text changes what a type selects.
 */
#include "UiTools/Dialoge/Resource/ResourceFileFilter.h"

#include "UiTools/CFileDialogWithPreview.h"

QString cStrResourceFileFilter()
{
    return QStringLiteral(
        "Bild-Dateien (*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png|"
        "Java-Dateien (*.class;*.jar)|*.class;*.jar|"
        "Alle Dateien (*.*)|*.*|"
        "Audio/Video-Dateien (*.wav;*.mid;*.mp3;*.mpg;*.mpeg;*.lam;*.lma;*.la;*.au;*.aif;*.aiff;*.aifc;*.m1v;*.mov;*.avi;*.m3d;*.cmr;"
        "*.prp;*.lit)|*.wav;*.mid;*.mp3;*.mpg;*.mpeg;*.lam;*.lma;*.la;*.au;*.aif;*.aiff;*.aifc;*.m1v;*.mov;*.avi;*.m3d;*.cmr;*.prp;"
        "*.lit|"
        "Bibliotheksdateien (*.js;*.vbs;*.css)|*.js;*.vbs;*.css|"
        "Textbasierte Dateien (*.txt;*.html;*.htm;*.hta;*.bvn;*.bat;*.me)|*.txt;*.html;*.htm;*.hta;*.bvn;*.bat;*.me||");
}

QString cStrResourceNameFilter(long lType)
{
    const QStringList clStrAryFilters = clStrAryNameFilters(cStrResourceFileFilter());
    // Type 2 gives index 1, the Java files; types 0 and 7 fall outside and give index 2, "Alle
    // Dateien".
    const long lIndex = lType >= 1 && lType <= clStrAryFilters.size() ? lType - 1 : 2;
    return clStrAryFilters.value(int(lIndex));
}
