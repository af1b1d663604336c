// One report per repeating failure of a generation run.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CGenerationRunReports.h"

#include "Applikationen/Kestrum/Applikation/Exception/CScriptException.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Action.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/System/MessageBoxTypes.h"

namespace {

// The script errors that an action hits again on every page it stands on:
// a stack overflow, the time limit, and a string or an output past its bound.
constexpr long s_lRunStackOverflow = 28;
constexpr long s_lRunStringSpace = 14;
static_assert(ScriptObjects::CScriptObject_Action::s_lOutputBoundError == s_lRunStringSpace);

// The script error of a repeating kind in the chain; none when there is none.
const CScriptException* pclRepeatingScriptError(const CException& clFailure)
{
    for (const CException* pcl = &clFailure; pcl;) {
        if (const auto* pclScript = dynamic_cast<const CScriptException*>(pcl)) {
            const long lNumber = pclScript->lGetScriptErrorNumber();
            if (lNumber == s_lRunStackOverflow || lNumber == s_lRunStringSpace || lNumber == g_lScriptTimeoutError)
                return pclScript;
        }
        const auto* pclChained = dynamic_cast<const CPellmoorException*>(pcl);
        pcl = pclChained ? pclChained->pclGetCause() : nullptr;
    }
    return nullptr;
}

// So many names a report lists; the rest it counts.
constexpr qsizetype s_iNamesListed = 20;

} // namespace

bool CGenerationRunReports::fKeep(const CKestrumException& clReport, const CException& clFailure, const QString& clStrDocument)
{
    const CScriptException* pclScript = pclRepeatingScriptError(clFailure);
    if (!pclScript)
        return false;
    // The same number with another text (a string or an output past its bound) is another fault.
    const long lNumber = pclScript->lGetScriptErrorNumber();
    const QString& clStrDescription = pclScript->cStrGetScriptErrorDescription();
    for (SKind& clKind : m_aclKinds) {
        if (clKind.lScriptError == lNumber && clKind.clStrDescription == clStrDescription) {
            clKind.clStrAryDocuments.append(clStrDocument);
            return true;
        }
    }
    m_aclKinds.push_back({lNumber, clStrDescription, std::make_unique<CKestrumException>(clReport), {clStrDocument}});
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
