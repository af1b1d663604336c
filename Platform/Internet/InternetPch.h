// Precompiled header of the internet layer: the Qt Core headers and libcurl.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <curl/curl.h>
#include <functional>
#include <memory>
