// An interaction that answers as told, for tests and batch runs: answers are
// taken from a queue (the safe default when it is empty), and every report,
// message and quit request is recorded.
#pragma once

#include "BasicTools/CInteraction.h"

#include <QList>
#include <QStringList>

class CScriptedInteraction : public CInteraction {
public:
    struct Report {
        QString clStrText;   // the full text of the chain, or the message
        unsigned uiType = 0;
        bool fException = false;
        // Message boxes and deletion confirmations: the caption; deletion
        // confirmations also the detail rows.
        QString clStrCaption;
        QStringList clStrAryTypes;
        QStringList clStrAryNames;
    };

    // Installs itself for its lifetime, restoring the previous one afterwards.
    CScriptedInteraction();
    ~CScriptedInteraction() override;

    void vQueueAnswer(int iAnswer) { m_aiAnswers.append(iAnswer); }

    int iReportException(const CException& clException, unsigned uiType, ReportTitle eTitle) override;
    int iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption = QString()) override;
    // Records the confirmation with its detail rows; answers IDCANCEL unless told.
    int iConfirmDelete(const CDeleteConfirmation& clConfirmation) override;
    void vRequestQuit(int iExitCode) override { m_aiQuitRequests.append(iExitCode); }
    CClipboard* pclGetClipboard() override { return m_pclClipboard; }
    // Counts the checks; answers true from check number m_iCancelAtCheck on
    // (counted from 1; 0 never cancels).
    bool fCancelRequested() override;
    // Records each step asked (the next item's name); answers true from step
    // m_iCancelRunAtStep on (counted from 1; 0 never cancels).
    bool fRunProgressCancelled(int iDone, const QString& clStrNext) override;
    // Records the report and the placement it opens with; closes it with OK
    // and the placement m_oclImportReportAnswer when one is set, else with Escape.
    bool fShowImportReport(const QString& clStrReport, CImportReportPlacement& clPlacement, QObject* pclParent) override;
    // Records the choice as asked and answers from the queue (none left: "Import abbrechen").
    bool fChoosePresentation(CPresentationChoice& clChoice, QObject* pclParent) override;
    void vQueueChosenPresentation(const QString& clStrName) { m_aclStrChosenPresentations.append(clStrName); }
    // Answers the file choices from the queue (none left: cancelled) and
    // records each one as asked.
    bool fChooseFile(CFileChoice& clChoice, QObject* pclParent) override;
    void vQueueChosenFile(const QString& clStrPath) { m_aclStrChosenFiles.append(clStrPath); }

    QList<Report> m_aclReports;
    QList<int> m_aiQuitRequests;
    // The clipboard the run offers; none unless the test gives one.
    CClipboard* m_pclClipboard = nullptr;
    int m_iCancelAtCheck = 0;
    int m_iCancelChecks = 0;
    int m_iCancelRunAtStep = 0;
    QStringList m_clStrAryRunSteps;
    QStringList m_aclStrImportReports;
    QList<CImportReportPlacement> m_aclImportPlacements;
    std::optional<CImportReportPlacement> m_oclImportReportAnswer;
    QList<CPresentationChoice> m_aclPresentationChoices;
    QList<CFileChoice> m_aclFileChoices;

private:
    int iNextAnswer(unsigned uiType);

    QList<int> m_aiAnswers;
    QStringList m_aclStrChosenFiles;
    QStringList m_aclStrChosenPresentations;
    CInteraction* m_pclPrevious;
};
