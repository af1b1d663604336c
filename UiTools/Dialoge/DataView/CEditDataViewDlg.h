// "Datensicht bearbeiten" / "Neue Datensicht erstellen": the name and the
// connection of one data view. The name must be free among the other data
// views (checked 600 ms after typing stops, when the field is left and on
// OK); three buttons fill the connection for the internal user database, a
// database file or an ODBC data source.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"

#include <QDialog>
#include <QStringList>

class CApplikationInterface;
class CDaoDatabase;
class CKestrumNameEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;

class CEditDataViewDlg : public QDialog {
    Q_OBJECT
public:
    // The kinds of the automatic configuration.
    enum EDataSourceKind { InternalDatabase = 0, DatabaseFile = 1, OdbcSource = 2 };

    // The fields shown (an existing data view's, its password masked); id 0
    // asks for a new data view with a free default name.
    CEditDataViewDlg(const CDataViewRequests::CDataViewFields& clFields, long lId, CDaoDatabase* pclDatabase,
                     CApplikationInterface* pclApplicationInterface, QWidget* pclParent = nullptr);

    // IDOK or IDCANCEL; a dialog that could not start answers IDCANCEL at once.
    int DoModal();
    // The values after OK.
    const CDataViewRequests::CDataViewFields& clGetFields() const { return m_clFields; }

    // The automatic configuration of the kind: true when path and connection
    // were set; both flags come back false.
    bool fChooseDataSource(int iKind, QString& clStrPath, QString& clStrConnect, bool& fExclusive, bool& fReadOnly);
    // The connection and path a database file chosen under the filter
    // (counted from 1, as in the file dialog's filter list) gets.
    static void vDatabaseFileConnection(int iFilter, const QString& clStrFile, QString& clStrPath, QString& clStrConnect);
    // The filter of the database file choice.
    static const QString& cStrDatabaseFileFilter();

    void accept() override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vReadOtherNames();
    // Whether the name is valid; OK is enabled exactly then.
    bool fCheckName();
    void vShowNameMessage();
    void vConfigure(int iKind);
    bool fChooseDatabaseFile(QString& clStrPath, QString& clStrConnect);
    bool fChooseOdbcSource(QString& clStrConnect);

    CDataViewRequests::CDataViewFields m_clFields;
    long m_lId;
    bool m_fEditing;
    bool m_fFailed = false;
    CDaoDatabase* m_pclDatabase;
    CApplikationInterface* m_pclApplicationInterface;
    QStringList m_clStrAryOtherNames;
    CKestrumNameEdit* m_pclName = nullptr;
    QLineEdit* m_pclPath = nullptr;
    QLineEdit* m_pclConnect = nullptr;
    QCheckBox* m_pclExclusive = nullptr;
    QCheckBox* m_pclReadOnly = nullptr;
    QPushButton* m_pclOk = nullptr;
    QPushButton* m_pclCancel = nullptr;
    QTimer* m_pclNameTimer = nullptr;
};
