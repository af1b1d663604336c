// The rules of the exchange of a template, without the dialog: which
// replacement templates the filters let through, the automatic mapping of
// the old template's action labels to the new one's (a bounded exhaustive
// search for the best-scoring assignment), the in-place choice that keeps a
// new label the target of one old label at most, the description of a
// candidate, and the stored filter settings "group,count,names,group name".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CTemplateLabelMapping {
public:
    // An old label mapped to nothing: its binding is dropped.
    static constexpr int s_iIgnore = -1;
    // The search stops expanding after this many trial assignments once it
    // has a best one, and after the hard budget in any case.
    static constexpr int s_iTrialBudget = 10000;
    static constexpr int s_iHardTrialBudget = 30000;

    // 1, plus 2 when the old name contains the new one, plus 2 when the new
    // contains the old (both upper-cased): equal names score 5.
    static int iPairScore(const QString& clStrOld, const QString& clStrNew);

    struct SMapping {
        QList<int> aiNewIndex;   // per old label: the index of its new label, or s_iIgnore
        int iScore = -1;
        int iTrials = 0;
    };
    // The best assignment of old labels to distinct new labels; ties keep the first found.
    static SMapping clAutoMap(const QStringList& clStrAryOld, const QStringList& clStrAryNew);

    // The row's old label takes the new label (or s_iIgnore); any other row
    // mapped to the same new label is set to s_iIgnore.
    static void vAssign(QList<int>& aiNewIndex, int iRow, int iNewIndex);

    // Whether a candidate passes the filters, with its labels that are not
    // firmly bound to one action: the count filter asks for as many of them
    // as there are old labels, the name filter for as many of them with an
    // old label's exact name.
    static bool fPassesFilters(const QStringList& clStrAryOld, const QStringList& clStrAryCandidate, bool fCountFilter,
                               bool fNameFilter);

    // "Enthält keine Aktionsmarke. ", "Enthält Aktionsmarke A. " or
    // "Enthält Aktionsmarken A,B. ", followed by the description.
    static QString cStrDescribe(const QStringList& clStrAryLabels, const QString& clStrDescription);

    struct SFilters {
        bool fGroup = false;
        bool fCount = false;
        bool fNames = false;
        QString clStrGroup;
        bool operator==(const SFilters&) const = default;
    };
    // A number above 0 turns its filter on; the group name ends at its first
    // blank (255 characters at most); missing fields leave their filters off.
    static SFilters clParseFilters(const QString& clStrSetting);
    static QString cStrFormatFilters(const SFilters& clFilters);
};
