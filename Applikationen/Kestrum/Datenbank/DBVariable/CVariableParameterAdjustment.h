// The parameter values of a document label follow the parameters of its
// action: one value per parameter, a new one with the parameter's default.
// The record class of action parameters does that and registers it here;
// until one is registered, a new label gets no parameter values.
#pragma once

class CApplikationInterface;
class CDaoDatabase;

class CVariableParameterAdjustment {
public:
    using FnAdjust = void (*)(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lCodingId,
                              long lVariableId);

    // Registers the adjustment (null removes it) and returns the one it replaces.
    static FnAdjust pfnRegister(FnAdjust pfnAdjust);
    // Brings the label's values in line with the parameters of the action.
    static void vAdjust(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lCodingId,
                        long lVariableId);
};
