// The document class of the container's one document template. No command
// of the container opens or creates such a document; the template's text
// carries the main window's title.
#pragma once

#include <QString>
#include <QStringList>

class CHttpSvrDoc {
public:
    // The template's nine parts, in order: the window title (the application
    // title and a no-break space), the document name, the file type, the
    // filter, its extension, the registry type name and its display name, the
    // Macintosh type and the filter name.
    static QStringList clStrAryGetTemplateParts();

    bool OnNewDocument() { return true; }
    bool IsModified() const { return m_fModified; }
    void SetModifiedFlag(bool fModified = true) { m_fModified = fModified; }

    QString m_clStr1;
    QString m_clStr2;
    QString m_clStr3;

private:
    bool m_fModified = false;
};
