// One filter expression of a data-view cursor in the site author's words
// ("Müller oder Meier", "> 100 und < 200", "nicht (a oder b)") for one
// column: parsed into a tree of its own and tested against the records in
// our code, so that nothing the author typed ever becomes SQL. The tree
// also reads back as a criterion in Jet's syntax, which names the filter in
// diagnostics; that text is never handed to a database.
//
// A word stands for "the column contains it" (Jet LIKE wildcards * ? # [..]
// work inside it), a comparison operator with a value compares the column
// with the value, "oder"/"or", "und"/"and", "nicht"/"not" and parentheses
// combine them; words next to each other without a connecting word are
// joined by OR. An expression whose operators lack operands ("a oder",
// "nicht", "()") is one a database would refuse: it matches no record.
#pragma once

#include <QString>

#include <memory>

class COleVariant;

class CDataViewFilter {
public:
    // The column the expression is about.
    struct SColumn {
        QString clStrName;   // the source column, found in the data without case
        long lKind = 0;      // the binding's kind: 2 and 3 compare as numbers
        bool fBoolean = false;  // a DAO Boolean column: ja/JA and nein/NEIN mean 1 and 0
    };

    CDataViewFilter(const SColumn& clColumn, const QString& clStrExpression);
    ~CDataViewFilter();
    CDataViewFilter(CDataViewFilter&&) noexcept;
    CDataViewFilter& operator=(CDataViewFilter&&) noexcept;

    // The criterion in Jet's syntax; empty when the expression gives none.
    const QString& cStrCriterion() const { return m_clStrCriterion; }
    const SColumn& clColumn() const { return m_clColumn; }
    // Whether every operator of the expression has its operands (and every
    // value of a number comparison is a number).
    bool fIsWellFormed() const { return m_fWellFormed; }
    // Whether a record whose column holds the value matches: a null value
    // matches neither a test nor its negation, as in SQL.
    bool fMatches(const COleVariant& clValue) const;

    struct SNode;

private:
    SColumn m_clColumn;
    std::unique_ptr<SNode> m_pclRoot;
    QString m_clStrCriterion;
    bool m_fWellFormed = true;
};
