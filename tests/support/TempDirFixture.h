// A test fixture with a fresh temporary folder per test, removed afterwards.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TempDirFixture : public ::testing::Test {
protected:
    // Absolute path of a name inside the temporary folder.
    QString path(const QString& clStrName = QString()) const;
    // Writes bytes into a file of the temporary folder (folders are created).
    QString writeFile(const QString& clStrName, const QByteArray& data) const;
    // Reads a whole file; an unreadable file gives an empty array.
    static QByteArray readFile(const QString& clStrPath);

    QTemporaryDir m_clTempDir;
};
