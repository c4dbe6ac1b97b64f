/*
 * Builds the group of four matrix type buttons. They share one callback without arguments, so it
 * has to find out for itself which button is checked.
 */
#include "dialogs/ShapeTarget.h"

#include "platform/Dialog.h"

#include <QRadioButton>

void AddMatrixTypeGroup(CDialog& dialog, int x, const std::function<void()>& onClick) {
    QRadioButton* radios[] = {
        dialog.AddRadio(1035, "Normal", x + 2, 9, true),
        dialog.AddRadio(1036, "Augmented", x + 2, 28),
        dialog.AddRadio(1037, "Split", x + 2, 19),
        dialog.AddRadio(1078, "Tableau", x + 2, 38),
    };
    dialog.AddGroupBox("Matrix Type", x, 0, 57, 49);
    for (QRadioButton* radio : radios)
        QObject::connect(radio, &QRadioButton::clicked, &dialog, onClick);
}
