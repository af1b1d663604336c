// The data side of "Vorlage austauschen" on the project database: the old
// template's labels, the replacement candidates of the same file kind with
// the filters and their setting, their labels, the template groups, the
// preview address, and the exchange itself, in one transaction.
#pragma once

#include "UiTools/Dialoge/CTemplateLabelMapping.h"

#include <QList>
#include <QString>
#include <QStringList>

class CApplikationInterface;
class CDBTemplate;
class CDaoDatabase;

class CExchangeTemplateData {
public:
    struct SLabels {
        QList<long> alIds;
        QStringList clStrAryNames;   // in name order
    };
    struct SCandidate {
        long lId = 0;
        QString clStrName;
        QString clStrDescription;
        QString clStrSource;
    };
    struct SGroup {
        long lId = 0;
        QString clStrName;
    };

    // The documents are the one document (when not 0) or those of the
    // presentation built on the current template of the set.
    CExchangeTemplateData(CDBTemplate& clTemplate, long lDocumentId, long lPresentationId);

    const SLabels& clOldLabels() const { return m_clOldLabels; }
    QList<SGroup> aclGroups();
    // The other templates with the same extension, in the group when it is
    // not 0, that pass the label filters, sorted by name.
    QList<SCandidate> aclCandidates(long lGroupId, bool fCountFilter, bool fNameFilter);
    // The labels of a template, all binding modes.
    SLabels clLabels(long lTemplateId);
    // "http://localhost:port/Source" of the template server.
    QString cStrPreviewAddress(const SCandidate& clCandidate) const;
    // The filters as setting 30 keeps them ("" without settings).
    QString cStrStoredFilters() const;
    void vStoreFilters(const QString& clStrFilters);

    // The documents take the candidate: each document label of an old label
    // mapped to a new one (by index into the candidate's labels) follows it
    // with its binding and values; the others go with their values; every
    // new label the document then lacks is made from its declaration. All
    // documents or none; then their pages are regenerated and the change of
    // both templates is reported.
    void vExchange(long lCandidateId, const QList<int>& aiMapping);

private:
    SLabels clReadLabels(long lTemplateId, bool fWithoutFirmlyBound);

    CDBTemplate& m_clTemplate;
    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    long m_lDocumentId;
    long m_lPresentationId;
    SLabels m_clOldLabels;
};
