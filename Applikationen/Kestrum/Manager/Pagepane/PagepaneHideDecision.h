// Whether the visual editor may be left for another node: never unasked while
// a label of one of its documents with edits is chosen, quietly when told to
// stay, else after the save prompt. A save that writes nothing (the bound-label
// warning declined, a failed write) keeps the editor, so the next show does
// not reload over the edits.
#pragma once

#include <functional>

struct CPagepaneHideFacts {
    bool fModified = false;
    // The new node is a label of a document of the edited template.
    bool fLabelOfEditedTemplate = false;
    // Element 1 of the request: decide without any dialog.
    bool fStay = false;
    bool fAutoSaving = false;
    bool fFragment = false;
};

// fnAsk answers the save question (IDYES, IDNO, IDCANCEL); fnSave is true when the file was written.
bool fPagepaneIsHideable(const CPagepaneHideFacts& clFacts, const std::function<int()>& fnAsk,
                         const std::function<bool()>& fnSave);
