// The reparse of a template: brings the template's label rows in line with
// the action labels of its file and normalises the file (legal label names,
// every label's ID "ATV_" plus its name). The rows change in one transaction
// together with the saving of the file: a reparse that fails anywhere leaves
// the rows as they were and the file unwritten.
#pragma once

class CDBTVariable;
class CDBTemplate;
class CHTMLDocument;

class CTemplateReparse {
public:
    explicit CTemplateReparse(CDBTemplate& clTemplate) : m_clTemplate(clTemplate) {}

    // Works on the current template row. The document is a parsed document of
    // the template's file, or null to load the file; failures are reported
    // to the user here.
    void vRun(CHTMLDocument* pclDocument);

private:
    void vSynchronise(CHTMLDocument& clDocument);
    // The documents' labels of a new declaration, or of one whose binding
    // became stricter.
    void vBindDocuments(CDBTVariable& clDeclaration, bool fNewLabel);
    // The id and group of the action of that name; 0 and 0 for none.
    void vFindDefaultAction(const QString& clStrName, long& lCodingId, long& lCodingGroupId);

    CDBTemplate& m_clTemplate;
};
