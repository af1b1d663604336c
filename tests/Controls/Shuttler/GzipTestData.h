// Gzip data for the copier's tests, made with zlib as a server's tool would.
#pragma once

#include <QByteArray>

QByteArray baGzip(const QByteArray& baData);
