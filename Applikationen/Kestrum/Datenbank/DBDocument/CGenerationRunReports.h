// The reports of one generation run. A failure that comes again on page after
// page (the script time limit, a stack overflow, a string or an action's
// output past its bound) is reported once for the run, with the documents it
// hit, when the run ends; every other failure is reported where it happens,
// as before.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CException;
class CKestrumException;

class CGenerationRunReports {
public:
    // True when the page's failure (the report and the failure under it) is
    // one of the kinds that repeat: it is then kept for vReportKept.
    bool fKeep(const CKestrumException& clReport, const CException& clFailure, const QString& clStrDocument);
    // Reports what was kept, each kind once: alone as it came when it hit one
    // document, else with the names of all it hit.
    void vReportKept();

private:
    struct SKind {
        long lScriptError;
        QString clStrDescription;
        std::unique_ptr<CKestrumException> pclFirst;
        QStringList clStrAryDocuments;
    };
    std::vector<SKind> m_aclKinds;
};
