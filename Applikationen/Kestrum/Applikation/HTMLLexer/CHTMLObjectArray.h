// A list of objects of a tree, as the document's searches hand them out. It
// owns nothing; its pointers are valid until the tree changes.
#pragma once

#include <QList>

class CHTMLObject;

using CHTMLObjectArray = QList<CHTMLObject*>;
