// What a reparse does to a template's label rows.
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CTemplateLabelPlan.h"

#include <unordered_set>

CTemplateLabelPlan::CTemplateLabelPlan(std::vector<SRow> aRows, const std::vector<SLabel>& aLabels)
    : m_aRows(std::move(aRows))
{
    if (!m_aRows.empty()) {
        vRenamePass(aLabels);
        vRemovalPass(aLabels);
    }
    vSynchronise(aLabels);
}

long CTemplateLabelPlan::lBindingMode(const QString& clStrBinding)
{
    if (clStrBinding.compare(QLatin1String("GROUP"), Qt::CaseInsensitive) == 0)
        return 1;
    if (clStrBinding.compare(QLatin1String("ACTION"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

qsizetype CTemplateLabelPlan::iFindRow(const QString& clStrName) const
{
    for (qsizetype i = 0; i < qsizetype(m_aRows.size()); ++i)
        if (m_aRows[i].cStrName.compare(clStrName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void CTemplateLabelPlan::vDelete(qsizetype iRow)
{
    SStep clStep;
    clStep.eKind = StepKind::Delete;
    clStep.lId = m_aRows[iRow].lId;
    clStep.clRow = m_aRows[iRow];
    m_aSteps.push_back(clStep);
    m_aRows.erase(m_aRows.begin() + iRow);
}

// A caption edited in the file while the ID still holds the saved name: the
// row of the saved name follows the caption, so that the documents keep their
// bindings. When the caption names another existing label, the old label is
// gone and the button becomes a second place of the other one. From the last
// label to the first, so that a chain of renames resolves as the file reads.
void CTemplateLabelPlan::vRenamePass(const std::vector<SLabel>& aLabels)
{
    for (auto it = aLabels.rbegin(); it != aLabels.rend(); ++it) {
        if (it->cStrIdName.isEmpty() || it->cStrIdName == it->cStrValueName)
            continue;
        const qsizetype iOld = iFindRow(it->cStrIdName);
        if (iOld < 0)
            continue;
        const qsizetype iNew = iFindRow(it->cStrValueName);
        // A change of letter case only finds the old row under both names:
        // that is a rename too, not another label, and must not cost the
        // documents their bindings.
        if (iNew >= 0 && iNew != iOld) {
            vDelete(iOld);
            continue;
        }
        m_aRows[iOld].cStrName = it->cStrValueName;
        SStep clStep;
        clStep.eKind = StepKind::Rename;
        clStep.lId = m_aRows[iOld].lId;
        clStep.clRow = m_aRows[iOld];
        m_aSteps.push_back(clStep);
    }
}

void CTemplateLabelPlan::vRemovalPass(const std::vector<SLabel>& aLabels)
{
    std::unordered_set<QString> aNames;
    for (const SLabel& clLabel : aLabels)
        aNames.insert(clLabel.cStrValueName);
    for (qsizetype i = 0; i < qsizetype(m_aRows.size());) {
        if (aNames.count(m_aRows[i].cStrName) == 0)
            vDelete(i);
        else
            ++i;
    }
}

// Only the first label of a name counts; the rows are written from the last
// label to the first.
void CTemplateLabelPlan::vSynchronise(const std::vector<SLabel>& aLabels)
{
    std::vector<const SLabel*> aFirst;
    std::unordered_set<QString> aSeen;
    for (const SLabel& clLabel : aLabels)
        if (aSeen.insert(clLabel.cStrValueName).second)
            aFirst.push_back(&clLabel);
    for (auto it = aFirst.rbegin(); it != aFirst.rend(); ++it)
        vSynchroniseLabel(**it);
}

void CTemplateLabelPlan::vSynchroniseLabel(const SLabel& clLabel)
{
    const long lMode = lBindingMode(clLabel.cStrBinding);
    const long lGroup = lMode == 1 && clLabel.lDefaultCodingId > 0 ? clLabel.lDefaultCodingGroupId : 0;
    SStep clStep;
    const qsizetype iRow = iFindRow(clLabel.cStrValueName);
    if (iRow < 0) {
        SRow clRow;
        clRow.lId = m_lNextPlaceholderId--;
        clRow.cStrName = clLabel.cStrValueName;
        clRow.lBindingMode = lMode;
        clRow.lDefaultCodingId = clLabel.lDefaultCodingId;
        clRow.lDefaultCodingGroupId = lGroup;
        clRow.lPosition = clLabel.lPosition;
        m_aRows.push_back(clRow);
        clStep.eKind = StepKind::Append;
        clStep.fNewLabel = true;
        clStep.lId = clRow.lId;
        clStep.clRow = clRow;
        m_aSteps.push_back(clStep);
        return;
    }
    SRow& clRow = m_aRows[iRow];
    if (clRow.lBindingMode != lMode || clRow.lDefaultCodingId != clLabel.lDefaultCodingId) {
        // Stricter binding, or another default action under a binding: the
        // documents' labels bound elsewhere no longer fit.
        clStep.fRebind = (lMode > 0 && clLabel.lDefaultCodingId != clRow.lDefaultCodingId)
            || lMode > clRow.lBindingMode;
        clRow.lBindingMode = lMode;
        clRow.lDefaultCodingId = clLabel.lDefaultCodingId;
        clRow.lDefaultCodingGroupId = lGroup;
        clRow.lPosition = clLabel.lPosition;
        clStep.eKind = StepKind::Write;
    } else if (clRow.lPosition != clLabel.lPosition) {
        clRow.lPosition = clLabel.lPosition;
        clStep.eKind = StepKind::WritePosition;
    } else {
        return;
    }
    clStep.lId = clRow.lId;
    clStep.clRow = clRow;
    m_aSteps.push_back(clStep);
}
