/*
 * Lets the first fact that applies decide, so that neither callback runs once an earlier one has
 * settled the answer.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneHideDecision.h"

#include "Platform/System/MessageBoxTypes.h"

bool fPagepaneIsHideable(const CPagepaneHideFacts& clFacts, const std::function<int()>& fnAsk,
                         const std::function<bool()>& fnSave)
{
    if (!clFacts.fModified)
        return true;
    // Tested before automatic saving, so a refusal here writes nothing.
    if (clFacts.fLabelOfEditedTemplate || clFacts.fStay)
        return false;
    if (clFacts.fAutoSaving)
        return fnSave();
    // The text-edit sheet takes the fragment back itself.
    if (clFacts.fFragment)
        return true;
    switch (fnAsk()) {
    case IDYES:
        return fnSave();
    case IDNO:
        return true;
    // Cancelling, like any other answer, keeps the editor open.
    default:
        return false;
    }
}
