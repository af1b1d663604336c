// A plain-text edit holds lines, not their ends: it turns CR LF into LF. What
// it shows is read back with the line ends of the text it was given, and a
// text the user left as it was shown comes back exactly as it was given.
#pragma once

#include <QString>

class QPlainTextEdit;

class CPlainTextLineEnds {
public:
    void vShow(QPlainTextEdit& clEdit, const QString& clStrText);
    QString clStrRead(const QPlainTextEdit& clEdit) const;

private:
    QString m_clStrGiven;
    QString m_clStrShown;
};
