// Precompiled header of the platform library: the Qt Core headers used almost everywhere.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
