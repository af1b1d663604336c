/*
 * Scores old labels against new ones, searches for the best assignment, and filters and describes
 * candidate templates. clAutoMap computes all pair scores first and then lets STemplateLabelSearch
 * try assignments recursively within a trial budget. Its result is a list of indexes, one per old
 * label, which vAssign can then change row by row. The filter settings travel as text through
 * clParseFilters and cStrFormatFilters.
 */
#include "UiTools/Dialoge/CTemplateLabelMapping.h"

#include <algorithm>
#include <optional>

namespace {

// One run of the search: the assignment being grown and the best one so far.
struct STemplateLabelSearch {
    QList<int> aiCurrent;
    QList<bool> afUsed;
    CTemplateLabelMapping::SMapping clBest;
    // The pair scores, computed once.
    QList<QList<int>> aaiScores;

    // Each call stands for one partial assignment: it is scored first and then extended by one
    // more pair. Old {A, B} and new {A, B} reach A-A with 5 and then B-B with 10 after two trials.
    // The remaining orders bring the count to 8 trials and no better score, so the first result
    // stays.
    void vStep(int iScore, int iLevelsLeft)
    {
        // The check is made on entry, so loops still open further up go on counting while their
        // calls return at once; iTrials can end above the budget.
        if ((clBest.iTrials > CTemplateLabelMapping::s_iTrialBudget && clBest.iScore >= 0)
            || clBest.iTrials > CTemplateLabelMapping::s_iHardTrialBudget)
            return;
        // The first call, with score 0, already beats the initial -1. The result therefore has an
        // entry for each old label even when there are no new ones.
        if (iScore > clBest.iScore) {
            clBest.iScore = iScore;
            clBest.aiNewIndex = aiCurrent;
        }
        if (iLevelsLeft == 0)
            return;
        // The loop may pass over a free row, so an early old label can stay unmapped when a later
        // one fits better and new labels are scarce.
        for (int i = 0; i < aiCurrent.size(); ++i) {
            if (aiCurrent[i] != CTemplateLabelMapping::s_iIgnore)
                continue;
            for (int k = 0; k < afUsed.size(); ++k) {
                if (afUsed[k])
                    continue;
                aiCurrent[i] = k;
                afUsed[k] = true;
                ++clBest.iTrials;
                vStep(iScore + aaiScores[i][k], iLevelsLeft - 1);
                // Both marks are taken back before the next try, so a call leaves aiCurrent and
                // afUsed as it found them.
                afUsed[k] = false;
                aiCurrent[i] = CTemplateLabelMapping::s_iIgnore;
            }
        }
    }
};

// The leading decimal number of a field as a C scan reads it; none when there is none.
std::optional<long> oclTemplateFilterNumber(const QString& clStrField)
{
    const QString clStrTrimmed = clStrField.trimmed();
    qsizetype i = 0;
    if (i < clStrTrimmed.size() && (clStrTrimmed[i] == u'-' || clStrTrimmed[i] == u'+'))
        ++i;
    const qsizetype iDigitsStart = i;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps to 0 to 9. Reading
    // stops at the first other character, so "12ab" gives 12.
    while (i < clStrTrimmed.size() && clStrTrimmed[i].isDigit() && clStrTrimmed[i].unicode() < 128)
        ++i;
    if (i == iDigitsStart)
        return std::nullopt;
    // A number too large for long is converted to 0, which leaves its filter off.
    return clStrTrimmed.left(i).toLong();
}

} // namespace

int CTemplateLabelMapping::iPairScore(const QString& clStrOld, const QString& clStrNew)
{
    const QString clStrOldUpper = clStrOld.toUpper();
    const QString clStrNewUpper = clStrNew.toUpper();
    // Unrelated names still score 1, so mapping a label somewhere always beats leaving it out. Old
    // "Titel" and new "Untertitel" score 3, as only the new name contains the other.
    int iScore = 1;
    if (clStrOldUpper.contains(clStrNewUpper))
        iScore += 2;
    if (clStrNewUpper.contains(clStrOldUpper))
        iScore += 2;
    return iScore;
}

CTemplateLabelMapping::SMapping CTemplateLabelMapping::clAutoMap(const QStringList& clStrAryOld, const QStringList& clStrAryNew)
{
    STemplateLabelSearch clSearch{QList<int>(clStrAryOld.size(), s_iIgnore),
                                  QList<bool>(clStrAryNew.size(), false), {}, {}};
    for (const QString& clStrOld : clStrAryOld) {
        QList<int> aiRow;
        for (const QString& clStrNew : clStrAryNew)
            aiRow << iPairScore(clStrOld, clStrNew);
        // The row is the old label and the column the new one, as vStep reads them.
        clSearch.aaiScores << aiRow;
    }
    clSearch.vStep(0, int(clStrAryOld.size()));
    return clSearch.clBest;
}

void CTemplateLabelMapping::vAssign(QList<int>& aiNewIndex, int iRow, int iNewIndex)
{
    if (iRow < 0 || iRow >= aiNewIndex.size())
        return;
    // Freeing the other row comes before the assignment, or the row's own new value would be wiped
    // too. With {0, 1}, giving row 0 the index 1 leads to {1, -1}.
    if (iNewIndex != s_iIgnore)
        std::replace(aiNewIndex.begin(), aiNewIndex.end(), iNewIndex, int(s_iIgnore));
    aiNewIndex[iRow] = iNewIndex;
}

bool CTemplateLabelMapping::fPassesFilters(const QStringList& clStrAryOld, const QStringList& clStrAryCandidate,
                                           bool fCountFilter, bool fNameFilter)
{
    // With old {A, B} and candidate {A, B, C} two names match, so the name filter lets it through,
    // while the count filter turns it down because 3 is not 2.
    const qsizetype iMatching = std::count_if(clStrAryCandidate.begin(), clStrAryCandidate.end(),
                                              [&](const QString& clStrName) { return clStrAryOld.contains(clStrName); });
    return (!fCountFilter || clStrAryCandidate.size() == clStrAryOld.size())
        && (!fNameFilter || iMatching == clStrAryOld.size());
}

QString CTemplateLabelMapping::cStrDescribe(const QStringList& clStrAryLabels, const QString& clStrDescription)
{
    if (clStrAryLabels.isEmpty())
        return QStringLiteral("Enthält keine Aktionsmarke. ") + clStrDescription;
    if (clStrAryLabels.size() == 1)
        return QStringLiteral("Enthält Aktionsmarke ") + clStrAryLabels.first() + QStringLiteral(". ") + clStrDescription;
    return QStringLiteral("Enthält Aktionsmarken ") + clStrAryLabels.join(u',') + QStringLiteral(". ") + clStrDescription;
}

CTemplateLabelMapping::SFilters CTemplateLabelMapping::clParseFilters(const QString& clStrSetting)
{
    SFilters clFilters;
    const QStringList clStrAryFields = clStrSetting.split(u',');
    bool* apfFlags[3] = {&clFilters.fGroup, &clFilters.fCount, &clFilters.fNames};
    for (int i = 0; i < 3; ++i) {
        // The first missing or unreadable field ends the parsing: flags read so far are kept, the
        // later ones and the group name keep their defaults.
        const std::optional<long> oclNumber = i < clStrAryFields.size() ? oclTemplateFilterNumber(clStrAryFields[i]) : std::nullopt;
        if (!oclNumber)
            return clFilters;
        *apfFlags[i] = *oclNumber > 0;
    }
    if (clStrAryFields.size() < 4)
        return clFilters;
    // The rest of the text, which may hold commas of its own, up to its first blank.
    const QString clStrRest = clStrAryFields.mid(3).join(u',').trimmed();
    // Without a blank the search ends at the end of the text, and the whole rest is the name.
    // "1,0,2,Gruppe A" thus gives group on, count off, names on and the name "Gruppe".
    const qsizetype iBlank = std::find_if(clStrRest.begin(), clStrRest.end(), [](QChar c) { return c.isSpace(); }) - clStrRest.begin();
    clFilters.clStrGroup = clStrRest.left(std::min<qsizetype>(iBlank, 255));
    return clFilters;
}

QString CTemplateLabelMapping::cStrFormatFilters(const SFilters& clFilters)
{
    // The third comma is written even for an empty group name, so the text has four fields when it
    // is parsed again.
    return QStringLiteral("%1,%2,%3,").arg(QString::number(clFilters.fGroup ? 1 : 0), QString::number(clFilters.fCount ? 1 : 0), QString::number(clFilters.fNames ? 1 : 0))
        + clFilters.clStrGroup;
}
