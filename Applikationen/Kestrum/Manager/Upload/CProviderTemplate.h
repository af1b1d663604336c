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

    // The templates in file order. A missing, unreadable or damaged file (a
    // negative count, a template without "Name" or a question without
    // "Titel<n>" among those the counts promise) gives none.
    static QList<CProviderTemplate> aclReadAll(const QString& clStrFileName);
};
