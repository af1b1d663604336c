// Links to the project's resources as templates hold them: a link that names
// a file of the template or the resource folder whose file is a resource
// points into the resource folder relatively ("../Ressourcen/'<file>'"), so
// that the generated pages address it the way every page does. The template
// reparse and the text-edit sheet's design page rewrite links by it.
#pragma once

#include <QString>

#include <functional>

class CDaoDatabase;
class CHTMLDocument;
class CHTMLObject;
class CKestrumPathHandler;

// The id of the resource a link object names by the local file it resolves
// to; 0 leaves the link as it is (the file is no resource).
using FnLinkedResource = std::function<long(const CHTMLObject& clObject, const QString& clStrPath)>;

// Each resource link of the document, in document order, that resolves to a
// file inside the template or the resource folder is asked of the function;
// a link that names a resource is rewritten into the resource folder. A link
// in that form names the resource folder's file also where the document does
// not lie beside the resource folder (a local file taken as a template, a
// template folder moved elsewhere), as the generated pages read it. Other
// links stay as they are.
void vLinkResourcesRelative(CHTMLDocument& clDocument, const CKestrumPathHandler& clPaths, const FnLinkedResource& fnResource);

// What follows "../Ressourcen/" (in any case) in a link of the form templates
// write for the resource folder; a null string for any other link.
QString cStrAfterResourceFolder(const QString& clStrLink);

// The id of the resource whose file has that name (its Source); 0 when there is none.
long lFindResourceBySource(CDaoDatabase* pclDatabase, const QString& clStrFile);
