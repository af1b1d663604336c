// What a node of the structure dialog's tree stands for: a table of the user
// database or one of its fields, with the definition the panes show.
#pragma once

#include <QString>

struct CNodeInfo {
    enum : int { eTable = 1, eField = 2 };

    virtual ~CNodeInfo() = default;

    int m_iKind = eTable;
    QString m_strName;
    long m_lSize = 0;
    int m_iType = 0;              // the DAO field type
    long m_lAttributes = 0;
    QString m_strDefaultValue;
    bool m_fRequired = false;
    bool m_fAllowZeroLength = false;
    QString m_strSourceTable;     // a field's table
};
