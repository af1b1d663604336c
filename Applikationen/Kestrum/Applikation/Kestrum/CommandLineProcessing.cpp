#include "Applikationen/Kestrum/Applikation/Kestrum/CommandLineProcessing.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "BasicTools/CVarDatumArray.h"

SCommandLineSwitches clProcessCommandLine(CVarDatumArray& clParameters, int iFirst, CDaoDatabase* pclDatabase,
                                          CApplikationInterface* pclApplikationInterface,
                                          const FnUpdateDataViews& fnUpdateDataViews)
{
    CQkCommandLineProcessor clProcessor(pclDatabase, pclApplikationInterface, fnUpdateDataViews);
    CVarDatum* pclAnswer = nullptr;
    for (int i = iFirst; i < clParameters.GetSize(); ++i) {
        CVarDatum* pclItem = clParameters.GetAt(i);
        QString clStrToken;
        switch (pclItem->eGetType()) {
        case Dt_String:
        case Dt_Char:
            clStrToken = pclItem->cStrGetText();
            break;
        case Dt_Bool:
            if (i == clParameters.GetSize() - 1)
                pclAnswer = pclItem;
            continue;
        default:
            continue;
        }
        if (clStrToken.isEmpty())
            continue;
        clStrToken = clStrToken.toUpper();
        clProcessor.fProcess(clStrToken);
    }
    SCommandLineSwitches clSwitches;
    for (const QString& clStrSwitch : clProcessor.clGetSwitches()) {
        if (clStrSwitch == QLatin1String("K"))
            clSwitches.fSwitchK = true;
        else if (clStrSwitch == QLatin1String("T"))
            clSwitches.fSwitchT = true;
        else if (clStrSwitch == QLatin1String("Q")) {
            clSwitches.fQuit = true;
            if (pclAnswer)
                pclAnswer->AssignBool(false);
        }
    }
    return clSwitches;
}

SCommandLineSwitches clProcessCommandLine(CVarDatumArray& clParameters, int iFirst, CDaoDatabase* pclDatabase,
                                          CApplikationInterface* pclApplikationInterface)
{
    return clProcessCommandLine(clParameters, iFirst, pclDatabase, pclApplikationInterface, &CDBSourceTable::vUpdateDataViews);
}
