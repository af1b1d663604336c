// The choices of the document rows: every document of the project as
// "<presentation>.<document>", each followed by its named anchors
// ("...#<label>"), the values a document parameter stores.
#pragma once

class CDaoDatabase;
class CIPCValueArray;

// Replaces the array's values; every anchor of the project is read in one query.
void vBuildDocumentChoices(CDaoDatabase* pclDatabase, CIPCValueArray& clChoices);
