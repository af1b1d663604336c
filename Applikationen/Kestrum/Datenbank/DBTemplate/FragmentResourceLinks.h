// The resource links of a text the text-edit sheet's design page edits: the
// inner HTML of a page body in UTF-8, standing in the template folder, which
// may hold action code. The visual editor's picture dialogs address a picture
// by its absolute file path; the text keeps it as templates do, relative to
// the resource folder, so that the page generated from it links the picture
// on the web server too.
#pragma once

#include <QByteArray>

class CDaoDatabase;
class CKestrumPathHandler;

// The text with each link to a registered resource rewritten into the
// resource folder (vLinkResourcesRelative); every other byte stays as it is.
// Links inside action code stay, and so does a text that does not parse.
QByteArray baLinkFragmentResources(const QByteArray& baText, CDaoDatabase* pclDatabase, const CKestrumPathHandler& clPaths);
