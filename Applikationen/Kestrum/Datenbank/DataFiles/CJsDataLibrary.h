// The JavaScript data library of one data-view field, qkDB<id>_<position>.js:
// one statement that splits a text at the byte A0 into the field's values,
// its name and its type number:
//   qkDB<id>_<position>="v1<A0>v2<A0>...<A0>Name<A0>Type".split("<A0>");
// without line break or terminator. The text is Windows-1252; a character it
// lacks is written as a string escape (\uXXXX), so the page reads it whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class CAnsiValues;
class CFile;
class CFileWorkspace;

class CJsDataLibrary {
public:
    // The encoding of every library, as pages and the preview server declare it.
    static constexpr const char* s_pszCharset = "windows-1252";

    CJsDataLibrary(long lDataViewId, long lPosition);

    // Appends one record's value, escaped, and its separator.
    void vAppendValue(const QString& clStrValue);
    // The same for each of the values, in order.
    void vAppendValues(const CAnsiValues& clValues);
    // The whole library, closed with the field's name and type.
    QByteArray baContent(const QString& clStrFieldName, int iType) const;
    // Writes the library into the folder through the workspace; raises the file exception.
    void vWrite(CFileWorkspace* pclWorkspace, const QString& clStrFolder, const QString& clStrFieldName,
                int iType) const;
    // Writes the library into the open file; raises the file exception.
    void vWrite(CFile& clFile, const QString& clStrFieldName, int iType) const;

    static QString GetJsLibFileName(long lDataViewId, long lPosition);
    // The Windows-1252 bytes of the text, with backslash, double quote, the
    // separator A0 (as a blank), carriage return and line feed escaped, and a
    // character without a byte as a string escape.
    static void vAppendEscaped(QByteArray& baOut, const QString& clStrValue);
    // The same of Windows-1252 bytes at pcOut, which has room for two bytes per byte; the end.
    static char* pcWriteEscaped(char* pcOut, QByteArrayView baValue);

private:
    // qkDB<id>_<position>=" and the closing name, type and split call.
    QByteArray baHead() const;
    static QByteArray baTail(const QString& clStrFieldName, int iType);

    long m_lDataViewId;
    long m_lPosition;
    QByteArray m_baValues;
};
