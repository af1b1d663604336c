// One report per repeating failure of a generation run.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CGenerationRunReports.h"

#include "Applikationen/Kestrum/Applikation/Exception/CScriptException.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/System/MessageBoxTypes.h"

namespace {

// The script errors that an action hits again on every page it stands on.
constexpr long s_lRunStackOverflow = 28;

// The number of the script error of a repeating kind in the chain; 0 when there is none.
long lRepeatingScriptError(const CException& clFailure)
{
    for (const CException* pcl = &clFailure; pcl;) {
        if (const auto* pclScript = dynamic_cast<const CScriptException*>(pcl)) {
            const long lNumber = pclScript->lGetScriptErrorNumber();
            if (lNumber == s_lRunStackOverflow || lNumber == g_lScriptTimeoutError)
                return lNumber;
        }
        const auto* pclChained = dynamic_cast<const CPellmoorException*>(pcl);
        pcl = pclChained ? pclChained->pclGetCause() : nullptr;
    }
    return 0;
}

// So many names a report lists; the rest it counts.
constexpr qsizetype s_iNamesListed = 20;

} // namespace

bool CGenerationRunReports::fKeep(const CKestrumException& clReport, const CException& clFailure, const QString& clStrDocument)
{
    const long lNumber = lRepeatingScriptError(clFailure);
    if (lNumber == 0)
        return false;
    for (SKind& clKind : m_aclKinds) {
        if (clKind.lScriptError == lNumber) {
            clKind.clStrAryDocuments.append(clStrDocument);
            return true;
        }
    }
    m_aclKinds.push_back({lNumber, std::make_unique<CKestrumException>(clReport), {clStrDocument}});
    return true;
}

void CGenerationRunReports::vReportKept()
{
    std::vector<SKind> aclKinds;
    aclKinds.swap(m_aclKinds);
    for (const SKind& clKind : aclKinds) {
        if (clKind.clStrAryDocuments.size() == 1) {
            clKind.pclFirst->ReportError(MB_OK | MB_ICONHAND);
            continue;
        }
        QString clStrNames = QStringLiteral("\"%1\"").arg(clKind.clStrAryDocuments.mid(0, s_iNamesListed).join(QStringLiteral("\", \"")));
        if (clKind.clStrAryDocuments.size() > s_iNamesListed)
            clStrNames += QStringLiteral(" und %1 weitere").arg(clKind.clStrAryDocuments.size() - s_iNamesListed);
        CKestrumException(QStringLiteral("Derselbe Fehler trat bei %1 Dokumenten dieses Durchlaufs auf: %2")
                              .arg(QString::number(clKind.clStrAryDocuments.size()), clStrNames),
                          *clKind.pclFirst)
            .ReportError(MB_OK | MB_ICONHAND);
    }
}
