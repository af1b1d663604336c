// The choice lists the record form offers for image and hyperlink fields,
// read from the shared lists of the presentation tree: every resource of
// every resource group as "group->resource", every document of every
// presentation as "presentation->document".
#pragma once

#include <QStringList>

class CAllPresentationsHandling;

namespace ColumnlinkChoiceLists {

QStringList clStrAryImageChoices(CAllPresentationsHandling& clLists);
QStringList clStrAryDocumentChoices(CAllPresentationsHandling& clLists);

} // namespace ColumnlinkChoiceLists
