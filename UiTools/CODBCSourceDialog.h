// Lets the user open an ODBC data source: the data sources unixODBC knows
// (the user's and the system's) in a list; the chosen one is opened with the
// requested exclusive and read-only flags.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class CDaoDatabase;
class QListWidget;

class CODBCSourceDialog : public QDialog {
    Q_OBJECT
public:
    struct SDataSource {
        QString clStrName;
        // The driver's description, as the driver manager gives it.
        QString clStrDriver;
    };

    explicit CODBCSourceDialog(QWidget* pclParent);

    // The configured data sources, user sources first.
    static QList<SDataSource> clGetDataSources();
    // The connect text for a source; a name that holds a character that
    // could add attributes is quoted in braces, any other stands as it is.
    static QString cStrGetConnect(const QString& clStrDataSource);
    // Asks for a source and opens it. The database object comes back also
    // when nothing was chosen or the open failed (then it is not open); a
    // failure is shown with OK.
    static std::unique_ptr<CDaoDatabase> pclOpenDataSource(QWidget* pclParent, bool fExclusive, bool fReadOnly);

    QString cStrGetChosenSource() const;

private:
    QListWidget* m_pclList = nullptr;
};
