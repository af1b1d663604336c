// Decides from the pending change notifications whether the node the
// properties manager shows is affected, so that it asks for the node again.
// Only group-like nodes can be: resources of a type within a group, resource
// groups, template groups and action groups. The notifications are walked in
// order, the first that affects the node answers; every changed record is
// looked up once per decision.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>

#include <optional>

class CAllPresentationsHandling;

// What the decision reads of the records: the shared record sets of the application.
class CShownEntryRecords {
public:
    explicit CShownEntryRecords(CAllPresentationsHandling& clAll) : m_clAll(clAll) {}

    struct CResourceFacts {
        long lGroupId = 0;
        long lType = 0;
    };
    std::optional<CResourceFacts> oclFindResource(long lId);
    std::optional<long> olFindTemplateGroup(long lId);
    std::optional<long> olFindCodingGroup(long lId);
    long lCountResourceGroups();

private:
    CAllPresentationsHandling& m_clAll;
};

// The node shown and what the manager lists of it.
struct CShownEntry {
    long lTableId = 0;
    long lRecordId = 0;
    // The ids of several records one node stands for.
    QList<long> alClientIds;
    // The ids of the rows the manager's list shows.
    QList<long> alListIds;
    // The list shows resources of several types.
    bool fSeveralTypesShown = false;
};

// The pending notifications: entry i of the three lists belongs together.
struct CPendingChanges {
    const QList<long>& alKinds;
    const QList<long>& alTables;
    const QList<long>& alIds;
};

class CShownEntryChange {
public:
    CShownEntryChange(const CShownEntry& clShown, CShownEntryRecords& clRecords);

    bool fIsShownEntryChanged(const CPendingChanges& clChanges);

private:
    bool fAffects(long lKind, long lTable, long lId);
    bool fIsGroupShown(long lGroupId) const;
    // A template or action group new, changed or deleted, on a node of that group table.
    bool fGroupChangeAffects(long lKind, long lId) const;
    bool fResourceOfTypeAffects(const CShownEntryRecords::CResourceFacts& clChanged);
    // Each record looked up once for the whole decision.
    const std::optional<CShownEntryRecords::CResourceFacts>& oclResource(long lId);

    const CShownEntry& m_clShown;
    CShownEntryRecords& m_clRecords;
    QSet<long> m_clClientIds;
    QSet<long> m_clListIds;
    QHash<long, std::optional<CShownEntryRecords::CResourceFacts>> m_clResources;
    QHash<long, std::optional<long>> m_clGroupsOfTemplates;
    QHash<long, std::optional<long>> m_clGroupsOfCodings;
    std::optional<long> m_olResourceGroupCount;
};
