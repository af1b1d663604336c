#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TempDirFixture::path(const QString& clStrName) const
{
    return clStrName.isEmpty() ? m_clTempDir.path() : m_clTempDir.filePath(clStrName);
}

QString TempDirFixture::writeFile(const QString& clStrName, const QByteArray& data) const
{
    const QString clStrPath = path(clStrName);
    QDir().mkpath(QFileInfo(clStrPath).absolutePath());
    QFile clFile(clStrPath);
    EXPECT_TRUE(clFile.open(QIODevice::WriteOnly)) << clStrPath.toStdString();
    clFile.write(data);
    return clStrPath;
}

QByteArray TempDirFixture::readFile(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return {};
    return clFile.readAll();
}
