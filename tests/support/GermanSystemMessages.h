// Switches the C library's messages to German for one scope, as the users run
// the system: strerror and its kin then answer in German ("Unbekannter Fehler
// 123"). LANGUAGE chooses the catalogue once LC_MESSAGES is not plain "C".
#pragma once

#include <QByteArray>

#include <clocale>
#include <cstdlib>
#include <string>

class CGermanSystemMessages {
public:
    CGermanSystemMessages()
        : m_fHadLanguage(qEnvironmentVariableIsSet("LANGUAGE")), m_baLanguage(qgetenv("LANGUAGE")),
          m_strMessages(std::setlocale(LC_MESSAGES, nullptr))
    {
        qputenv("LANGUAGE", "de");
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    ~CGermanSystemMessages()
    {
        if (m_fHadLanguage)
            qputenv("LANGUAGE", m_baLanguage);
        else
            qunsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, m_strMessages.c_str());
    }
    CGermanSystemMessages(const CGermanSystemMessages&) = delete;
    CGermanSystemMessages& operator=(const CGermanSystemMessages&) = delete;

private:
    bool m_fHadLanguage;
    QByteArray m_baLanguage;
    std::string m_strMessages;
};
