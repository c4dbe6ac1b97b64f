/*
 * Builds the recovery prompt, sized to the number of documents, and records how it was closed.
 * Recover and Later answer through the OnOK and OnCancel overrides, while Discard sets its answer
 * and ends the dialog in its own handler.
 */
#include "app/RecoveryDlg.h"

#include "ui/dialogs/DialogFit.h"

#include <QLabel>
#include <QPushButton>

CRecoveryDlg::CRecoveryDlg(const QStringList& documents, QWidget* parent) : CDialog(parent) {
    setWindowTitle("Recover Unsaved Work");
    // A line of the list is ten dialog units high.
    const int listHeight = 10 * static_cast<int>(documents.size());
    // Three documents give a list height of 30, buttons at 58 and a dialog 79 units high.
    const int buttonsTop = 28 + listHeight;
    SetTemplateSize(230, buttonsTop + 21);
    AddLabel(kText, 7, 7);
    m_list = new QLabel(documents.join('\n'), this);
    m_list->setObjectName("RecoveryList");
    // Document names are shown literally, even where they contain markup.
    m_list->setTextFormat(Qt::PlainText);
    m_list->setGeometry(DialogRect(14, 20, 209, listHeight + 4));
    AddButton(IDC_OK, "&Recover", 66, buttonsTop, 50, 14, true);
    QPushButton* discard = AddButton(kDiscardButton, "&Discard", 120, buttonsTop, 50, 14);
    connect(discard, &QPushButton::clicked, this, [this] {
        m_answer = Discard;
        EndDialog(Discard);
    });
    AddButton(IDC_CANCEL, "&Later", 174, buttonsTop, 50, 14);
    FitToTitle(*this);
    SetTabOrder({IDC_OK, kDiscardButton, IDC_CANCEL});
}

void CRecoveryDlg::OnOK() {
    m_answer = Recover;
    CDialog::OnOK();
}

void CRecoveryDlg::OnCancel() {
    m_answer = Later;
    CDialog::OnCancel();
}
