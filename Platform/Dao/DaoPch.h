// Precompiled header of the record-set layer: the Qt and standard headers most of its files use.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
