// The steps of the constants manager "Konstantenverwaltung" over an open set
// of constants, without its window: the rows of its list, the selected
// constant with its information text and contexts, storing an edited name or
// value, the colour picker and the text editor for a value, new constants,
// deletion after the user's confirmation, and closing. The window shows what
// this gives and calls it; every question goes through the interaction.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CDBSystem;
class QObject;

class CConstantsManager {
public:
    // One row of the list; a colour's value cell is 0x01 and the value, which the list draws as a sample.
    struct CRow {
        QString clStrName;
        QString clStrType;
        QString clStrValueCell;
    };

    // The set is open on all constants and stays the caller's.
    explicit CConstantsManager(CDBSystem& clConstants);

    QList<CRow> aclRows();
    // Moves the set to the constant of that name and takes its contexts and
    // information text; false when there is none.
    bool fSelect(const QString& clStrName);
    const QString& cStrInformation() const { return m_clStrInformation; }
    // What the value editor checks typed values against.
    const QStringList& clStrAryContexts() const { return m_clStrAryContexts; }

    // The end of an edit of the selected constant's value: a different text
    // is stored and marks the users for regeneration.
    void vStoreValue(const QString& clStrValue);
    // The end of an edit of its name: stored when no other constant has it;
    // else the user is told (title "Umbenennen") and the old name stays. Whether it was stored.
    bool fStoreName(const QString& clStrName);
    // A colour constant's value from the colour picker; whether one was picked.
    bool fPickColor();
    // The value in the text editor; whether it came back changed.
    bool fEditValue(QObject* pclParent);

    // The name the new-constant dialog starts with: "Neue Konstante", numbered when taken.
    QString cStrNewName();
    // Whether the new-constant dialog may close with the name; a taken name
    // is refused with the title "Namenskonflikt".
    bool fAcceptNewName(const QString& clStrName);
    // A new constant with its type's default value, selected.
    long lNew(const QString& clStrName, long lType);
    // Asks, then deletes the selected constant, handing its value to the
    // parameters that used it; whether it was deleted.
    bool fDelete();

    // "Beenden": regenerates what the changes made out of date and, when
    // anything changed, has the manager views shown again.
    void vFinish();
    bool fChanged() const { return m_fChanged; }

private:
    CDBSystem& m_clConstants;
    QStringList m_clStrAryContexts;
    QString m_clStrInformation;
    bool m_fChanged = false;
};
