// What a reparse does to a template's label rows (TVARIABLE), worked out
// from the rows as they are and the labels the file declares, before any row
// is touched: the renames and deletions that follow renamed captions, the
// rows of labels the file no longer has, and the rows written or appended
// for the labels it has. The caller applies the steps in order inside one
// transaction, so a failure leaves the rows as they were.
#pragma once

#include <QString>

#include <vector>

class CTemplateLabelPlan {
public:
    // A TVARIABLE row of the template, in table order.
    struct SRow {
        long lId = 0;
        QString cStrName;
        long lBindingMode = 0;
        long lDefaultCodingId = 0;
        long lDefaultCodingGroupId = 0;
        long lPosition = 0;
    };

    // An action label of the file, in document order. The caller has looked
    // up the action its DEFAULTACTION names (0 and 0 when there is none).
    struct SLabel {
        QString cStrValueName;    // VALUE, the caption: the label's name from now on
        QString cStrIdName;       // ID after "ATV_": the name it had when last saved
        QString cStrBinding;      // ACTIONLABELBINDING
        long lDefaultCodingId = 0;
        long lDefaultCodingGroupId = 0;   // CodingGroupId of that action
        long lPosition = 0;       // offset of the start tag in the parsed text
    };

    enum class StepKind {
        Delete,        // delete the row with its dependents
        Rename,        // give the row and its document labels cStrName
        Write,         // write binding mode, default action, group and position
        WritePosition, // write the position only
        Append,        // append a row; lId is a placeholder id below 0
    };

    struct SStep {
        StepKind eKind = StepKind::Delete;
        long lId = 0;
        SRow clRow;    // the row as it is after the step
        // Write and Append: the documents need their labels (re)created:
        // every document for a new label, the documents whose label is bound
        // to an action other than the default for a stricter binding.
        bool fNewLabel = false;
        bool fRebind = false;
    };

    CTemplateLabelPlan(std::vector<SRow> aRows, const std::vector<SLabel>& aLabels);

    const std::vector<SStep>& aGetSteps() const { return m_aSteps; }
    // The rows as they are once every step is applied (placeholder ids for appended rows).
    const std::vector<SRow>& aGetRows() const { return m_aRows; }

    // 1 for "GROUP", 2 for "ACTION" (letter case ignored), else 0 (free).
    static long lBindingMode(const QString& clStrBinding);

private:
    void vRenamePass(const std::vector<SLabel>& aLabels);
    void vRemovalPass(const std::vector<SLabel>& aLabels);
    void vSynchronise(const std::vector<SLabel>& aLabels);
    void vSynchroniseLabel(const SLabel& clLabel);

    // The first row whose name equals the name without regard to letter case,
    // as the database's look-up finds it; -1 when none.
    qsizetype iFindRow(const QString& clStrName) const;
    void vDelete(qsizetype iRow);

    std::vector<SRow> m_aRows;
    std::vector<SStep> m_aSteps;
    long m_lNextPlaceholderId = -1;
};
