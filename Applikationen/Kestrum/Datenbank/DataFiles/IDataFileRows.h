// What one data-file generation run reads of a data view: its field
// bindings in Position order, and its records as the texts of the bound
// fields, already converted by kind, one row at a time.
#pragma once

#include <QString>
#include <QStringList>

class CAnsiValues;

struct SDataFileBinding {
    long lId = 0;          // the field binding's ID
    long lPosition = 0;    // names the field's JavaScript library
    int iType = 1;         // OP_FIELDVALUETYPE
    QString clStrName;
    long lBlockSize = 64;  // in units of 512 bytes
};

class IDataFileRows {
public:
    virtual ~IDataFileRows() = default;
    // One text per binding, in the order of the bindings; false after the last row.
    virtual bool fReadRow(QStringList& clStrAryTexts) = 0;
    // Rows whose texts can be read in any order, from several threads at
    // once, with vAppendText: the number of the rows from the current one on
    // (at most ulLimit), or -1 when they cannot (fReadRow reads them then).
    virtual qsizetype iRandomAccessRows(quint32 /*ulLimit*/) { return -1; }
    // Appends the text of the binding in the row, 0 being the current one, as Windows-1252 bytes.
    virtual void vAppendText(qsizetype /*iRow*/, qsizetype /*iBinding*/, CAnsiValues& /*clValues*/) const {}
};
