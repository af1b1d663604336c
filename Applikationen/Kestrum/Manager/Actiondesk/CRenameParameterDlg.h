// Renames a category or a parameter of the current action: OK is offered
// only for a new name that is free among the action's parameters (a
// category: no parameter's Group; a parameter: a valid base name without
// "(" or ")", not in "_" on both ends, whose full names no parameter has).
// The old name in other case is always allowed.
#pragma once

#include <QDialog>

#include <functional>

class CDBCodingParameter;
class QLineEdit;
class QPushButton;

class CRenameParameterDlg : public QDialog {
    Q_OBJECT
public:
    // The names a new base name gives: the parameter's full name with its
    // "(…)" and the names of the parameters it indexes.
    using FullNames = std::function<QStringList(const QString& clStrNewBase)>;

    // The rows are the parameters of the current action; a category needs no full names.
    CRenameParameterDlg(CDBCodingParameter* pclRows, const QString& clStrOldName, bool fIsCategory, FullNames fnFullNames,
                        QWidget* pclParent);

    bool fIsAcceptable(const QString& clStrName) const;

    QString m_clStrNewName;

private:
    bool fNoRowHas(const QString& clStrColumn, const QString& clStrValue) const;

    CDBCodingParameter* m_pclRows;
    QString m_clStrOldName;
    bool m_fIsCategory;
    FullNames m_fnFullNames;
    QLineEdit* m_pclNewName = nullptr;
};
