// The import's two requests to the user, over the interaction interface.
#include "Applikationen/Kestrum/Datenbank/DB/CImportRequests.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QStringList>

// The placement makes a round trip: the stored text is parsed into clPlacement, the report is
// shown with it, and on OK clPlacement is written back. Without an application interface or
// registry the report still appears, with the default placement, and nothing is stored.
void CImportRequests::vShowImportCompleted(const QString& clStrReport, CApplikationInterface* pclApplicationInterface,
                                           QObject* pclParent)
{
    CKestrumRegistryAccess* pclRegistry = pclApplicationInterface ? pclApplicationInterface->m_pclRegistry : nullptr;
    CInteraction& clInteraction = CInteraction::instance();
    CInteraction::CImportReportPlacement clPlacement;
    if (pclRegistry) {
        const QString clStrStored = pclRegistry->cStrGetString(DBSetting::ImportCompletedDlgMode);
        // value_or falls back to the placement as constructed, so a malformed or off-screen
        // setting costs the user only the remembered position, not the report.
        clPlacement = oclParsePlacement(clStrStored, clInteraction.clGetScreenFacts().clMaximized).value_or(clPlacement);
    }
    if (clInteraction.fShowImportReport(clStrReport, clPlacement, pclParent) && pclRegistry)
        pclRegistry->vSetString(DBSetting::ImportCompletedDlgMode, cStrFormatPlacement(clPlacement));
}

// For example "1,100,80,600,400" on a 1920 x 1080 screen gives a right edge of 700 and a bottom
// edge of 480, so it is accepted with the details shown. On a 640 x 480 screen 700 exceeds the
// width and the result is nothing.
std::optional<CInteraction::CImportReportPlacement> CImportRequests::oclParsePlacement(const QString& clStrSetting,
                                                                                       const QSize& clScreen)
{
    const QStringList clStrAryParts = clStrSetting.split(u',');
    // An empty text splits into one empty part, so it is turned away here too.
    if (clStrAryParts.size() != 5)
        return std::nullopt;
    int aiValues[5];
    for (int i = 0; i < 5; ++i) {
        bool fOk = false;
        aiValues[i] = clStrAryParts[i].trimmed().toInt(&fOk);
        if (!fOk)
            return std::nullopt;
    }
    // The positions must match the order in which cStrFormatPlacement writes them.
    const auto [iDetails, iLeft, iTop, iWidth, iHeight] = aiValues;
    // A placement from another screen resolution would put the window off the screen.
    if (iLeft <= 0 || iTop <= 0 || iLeft + iWidth > clScreen.width() || iTop + iHeight > clScreen.height())
        return std::nullopt;
    return CInteraction::CImportReportPlacement{iDetails != 0, QRect(iLeft, iTop, iWidth, iHeight)};
}

// Counterpart of oclParsePlacement: a rectangle at 100,80 of size 600 x 400 with details gives
// "1,100,80,600,400". Width and height are stored, not right and bottom, because QRect's right()
// is left + width - 1.
QString CImportRequests::cStrFormatPlacement(const CInteraction::CImportReportPlacement& clPlacement)
{
    const QRect& r = clPlacement.clRect;
    return QStringList{QString::number(clPlacement.fDetails ? 1 : 0), QString::number(r.left()), QString::number(r.top()),
                       QString::number(r.width()), QString::number(r.height())}
        .join(u',');
}

// The user chooses among names only, so the chosen name has to be looked up again to get its id.
long CImportRequests::lSetPresentation(CDaoDatabase* pclDatabase, QObject* pclParent)
{
    CInteraction::CPresentationChoice clChoice;
    {
        // The block ends the recordset before the message or the question appears, so it does not
        // stay open while the user decides.
        CDaoRecordset clPresentations(pclDatabase);
        clPresentations.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM PRESENTATION"), dbReadOnly);
        for (; !clPresentations.IsEOF(); clPresentations.MoveNext())
            clChoice.clStrAryNames << clPresentations.GetFieldValue(QStringLiteral("Name")).cStrGetText();
        clPresentations.Close();
    }
    if (clChoice.clStrAryNames.isEmpty()) {
        CKestrumException(QStringLiteral("In dem zu importierenden Archiv befinden sich Dokumente,\r\n"
                                         "die keinen Präsentationen zugewiesen sind.\r\n"
                                         "Bitte erstellen sie vor dem Import eine Präsentation,\r\n"
                                         "der sie diese Dokumente zuweisen können."))
            .ReportError(MB_OK);
        return -1;
    }
    clChoice.clStrAryNames.sort(Qt::CaseInsensitive);
    // A name that is gone by now (renamed meanwhile) is reported and the user asked again.
    while (CInteraction::instance().fChoosePresentation(clChoice, pclParent)) {
        CDaoRecordset clChosen(pclDatabase);
        // Names may contain an apostrophe, which would end the SQL text early if the name were
        // pasted in raw, hence the literal helper.
        clChosen.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM PRESENTATION WHERE Name = ") + cStrSqlTextLiteral(clChoice.clStrChosen),
                      dbReadOnly);
        // If several presentations carry the name, the first row returned decides.
        if (!clChosen.IsEOF())
            return static_cast<long>(clChosen.GetFieldValue(QStringLiteral("ID")).dGetDouble());
        CKestrumException(QStringLiteral("Präsentation %1 nicht gefunden").arg(clChoice.clStrChosen)).ReportError(MB_OK);
    }
    return 0;
}
