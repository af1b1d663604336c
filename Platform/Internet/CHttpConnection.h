// A connection to an HTTP server, opened by CInternetSession. Nothing goes
// over the wire until a request is sent; each request opens its own.
#pragma once

#include "Platform/Internet/CTransportSettings.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CHttpFile;

class CHttpConnection {
public:
    ~CHttpConnection();
    CHttpConnection(const CHttpConnection&) = delete;
    CHttpConnection& operator=(const CHttpConnection&) = delete;

    // A request with the verb (letters: "POST", "GET") for the object path as the
    // caller wrote it ("/a/b.php?"); throws CGetInternetException for a path
    // that does not begin with "/" or that holds a blank or a control character.
    std::unique_ptr<CHttpFile> pclOpenRequest(const QString& clStrVerb, const QString& clStrObject);

private:
    friend class CInternetSession;

    CHttpConnection(const CTransportSettings& clSettings, const QByteArray& baServerUrl, const QString& clStrUser,
                    const QString& clStrPassword);

    CTransportSettings m_clSettings;
    QByteArray m_baServerUrl;
    QByteArray m_baUser;
    QByteArray m_baPassword;
};
