// What the import asks the user, without a window of its own: the report at
// its end, placed where the user left it the last time (setting 33
// "ImportCompletedDlgMode"), and the presentation that documents arriving
// without one are given.
#pragma once

#include "BasicTools/CInteraction.h"

#include <QSize>
#include <QString>

#include <optional>

class CApplikationInterface;
class CDaoDatabase;
class QObject;

class CImportRequests {
public:
    // Shows the report; OK stores the placement the report closed with.
    static void vShowImportCompleted(const QString& clStrReport, CApplikationInterface* pclApplicationInterface,
                                     QObject* pclParent);
    // The id of the presentation the user chose; 0 when the user ended the
    // import; -1, after a message, when the project has no presentation.
    static long lSetPresentation(CDaoDatabase* pclDatabase, QObject* pclParent);

    // The stored placement "details,left,top,width,height" when it is well
    // formed and lies on a screen of that size; nothing otherwise.
    static std::optional<CInteraction::CImportReportPlacement> oclParsePlacement(const QString& clStrSetting,
                                                                                 const QSize& clScreen);
    static QString cStrFormatPlacement(const CInteraction::CImportReportPlacement& clPlacement);
};
