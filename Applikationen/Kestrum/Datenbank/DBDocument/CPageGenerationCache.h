// What the pages of one generation run share and read only: the actions with
// their parameter rows, opened once per action rather than once per label,
// and the templates and presentations. It lives for one run (one page, or
// every page of "Alle Dokumente aktualisieren").
#pragma once

#include <QString>

#include <memory>
#include <unordered_map>

class CApplikationInterface;
class CDaoDatabase;
class CDBCoding;
class CDBCodingParameter;
class CDBPresentation;
class CDBTemplate;

class CPageGenerationCache {
public:
    CPageGenerationCache(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    ~CPageGenerationCache();
    CPageGenerationCache(const CPageGenerationCache&) = delete;
    CPageGenerationCache& operator=(const CPageGenerationCache&) = delete;

    struct CAction {
        std::unique_ptr<CDBCoding> pclCoding;            // positioned on the action; no row when it is missing
        std::unique_ptr<CDBCodingParameter> pclParameters;   // the action's parameter rows
    };
    // The action of the id, opened on first use.
    CAction& clAction(long lCodingId);
    // The template and the presentation of the id, opened on first use;
    // without a row they stand on none.
    CDBTemplate& clTemplate(long lTemplateId);
    CDBPresentation& clPresentation(long lPresentationId);

private:
    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    std::unordered_map<long, CAction> m_clActions;
    std::unordered_map<long, std::unique_ptr<CDBTemplate>> m_clTemplates;
    std::unordered_map<long, std::unique_ptr<CDBPresentation>> m_clPresentations;
};
