// CRecoveryDlg: the offer, on start, of the work a stopped program left
// unsaved: each document's name and the time of its copy, and the buttons
// Recover (the default: Enter), Discard and Later. Escape and the close
// box are Later: nothing is lost.
#pragma once

#include "qt/Dialog.h"

#include <QStringList>

class QLabel;

class CRecoveryDlg : public CDialog {
    Q_OBJECT
public:
    // The answers DoModal returns.
    enum Answer : int { Recover = IDOK, Later = IDCANCEL, Discard = 3 };
    static constexpr int kDiscardButton = 1301;
    static constexpr const char* kText = "Vorlen was stopped before these documents were saved:";

    // `documents`: one line for each, its name and time.
    explicit CRecoveryDlg(const QStringList& documents, QWidget* parent = nullptr);

    QLabel* List() const { return m_list; }
    // The button that closed the dialog (Later until one did).
    int Answer() const { return m_answer; }

    void OnOK() override;
    void OnCancel() override;

private:
    QLabel* m_list = nullptr;
    int m_answer = Later;
};
