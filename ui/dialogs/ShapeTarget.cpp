#include "ui/dialogs/ShapeTarget.h"

#include "qt/Dialog.h"

#include <QRadioButton>

void AddMatrixTypeGroup(CDialog& dialog, int x, const std::function<void()>& onClick) {
    // 13 units apart, so that neighbouring buttons never touch. Alt and a
    // letter picks a type; Split takes its "p", the dialogs' "S" being
    // "Starting At".
    QRadioButton* radios[] = {
        dialog.AddRadio(IDC_NORMAL, "&Normal", x + 2, 9, true),
        dialog.AddRadio(IDC_AUGMENTED, "&Augmented", x + 2, 35),
        dialog.AddRadio(IDC_SPLIT, "S&plit", x + 2, 22),
        dialog.AddRadio(IDC_TABLEAU, "&Tableau", x + 2, 48),
    };
    dialog.AddGroupBox("Matrix Type", x, 0, 57, 64);
    for (QRadioButton* radio : radios)
        QObject::connect(radio, &QRadioButton::clicked, &dialog, onClick);
}
