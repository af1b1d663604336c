// Answers the file dialogs that show, in the order they come: each gets the
// next path of a list, typed into its file name field and taken as its Open
// button takes it; an empty path cancels it, and so does every dialog beyond
// the list (a test that expects two questions sees a third, never a hang).
// A box the dialog puts over itself ("file not found") is closed and the same
// path given again. Every step is posted to the event loop, never run inside
// the poll itself: a box opened by an accept runs its own loop, and a Qt timer
// does not fire again while its slot is still running.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

class QFileDialog;

// Puts the path into the dialog's file name field, as typing it does. A
// selectFile on a shown dialog leaves a focused field as it is and selects
// the file only once its folder has been read, so what it chose depends on
// how fast the folder loads.
void vTypeIntoFileNameField(QFileDialog& clFiles, const QString& clStrPath);

class CFileDialogAnswers {
public:
    explicit CFileDialogAnswers(QStringList clStrAryPaths);

    // The file dialogs seen so far, with their captions.
    int iAsked() const { return m_clStrAryTitles.size(); }
    const QStringList& clStrAryTitles() const { return m_clStrAryTitles; }

private:
    void vAnswerTheActiveDialog();

    QStringList m_clStrAryPaths;
    QStringList m_clStrAryTitles;
    QTimer m_clPoll;
};
