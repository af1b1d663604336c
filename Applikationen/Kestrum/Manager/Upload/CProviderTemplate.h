// The provider templates of "Provider.txt" beside the project database: each
// names a provider, the questions the FTP wizard asks and the script that
// turns the answers into the values of a new FTP location.
#pragma once

#include <QList>
#include <QString>

struct CProviderQuestion {
    QString clStrTitle;
    QString clStrDefault;
    QString clStrType;
};

struct CProviderTemplate {
    QString clStrName;
    QList<CProviderQuestion> aclQuestions;
    QString clStrOutput;

    // The templates in file order. A missing or unreadable file gives none; a
    // damaged template (without "Name", with a negative question count or a
    // question without "Titel<n>" among those its count promises) is left
    // out and the others are given.
    static QList<CProviderTemplate> aclReadAll(const QString& clStrFileName);
};
