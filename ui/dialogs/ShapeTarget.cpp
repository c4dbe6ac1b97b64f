#include "ui/dialogs/ShapeTarget.h"

#include "qt/Dialog.h"

#include <QRadioButton>

void AddMatrixTypeGroup(CDialog& dialog, int x, const std::function<void()>& onClick) {
    // 13 units apart, so that neighbouring buttons never touch.
    QRadioButton* radios[] = {
        dialog.AddRadio(1035, "Normal", x + 2, 9, true),
        dialog.AddRadio(1036, "Augmented", x + 2, 35),
        dialog.AddRadio(1037, "Split", x + 2, 22),
        dialog.AddRadio(1078, "Tableau", x + 2, 48),
    };
    dialog.AddGroupBox("Matrix Type", x, 0, 57, 64);
    for (QRadioButton* radio : radios)
        QObject::connect(radio, &QRadioButton::clicked, &dialog, onClick);
}
