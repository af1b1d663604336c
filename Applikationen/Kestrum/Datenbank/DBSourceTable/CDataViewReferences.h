// The references that a data view's contents hold, resolved against the
// project: a picture names a resource by its name or its file name, a
// hyperlink names "presentation.document#label". Each table is read once
// per object and searched in memory with the database's own comparison of
// texts (without case), so no content becomes part of a statement and a
// run over many rows asks the database a few times only.
#pragma once

#include "Platform/Dao/DaoTextCompare.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

class CApplikationInterface;
class CDaoDatabase;

class CDataViewReferences {
public:
    CDataViewReferences(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface);
    ~CDataViewReferences();

    struct SResource {
        long lId = 0;
        QString clStrSource;
    };
    // The first resource whose Name or Source is the text; null when none is.
    const SResource* pclFindResource(const QString& clStrText);

    // A hyperlink's parts and how far they were found, each part only when
    // the one before it was.
    struct SLink {
        enum class Found { NoPresentation, NoDocument, NoLabel, All };
        Found eFound = Found::NoPresentation;
        QString clStrPresentation;
        QString clStrDocument;
        QString clStrLabel;
        long lDocumentId = 0;
        // The document's address, with "#" and the label's anchor when the
        // text names a label (found or not).
        QString clStrAddress;
    };
    // A text whose "#" stands before its separator names no presentation
    // (the whole text stands in the presentation's place).
    SLink clResolveLink(const QString& clStrText);

    // The start of a warning about a value: the data view, the field's name and the row (from 1).
    static QString cStrWarningHead(const QString& clStrDataView, const QString& clStrField, long lRow);
    // "... is no known resource name", for the value.
    static QString cStrUnknownResource(const QString& clStrValue);

private:
    struct SDaoTextLess {
        bool operator()(const QString& clStrA, const QString& clStrB) const { return DaoTextCompare::iCompare(clStrA, clStrB) < 0; }
    };
    // Name -> the id of the first row of that name.
    using CIdsByName = std::map<QString, long, SDaoTextLess>;
    struct SDocument {
        QString clStrAddress;
        // Label name -> the stored name of the first label of that name.
        std::map<QString, QString, SDaoTextLess> clLabels;
        bool fLabelsRead = false;
    };

    void vReadResources();
    // Fills the map with the rows' Name (the first row of each name wins).
    void vReadNames(const QString& clStrSql, CIdsByName& clIds);
    SDocument& clDocument(long lId);

    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    std::optional<std::map<QString, SResource, SDaoTextLess>> m_oclResourcesByName;
    std::map<QString, SResource, SDaoTextLess> m_clResourcesBySource;
    std::optional<CIdsByName> m_oclPresentations;
    // Presentation id -> its documents.
    std::map<long, CIdsByName> m_clDocumentsOfPresentation;
    std::map<long, SDocument> m_clDocuments;
};
