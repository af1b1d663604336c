// Readable failure output for the Qt values the user-interface tests compare.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

// Gives googletest a PrintTo overload for each of these Qt types, found by argument-dependent
// lookup, so a failed comparison shows readable values.
inline void PrintTo(const QString& clStr, std::ostream* pOut)
{
    *pOut << '"' << clStr.toStdString() << '"';
}

// An empty list prints as {""}, just like a list holding one empty string.
inline void PrintTo(const QStringList& clStrAry, std::ostream* pOut)
{
    *pOut << '{' << clStrAry.join(QStringLiteral("\", \"")).prepend('"').append('"').toStdString() << '}';
}

inline void PrintTo(const QRect& clRect, std::ostream* pOut)
{
    *pOut << "QRect(" << clRect.x() << ',' << clRect.y() << ' ' << clRect.width() << 'x' << clRect.height() << ')';
}

inline void PrintTo(const QSize& clSize, std::ostream* pOut)
{
    *pOut << clSize.width() << 'x' << clSize.height();
}
